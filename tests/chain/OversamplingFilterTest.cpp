// ConverterPair passes four-lane values between inlined functions only (see QuadLanes).
#pragma GCC diagnostic ignored "-Wpsabi"

#include "chain/ConverterPair.h"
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

// Interpolation of `length` frames of x and decimation of as many frames of
// decimatorInput, run as the saturation stage runs them (ConverterPair: together, the
// decimator a part behind the interpolator in the same steps, or apart).
template <typename Filter, int Factor, bool Together = true, typename Value>
void convert (Filter& interpolator, Filter& decimator, const Value* x, Value* interpolated, const Value* decimatorInput,
              Value* kept, int length)
{
    constexpr int maxFrames = 130;
    std::vector<Value> subSamples (static_cast<std::size_t> (length * Factor));
    ConverterPair<Filter::order, Factor, Value, maxFrames, 8 / Factor>::template run<Together> (
        interpolator, decimator, x, subSamples.data(), kept, length,
        [&] (Value* part, int frames)
        {
            const auto first = part - subSamples.data();
            std::copy_n (part, frames * Factor, interpolated + first);
            std::copy_n (decimatorInput + first, frames * Factor, part);
        });
}

// The interpolator's shortcut for zero-stuffed input leaves out only terms that are
// exact zeros: its output equals the full step's bit for bit, on both channels, in
// stereo and in mono, for every phase of the stuffing, over runs of any length. Run
// beside a decimator in the same steps, both give what each gives alone, bit for bit.
template <typename Filter, int Factor>
void expectZeroStuffedStepsMatchFullSteps()
{
    Filter full, stuffed, decimator, unusedInterpolator, decimatorApart;
    std::vector<double> noise (4000);
    for (std::size_t n = 0; n < noise.size(); ++n)
        noise[n] = std::sin (0.37 * static_cast<double> (n * n % 1009));
    const int runLengths[] = { 1, 3, 64, 65, 130, 7 };
    std::size_t n = 0;
    for (int run = 0; n < noise.size(); ++run)
    {
        const int length = std::min (runLengths[run % 6], static_cast<int> (noise.size() - n));
        const bool mono = run % 5 == 2;
        const auto size = static_cast<std::size_t> (length);
        std::vector<double> singles (size), singlesOut (size * Factor), singlesKept (size), singlesKeptApart (size);
        std::vector<Double2> pairs (size), pairsOut (size * Factor), pairsKept (size), pairsKeptApart (size);
        for (int i = 0; i < length; ++i)
        {
            const double x = noise[n + static_cast<std::size_t> (i)];
            singles[static_cast<std::size_t> (i)] = x;
            pairs[static_cast<std::size_t> (i)] = Double2 { x, -2.0 * x };
        }
        // The decimator takes the noise backwards, at the sub-sample rate.
        std::vector<double> decimatorSingles (size * Factor);
        std::vector<double> unusedSingles (size * Factor);
        std::vector<Double2> decimatorPairs (size * Factor), unusedPairs (size * Factor);
        for (std::size_t j = 0; j < decimatorSingles.size(); ++j)
        {
            decimatorSingles[j] = noise[noise.size() - 1 - (n * Factor + j) % noise.size()];
            decimatorPairs[j] = Double2 { decimatorSingles[j], 0.5 * decimatorSingles[j] };
        }
        if (mono)
            convert<Filter, Factor, false> (unusedInterpolator, decimatorApart, singles.data(), unusedSingles.data(),
                                            decimatorSingles.data(), singlesKeptApart.data(), length);
        else
            convert<Filter, Factor, false> (unusedInterpolator, decimatorApart, pairs.data(), unusedPairs.data(),
                                            decimatorPairs.data(), pairsKeptApart.data(), length);
        if (mono)
        {
            convert<Filter, Factor> (stuffed, decimator, singles.data(), singlesOut.data(), decimatorSingles.data(),
                                     singlesKept.data(), length);
            EXPECT_EQ (singlesKept, singlesKeptApart) << "run " << run;
        }
        else
        {
            convert<Filter, Factor> (stuffed, decimator, pairs.data(), pairsOut.data(), decimatorPairs.data(), pairsKept.data(),
                                     length);
            for (std::size_t i = 0; i < size; ++i)
                for (int lane = 0; lane < 2; ++lane)
                    ASSERT_EQ (pairsKept[i][lane], pairsKeptApart[i][lane]) << "run " << run << " frame " << i;
        }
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
        n += size;
    }
}

TEST (OversamplingFilter4x, ZeroStuffedStepsMatchFullStepsBitForBitBesideTheDecimator)
{
    expectZeroStuffedStepsMatchFullSteps<OversamplingFilter4x, 4>();
}

TEST (OversamplingFilter2x, ZeroStuffedStepsMatchFullStepsBitForBitBesideTheDecimator)
{
    expectZeroStuffedStepsMatchFullSteps<OversamplingFilter2x, 2>();
}

// The decimator runs the recursion before the numerator: the same transfer function,
// so its kept outputs equal every Factor-th output of the plain filter up to rounding,
// in stereo and in mono. The plain 15th-order filter's own rounding reaches a few 1e-7
// (see DcGainIsOne); the decimator's is smaller.
template <typename Filter, int Factor>
void expectDecimationKeepsEveryFactorthOutput()
{
    constexpr int runFrames = 50;
    Filter plain, decimator, unusedInterpolator;
    double largestError = 0.0;
    for (int start = 0; start < 20000; start += runFrames)
    {
        const bool mono = start % 2000 < 200;
        std::vector<double> singles (runFrames * Factor), plainKept (2 * runFrames), keptSingles (runFrames);
        std::vector<double> unusedSingles (singles.size());
        std::vector<Double2> pairs (singles.size()), keptPairs (runFrames), unused (singles.size());
        for (std::size_t j = 0; j < singles.size(); ++j)
        {
            const int n = start + static_cast<int> (j) / Factor, k = static_cast<int> (j) % Factor;
            const double x = std::sin (0.37 * static_cast<double> ((n * 4 + k) % 1009));
            double left = x, right = -0.5 * x;
            pairs[j] = Double2 { x, -0.5 * x };
            singles[j] = x;
            if (mono)
                plain.processMono (left);
            else
                plain.processStereo (left, right);
            if (k == 0)
            {
                plainKept[j / Factor * 2] = left;
                plainKept[j / Factor * 2 + 1] = right;
            }
        }
        if (mono)
            convert<Filter, Factor> (unusedInterpolator, decimator, singles.data(), unusedSingles.data(), singles.data(),
                                     keptSingles.data(), runFrames);
        else
            convert<Filter, Factor> (unusedInterpolator, decimator, pairs.data(), unused.data(), pairs.data(), keptPairs.data(),
                                     runFrames);
        for (std::size_t i = 0; i < runFrames; ++i)
            for (std::size_t lane = 0; lane < (mono ? 1u : 2u); ++lane)
            {
                const double kept = mono ? keptSingles[i] : keptPairs[i][lane];
                largestError = std::max (largestError, std::abs (kept - plainKept[2 * i + lane]));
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
        convert<Filter, Factor> (interpolator, decimator, scaled.data() + n, interpolated.data() + n * Factor,
                                 x.data() + n * Factor, kept.data() + n, length);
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
