/*
 * Exercises the OrvanePtc chain from outside: how it stores and clamps parameters, how it derives
 * equaliser and saturation rates and fade lengths from the host rate, and how it processes stereo
 * and mono blocks. Each test builds a chain with prepare and a ChainSetup holding the host rate,
 * the three stage switches and the parameter values. It then feeds testSignal data through
 * processStereoBlock, processMonoBlock or runStereo in chunks. Most checks are bit-exact
 * comparisons against a second path: another chain, another block size, a single channel, another
 * instruction set, or the filters run by hand. Stage switching goes through switchStage, and
 * getFade exposes the crossfade as position, step, target, count and running.
 */
#include "ChainTestSupport.h"
#include "chain/HalfBandFilter.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{

using namespace ChainParameterBlock;

// Every stage on, with an amount in each equaliser.
ChainSetup everyStageWithAmounts (float rate)
{
    // The braces give the host rate first and then the mid-range, program equaliser and saturation
    // switches, all on here. The three amounts make each equaliser change the signal instead of
    // staying flat.
    ChainSetup setup { rate, true, true, true };
    setup.values[meqMidDip] = 0.6f;
    setup.values[eqpLowBoost] = 0.4f;
    setup.values[eqpHighAtten] = 0.3f;
    return setup;
}

// A freshly built chain, before any setSampleRate, already reports its equalisers as oversampled.
// Every value in the block reads 0, so all three stages start inactive.
TEST (OrvanePtc, IsNamedAndHasSeventeenZeroParameters)
{
    OrvanePtc chain;
    EXPECT_STREQ (chain.getName(), "Orvane Pultec");
    ASSERT_NE (chain.getParameterBlock(), nullptr);
    for (int index = 0; index < size; ++index)
        EXPECT_EQ (chain.getParameter (index), 0.0f);
    EXPECT_TRUE (chain.isEqOversampled());
    EXPECT_FALSE (chain.isActive (meqOn) || chain.isActive (eqpOn) || chain.isActive (saturationOn));
}

TEST (OrvanePtc, ChoosesItsRatesAndFadeLengthsFromTheHostRate)
{
    struct Case
    {
        float rate;
        bool oversampled;
        float equaliserRate, saturationRate;
        int equaliserFade, saturationFade;
    };
    // Worked example: at 44100 Hz the equalisers run at 88200 and saturation at 176400. The
    // equaliser fade counts equaliser-rate advances, 88200 × 0.025 = 2205, while the saturation
    // fade counts host samples, 44100 × 0.025 = 1102.5 truncated to 1102. 68100 Hz is the lowest
    // listed rate that stays at base rate; just below it the equaliser rate doubles, and 136199.98
    // × 0.025 truncates to 3404.
    const Case cases[] = { { 44100.0f, true, 88200.0f, 176400.0f, 2205, 1102 },
                           { 96000.0f, false, 96000.0f, 192000.0f, 2400, 2400 },
                           { 68100.0f, false, 68100.0f, 136200.0f, 1702, 1702 },
                           { 68099.99f, true, 136199.98f, 272399.96f, 3404, 1702 } };
    for (const Case& c : cases)
    {
        OrvanePtc chain;
        chain.setSampleRate (c.rate);
        EXPECT_EQ (chain.isEqOversampled(), c.oversampled) << c.rate;
        // All four equaliser modules must carry the same rate, which is the doubled one on the
        // oversampled path.
        for (const DspBase* module : { static_cast<const DspBase*> (&chain.getMeqLow()), static_cast<const DspBase*> (&chain.getMeqMid()),
                                       static_cast<const DspBase*> (&chain.getMeqHigh()), static_cast<const DspBase*> (&chain.getEqp()) })
            EXPECT_EQ (module->sampleRate, c.equaliserRate) << c.rate;
        EXPECT_EQ (chain.getSaturationRate(), c.saturationRate) << c.rate;
        EXPECT_EQ (chain.getFade (meqOn).length, c.equaliserFade) << c.rate;
        EXPECT_EQ (chain.getFade (eqpOn).length, c.equaliserFade) << c.rate;
        EXPECT_EQ (chain.getFade (saturationOn).length, c.saturationFade) << c.rate;
    }
}

// Zero, negative, NaN and infinite rates are each dropped, so the 96000 Hz set before them
// survives.
TEST (OrvanePtc, IgnoresARateThatIsNoRate)
{
    OrvanePtc chain;
    chain.setSampleRate (96000.0f);
    for (float rate : { 0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        chain.setSampleRate (rate);
    EXPECT_EQ (chain.sampleRate, 96000.0f);
}

// setParameter keeps the raw value for getParameter but hands the module a value clamped to 0..1,
// with NaN becoming 0. So -0.5 gives 0 and 1.5 gives 1.
TEST (OrvanePtc, SetParameterStoresTheValueAndTheClampedModuleField)
{
    OrvanePtc chain;
    chain.setParameter (meqLowPeak, -0.5f);
    chain.setParameter (meqMidDip, 1.5f);
    chain.setParameter (eqpHighBoost, 0.3f);
    // The bandwidth index must land in the program equaliser's bandwidth field, separate from
    // highBoost.
    chain.setParameter (eqpHighBoostBandwidth, 0.7f);
    chain.setParameter (eqpLowAtten, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (chain.getParameter (meqLowPeak), -0.5f);
    EXPECT_EQ (chain.getMeqLow().amount, 0.0f);
    EXPECT_EQ (chain.getParameter (meqMidDip), 1.5f);
    EXPECT_EQ (chain.getMeqMid().amount, 1.0f);
    EXPECT_EQ (chain.getEqp().highBoost, 0.3f);
    EXPECT_EQ (chain.getEqp().bandwidth, 0.7f);
    EXPECT_EQ (chain.getEqp().lowAtten, 0.0f);
}

TEST (OrvanePtc, SetParameterIgnoresIndicesOutsideTheBlock)
{
    OrvanePtc chain;
    // Both size and -1 fall outside the block. Neither may write a value or switch the saturation
    // stage on.
    chain.setParameter (size, 1.0f);
    chain.setParameter (-1, 1.0f);
    for (int index = 0; index < size; ++index)
        EXPECT_EQ (chain.getParameter (index), 0.0f);
    EXPECT_FALSE (chain.isActive (saturationOn));
}

// An on/off value marks the stage and sets its target; only the switch starts the fade.
TEST (OrvanePtc, SwitchValueAloneDoesNotChangeTheLevel)
{
    OrvanePtc chain;
    prepare (chain, ChainSetup { 96000.0f });
    // Writing the switch value marks the stage active and sets the fade target to 1, but the level
    // stays at 0. The block therefore passes through untouched, and the stage is dropped again at
    // the block's end.
    chain.setParameter (saturationOn, 1.0f);
    EXPECT_TRUE (chain.isActive (saturationOn));
    EXPECT_EQ (chain.getFade (saturationOn).target, 1.0);
    // Both channels carry the same signal, and input keeps a copy for the exact comparison.
    std::vector<float> left = testSignal (256), right = left;
    const std::vector<float> input = left;
    chain.processStereoBlock (left.data(), right.data(), 256);
    EXPECT_EQ (left, input);
    EXPECT_FALSE (chain.isActive (saturationOn));

    // switchStage is what starts the fade, so the next block comes out changed.
    chain.switchStage (saturationOn, true);
    chain.processStereoBlock (left.data(), right.data(), 256);
    EXPECT_NE (left, input);
}

TEST (OrvanePtc, WithAllStagesOffTheBaseRatePathReturnsTheInput)
{
    // At 68100 Hz and above nothing is oversampled, so with all stages off each output sample must
    // equal its input exactly, in chunks of 100.
    for (float rate : { 68100.0f, 96000.0f, 192000.0f })
    {
        OrvanePtc chain;
        prepare (chain, ChainSetup { rate });
        std::vector<float> left = testSignal (1000), right = testSignal (1000, -0.25f);
        const std::vector<float> inputLeft = left, inputRight = right;
        runStereo (chain, left, right, 100);
        EXPECT_EQ (left, inputLeft) << rate;
        EXPECT_EQ (right, inputRight) << rate;
    }
}

// Below 68100 Hz the output is the first all-pass branch of the interpolator.
TEST (OrvanePtc, WithAllStagesOffTheOversampledPathIsTheInterpolatorsAllPassBranch)
{
    // 68099 Hz sits just under the threshold, so it still takes the oversampled path.
    for (float rate : { 44100.0f, 48000.0f, 68099.0f })
    {
        OrvanePtc chain;
        prepare (chain, ChainSetup { rate });
        std::vector<float> left = testSignal (1000), right = testSignal (1000, -0.25f);
        // The reference uses one fresh half-band interpolator per channel and keeps only the first
        // of each pair of sub-samples, u0; u1 is discarded.
        HalfBandFilter referenceLeft, referenceRight;
        std::vector<float> expectedLeft (left.size()), expectedRight (right.size());
        for (std::size_t n = 0; n < left.size(); ++n)
        {
            double u0, u1;
            referenceLeft.interpolate (left[n], u0, u1);
            expectedLeft[n] = static_cast<float> (u0);
            referenceRight.interpolate (right[n], u0, u1);
            expectedRight[n] = static_cast<float> (u0);
        }
        runStereo (chain, left, right, 128);
        EXPECT_EQ (left, expectedLeft) << rate;
        EXPECT_EQ (right, expectedRight) << rate;
    }
}

TEST (OrvanePtc, MonoMatchesTheFirstChannelOfStereo)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        const ChainSetup setup = everyStageWithAmounts (rate);
        OrvanePtc stereo, mono;
        prepare (stereo, setup);
        prepare (mono, setup);
        // 700 frames in chunks of 64 end on a 60-frame chunk. The mono chain takes the left input
        // alone and must give the stereo chain's left output bit for bit.
        std::vector<float> left = testSignal (700, 2.0f), right = testSignal (700, -1.0f), single = left;
        runStereo (stereo, left, right, 64);
        for (std::size_t start = 0; start < single.size(); start += 64)
            mono.processMonoBlock (single.data() + start, static_cast<int> (std::min<std::size_t> (64, single.size() - start)));
        EXPECT_EQ (single, left) << rate;
    }
}

// A block runs in chunks of frames, stage by stage. Neither the block sizes nor where the
// chunk edges fall may change a single output sample, also while the stage fades, the
// sections' ramps and the program equaliser's crossfade run across them. Every run
// switches and moves the same things at the same sample.
TEST (OrvanePtc, OutputDoesNotDependOnTheBlockSizes)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        const ChainSetup setup = everyStageWithAmounts (rate);
        // changeAt splits the run into 1100 frames before the change and 2900 after.
        constexpr int length = 4000, changeAt = 1100;
        const std::vector<float> inputLeft = testSignal (length, 2.0f), inputRight = testSignal (length, -1.0f);
        std::vector<float> expectedLeft, expectedRight;
        for (int blockSize : { 1, 2, 63, 64, 65, 129, 512, length })
        {
            OrvanePtc chain;
            prepare (chain, setup);
            std::vector<float> left = inputLeft, right = inputRight;
            for (int start = 0; start < length;)
            {
                // Each chunk is cut at changeAt, so every block size reaches the change at the
                // same sample. For blocks of 64 the chunks are 0..1088, 1088..1100, and then from
                // 1100 onwards.
                const int end = std::min (start < changeAt ? changeAt : length, start + blockSize);
                chain.processStereoBlock (left.data() + start, right.data() + start, end - start);
                start = end;
                if (start == changeAt)
                {
                    // At the change the mid-range and saturation stages start fading out, and the
                    // program equaliser's high boost moves to 0.7 through moveModule.
                    chain.switchStage (meqOn, false);
                    chain.switchStage (saturationOn, false);
                    ChainParameterBlock::Values moved = setup.values;
                    moved[eqpHighBoost] = 0.7f;
                    chain.moveModule (OrvanePtc::Module::eqp, moved);
                }
            }
            // The first block size, one frame, gives the reference that every later size must
            // match.
            if (expectedLeft.empty())
            {
                expectedLeft = left;
                expectedRight = right;
                continue;
            }
            EXPECT_EQ (left, expectedLeft) << rate << " Hz, blocks of " << blockSize;
            EXPECT_EQ (right, expectedRight) << rate << " Hz, blocks of " << blockSize;
        }
    }
}

// The interpolation and all the stages run on AVX where the processor has it and on
// SSE2 otherwise; every stage on and driven, both give the same samples, stereo and mono.
TEST (OrvanePtc, GivesTheSameOutputOnEitherInstructionSet)
{
    // One chain is forced onto AVX, so the test needs a processor that has it.
    if (! avxAvailable())
        GTEST_SKIP() << "this processor has no AVX";
    for (float rate : { 44100.0f, 96000.0f })
    {
        ChainSetup setup { rate, true, true, true };
        setup.values[meqLowPeak] = 0.6f;
        setup.values[eqpHighBoost] = 0.6f;
        setup.values[eqpLowAtten] = 0.3f;
        OrvanePtc onSse2, onAvx;
        for (OrvanePtc* chain : { &onSse2, &onAvx })
            prepare (*chain, setup);
        // The instruction set is chosen after prepare, on otherwise identical chains.
        onSse2.instructionSet = InstructionSet::sse2;
        onAvx.instructionSet = InstructionSet::avx;
        std::vector<float> left = testSignal (3000, 8.0f), right = testSignal (3000, -5.0f);
        std::vector<float> avxLeft = left, avxRight = right, sse2Mono = left, avxMono = left;
        runStereo (onSse2, left, right, 512);
        runStereo (onAvx, avxLeft, avxRight, 512);
        EXPECT_EQ (avxLeft, left) << rate;
        EXPECT_EQ (avxRight, right) << rate;
        // Both chains are prepared again, so the mono comparison starts from a fresh set-up on
        // each.
        for (OrvanePtc* chain : { &onSse2, &onAvx })
            prepare (*chain, setup);
        onSse2.processMonoBlock (sse2Mono.data(), static_cast<int> (sse2Mono.size()));
        onAvx.processMonoBlock (avxMono.data(), static_cast<int> (avxMono.size()));
        EXPECT_EQ (avxMono, sse2Mono) << rate;
        // Guards against a trivial pass: the driven stages must actually have changed the signal.
        EXPECT_NE (sse2Mono, testSignal (3000, 8.0f)) << rate;
    }
}

// A flat mid-range stage runs as one gain, but its sections must hold the histories
// that running them would have given: the next peak or dip starts its ramp from them.
// Compared with the sections run sample by sample on the same (interpolated) input.
TEST (OrvanePtc, FlatMidRangeAsOneGainKeepsTheSectionHistoriesExact)
{
    // Block sizes 1, 2, 3 and 64 move the block edges to different places in the sections' work.
    for (float rate : { 44100.0f, 96000.0f })
        for (int blockSize : { 1, 2, 3, 64 })
        {
            OrvanePtc chain;
            // Only the mid-range stage is on, with every amount at 0.
            prepare (chain, ChainSetup { rate, true });
            // The 4096 settling samples must bring all three sections to isPureGain, which the
            // assertion requires before the one-gain path is compared.
            std::vector<float> settle = testSignal (4096);
            for (std::size_t start = 0; start < settle.size(); start += 64)
                chain.processMonoBlock (settle.data() + start, 64);
            ASSERT_TRUE (chain.getMeqLow().isPureGain() && chain.getMeqMid().isPureGain() && chain.getMeqHigh().isPureGain());

            // These copies hold the chain's histories as they stand now, so the manual run starts
            // from the same point.
            HalfBandFilter upsampler = chain.getEqUpsamplerLeft();
            PultecMeq5Low low = chain.getMeqLow();
            PultecMeq5Mid mid = chain.getMeqMid();
            PultecMeq5High high = chain.getMeqHigh();
            // 30 × blockSize + 1 frames make the run end on a single-frame block. For 64 that is
            // 1921 frames: thirty full blocks and one of 1.
            std::vector<float> signal = testSignal (30 * blockSize + 1, 0.7f);
            for (float x : signal)
            {
                // On the base-rate path only u[0], holding the sample itself, is run; u[1] stays 0
                // and is skipped.
                double u[2] = { x, 0.0 };
                if (chain.isEqOversampled())
                    upsampler.interpolate (x, u[0], u[1]);
                for (int k = 0; k < (chain.isEqOversampled() ? 2 : 1); ++k)
                {
                    // Each sub-sample gets the make-up gain and then runs through low, mid and
                    // high in series, each working in place on wet.
                    double wet = u[k] * OrvanePtc::meqMakeUpGain;
                    low.processMono (wet);
                    mid.processMono (wet);
                    high.processMono (wet);
                }
            }
            for (std::size_t start = 0; start < signal.size(); start += static_cast<std::size_t> (blockSize))
                chain.processMonoBlock (signal.data() + start,
                                        static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockSize),
                                                                                 signal.size() - start)));

            // Only the first entry of each of the two x and y history rows is compared, for all
            // three sections.
            const auto expectSameHistory = [&] (const MidRangeSection& inChain, const MidRangeSection& alone)
            {
                for (int k = 0; k < 2; ++k)
                {
                    EXPECT_EQ (inChain.history.x[k][0], alone.history.x[k][0]) << rate << " Hz, blocks of " << blockSize;
                    EXPECT_EQ (inChain.history.y[k][0], alone.history.y[k][0]) << rate << " Hz, blocks of " << blockSize;
                }
            };
            expectSameHistory (chain.getMeqLow(), low);
            expectSameHistory (chain.getMeqMid(), mid);
            expectSameHistory (chain.getMeqHigh(), high);
        }
}

// A count of 0 or below must touch neither the sample nor the fade, so count and running stay as
// before.
TEST (OrvanePtc, BlockOfNoSamplesDoesNothing)
{
    OrvanePtc chain;
    prepare (chain, ChainSetup { 44100.0f, true, true, true });
    const StageFade before = chain.getFade (meqOn);
    float sample = 0.5f;
    chain.processStereoBlock (&sample, &sample, 0);
    chain.processMonoBlock (&sample, -3);
    EXPECT_EQ (sample, 0.5f);
    EXPECT_EQ (chain.getFade (meqOn).count, before.count);
    EXPECT_EQ (chain.getFade (meqOn).running, before.running);
}

// Three chains see the same input: the stage off (dry), the stage on from the reset
// (wet), and the stage switched on later, which must give the linear crossfade of the
// two over 25 ms and then the wet signal alone.
struct FadeCase
{
    float rate;
    // The switch index of the stage under test: meqOn, eqpOn or saturationOn.
    Index stage;
    int fadeLength;        // advances in 25 ms
    int advancesPerSample; // two for the equalisers on the oversampled path
};

class StageFadeInChain : public testing::TestWithParam<FadeCase>
{
};

TEST_P (StageFadeInChain, SwitchedOnLaterRisesLinearlyOverTwentyFiveMilliseconds)
{
    const FadeCase c = GetParam();
    ChainSetup off { c.rate };
    // The high peak and high boost amounts make the on state differ from off for both equaliser
    // cases.
    off.values[meqHighPeak] = 0.8f;
    off.values[eqpHighBoost] = 0.9f;
    ChainSetup on = off;
    // Only the stage under test is on in the wet chain.
    on.meqOn = c.stage == meqOn;
    on.eqpOn = c.stage == eqpOn;
    on.saturationOn = c.stage == saturationOn;

    OrvanePtc dryChain, wetChain, fadingChain;
    prepare (dryChain, off);
    prepare (wetChain, on);
    prepare (fadingChain, off);
    // The fading chain is switched on after prepare, so it starts dry and must fade in.
    fadingChain.switchStage (c.stage, true);

    // The run covers the whole fade plus 300 samples at full level. For the mid-range stage at
    // 44100 Hz that is 2205 / 2 = 1102, plus 300, giving 1402 samples.
    const int length = c.fadeLength / c.advancesPerSample + 300;
    std::vector<float> dryL = testSignal (length, 3.0f), dryR = testSignal (length, -1.5f);
    std::vector<float> wetL = dryL, wetR = dryR, fadeL = dryL, fadeR = dryR;
    runStereo (dryChain, dryL, dryR, 256);
    runStereo (wetChain, wetL, wetR, 256);
    runStereo (fadingChain, fadeL, fadeR, 256);

    // Without a difference between wet and dry, the mix check below would pass for any fade.
    ASSERT_NE (wetL, dryL);
    for (int n = 0; n < length; ++n)
    {
        const std::size_t i = static_cast<std::size_t> (n);
        // The output sample is mixed after the first advance of its pair.
        const double p = std::min (1.0, (c.advancesPerSample * n + 1.0) / c.fadeLength);
        // Worked numbers for the mid-range stage at 44100 Hz: sample 0 mixes at 1/2205, and sample
        // 1102 reaches (2 × 1102 + 1) / 2205 = 1 and stays there. For saturation at 44100 Hz,
        // sample 1101 reaches 1102/1102.
        ASSERT_NEAR (fadeL[i], (1.0 - p) * dryL[i] + p * wetL[i], 2e-6) << n;
        ASSERT_NEAR (fadeR[i], (1.0 - p) * dryR[i] + p * wetR[i], 2e-6) << n;
    }
    const StageFade& fade = fadingChain.getFade (c.stage);
    // After the extra 300 samples the fade must have stopped at exactly 1.
    EXPECT_EQ (fade.position, 1.0);
    EXPECT_FALSE (fade.running);
}

// A stage switched on in the set-up after the reset is wet from the first sample.
TEST_P (StageFadeInChain, SwitchedOnAfterResetIsAtFullLevelFromTheFirstSample)
{
    const FadeCase c = GetParam();
    // Here the stage is already on in the set-up given to prepare, so no fade is expected.
    ChainSetup on { c.rate };
    on.values[meqHighPeak] = 0.8f;
    on.values[eqpHighBoost] = 0.9f;
    on.meqOn = c.stage == meqOn;
    on.eqpOn = c.stage == eqpOn;
    on.saturationOn = c.stage == saturationOn;
    OrvanePtc chain;
    prepare (chain, on);
    const StageFade& fade = chain.getFade (c.stage);
    EXPECT_EQ (fade.position, 1.0);
    std::vector<float> left = testSignal (64), right = left;
    chain.processStereoBlock (left.data(), right.data(), 64);
    // Processing a block must leave the position at 1.
    EXPECT_EQ (fade.position, 1.0);
    EXPECT_FALSE (fade.running);
}

// Six cases cover each stage at 44100 Hz and at 96000 Hz. At 44100 Hz the equalisers are
// oversampled and take two advances per sample; at 96000 Hz every stage takes one advance per
// sample over a 2400-advance fade.
INSTANTIATE_TEST_SUITE_P (
    StagesAndRates, StageFadeInChain,
    testing::Values (FadeCase { 44100.0f, meqOn, 2205, 2 }, FadeCase { 44100.0f, eqpOn, 2205, 2 },
                     FadeCase { 44100.0f, saturationOn, 1102, 1 }, FadeCase { 96000.0f, meqOn, 2400, 1 },
                     FadeCase { 96000.0f, eqpOn, 2400, 1 }, FadeCase { 96000.0f, saturationOn, 2400, 1 }),
    [] (const testing::TestParamInfo<FadeCase>& testCase)
    {
        // Each instance is named from its stage and its rate, with Hz appended to the rate.
        const int stage = testCase.param.stage;
        const char* stageName = stage == meqOn ? "MidRange" : stage == eqpOn ? "Program"
                                                                             : "Saturation";
        return uma::test::testName ({ stageName, uma::test::numberName (testCase.param.rate) + "Hz" });
    });

TEST (OrvanePtc, SwitchingOffFadesOutAndDeactivatesAtTheEndOfThatBlock)
{
    OrvanePtc chain;
    // Only the program equaliser is on, at 96000 Hz, so its fade spans 2400 host samples.
    prepare (chain, ChainSetup { 96000.0f, false, true, false });
    // Switching off leaves the stage active while it fades out.
    chain.switchStage (eqpOn, false);
    EXPECT_TRUE (chain.isActive (eqpOn));
    std::vector<float> left = testSignal (2400), right = left;
    chain.processStereoBlock (left.data(), right.data(), 2000);
    EXPECT_TRUE (chain.isActive (eqpOn));
    // 2000 of the 2400 advances are taken, so the position stands at 1 - 2000/2400 = 400/2400 and
    // the fade is still running.
    EXPECT_NEAR (chain.getFade (eqpOn).position, 400.0 / 2400.0, 1e-12);
    chain.processStereoBlock (left.data() + 2000, right.data() + 2000, 400);
    // The last 400 samples bring the position to 0, and the stage goes inactive only at the end of
    // that block.
    EXPECT_FALSE (chain.isActive (eqpOn));
    EXPECT_FALSE (chain.getFade (eqpOn).running);
    EXPECT_EQ (chain.getFade (eqpOn).position, 0.0);
}

// Off and on again mid-fade: the new fade starts where the old one stood, over the full
// length, with the stage's modules rebuilt and cleared.
TEST (OrvanePtc, SwitchingBackMidFadeRestartsFromThePresentPosition)
{
    OrvanePtc chain;
    // Mid-range and program equaliser are on at 44100 Hz, so the mid-range fade is 2205 advances
    // at two per host sample.
    prepare (chain, ChainSetup { 44100.0f, true, true, false });
    chain.switchStage (meqOn, false);
    std::vector<float> left = testSignal (500), right = left;
    chain.processStereoBlock (left.data(), right.data(), 500);
    const StageFade& fade = chain.getFade (meqOn);
    const double position = fade.position;
    // 500 host samples made 1000 advances, so the fade-out stands at 1 - 1000/2205, about 0.5465.
    EXPECT_NEAR (position, 1.0 - 1000.0 / 2205.0, 1e-12);

    // Switching back on keeps the position but spreads the remaining way to 1 over a full 2205
    // advances.
    chain.switchStage (meqOn, true);
    EXPECT_EQ (fade.position, position);
    EXPECT_NEAR (fade.step, (1.0 - position) / 2205.0, 1e-15);
    // The sections switched back on must start with zeroed histories.
    for (double v : { chain.getMeqLow().history.x[0][0], chain.getMeqMid().history.y[0][0], chain.getMeqHigh().history.x[1][1] })
        EXPECT_EQ (v, 0.0);
    chain.processStereoBlock (left.data(), right.data(), 100);
    // 100 more host samples are 200 advances of the new step.
    EXPECT_NEAR (fade.position, position + 200.0 * (1.0 - position) / 2205.0, 1e-12);
}

// The mid-range stage at all amounts 0 is flat: the make-up gain meets the networks'
// loss, so switching the equalisers in changes the level by well under a decibel.
TEST (OrvanePtc, FlatEqualisersKeepTheLevel)
{
    OrvanePtc chain;
    // Only the mid-range stage is on, with all amounts at 0, at 96000 Hz.
    prepare (chain, ChainSetup { 96000.0f, true, false, false });
    // A constant 0.5 for 4000 samples lets the last sample show the settled DC level.
    std::vector<float> left (4000, 0.5f), right (4000, 0.5f);
    runStereo (chain, left, right, 512);
    EXPECT_NEAR (left.back(), 0.5f, 0.5f * 0.1f);
}

// A NaN or an infinity poisons no filter for good: that block is silence, the next one
// of normal input is processed as if the chain had just been reset.
TEST (OrvanePtc, RecoversFromNonFiniteInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float rate : { 44100.0f, 96000.0f })
    {
        for (float bad : { nan, inf, -inf })
        {
            for (bool allStagesOn : { true, false })
            {
                ChainSetup setup { rate, allStagesOn, allStagesOn, allStagesOn };
                setup.values[meqLowPeak] = 0.7f;
                setup.values[eqpLowBoost] = 0.5f;
                OrvanePtc chain, fresh;
                prepare (chain, setup);
                prepare (fresh, setup);
                std::vector<float> left = testSignal (256), right = left;
                // Only one sample, in the right channel, is bad.
                right[100] = bad;
                chain.processStereoBlock (left.data(), right.data(), 256);
                // The whole block on both channels must come out as zeros, not just the bad frame.
                for (std::size_t n = 0; n < 256; ++n)
                {
                    ASSERT_EQ (left[n], 0.0f) << rate << " " << bad;
                    ASSERT_EQ (right[n], 0.0f) << rate << " " << bad;
                }
                // The fresh chain has run its first block too, so both fades have settled.
                std::vector<float> freshLeft = testSignal (256), freshRight = freshLeft;
                fresh.processStereoBlock (freshLeft.data(), freshRight.data(), 256);
                // The recovered chain is compared with one whose state was cleared after its own
                // first block.
                fresh.clearState();

                std::vector<float> nextLeft = testSignal (512), nextRight = nextLeft;
                std::vector<float> expectedLeft = nextLeft, expectedRight = nextRight;
                // Both chains get the same next 512 samples and must agree bit for bit.
                chain.processStereoBlock (nextLeft.data(), nextRight.data(), 512);
                fresh.processStereoBlock (expectedLeft.data(), expectedRight.data(), 512);
                EXPECT_EQ (nextLeft, expectedLeft) << rate << " " << bad << " " << allStagesOn;
                EXPECT_EQ (nextRight, expectedRight) << rate << " " << bad << " " << allStagesOn;
            }
        }
    }
}

TEST (OrvanePtc, MonoRecoversFromNonFiniteInput)
{
    OrvanePtc chain;
    prepare (chain, ChainSetup { 44100.0f, true, true, true });
    std::vector<float> samples = testSignal (64);
    // A NaN at frame 5 must turn the whole mono block into zeros.
    samples[5] = std::numeric_limits<float>::quiet_NaN();
    chain.processMonoBlock (samples.data(), 64);
    for (float s : samples)
        ASSERT_EQ (s, 0.0f);
    samples = testSignal (64);
    // The following block must be finite and not silenced; sample 10 is checked to be nonzero.
    chain.processMonoBlock (samples.data(), 64);
    for (float s : samples)
        ASSERT_TRUE (std::isfinite (s));
    EXPECT_NE (samples[10], 0.0f);
}

// Silence after a loud signal through every stage never produces subnormal numbers.
TEST (OrvanePtc, SilenceAfterALoudSignalStaysFreeOfSubnormals)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        // Every stage is on, with the low peak and low boost at their full amount of 1.
        ChainSetup setup { rate, true, true, true };
        setup.values[meqLowPeak] = 1.0f;
        setup.values[eqpLowBoost] = 1.0f;
        OrvanePtc chain;
        prepare (chain, setup);
        std::vector<float> left = testSignal (4096, 8.0f), right = testSignal (4096, -8.0f);
        runStereo (chain, left, right, 512);
        // 2000 silent blocks of 512 give 1,024,000 samples per rate, about 23 s at 44100 Hz. Every
        // output in them must be zero or a normal number.
        for (int block = 0; block < 2000; ++block)
        {
            std::vector<float> quietL (512, 0.0f), quietR (512, 0.0f);
            chain.processStereoBlock (quietL.data(), quietR.data(), 512);
            for (float s : quietL)
                ASSERT_NE (std::fpclassify (s), FP_SUBNORMAL) << rate;
            for (float s : quietR)
                ASSERT_NE (std::fpclassify (s), FP_SUBNORMAL) << rate;
        }
    }
}

} // namespace
