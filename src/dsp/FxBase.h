#pragma once

#include "dsp/DspBase.h"

// An effect owns modules, keeps a block of float parameters and processes
// whole float buffers of one audio block.
class FxBase : public DspBase
{
public:
    // Stores one value of the parameter block and forwards it to the module
    // field behind it; only the effect knows its index table.
    virtual void setParameter (int index, float value) = 0;

    // Callers pass an index below the block size.
    virtual float getParameter (int index) const { return params != nullptr ? params[index] : 0.0f; }
    virtual float* getParameterBlock() { return params; }

    // Extension points kept for interface stability; they do nothing.
    virtual void reservedHook1() {}
    virtual void reservedHook2() {}

    virtual void processStereoBlock (float* left, float* right, int numSamples) = 0;
    virtual void processMonoBlock (float* samples, int numSamples) = 0;

    // Owned by the concrete effect, which allocates and frees it; null when
    // the effect has no parameters.
    float* params = nullptr;
};
