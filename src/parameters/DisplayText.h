#pragma once

// Matching texts that people type against the texts parameters display ("300 Hz", "0.3 kHz",
// "+4dB", "On"): the plug-in reads typed values with it, and the command-line host finds the
// value at which the loaded plug-in shows a text.

#include <optional>
#include <string>

namespace uma
{
// Lower case without blanks: the form in which texts are compared.
std::string lowerWithoutBlanks (const std::string& text);

enum class Dimension
{
    none,
    hertz,
    decibels
};

// An amount in its dimension's base unit (Hz for kHz texts).
struct Quantity
{
    double amount;
    Dimension dimension;
};

// A decimal number with an optional sign and an optional unit (Hz, kHz, dB), blanks and
// case ignored; nothing for any other text.
std::optional<Quantity> quantityOf (const std::string& text);

// Same dimension and the same amount to within rounding.
bool sameQuantity (const Quantity& a, const Quantity& b);

// Whether a typed text names a displayed one: the same quantity ("300 Hz" names "0.3 kHz"),
// or, when neither is a quantity, the same text ignoring case and blanks.
bool textNamesDisplay (const std::string& typed, const std::string& displayed);
} // namespace uma
