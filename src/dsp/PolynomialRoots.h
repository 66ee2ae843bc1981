#pragma once

#include <complex>

// All roots of c[0] + c[1] x + ... + c[degree] x^degree (c[degree] != 0,
// degree at most 5), written to roots[0 ... degree - 1]. Laguerre's method with
// deflation, each root then polished on the undeflated polynomial. The number
// of iterations is bounded; nothing is allocated.
void findPolynomialRoots (const double* c, int degree, std::complex<double>* roots);
