#include "chain/HalfBandFilter.h"

void HalfBandFilter::clear()
{
    for (Phase& phase : phases)
    {
        for (Double2& output : phase.outputs)
            output = Double2 { 0.0, 0.0 };
        phase.input = 0.0;
        phase.silent = true;
    }
    current = 0;
    previousBranchB = 0.0;
}
