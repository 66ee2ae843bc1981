#pragma once

#include "dsp/MidRangeSection.h"

// Low peak of the mid-range equaliser at 200, 300, 500, 700 or 1000 Hz: a
// linear 2500 ohm potentiometer around a series resonator, loaded by 1000 ohm.
class PultecMeq5Low final : public MidRangeSection
{
public:
    void updateCoefficients() override;

    // 1 ... 5 from the frequency selector.
    int position() const;
    // 0 ... 2 for the rate bands up to 46000 Hz, up to 68100 Hz and above.
    int rateBand() const;

    SectionElements elements() const;
    AnalogPrototype<2> analogPrototype() const;
};
