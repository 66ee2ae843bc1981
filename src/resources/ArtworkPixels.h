#pragma once

#include <juce_graphics/juce_graphics.h>

#include <zstd.h>

#include <cstdint>
#include <cstring>

// How the artwork is embedded: an image's own pixels, compressed with zstd. Decoding is
// a plain decompression into the image's memory, several times faster than PNG, and
// zstd's long window finds what a film strip's frames have in common, which PNG's short
// one cannot: a knob strip takes a twentieth of its PNG size.
//
// Layout: width and height (32-bit little-endian), bytes per pixel (1 byte: 3 for RGB,
// 4 for premultiplied ARGB), then one zstd frame holding the rows one after another, each
// pixel in the memory order of juce::PixelRGB or juce::PixelARGB.
namespace uma::artwork
{
namespace pixels
{
inline constexpr size_t headerSize = 9;

inline std::uint32_t readUint32 (const unsigned char* bytes)
{
    return static_cast<std::uint32_t> (bytes[0]) | (static_cast<std::uint32_t> (bytes[1]) << 8)
           | (static_cast<std::uint32_t> (bytes[2]) << 16) | (static_cast<std::uint32_t> (bytes[3]) << 24);
}

inline void writeUint32 (unsigned char* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char> (value >> (8 * i));
}
} // namespace pixels

struct EmbeddedImageSize
{
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;

    bool isValid() const noexcept
    {
        return width > 0 && height > 0 && width <= 1 << 15 && height <= 1 << 15 && (bytesPerPixel == 3 || bytesPerPixel == 4);
    }
};

// The size an embedded image declares, read without decompressing it; invalid for data
// too short or a declared size out of range.
inline EmbeddedImageSize embeddedImageSize (const void* data, size_t size)
{
    if (data == nullptr || size < pixels::headerSize)
        return {};
    const auto* bytes = static_cast<const unsigned char*> (data);
    const EmbeddedImageSize declared { static_cast<int> (pixels::readUint32 (bytes)),
                                       static_cast<int> (pixels::readUint32 (bytes + 4)), bytes[8] };
    return declared.isValid() ? declared : EmbeddedImageSize {};
}

// The image, or an invalid one when the data is not an embedded image or is damaged.
inline juce::Image decodeEmbeddedImage (const void* data, size_t size)
{
    const auto declared = embeddedImageSize (data, size);
    if (! declared.isValid())
        return {};

    const auto rowBytes = static_cast<size_t> (declared.width) * static_cast<size_t> (declared.bytesPerPixel);
    const auto totalBytes = rowBytes * static_cast<size_t> (declared.height);
    const auto* compressed = static_cast<const char*> (data) + pixels::headerSize;
    const auto compressedSize = size - pixels::headerSize;

    juce::Image image (declared.bytesPerPixel == 4 ? juce::Image::ARGB : juce::Image::RGB, declared.width, declared.height, false);
    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
    if (bitmap.pixelStride != declared.bytesPerPixel)
        return {};

    // Rows lie back to back unless the image pads them; then they go through a buffer.
    if (static_cast<size_t> (bitmap.lineStride) == rowBytes)
    {
        if (ZSTD_decompress (bitmap.data, totalBytes, compressed, compressedSize) != totalBytes)
            return {};
        return image;
    }

    juce::HeapBlock<unsigned char> rows (totalBytes);
    if (ZSTD_decompress (rows.get(), totalBytes, compressed, compressedSize) != totalBytes)
        return {};
    for (int y = 0; y < declared.height; ++y)
        std::memcpy (bitmap.getLinePointer (y), rows.get() + rowBytes * static_cast<size_t> (y), rowBytes);
    return image;
}

// The embedded form of an RGB or ARGB image, compressed as tightly as zstd goes: this runs
// once at build time.
inline juce::MemoryBlock encodeEmbeddedImage (const juce::Image& image)
{
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    const auto rowBytes = static_cast<size_t> (bitmap.width) * static_cast<size_t> (bitmap.pixelStride);
    juce::MemoryBlock rows (rowBytes * static_cast<size_t> (bitmap.height));
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy (static_cast<unsigned char*> (rows.getData()) + rowBytes * static_cast<size_t> (y),
                     bitmap.getLinePointer (y), rowBytes);

    auto* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter (context, ZSTD_c_compressionLevel, ZSTD_maxCLevel());
    // A window over the whole image, so that every frame of a strip can refer to the others.
    ZSTD_CCtx_setParameter (context, ZSTD_c_windowLog, 27);

    juce::MemoryBlock result (pixels::headerSize + ZSTD_compressBound (rows.getSize()));
    auto* bytes = static_cast<unsigned char*> (result.getData());
    pixels::writeUint32 (bytes, static_cast<std::uint32_t> (bitmap.width));
    pixels::writeUint32 (bytes + 4, static_cast<std::uint32_t> (bitmap.height));
    bytes[8] = static_cast<unsigned char> (bitmap.pixelStride);
    const auto written = ZSTD_compress2 (context, bytes + pixels::headerSize, result.getSize() - pixels::headerSize,
                                         rows.getData(), rows.getSize());
    ZSTD_freeCCtx (context);

    if (ZSTD_isError (written))
        return {};
    result.setSize (pixels::headerSize + written);
    return result;
}
} // namespace uma::artwork
