#pragma once

#include "dsp/MidRangeSection.h"

// Dip of the mid-range equaliser at one of eleven frequencies from 0.2 to
// 7 kHz: 510 ohm in series into a node shunted to ground by a 2500 ohm
// logarithmic potentiometer around a resonator of 270 ohm, L and C.
class PultecMeq5Mid final : public MidRangeSection
{
public:
    void updateCoefficients() override;

    // 1 ... 11 from the frequency selector.
    int position() const;
    // 0 ... 3 for the rate bands up to 46000, 68100, 136200 Hz and above.
    int rateBand() const;

    SectionElements elements() const;
    AnalogPrototype<2> analogPrototype() const;
};
