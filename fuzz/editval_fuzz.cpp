// Drives the numeric edit's state machine (typing, leaving the box, up-down
// clicks) over every bound type with arbitrary texts, ranges and steps: no
// operation may read or write outside its buffers, a value past a type's
// limits never wraps, and what the box stores always lies inside its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/framework/EditValCore.h"

namespace {
struct cReader {
    const uint8_t* p;
    size_t n;
    uint8_t Byte()
    {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
    int32_t Int()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        return static_cast<int32_t>(v);
    }
};

template <class T>
T Limit(int32_t v)
{
    double d = v, hi = TypeMaxValueD(GetValueTypeCode<T>()), lo = TypeMinValueD(GetValueTypeCode<T>());
    if (GetValueTypeCode<T>() < 6)
        d = d > hi ? hi : (d < lo ? lo : d);
    return static_cast<T>(d);
}

template <class T>
void Run(cReader& r)
{
    T min = Limit<T>(r.Int()), max = Limit<T>(r.Int());
    const double steps[] = {1, 5, 0.1, 0.25, 0.05, 12.5, 100, 0.001};
    T step = static_cast<T>(steps[r.Byte() % 8]);
    if (step == T(0))
        step = T(1);
    cEditValCore<T> core;
    core.Setup(min, max, step);
    std::string box;
    while (r.n) {
        uint8_t op = r.Byte();
        std::string out;
        switch (op % 4) {
        case 0: {
            size_t len = r.Byte() % 40;
            std::string typed;
            while (len-- && r.n)
                typed += static_cast<char>(r.Byte());
            box = core.Typed(typed, out) ? out : typed;
            break;
        }
        case 1: {
            box = core.Left(box);
            // Leaving again shows the same text (a range whose limits are
            // the wrong way round has no stable text).
            if (GetValueTypeCode<T>() < 6 && !(min > max) && core.Left(box) != box)
                std::abort();
            break;
        }
        case 2: box = core.Stepped(box, (op & 0x80) ? -1 : 1); break;
        case 3: box = core.Stepped(box, static_cast<int8_t>(r.Byte())); break;
        }
        T v = core.Stored(box);
        if (!(min > max) && (v < min || v > max))
            std::abort();
        if (std::isnan(static_cast<double>(v)))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cReader r{data, size};
    switch (r.Byte() % 5) {
    case 0: Run<signed char>(r); break;
    case 1: Run<unsigned char>(r); break;
    case 2: Run<int16_t>(r); break;
    case 3: Run<int32_t>(r); break;
    default: Run<double>(r); break;
    }
    return 0;
}
