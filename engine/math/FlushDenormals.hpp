#pragma once
// While one lives, floating-point results too small for a normal float
// (below about 1.2e-38) are flushed to zero on the calling thread; the
// previous mode comes back when it goes. The engine holds one over each
// frame: a product of two tiny rotation components, or a value decaying
// towards zero, would otherwise crawl through the denormal range, where each
// operation costs tens of cycles.
//
// Only results are flushed: a denormal operand still reads as itself, so a
// comparison with kSmallestFloat (the smallest denormal, Mathf.Epsilon's
// value) means what it says. On x86 this is the SSE control register's
// flush-to-zero bit; elsewhere the mode is left as it is.
#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#define ENGINE_FLUSH_DENORMALS_SSE 1
#endif

namespace engine {

class FlushDenormals {
public:
    FlushDenormals() {
#ifdef ENGINE_FLUSH_DENORMALS_SSE
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ | kFlushToZero);
#endif
    }
    ~FlushDenormals() {
#ifdef ENGINE_FLUSH_DENORMALS_SSE
        _mm_setcsr(saved_);
#endif
    }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
#ifdef ENGINE_FLUSH_DENORMALS_SSE
    static constexpr unsigned kFlushToZero = 0x8000u;
    unsigned saved_ = 0;
#endif
};

}  // namespace engine
