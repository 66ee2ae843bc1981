#include "controls/ScaledArtwork.h"

#include <BinaryData.h>

namespace
{
juce::Image embeddedImage (const juce::String& resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);
    return data != nullptr ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
}

// Whether `g` maps a logical pixel onto more than one device pixel.
bool drawsAboveStandardResolution (const juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f;
}
} // namespace

ScaledArtwork::ScaledArtwork (juce::Image standardImage, juce::Image doubleImage)
    : standard (std::move (standardImage))
{
    if (doubleImage.getWidth() == 2 * standard.getWidth() && doubleImage.getHeight() == 2 * standard.getHeight())
        doubled = std::move (doubleImage);
}

const juce::Image& ScaledArtwork::imageFor (const juce::Graphics& g) const
{
    return doubled.isValid() && drawsAboveStandardResolution (g) ? doubled : standard;
}

void ScaledArtwork::draw (juce::Graphics& g, juce::Rectangle<float> destination) const
{
    if (! isValid())
        return;

    // Between the embedded resolutions the double image is scaled down: with the
    // renderer's best filter, and never below half size, no detail is skipped.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (imageFor (g), destination);
}

ScaledArtwork embeddedArtwork (const char* baseName)
{
    const juce::String name (baseName);
    return { embeddedImage (name + "_png"), embeddedImage (name + "_2x_png") };
}
