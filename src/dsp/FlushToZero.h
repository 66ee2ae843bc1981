#pragma once

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

// Sets flush-to-zero and denormals-are-zero for its lifetime and then restores the
// caller's floating-point mode. The chain runs every block under one, so a decaying
// recursion goes from the smallest normal number straight to exact zero instead of
// running on slow subnormal numbers, without a flush in every recursion step.
class ScopedFlushToZero
{
public:
#if defined(__SSE__) || defined(__x86_64__)
    ScopedFlushToZero() : saved (_mm_getcsr())
    {
        _mm_setcsr (saved | flushToZeroBit | denormalsAreZeroBit);
    }
    ~ScopedFlushToZero() { _mm_setcsr (saved); }
#endif
    ScopedFlushToZero (const ScopedFlushToZero&) = delete;
    ScopedFlushToZero& operator= (const ScopedFlushToZero&) = delete;

#if defined(__SSE__) || defined(__x86_64__)
private:
    static constexpr unsigned int flushToZeroBit = 0x8000;
    static constexpr unsigned int denormalsAreZeroBit = 0x0040;
    unsigned int saved;
#endif
};
