#pragma once

#include "dsp/ModuleBase.h"

#include <cstddef>

// Analog transfer function in ascending powers of s.
template <int Order>
struct AnalogPrototype
{
    double denominator[static_cast<std::size_t> (Order) + 1];
    double numerator[static_cast<std::size_t> (Order) + 1];
};

// A module that runs a continuous-time transfer function (polynomials in s)
// as a digital filter through the bilinear transform.
class SZBase : public ModuleBase
{
public:
    // Called first by every model's updateCoefficients.
    virtual void prepareUpdate() = 0;

    // Both arrays hold order + 1 coefficients in ascending powers of s and are
    // only read during the call. Starts a ramp to the transformed coefficients.
    virtual void setAnalogPrototype (const double* denominator, const double* numerator) = 0;
};
