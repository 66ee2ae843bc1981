#pragma once

#include "dsp/MidRangeSection.h"

// Low peak of the mid-range equaliser at 200, 300, 500, 700 or 1000 Hz: a
// linear 2500 ohm potentiometer around a series resonator, loaded by 1000 ohm.
class PultecMeq5Low final : public MidRangeSection
{
public:
    PultecMeq5Low();

    SectionElements elements() const;
    AnalogPrototype<2> analogPrototype() const override;
};
