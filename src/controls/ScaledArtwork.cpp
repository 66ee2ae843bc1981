#include "controls/ScaledArtwork.h"

#include "resources/ArtworkPixels.h"

#include <BinaryData.h>

#include <array>
#include <map>
#include <mutex>

namespace
{
constexpr int standardResolution = 0;
constexpr int doubleResolution = 1;

// Whether `g` maps a logical pixel onto more than one device pixel.
bool drawsAboveStandardResolution (const juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f;
}

struct EmbeddedData
{
    const char* data = nullptr;
    int size = 0;
    uma::artwork::EmbeddedImageSize declared;
};

EmbeddedData embeddedData (const juce::String& resourceName)
{
    EmbeddedData embedded;
    embedded.data = BinaryData::getNamedResource (resourceName.toRawUTF8(), embedded.size);
    if (embedded.data != nullptr)
        embedded.declared = uma::artwork::embeddedImageSize (embedded.data, static_cast<size_t> (embedded.size));
    if (! embedded.declared.isValid())
        embedded = {};
    return embedded;
}

// Decoded once per process and kept while the plug-in is loaded, for every window: the
// toolkit's image cache would drop an image a few seconds after the last window closed,
// and the next window would decode it again. Images are known by the address of their
// embedded data.
juce::Image decodeOnce (const EmbeddedData& embedded)
{
    static std::mutex decodedLock;
    static std::map<const char*, juce::Image> decoded;

    const std::lock_guard<std::mutex> lock (decodedLock);
    auto& image = decoded[embedded.data];
    if (! image.isValid())
        image = uma::artwork::decodeEmbeddedImage (embedded.data, static_cast<size_t> (embedded.size));
    return image;
}
} // namespace

// Both resolutions of a picture: images given as they are, or embedded data decoded on
// first request.
struct ScaledArtwork::Source
{
    std::array<EmbeddedData, 2> embedded;
    std::array<juce::Image, 2> images;
    std::array<bool, 2> decoded { true, true };

    const juce::Image& image (int resolution)
    {
        const auto index = static_cast<size_t> (resolution);
        if (! decoded[index])
        {
            images[index] = decodeOnce (embedded[index]);
            decoded[index] = true;
        }
        return images[index];
    }

    bool hasDouble() const { return embedded[1].data != nullptr || images[1].isValid(); }
};

ScaledArtwork::ScaledArtwork (juce::Image standardImage) : ScaledArtwork (std::move (standardImage), {}) {}

ScaledArtwork::ScaledArtwork (juce::Image standardImage, juce::Image doubleImage)
{
    if (! standardImage.isValid())
        return;

    source = std::make_shared<Source>();
    area = standardImage.getBounds();
    if (doubleImage.getBounds() == area * 2)
        source->images[doubleResolution] = std::move (doubleImage);
    source->images[standardResolution] = std::move (standardImage);
}

ScaledArtwork::ScaledArtwork (std::shared_ptr<Source> s, juce::Rectangle<int> a) : source (std::move (s)), area (a) {}

ScaledArtwork ScaledArtwork::embedded (const char* baseName)
{
    const juce::String name (baseName);
    auto source = std::make_shared<Source>();
    source->embedded = { embeddedData (name + "_pixels"), embeddedData (name + "_2x_pixels") };

    const auto& standard = source->embedded[standardResolution].declared;
    const juce::Rectangle<int> area { standard.width, standard.height };
    if (area.isEmpty())
        return {};

    const auto& doubled = source->embedded[doubleResolution].declared;
    if (juce::Rectangle<int> { doubled.width, doubled.height } != area * 2)
        source->embedded[doubleResolution] = {};

    source->decoded = { false, source->embedded[doubleResolution].data == nullptr };
    return { std::move (source), area };
}

const juce::Image& ScaledArtwork::view (int resolution) const
{
    auto& cached = views[resolution];
    if (! cached.isValid() && source != nullptr)
    {
        const auto& whole = source->image (resolution);
        if (! whole.isValid())
            return cached;
        const auto scale = resolution == doubleResolution ? 2 : 1;
        cached = area == whole.getBounds() / scale ? whole : whole.getClippedImage (area * scale);
    }
    return cached;
}

const juce::Image& ScaledArtwork::standardImage() const
{
    return view (standardResolution);
}

const juce::Image& ScaledArtwork::doubleImage() const
{
    return view (doubleResolution);
}

const juce::Image& ScaledArtwork::imageFor (const juce::Graphics& g) const
{
    return source != nullptr && source->hasDouble() && drawsAboveStandardResolution (g) ? doubleImage() : standardImage();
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

ScaledArtwork ScaledArtwork::part (juce::Rectangle<int> partArea) const
{
    const auto clipped = partArea.translated (area.getX(), area.getY()).getIntersection (area);
    if (source == nullptr || clipped.isEmpty())
        return {};
    return { source, clipped };
}
