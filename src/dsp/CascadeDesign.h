#pragma once

#include "dsp/DirectFormOne.h"

// A fifth-order filter as a cascade of two second-order sections and a
// first-order one (kept as a second-order set with a2 = b2 = 0).
constexpr int cascadeSectionCount = 3;

// Splits the analog prototype denominator / numerator (six coefficients each,
// ascending powers of s) into real factors of its poles and zeros, groups them
// into the sections and maps each section by the bilinear transform at the
// rate (K = 2 rate, no prewarping), so that the product of the sections is the
// transform of the whole. Each section's a0 slot holds its own transformed a0.
//
// Poles that lie close together share a section, the two second-order
// sections are ordered by their pole frequency and each zero goes to the
// section of its nearest pole (a factor common to numerator and denominator
// lands in one section and cancels there), so that nearby prototypes give
// nearby sections. The gain is spread evenly over the sections.
//
// Returns false and leaves sections alone for a prototype with a non-finite
// coefficient or a zero denominator, or if the result is not finite. Bounded
// work, no allocation: safe on the audio thread.
bool designCascade (const double* denominator, const double* numerator, double rate, CoefficientSet<2>* sections);
