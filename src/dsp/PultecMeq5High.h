#pragma once

#include "dsp/MidRangeSection.h"

// High peak of the mid-range equaliser at 1.5, 2, 3, 4 or 5 kHz: a linear
// 10000 ohm potentiometer around a series resonator, loaded by 5100 ohm.
class PultecMeq5High final : public MidRangeSection
{
public:
    PultecMeq5High();

    SectionElements elements() const;
    AnalogPrototype<2> analogPrototype() const override;
};
