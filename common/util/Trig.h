// The trigonometry of play: sine, cosine and the angle of a vector, built
// only from additions, subtractions, multiplications and divisions, which
// IEEE 754 rounds exactly, so that every machine and both builds get the same
// bits (the C library's functions differ between systems in their last bit,
// and a replay that crosses builds would drift). Their files are compiled
// without fused multiply-adds. Error against the exact value: under one unit
// in the last place (atan2, which divides first, under two).
#pragma once

// sin(x), x in radians. Accurate for |x| < 2^28 (a turn counted in 32-bit
// degrees stays below 2^26); a larger finite x gives 0, an infinite or NaN x
// gives NaN.
double TrigSin(double x);
// cos(x), x in radians; the same range as TrigSin (a larger finite x gives 1).
double TrigCos(double x);
// atan2(y, x) in radians, -pi to pi, with the C library's rules for zeros
// (their signs pick the half-turn), infinities and NaN.
double TrigAtan2(double y, double x);
// atan(x) in radians, -pi/2 to pi/2.
double TrigAtan(double x);
