#pragma once

// The tube-like curve of the saturation stage, in place: a [7/6] Pade approximant of
// tanh(0.3 v), clipped to +-1, plus second- and third-harmonic Chebyshev terms at -20
// and -25 dB, the constant of the second term removed, scaled by 2.7. Monotonic and
// asymmetric: the output runs from -3.0881678421986063 to 2.0081678421986062.
inline void saturate(double& v) {
    double u = 0.3 * v;
    // From |u| = 4.9718 up the approximant stays above 1 and is clipped anyway; limiting
    // u first keeps it from overflowing (inf / inf) for huge inputs.
    u = u > 5.0 ? 5.0 : u;
    u = u < -5.0 ? -5.0 : u;
    const double s = u * u;
    double t = u * (((s + 378.0) * s + 17325.0) * s + 135135.0) /
              (((28.0 * s + 3150.0) * s + 62370.0) * s + 135135.0);
    t = t > 1.0 ? 1.0 : t;
    t = t < -1.0 ? -1.0 : t;
    v = 2.7 * (t - 0.1 * (2.0 * t * t - 1.0) - 0.05623413251903491 * (4.0 * t * t * t - 3.0 * t) -
               0.1);
}
