#pragma once

#include "dsp/StateVariableSection.h"

// A fifth-order filter as a cascade of two second-order sections and a
// first-order one, in this order.
constexpr int cascadeSectionCount = 3;
constexpr int cascadeSectionOrders[cascadeSectionCount] = { 2, 2, 1 };

// Splits the analog prototype denominator / numerator (six coefficients each,
// ascending powers of s) into real factors of its poles and zeros in
// p = s / (2 rate) and groups them into the sections, so that the product of
// the sections' bilinear transforms (K = 2 rate, no prewarping) is the
// transform of the whole.
//
// Poles and zeros are grouped so that each zero lies near a pole of its own
// section (a factor common to numerator and denominator lands in one section
// and cancels there): every section's gain then stays moderate over
// frequency, and nearby prototypes give nearby sections. The gain is spread
// evenly over the sections. The two second-order sections are
// interchangeable.
//
// A factor common to numerator and denominator gives a section that is exactly a
// pure gain (isPureGain), so that it can be run as one multiplication.
//
// Returns false and leaves sections alone unless the prototype is finite, of
// full degree five and has every pole in the left half-plane (a passive
// network always is): then every section has g > 0 and, if of second order,
// k > 0. Bounded work, no allocation: safe on the audio thread.
bool designCascade (const double* denominator, const double* numerator, double rate, SectionParameters* sections);

// Whether the section's output is its input times lowPass, whatever its state: its
// numerator is its denominator times that gain.
bool isPureGain (const SectionParameters& section);
