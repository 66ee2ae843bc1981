#pragma once

// The two instruction sets the hot loops are built for: plain x86-64 (SSE2) everywhere,
// AVX where the processor has it. Both run the same operations in the same order and no
// target enables FMA, so no product and sum are contracted: results are equal bit for bit.
enum class InstructionSet
{
    sse2,
    avx
};

inline bool avxAvailable()
{
    static const bool available = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx") != 0;
    }();
    return available;
}

inline InstructionSet bestInstructionSet()
{
    return avxAvailable() ? InstructionSet::avx : InstructionSet::sse2;
}
