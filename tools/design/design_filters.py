#!/usr/bin/python3
"""Designs the fixed filters of the processing chain and writes their coefficient tables.

The saturation's rate conversions (by two and by four) are elliptic low-passes; the
interpolator in front of the equalisers is the elliptic half-band low-pass built from two
branches of first-order all-pass sections in z^-2. The tables in the chain's code were made
from these designs; tests/chain/FilterDesignTest.cpp checks them against filter-designs.txt,
which this script writes next to itself. Needs Debian's python3-scipy.

    /usr/bin/python3 tools/design/design_filters.py
"""

import math
import os

import numpy as np
from scipy import signal, special

# Passband ripple of both elliptic low-passes: |H|^2 stays within 1 / (1 + eps^2) of 1,
# which is 0.000977 dB.
PASSBAND_EPSILON = 0.015


def stopband_attenuation_db(order, selectivity):
    """The stopband attenuation an elliptic low-pass of this order reaches when its analog
    passband edge is selectivity times its stopband edge (the degree equation: the nome of
    the discrimination is the order-th power of the selectivity's nome)."""
    m = selectivity**2
    nome = math.exp(-math.pi * special.ellipk(1.0 - m) / special.ellipk(m)) ** order
    theta2 = 2.0 * nome**0.25 * sum(nome ** (i * (i + 1)) for i in range(30))
    theta3 = 1.0 + 2.0 * sum(nome ** (i * i) for i in range(1, 30))
    discrimination = (theta2 / theta3) ** 2
    return 10.0 * math.log10(1.0 + (PASSBAND_EPSILON / discrimination) ** 2)


def elliptic_low_pass(order, selectivity, passband_edge):
    """Elliptic low-pass, passband edge as a fraction of Nyquist, scaled to a DC gain of
    exactly 1. The passband edges below were recovered from the tables to full precision."""
    ripple_db = 10.0 * math.log10(1.0 + PASSBAND_EPSILON**2)
    b, a = signal.ellip(order, ripple_db, stopband_attenuation_db(order, selectivity), passband_edge)
    return b * (np.sum(a) / np.sum(b)), a


def half_band_all_pass_coefficients(count, passband_edge):
    """The all-pass coefficients of the elliptic half-band low-pass of order 2 * count + 1,
    ascending; the odd-numbered ones (first, third, ...) form the undelayed branch.
    passband_edge is a fraction of the filter's own rate; the stopband starts at
    0.5 - passband_edge."""
    k = math.tan(math.pi * passband_edge) ** 2
    root = math.sqrt(math.sqrt(1.0 - k * k))
    e = 0.5 * (1.0 - root) / (1.0 + root)
    nome = e + 2.0 * e**5 + 15.0 * e**9 + 150.0 * e**13
    coefficients = []
    for i in range(1, count + 1):
        angle = math.pi * i / (2 * count + 1)
        numerator = sum((-1) ** m * nome ** (m * (m + 1)) * math.sin((2 * m + 1) * angle) for m in range(12))
        denominator = 1.0 + 2.0 * sum((-1) ** m * nome ** (m * m) * math.cos(2 * m * angle) for m in range(1, 12))
        w = 2.0 * nome**0.25 * numerator / denominator
        w2 = w * w
        x = math.sqrt((1.0 - w2 * k) * (1.0 - w2 / k)) / (1.0 + w2)
        coefficients.append((1.0 - x) / (1.0 + x))
    return coefficients


def tables():
    # 96.54 dB from 0.49804 of Nyquist on (just below the base rate's Nyquist)
    b2, a2 = elliptic_low_pass(14, 0.88, 0.4574753098754034)
    # 96.26 dB from 0.24939 of Nyquist on
    b4, a4 = elliptic_low_pass(15, 0.91, 0.2289144943512672)
    half_band = half_band_all_pass_coefficients(12, 0.245)
    return [
        ("oversampling2x.numeratorHalf", b2[:8]),
        ("oversampling2x.denominator", a2),
        ("oversampling4x.numeratorHalf", b4[:8]),
        ("oversampling4x.denominator", a4),
        ("halfBand.branchA", half_band[0::2]),
        ("halfBand.branchB", half_band[1::2]),
    ]


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "filter-designs.txt")
    with open(path, "w", encoding="ascii") as out:
        out.write("# Written by design_filters.py: name, then the coefficients as the designs give them.\n")
        for name, values in tables():
            out.write(name + " " + " ".join(repr(float(v)) for v in values) + "\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
