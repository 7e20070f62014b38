// The display part of the report log: the renderer's mode and depth, video
// memory, and in Direct3D mode the graphics-adapter report from the DirectX
// diagnostics provider.
#pragma once
#include <cstdint>
#include <string>

// Appends the display description (and the adapter report in Direct3D mode)
// to the report log; false when the report log cannot be opened.
bool ReportDisplay(int nDetail);
// The graphics-adapter report appended to lpText (lines ending "\n"); 0 when
// the renderer is not in Direct3D mode or the component library cannot start.
int ReportDxDiag(std::string* lpText, int nDetail);
// Leading number of display device 0's DDI version text: 99999 when the
// provider, the device or the text is missing or does not start with a number
// other than 0; 0 when the component library cannot start.
int GetDDIVersion();
// Starts reading the diagnostics provider on a thread of its own, so that
// GetDDIVersion and ReportDxDiag later find its answers ready (they wait for
// them, at most about 15 s, then go on as if the provider told nothing);
// without this call each reads the provider itself. Any thread, once.
void DDStartDiagnostics();
// Waits up to nMs for the diagnostics thread to let go of the component
// library and end; true when no such thread runs any more. A program must not
// end while the thread is inside the system's libraries (their locks would
// hang the exit). Call from one thread.
bool DDStopDiagnostics(uint32_t nMs);
// Free and total video memory in whole megabytes; both 0 without DirectDraw.
void GetVideoMemoryMB(int* lpFree, int* lpTotal);
