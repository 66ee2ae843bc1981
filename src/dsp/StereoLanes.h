#pragma once

#include <cstring>
#include <type_traits>

// Two channels of double-precision samples side by side in one SIMD register (SSE2,
// the x86-64 baseline). Filters that run on a left/right pair keep their per-channel
// histories interleaved as [left, right] so one instruction serves both channels.
typedef double Double2 __attribute__ ((vector_size (16)));
// Two such pairs, for stateless steps; code built for AVX runs them in one register,
// plain x86-64 in two.
typedef double Double4 __attribute__ ((vector_size (32)));
// A left/right pair in single precision, as the host's buffers hold it.
typedef float Float2 __attribute__ ((vector_size (8)));
// Two such pairs, as a four-lane conversion from Double4 gives them.
typedef float Float4 __attribute__ ((vector_size (16)));

// Access to an interleaved [left, right] history slot, either both lanes at once
// (stereo) or one lane alone (mono, which must leave the other channel's history
// untouched). Filters write their recursions once, templated on the access.
// Every slot is 16-byte aligned (alignas (16) on the histories and coefficients), which
// lets a product take its operand straight from memory instead of through a load.
struct StereoLanes
{
    using Value = Double2;
    static Value load (const double* slot)
    {
        Value v;
        std::memcpy (&v, __builtin_assume_aligned (slot, 16), sizeof v);
        return v;
    }
    static void store (double* slot, Value v) { std::memcpy (__builtin_assume_aligned (slot, 16), &v, sizeof v); }
};

// Both lanes of two such slots side by side, four doubles 32-byte aligned: code built for
// AVX runs them in one register, plain x86-64 in two. Its values are meant for code
// inlined into a caller built for either instruction set (as the chain's stages are),
// so that no four-lane value crosses a call; the compiler's note that such a call would
// pass it differently on each is then beside the point.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
struct QuadLanes
{
    using Value = Double4;
    static Value load (const double* slot)
    {
        Value v;
        std::memcpy (&v, __builtin_assume_aligned (slot, 32), sizeof v);
        return v;
    }
    static void store (double* slot, Value v) { std::memcpy (__builtin_assume_aligned (slot, 32), &v, sizeof v); }
};
#pragma GCC diagnostic pop

template <int lane>
struct SingleLane
{
    using Value = double;
    static Value load (const double* slot) { return slot[lane]; }
    static void store (double* slot, Value v) { slot[lane] = v; }
};

using MonoLane = SingleLane<0>;

// The access for a value: a pair runs in both lanes, a single sample in the first.
template <typename Value>
using LanesOf = std::conditional_t<std::is_same_v<Value, Double2>, StereoLanes, MonoLane>;
