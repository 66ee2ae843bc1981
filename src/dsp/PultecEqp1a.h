#pragma once

#include "dsp/SZBase5x.h"

// Element values of the program equaliser's network for one set of controls
// (ohms, farads, henries).
struct Eqp1aElements
{
    double Rha1; // part of the high-attenuation potentiometer bridged by its capacitor branch
    double Rha2; // rest of that potentiometer
    double Rhb1; // part of the high-boost potentiometer bridged by the resonator
    double Rhb2; // rest of that potentiometer
    double Rbw;  // bandwidth resistor in the resonator
    double Rlb;  // low-boost resistance
    double Rla;  // low-attenuation resistance
    double Cla;  // bridges Rla
    double Clb;  // bridges Rlb
    double Cha;  // high-attenuation capacitor, in series with 75 ohm
    double Lhb;  // high-boost resonator inductor
    double Chb;  // high-boost resonator capacitor
};

// The program equaliser: low boost and attenuation, a resonant high boost with
// bandwidth and a high shelving cut, all acting on one passive fifth-order
// network whose exact transfer function is run as a digital filter.
class PultecEqp1a final : public SZBase5x
{
public:
    void setLowFrequency (float x);
    void setLowBoost (float x);
    void setLowAtten (float x);
    void setHighBoostFrequency (float x);
    void setBandwidth (float x);
    void setHighBoost (float x);
    void setHighAttenFrequency (float x);
    void setHighAtten (float x);

    void setSampleRate (float rate) override;
    void updateCoefficients() override;

    // 1 ... 4 ("20 Hz" ... "100 Hz").
    int lowFrequencyPosition() const;
    // 1 ... 7 ("3 kHz" ... "16 kHz").
    int highBoostPosition() const;
    // 1 ... 3 ("5 kHz", "10 kHz", "20 kHz").
    int highAttenPosition() const;
    // 0 ... 5 for the rate bands up to 46000, 68100, 92100, 136200, 184200 Hz and above.
    int rateBand() const;

    Eqp1aElements elements() const;
    AnalogPrototype<5> analogPrototype() const;
    static AnalogPrototype<5> analogPrototype (const Eqp1aElements& elements);

    // Normalised controls, 0 ... 1.
    float lowFrequency = 0.0f;
    float lowBoost = 0.0f;
    float lowAtten = 0.0f;
    float highBoostFrequency = 0.0f;
    float bandwidth = 0.0f;
    float highBoost = 0.0f;
    float highAttenFrequency = 0.0f;
    float highAtten = 0.0f;
};
