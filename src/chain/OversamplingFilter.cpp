/*
 * Builds the recursive low-pass filters from coefficient tables and instantiates the two orders
 * the oversampling stage uses. The constructor expands the stored half numerator into the full
 * symmetric numerator, one copy per channel. It copies each denominator coefficient into four
 * lanes. It then clears both histories. The 2x and 4x filters hand their static elliptic tables to
 * that constructor.
 */
#include "chain/OversamplingFilter.h"

template <int Order>
RecursiveLowPass<Order>::RecursiveLowPass (const double* numeratorHalf, const double* denominator)
{
    // Mirrors each half coefficient to both ends of the numerator. For Order 14, k runs 0..7 and
    // writes b[0..7] and b[14..7], so b[7] is written twice with the same value. For Order 15, k
    // runs 0..7 and fills b[0..15] with no overlap.
    for (int k = 0; k <= Order / 2; ++k)
        for (int lane = 0; lane < 2; ++lane)
            b[k][lane] = b[Order - k][lane] = numeratorHalf[k];
    // a[0] is stored too, although recursion only reads a[Order] down to a[1].
    for (int k = 0; k < taps; ++k)
        for (double& lane : a[k])
            lane = denominator[k];
    // The filter must start from zero histories and zero ring positions, or the first outputs
    // would use whatever memory held.
    clear();
}

template <int Order>
void RecursiveLowPass<Order>::clear()
{
    for (auto& slot : inputs)
        slot[0] = slot[1] = 0.0;
    for (auto& slot : outputs)
        slot[0] = slot[1] = 0.0;
    // Position 0 makes the next step write its newest value at slot taps - 1 and its mirror at 2 *
    // taps - 1. With taps 15, these are slots 14 and 29.
    position[0] = position[1] = 0;
}

// Explicit instantiation is needed because the constructor and clear are defined only here. These
// are the two orders that OversamplingFilter2x and OversamplingFilter4x derive from.
template class RecursiveLowPass<14>;
template class RecursiveLowPass<15>;

// Elliptic designs, made by tools/design/design_filters.py, scaled to a gain of 1 at DC
// (the 15th order's 15 digits leave it at 1 + 1.1e-8).
const double OversamplingFilter2x::numeratorHalf[8] = {
    0.00228320314424757, 0.0104022564523014, 0.0326651898064719, 0.0738828422128532,
    0.134697772104626, 0.202262793238286, 0.256757701856597, 0.277564345169864
};

const double OversamplingFilter2x::denominator[15] = {
    1.0, -2.94838710999826, 7.91930421745835, -13.6366838756675,
    20.4407576900808, -23.9703564766095, 24.3175194406467, -20.334639597259,
    14.5427963216161, -8.60204020404092, 4.22090478347242, -1.64763973368689,
    0.49164186431698, -0.100757458523794, 0.0110480009951121
};

const double OversamplingFilter4x::numeratorHalf[8] = {
    0.000133886445546638, -0.00072940493374975, 0.00224187933728392, -0.00458803975531573,
    0.00693206172610851, -0.00777362071039186, 0.00621672801454279, -0.00235411042444469
};

const double OversamplingFilter4x::denominator[16] = {
    1.0, -10.6297283117038, 54.6905709145593, -179.9399941626,
    422.216453784336, -746.882396357365, 1027.39306218948, -1117.76106976387,
    968.860993674569, -668.628015289808, 364.210128249404, -153.7310020977,
    48.6658415218735, -10.9079058361976, 1.54814153205503, -0.104921287635143
};

// Both tables have Order / 2 + 1 half-numerator entries (8 for orders 14 and 15) and taps
// denominator entries.
OversamplingFilter2x::OversamplingFilter2x() : RecursiveLowPass<14> (numeratorHalf, denominator) {}

OversamplingFilter4x::OversamplingFilter4x() : RecursiveLowPass<15> (numeratorHalf, denominator) {}
