#pragma once

// Coefficient of z^-k (k = 0 ... order) of the analog polynomial
// c[0] + c[1] s + ... + c[order] s^order after substituting
// s = 2 rate (1 - z^-1) / (1 + z^-1) and multiplying by (1 + z^-1)^order.
// No prewarping: the models correct their element values per rate instead.
// Returns 0 for k outside 0 ... order.
double bilinearCoefficient (const double* c, int order, int k, double rate);
