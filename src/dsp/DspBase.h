#pragma once

// Root of every signal-processing object: a common life cycle of
// construct, setSampleRate, reset, updateCoefficients, process.
class DspBase
{
public:
    virtual ~DspBase() = default;

    // The rate at which this object itself runs.
    virtual void setSampleRate (float rate) { sampleRate = rate; }
    virtual const char* getName() const { return name; }

    // Brings signal history and coefficients back to their start values.
    virtual void reset()
    {
        clearState();
        resetCoefficients();
    }

    // Zeroes the signal history only.
    virtual void clearState() {}
    // Puts the coefficients (and their ramp) back to their neutral start values.
    virtual void resetCoefficients() {}
    // Recomputes the coefficients from the current control values.
    virtual void updateCoefficients() {}

    float sampleRate = 44100.0f;
    const char* name = nullptr;

protected:
    // Only whole objects of concrete classes are created, copied or destroyed.
    DspBase() = default;
    DspBase (const DspBase&) = default;
    DspBase& operator= (const DspBase&) = default;
};
