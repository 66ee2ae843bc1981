/*
 * Checks the defaults of the FxBase and DspBase bases, and that FxBase reads parameters through a
 * block that a derived effect points params at.
 */
#include "dsp/FxBase.h"
#include "dsp/SZBase2x.h"
#include "dsp/SZBase5x.h"

#include <gtest/gtest.h>

namespace
{
// Leaves params unset, so getParameter reads 0 and getParameterBlock returns null.
class ParameterlessEffect final : public FxBase
{
public:
    void setParameter (int, float) override {}
    void processStereoBlock (float*, float*, int) override {}
    void processMonoBlock (float*, int) override {}
};

class ThreeParameterEffect final : public FxBase
{
public:
    // Points the base's params at this effect's own array, so reads through the base see every
    // setParameter write.
    ThreeParameterEffect() { params = block; }
    void setParameter (int index, float value) override { block[index] = value; }
    void processStereoBlock (float*, float*, int) override {}
    void processMonoBlock (float*, int) override {}

private:
    float block[3] = { 0.25f, 0.5f, 0.75f };
};
} // namespace

TEST (FxBase, EffectWithoutParameterBlockReadsZero)
{
    ParameterlessEffect effect;
    EXPECT_EQ (effect.getParameter (0), 0.0f);
    EXPECT_EQ (effect.getParameterBlock(), nullptr);
    EXPECT_EQ (effect.getName(), nullptr);
    EXPECT_EQ (effect.sampleRate, 44100.0f);
}

TEST (FxBase, ParameterBlockIsReadThroughTheBase)
{
    ThreeParameterEffect effect;
    effect.setParameter (1, 0.125f);
    FxBase& base = effect;
    EXPECT_EQ (base.getParameter (1), 0.125f);
    EXPECT_EQ (base.getParameter (2), 0.75f);
    EXPECT_EQ (base.getParameterBlock()[0], 0.25f);
}

TEST (DspBase, SetSampleRateStoresTheRate)
{
    SZBase2x module;
    DspBase& base = module;
    base.setSampleRate (96000.0f);
    EXPECT_EQ (module.sampleRate, 96000.0f);
    EXPECT_EQ (base.getName(), nullptr);
}
