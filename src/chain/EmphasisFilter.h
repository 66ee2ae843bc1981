#pragma once

#include "dsp/StereoLanes.h"
#include "dsp/ModuleBase.h"

// Second-order shelving filter (low or high shelf) that also runs as its own exact
// inverse, on separate state, so one object can pre-emphasise a signal and later
// de-emphasise it again. The saturation stage wraps its curve in two of these.
class EmphasisFilter final : public ModuleBase
{
public:
    EmphasisFilter();

    void setHighShelf (bool isHighShelf) { highShelf = isHighShelf; }
    void setFrequency (float hz) { frequency = hz; }
    void setQ (float quality) { q = quality; }
    void setGainDb (float db) { gainDb = db; }

    void clearState() override;
    // Both directions become a pass-through.
    void resetCoefficients() override;
    void updateCoefficients() override;

    void processStereo (double& left, double& right) override
    {
        processPair<false> (left, right);
    }
    void processMono (double& sample) override { sample = emphasise (sample); }

    void processInverseStereo (double& left, double& right) { processPair<true> (left, right); }
    void processInverseMono (double& sample) { sample = deemphasise (sample); }

    // Both directions on a left/right pair (Double2) or on the first channel (double).
    template <typename Value>
    Value emphasise (Value x)
    {
        return emphasis.run<LanesOf<Value>> (x);
    }
    template <typename Value>
    Value deemphasise (Value x)
    {
        return inverse.run<LanesOf<Value>> (x);
    }

    // The same on n successive values, in place.
    template <typename Value>
    void emphasise (Value* run, int n)
    {
        emphasis.runAll<LanesOf<Value>> (run, n);
    }
    template <typename Value>
    void deemphasise (Value* run, int n)
    {
        inverse.runAll<LanesOf<Value>> (run, n);
    }

    bool highShelf = false;
    float frequency = 100.0f;
    float q = 0.4f;
    float gainDb = 12.0f;

private:
    // One direct-form-I biquad: numerator n0..n2, denominator 1, d1, d2; histories
    // interleave the channels as [left, right].
    struct Biquad
    {
        double n0, n1, n2, d1, d2;
        alignas (16) double x1[2], x2[2], y1[2], y2[2];

        void setCoefficients (double num0, double num1, double num2, double den1, double den2);
        bool hasCoefficientsOf (const Biquad& other) const;
        void clear();

        template <typename Lanes>
        typename Lanes::Value run (typename Lanes::Value x)
        {
            runAll<Lanes> (&x, 1);
            return x;
        }

        // The histories stay in registers over the run.
        template <typename Lanes>
        void runAll (typename Lanes::Value* run, int n)
        {
            using Value = typename Lanes::Value;
            Value xOld1 = Lanes::load (x1), xOld2 = Lanes::load (x2);
            Value yOld1 = Lanes::load (y1), yOld2 = Lanes::load (y2);
            for (int i = 0; i < n; ++i)
            {
                Value& x = run[i];
                const Value y = n0 * x + n1 * xOld1 + n2 * xOld2 - d2 * yOld2 - d1 * yOld1;
                xOld2 = xOld1;
                xOld1 = x;
                yOld2 = yOld1;
                yOld1 = y;
                x = y;
            }
            Lanes::store (x2, xOld2);
            Lanes::store (x1, xOld1);
            Lanes::store (y2, yOld2);
            Lanes::store (y1, yOld1);
        }
    };

    template <bool inverseDirection>
    void processPair (double& left, double& right)
    {
        const Double2 pair = { left, right };
        const Double2 y = inverseDirection ? deemphasise (pair) : emphasise (pair);
        left = y[0];
        right = y[1];
    }

    Biquad emphasis;
    Biquad inverse;
};
