#!/usr/bin/python3
"""Splits the two rate-conversion tables into cascades of second-order sections with the
same transfer function, for measuring the cascade against the direct form
(bench/chain/OversamplingFilterBenchmark.cpp). Writes cascade-sections.txt next to itself.

The roots of the chain's tables (read from src/chain/OversamplingFilter.cpp) are found to
60 digits: double-precision root finding misplaces the 15th-order poles in the seventh
digit. Each section holds one pole pair with its nearest zero pair, ordered from the pole
farthest from the unit circle to the nearest (an odd order's real pole and zero at -1 form
a first-order section, first), and is scaled to a gain of 1 at DC; the first section also
takes the table's own DC gain. Each section is written as b0 b1 b2 a1 a2 (a0 = 1) to 21
digits, so a long-double cascade read from the file is the tables' transfer function to
long-double precision. Needs Debian's python3-mpmath.

    /usr/bin/python3 tools/design/cascade_sections.py
"""

import os
import re

import mpmath

mpmath.mp.dps = 60

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "chain", "OversamplingFilter.cpp")


def chain_table(text, filter_name, table):
    """The values of `const double <filter_name>::<table>[n] = { ... };` in the chain's source."""
    match = re.search(r"const double " + filter_name + "::" + table + r"\[\d+\] = \{([^}]*)\}", text)
    return [float(value) for value in match.group(1).replace("\n", " ").split(",") if value.strip()]


def chain_tables():
    with open(SOURCE, encoding="utf-8") as source:
        text = source.read()
    return {
        "oversampling" + factor: (chain_table(text, "OversamplingFilter" + factor, "numeratorHalf"),
                                  chain_table(text, "OversamplingFilter" + factor, "denominator"))
        for factor in ("2x", "4x")
    }


def roots(coefficients):
    """Roots in z of sum c[k] z^-k."""
    return mpmath.polyroots([mpmath.mpf(c) for c in coefficients], maxsteps=2000, extraprec=2000)


def groups(values):
    """Conjugate pairs (upper half-plane member first) and real singles."""
    upper = [v for v in values if mpmath.im(v) > mpmath.mpf("1e-40")]
    real = [mpmath.re(v) for v in values if abs(mpmath.im(v)) <= mpmath.mpf("1e-40")]
    return [(v, mpmath.conj(v)) for v in upper], real


def quadratic(pair):
    """1, -(p + q), p q for roots p and q."""
    p, q = pair
    return [mpmath.mpf(1), -mpmath.re(p + q), mpmath.re(p * q)]


def sections(numerator_half, denominator):
    order = len(denominator) - 1
    numerator = numerator_half + numerator_half[::-1][(order + 1) % 2:]
    pole_pairs, real_poles = groups(roots(denominator))
    zero_pairs, real_zeros = groups(roots(numerator))
    pole_pairs.sort(key=lambda pair: abs(pair[0]))
    result = []
    for poles in pole_pairs:
        zeros = min(zero_pairs, key=lambda pair: abs(pair[0] - poles[0]))
        zero_pairs.remove(zeros)
        result.append((quadratic(zeros), quadratic(poles)))
    # An odd order leaves one real pole and the zero at -1: a first-order section, first.
    for pole, zero in zip(real_poles, real_zeros):
        result.insert(0, ([mpmath.mpf(1), -zero, mpmath.mpf(0)], [mpmath.mpf(1), -pole, mpmath.mpf(0)]))
    dc_gain = sum(mpmath.mpf(c) for c in numerator) / sum(mpmath.mpf(c) for c in denominator)
    scaled = []
    for index, (b, a) in enumerate(result):
        scale = sum(a) / sum(b) * (dc_gain if index == 0 else 1)
        scaled.append([c * scale for c in b] + a[1:])
    return scaled


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cascade-sections.txt")
    with open(path, "w", encoding="ascii") as out:
        out.write("# Written by cascade_sections.py: name, then b0 b1 b2 a1 a2 of each section in order.\n")
        for name, (numerator_half, denominator) in chain_tables().items():
            values = [c for section in sections(numerator_half, denominator) for c in section]
            out.write(name + ".sections " + " ".join(mpmath.nstr(v, 21, min_fixed=-1, max_fixed=1) for v in values) + "\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
