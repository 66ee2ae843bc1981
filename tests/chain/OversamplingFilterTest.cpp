#include "chain/OversamplingFilter.h"
#include "SignalTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <type_traits>
#include <vector>

namespace
{

template <typename Filter>
std::vector<double> leftImpulse()
{
    Filter filter;
    return impulseResponse (40000, [&] (double x)
                            {
        double right = 0.0;
        filter.processStereo(x, right);
        return x; });
}

template <typename Filter>
double settledOutputForConstant (double value)
{
    Filter filter;
    double left = 0.0;
    for (int n = 0; n < 40000; ++n)
    {
        left = value;
        double right = value;
        filter.processStereo (left, right);
    }
    return left;
}

// The 15th-order coefficients give a DC gain of 1 + 1.15e-8; run in double precision
// the recursion's rounding (its feedback sum cancels terms a million times larger than
// the result) moves the settled value by up to a few 1e-7.
TEST (OversamplingFilter, DcGainIsOne)
{
    for (double value : { 0.5, -0.77, 0.01 })
    {
        EXPECT_NEAR (settledOutputForConstant<OversamplingFilter2x> (value) / value, 1.0, 1e-10);
        EXPECT_NEAR (settledOutputForConstant<OversamplingFilter4x> (value) / value, 1.0, 5e-7);
    }
}

// A 20 kHz sine at 44100 Hz, zero-stuffed to 176400 Hz, passes the interpolator
// unchanged while its images are removed.
TEST (OversamplingFilter4x, PassesTwentyKilohertzAndRemovesTheImages)
{
    const std::vector<double> h = leftImpulse<OversamplingFilter4x>();
    EXPECT_NEAR (magnitudeDb (h, 20000.0, 176400.0), 0.0, 0.001);
    for (double image : { 24100.0, 64100.0, 68200.0 })
        EXPECT_LT (magnitudeDb (h, image, 176400.0), -96.0) << image;
}

TEST (OversamplingFilter4x, MatchesItsPassAndStopBands)
{
    const std::vector<double> h = leftImpulse<OversamplingFilter4x>();
    for (double fraction = 0.0; fraction <= 0.23; fraction += 0.005)
        EXPECT_NEAR (magnitudeDb (h, fraction, 2.0), 0.0, 0.002) << fraction;
    EXPECT_NEAR (magnitudeDb (h, 0.2329, 2.0), -3.0, 0.2);
    for (double fraction = 0.2494; fraction <= 1.0; fraction += 0.005)
        EXPECT_LT (magnitudeDb (h, fraction, 2.0), -96.0) << fraction;
}

TEST (OversamplingFilter2x, MatchesItsPassAndStopBands)
{
    const std::vector<double> h = leftImpulse<OversamplingFilter2x>();
    for (double fraction = 0.0; fraction <= 0.46; fraction += 0.005)
        EXPECT_NEAR (magnitudeDb (h, fraction, 2.0), 0.0, 0.002) << fraction;
    EXPECT_NEAR (magnitudeDb (h, 0.4655, 2.0), -3.0, 0.1);
    for (double fraction = 0.498; fraction <= 1.0; fraction += 0.005)
        EXPECT_LT (magnitudeDb (h, fraction, 2.0), -96.0) << fraction;
}

// The two channels keep separate histories, and mono runs channel 1 alone, leaving
// channel 2's history where it was.
TEST (OversamplingFilter, MonoFiltersChannelOneAndLeavesChannelTwoAlone)
{
    OversamplingFilter4x mixed, channelOne, channelTwo;
    for (int n = 0; n < 300; ++n)
    {
        double left = std::sin (0.05 * n), right = std::cos (0.03 * n);
        double expectedLeft = left, expectedRight = right;
        channelOne.processMono (expectedLeft);
        if (n % 3 == 0)
        {
            mixed.processMono (left);
        }
        else
        {
            channelTwo.processMono (expectedRight);
            mixed.processStereo (left, right);
            EXPECT_EQ (right, expectedRight) << n;
        }
        EXPECT_EQ (left, expectedLeft) << n;
    }
}

template <typename Filter>
double silentTail()
{
    Filter filter;
    return silentTailAfterLoudSignal (400000, [&] (double x)
                                      {
        double left = x, right = -x;
        filter.processStereo(left, right);
        return std::max(std::abs(left), std::abs(right)); });
}

TEST (OversamplingFilter, SilenceAfterALoudSignalSettlesWithoutSubnormals)
{
    EXPECT_LT (silentTail<OversamplingFilter2x>(), 1e-25);
    EXPECT_LT (silentTail<OversamplingFilter4x>(), 1e-25);
}

TEST (OversamplingFilter, ClearZeroesTheHistories)
{
    OversamplingFilter4x filter;
    double left = 1.0, right = -1.0;
    for (int n = 0; n < 50; ++n)
        filter.processStereo (left, right);
    filter.clear();
    left = right = 0.0;
    filter.processStereo (left, right);
    EXPECT_EQ (left, 0.0);
    EXPECT_EQ (right, 0.0);
}

// The interpolator's shortcut for zero-stuffed input leaves out only terms that are
// exact zeros: its output equals the full step's bit for bit, on both channels, in
// stereo and in mono, for every phase of the stuffing, over runs of any length.
template <typename Filter, int Factor>
void expectZeroStuffedStepsMatchFullSteps()
{
    Filter full, stuffed;
    std::vector<double> noise (4000);
    for (std::size_t n = 0; n < noise.size(); ++n)
        noise[n] = std::sin (0.37 * static_cast<double> (n * n % 1009));
    const int runLengths[] = { 1, 3, 64, 65, 130, 7 };
    std::size_t n = 0;
    for (int run = 0; n < noise.size(); ++run)
    {
        const int length = std::min (runLengths[run % 6], static_cast<int> (noise.size() - n));
        const bool mono = run % 5 == 2;
        std::vector<double> singles (static_cast<std::size_t> (length)),
            singlesOut (static_cast<std::size_t> (length * Factor));
        std::vector<Double2> pairs (singles.size()), pairsOut (singlesOut.size());
        for (int i = 0; i < length; ++i)
        {
            const double x = noise[n + static_cast<std::size_t> (i)];
            singles[static_cast<std::size_t> (i)] = x;
            pairs[static_cast<std::size_t> (i)] = Double2 { x, -2.0 * x };
        }
        if (mono)
            stuffed.template interpolateRun<Factor> (singles.data(), length, singlesOut.data());
        else
            stuffed.template interpolateRun<Factor> (pairs.data(), length, pairsOut.data());
        for (int i = 0; i < length; ++i)
            for (int k = 0; k < Factor; ++k)
            {
                const double x = k == 0 ? noise[n + static_cast<std::size_t> (i)] : 0.0;
                double fullLeft = x, fullRight = -2.0 * x;
                const auto j = static_cast<std::size_t> (i * Factor + k);
                if (mono)
                {
                    full.processMono (fullLeft);
                    ASSERT_EQ (singlesOut[j], fullLeft) << "sample " << n + static_cast<std::size_t> (i) << " phase " << k;
                    continue;
                }
                full.processStereo (fullLeft, fullRight);
                ASSERT_EQ (pairsOut[j][0], fullLeft) << "sample " << n + static_cast<std::size_t> (i) << " phase " << k;
                ASSERT_EQ (pairsOut[j][1], fullRight) << "sample " << n + static_cast<std::size_t> (i) << " phase " << k;
            }
        n += static_cast<std::size_t> (length);
    }
}

TEST (OversamplingFilter4x, ZeroStuffedStepsMatchFullStepsBitForBit)
{
    expectZeroStuffedStepsMatchFullSteps<OversamplingFilter4x, 4>();
}

TEST (OversamplingFilter2x, ZeroStuffedStepsMatchFullStepsBitForBit)
{
    expectZeroStuffedStepsMatchFullSteps<OversamplingFilter2x, 2>();
}

// The decimator runs the recursion before the numerator: the same transfer function,
// so its kept outputs equal every Factor-th output of the plain filter up to rounding,
// in stereo and in mono. The plain 15th-order filter's own rounding reaches a few 1e-7
// (see DcGainIsOne); the decimator's is smaller.
template <typename Filter, std::size_t Factor>
void expectDecimationKeepsEveryFactorthOutput()
{
    Filter plain, decimator;
    double largestError = 0.0;
    for (int n = 0; n < 20000; ++n)
    {
        const bool mono = n % 2000 < 200;
        Double2 pairs[Factor];
        double singles[Factor];
        double keptLeft = 0.0, keptRight = 0.0;
        for (std::size_t k = 0; k < Factor; ++k)
        {
            const double x = std::sin (0.37 * static_cast<double> ((n * 4 + static_cast<int> (k)) % 1009));
            double left = x, right = -0.5 * x;
            pairs[k] = Double2 { x, -0.5 * x };
            singles[k] = x;
            if (mono)
                plain.processMono (left);
            else
                plain.processStereo (left, right);
            if (k == 0)
            {
                keptLeft = left;
                keptRight = right;
            }
        }
        if (mono)
        {
            double kept = 0.0;
            decimator.template decimateRun<static_cast<int> (Factor)> (singles, 1, &kept);
            largestError = std::max (largestError, std::abs (kept - keptLeft));
        }
        else
        {
            Double2 kept {};
            decimator.template decimateRun<static_cast<int> (Factor)> (pairs, 1, &kept);
            largestError = std::max ({ largestError, std::abs (kept[0] - keptLeft), std::abs (kept[1] - keptRight) });
        }
    }
    EXPECT_LT (largestError, Factor == 4 ? 5e-7 : 1e-10);
}

TEST (OversamplingFilter4x, DecimationKeepsEveryFourthOutput)
{
    expectDecimationKeepsEveryFactorthOutput<OversamplingFilter4x, 4>();
}

TEST (OversamplingFilter2x, DecimationKeepsEverySecondOutput)
{
    expectDecimationKeepsEveryFactorthOutput<OversamplingFilter2x, 2>();
}

// The tables' recursion in long double, one channel: 11 more bits than the filters carry.
template <typename Filter, int Order>
class LongDoubleDirectForm
{
public:
    long double step (long double x)
    {
        for (int k = Order; k > 0; --k)
        {
            in[k] = in[k - 1];
            out[k] = out[k - 1];
        }
        in[0] = x;
        long double sum = 0.0L;
        for (int k = 0; k <= Order; ++k)
            sum += Filter::numeratorHalf[std::min (k, Order - k)] * in[k];
        for (int k = 1; k <= Order; ++k)
            sum -= Filter::denominator[k] * out[k];
        out[0] = sum;
        return sum;
    }

private:
    long double in[Order + 1] = {}, out[Order + 1] = {};
};

// Largest error against the reference, relative to the output's RMS level, of the chain's
// interpolation (zero-stuffed noise with gain Factor) and decimation (noise at the
// filter's rate), each in runs of 64 frames, over one second at 44.1 kHz.
template <typename Filter, int Order, int Factor>
void expectRoundingWithin (double relativeError)
{
    constexpr std::size_t frames = 44100, runFrames = 64;
    std::mt19937 random (17);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    std::vector<double> x (frames * Factor), interpolated (x.size()), kept (frames);
    for (std::size_t n = 0; n < x.size(); ++n)
        x[n] = noise (random);
    Filter interpolator, decimator;
    LongDoubleDirectForm<Filter, Order> interpolatorReference, decimatorReference;
    std::vector<double> scaled (frames);
    for (std::size_t n = 0; n < frames; ++n)
        scaled[n] = Factor * x[n * Factor];
    for (std::size_t n = 0; n < frames; n += runFrames)
    {
        const int length = static_cast<int> (std::min (runFrames, frames - n));
        interpolator.template interpolateRun<Factor> (scaled.data() + n, length, interpolated.data() + n * Factor);
        decimator.template decimateRun<Factor> (x.data() + n * Factor, length, kept.data() + n);
    }

    double interpolationError = 0.0, decimationError = 0.0, interpolationPower = 0.0, decimationPower = 0.0;
    for (std::size_t n = 0; n < x.size(); ++n)
    {
        const double stuffed = n % Factor == 0 ? scaled[n / Factor] : 0.0;
        const auto exact = static_cast<double> (interpolatorReference.step (stuffed));
        interpolationError = std::max (interpolationError, std::abs (interpolated[n] - exact));
        interpolationPower += exact * exact;
        const auto exactKept = static_cast<double> (decimatorReference.step (x[n]));
        if (n % Factor == 0)
        {
            decimationError = std::max (decimationError, std::abs (kept[n / Factor] - exactKept));
            decimationPower += exactKept * exactKept;
        }
    }
    EXPECT_LT (interpolationError / std::sqrt (interpolationPower / static_cast<double> (x.size())), relativeError);
    EXPECT_LT (decimationError / std::sqrt (decimationPower / static_cast<double> (frames)), relativeError);
}

// The 15th-order recursion's sum cancels terms a million times larger than its result:
// its rounding reaches 6e-7 (interpolation) and 1.3e-6 (decimation) of the signal level,
// -124 and -118 dB, up to twenty times the float output's rounding. A cascade of sections
// would keep it near 3e-13 (-250 dB) but takes about twice the time
// (bench/chain/OversamplingFilterBenchmark.cpp).
// The 14th-order recursion reaches 1.3e-11 and 2.1e-11 (-218 and -214 dB).
TEST (OversamplingFilter4x, StaysWithinItsRoundingOfALongDoubleReference)
{
    expectRoundingWithin<OversamplingFilter4x, 15, 4> (2e-6);
}

TEST (OversamplingFilter2x, StaysWithinItsRoundingOfALongDoubleReference)
{
    expectRoundingWithin<OversamplingFilter2x, 14, 2> (1e-10);
}

} // namespace
