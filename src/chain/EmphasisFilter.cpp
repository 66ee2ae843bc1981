#include "chain/EmphasisFilter.h"

#include <cmath>
#include <initializer_list>

EmphasisFilter::EmphasisFilter()
{
    name = "Emphasis Filter";
    EmphasisFilter::clearState();
    EmphasisFilter::resetCoefficients();
}

void EmphasisFilter::Biquad::setCoefficients (double num0, double num1, double num2, double den1,
                                              double den2)
{
    n0 = num0;
    n1 = num1;
    n2 = num2;
    d1 = den1;
    d2 = den2;
}

bool EmphasisFilter::Biquad::hasCoefficientsOf (const Biquad& other) const
{
    return n0 == other.n0 && n1 == other.n1 && n2 == other.n2 && d1 == other.d1 && d2 == other.d2;
}

void EmphasisFilter::Biquad::clear()
{
    for (double* slot : { x1, x2, y1, y2 })
        slot[0] = slot[1] = 0.0;
}

void EmphasisFilter::clearState()
{
    emphasis.clear();
    inverse.clear();
}

void EmphasisFilter::resetCoefficients()
{
    emphasis.setCoefficients (1.0, 0.0, 0.0, 0.0, 0.0);
    inverse.setCoefficients (1.0, 0.0, 0.0, 0.0, 0.0);
}

// Shelving filters of the Audio EQ Cookbook, in double precision: near 1 the cosine of
// these low corner frequencies (100 Hz at up to 768 kHz) needs more than single
// precision, which would lift the +3 dB shelf to +3.12 dB. Normalising both sets from
// the same terms puts the inverse's poles exactly on the emphasis zeros.
void EmphasisFilter::updateCoefficients()
{
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = frequency * 6.283185307179586 / sampleRate;
    const double sn = std::sin (w0);
    const double cs = std::cos (w0);
    const double beta = std::sqrt (A) / q * sn;
    const double sign = highShelf ? -1.0 : 1.0; // the high shelf mirrors the cosine terms

    const double b0 = A * ((A + 1.0) - sign * (A - 1.0) * cs + beta);
    const double b1 = sign * 2.0 * A * ((A - 1.0) - sign * (A + 1.0) * cs);
    const double b2 = A * ((A + 1.0) - sign * (A - 1.0) * cs - beta);
    const double a0 = (A + 1.0) + sign * (A - 1.0) * cs + beta;
    const double a1 = -sign * 2.0 * ((A - 1.0) + sign * (A + 1.0) * cs);
    const double a2 = (A + 1.0) + sign * (A - 1.0) * cs - beta;

    const Biquad before = emphasis;
    emphasis.setCoefficients (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
    inverse.setCoefficients (a0 / b0, a1 / b0, a2 / b0, b1 / b0, b2 / b0);

    // Past outputs kept for other coefficients can release a burst thousands of
    // times the signal, so new coefficients start from rest. The chain changes
    // them only with the rate, next to a reset.
    if (! emphasis.hasCoefficientsOf (before))
        clearState();
}
