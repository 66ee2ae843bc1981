#pragma once

#include "dsp/MidRangeSection.h"

// Dip of the mid-range equaliser at one of eleven frequencies from 0.2 to
// 7 kHz: 510 ohm in series into a node shunted to ground by a 2500 ohm
// logarithmic potentiometer around a resonator of 270 ohm, L and C.
class PultecMeq5Mid final : public MidRangeSection
{
public:
    PultecMeq5Mid();

    SectionElements elements() const;
    AnalogPrototype<2> analogPrototype() const override;
};
