#include "chain/HalfBandFilter.h"

void HalfBandFilter::clear() {
    input = History{};
    for (int k = 0; k < sectionsPerBranch; ++k) {
        branchA[k] = History{};
        branchB[k] = History{};
    }
    previousBranchB = 0.0;
}
