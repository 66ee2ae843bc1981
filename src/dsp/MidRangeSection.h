#pragma once

#include "dsp/SZBase2x.h"

#include <cstddef>

// Element values of one mid-range section: the series resonator L-C, the part
// of the potentiometer bridged by the resonator and the part in series with it.
struct SectionElements
{
    double inductance;
    double capacitance;
    double bridgedResistance;
    double seriesResistance;
};

// Element table row: inductance, base capacitance and the capacitance factor
// per rate band that keeps the resonance in place under the unwarped transform.
template <int Bands>
struct ResonatorStep
{
    double inductance;
    double capacitance;
    double bandFactor[static_cast<std::size_t> (Bands)];
};

// What the three second-order sections of the mid-range equaliser share:
// their two controls, their ramp lengths and the pure-gain state at amount 0.
class MidRangeSection : public SZBase2x
{
public:
    void setFrequency (float x);
    void setAmount (float x);

    void setSampleRate (float rate) override;
    void updateCoefficients() override;

    // 1 ... the number of frequency positions, from the frequency selector.
    int position() const;
    // 0 ... the number of band thresholds: the band the rate falls in.
    int rateBand() const;

    virtual AnalogPrototype<2> analogPrototype() const = 0;

    void processStereo (double& left, double& right) override
    {
        stepRamp();
        filterStereo (left, right);
    }

    void processMono (double& sample) override
    {
        stepRamp();
        filter<MonoLane> (sample);
    }

    // n successive values of a left/right pair (Double2) or of channel 1 (double), in
    // place: as many processStereo or processMono calls.
    template <typename Value>
    void processRun (Value* run, int n)
    {
        using Lanes = LanesOf<Value>;
        int i = 0;
        for (; i < n && rampCount < rampLength; ++i)
        {
            stepRamp();
            filter<Lanes> (run[i]);
        }
        // No ramp runs from here on, and stepRamp would leave everything as it is.
        filterRun<Lanes> (run + i, n - i);
    }

    // Flat with no ramp running: the section is then the pure gain b0 and its
    // recursion can be skipped, as long as its last two inputs still pass through
    // it, which leaves the history exactly as the next ramp expects it.
    bool isPureGain() const
    {
        return rampCount >= rampLength && currentCoeffs.a[1] == 0.0 && currentCoeffs.a[2] == 0.0
               && currentCoeffs.b[1] == 0.0 && currentCoeffs.b[2] == 0.0;
    }
    double pureGain() const { return currentCoeffs.b[0]; }

    // Frequency selector, normalised 0 ... 1.
    float frequency = 0.0f;
    // Peak or dip amount, 0 ... 1; 0 is flat.
    float amount = 0.0f;

protected:
    // What tells the sections apart besides their network: how many positions the
    // frequency selector has, and the rates that start a new band of element values.
    template <std::size_t Count>
    MidRangeSection (int frequencyPositions, const float (&rateBandThresholds)[Count])
        : positionCount (frequencyPositions), bandLimits (rateBandThresholds), bandLimitCount (static_cast<int> (Count))
    {
    }

    // Signal through the series part, then the bridged part in parallel with
    // the resonator, into the load resistance; output across the load.
    static AnalogPrototype<2> peakPrototype (double loadResistance, const SectionElements& elements);

    template <int Bands>
    static SectionElements resonator (const ResonatorStep<Bands>& step, int band, float bridged, float series)
    {
        return { step.inductance, step.capacitance * step.bandFactor[band], bridged, series };
    }

private:
    int positionCount;
    const float* bandLimits;
    int bandLimitCount;

    // A finished ramp lands on its target; with no peak or dip the flat
    // network then runs as the pure gain b0, without poles and zeros that
    // would only cancel.
    void stepRamp()
    {
        if (! advanceRamp())
            return;
        copyTargetToCurrent();
        if (amount <= 1e-7f)
        {
            currentCoeffs.a[1] = 0.0;
            currentCoeffs.a[2] = 0.0;
            currentCoeffs.b[1] = 0.0;
            currentCoeffs.b[2] = 0.0;
        }
    }
};
