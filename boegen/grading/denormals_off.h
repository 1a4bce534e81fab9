#pragma once
// While one lives, results too small for a normal double become 0 instead
// of denormals, which the processor computes a hundred times slower. The
// guessing chances convolve long arrays whose far ends hold such values;
// what they could add is far below any chance shown.

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace boegen::grading {

class DenormalsOff {
public:
#if defined(__SSE2__)
    // Flush to zero (bit 15) and denormals are zero (bit 6).
    DenormalsOff() : saved_(_mm_getcsr())
    {
        _mm_setcsr(saved_ | 0x8040u);
    }
    ~DenormalsOff()
    {
        _mm_setcsr(saved_);
    }
#else
    DenormalsOff() = default;
    ~DenormalsOff() = default;
#endif
    DenormalsOff(const DenormalsOff&) = delete;
    DenormalsOff& operator=(const DenormalsOff&) = delete;

private:
#if defined(__SSE2__)
    unsigned saved_;
#endif
};

} // namespace boegen::grading
