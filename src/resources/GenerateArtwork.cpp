// Paints the editor's artwork at build time, into the files the plug-in embeds.
//
//   uma-artwork-generator <output folder> <file name>...
//       writes the named images in their embedded form (ArtworkPixels.h); the names must
//       be exactly those of the catalogue at every scale (see fileNameAtScale)
//   uma-artwork-generator --preview <file>
//       writes the composed face with all controls in place
//   uma-artwork-generator --icon <file>
//       writes the application icon of the desktop menu
//   uma-artwork-generator --text-typeface <file>
//       writes the glyphs of the text drawn at run time (GlyphCopy.h)

#include "ArtworkCatalogue.h"
#include "ArtworkPixels.h"
#include "ArtworkStyle.h"
#include "FacePreview.h"
#include "GlyphCopy.h"
#include "IconPainter.h"

#include <iostream>

namespace
{
bool writeBytes (const juce::MemoryBlock& bytes, const juce::File& file)
{
    // Returns false for an empty block, without touching the disk. It also returns false if the
    // folder cannot be created or the write fails.
    return ! bytes.isEmpty() && file.getParentDirectory().createDirectory()
           && file.replaceWithData (bytes.getData(), bytes.getSize());
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    return writeBytes (uma::artwork::encodePng (image), file);
}

// Returns the process exit code: 1 after reporting a failed write, otherwise 0.
int writeSingleImage (const juce::Image& image, const juce::File& file)
{
    if (! writePng (image, file))
    {
        std::cerr << "cannot write " << file.getFullPathName() << '\n';
        return 1;
    }
    return 0;
}

int writeCatalogue (const juce::File& folder, const juce::StringArray& requested)
{
    const auto& catalogue = uma::artwork::artworkCatalogue();
    juce::StringArray known;
    // Every catalogue name is expanded at every scale, which is the full set of files the
    // catalogue produces.
    for (const auto& entry : catalogue)
        for (const auto scale : uma::artwork::artworkScales)
            known.add (uma::artwork::fileNameAtScale (entry.name, scale));

    auto sortedRequest = requested;
    sortedRequest.sort (false);
    known.sort (false);
    // Both lists are sorted case-sensitively before comparing. Order does not matter, but a
    // missing, extra or duplicated name rejects the whole run before anything is written.
    if (sortedRequest != known)
    {
        std::cerr << "the requested file names differ from the artwork catalogue:\n  "
                  << known.joinIntoString (" ") << '\n';
        return 1;
    }

    for (const auto& entry : catalogue)
    {
        for (const auto scale : uma::artwork::artworkScales)
        {
            const auto fileName = uma::artwork::fileNameAtScale (entry.name, scale);
            const auto image = entry.paint (scale);
            // A painted image must be exactly its catalogue size times the scale; an entry 58 wide
            // at scale 2 must come out 116 wide.
            if (image.getWidth() != entry.width * scale || image.getHeight() != entry.height * scale)
            {
                std::cerr << fileName << " painted at " << image.getWidth() << " x " << image.getHeight() << '\n';
                return 1;
            }
            const auto embedded = uma::artwork::encodeEmbeddedImage (uma::artwork::asShown (image));
            // The first failure stops the run, leaving the later images unwritten.
            if (! writeBytes (embedded, folder.getChildFile (fileName)))
            {
                std::cerr << "cannot write " << fileName << '\n';
                return 1;
            }
        }
    }
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // The fonts are checked before any mode, since every mode draws text.
    if (! uma::artwork::fontsLoaded())
    {
        std::cerr << "cannot read the DejaVu fonts from " << UMA_ARTWORK_FONT_DIR << '\n';
        return 1;
    }

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    // Single-file outputs are resolved against the current working directory.
    if (args.size() == 2 && args[0] == "--preview")
        return writeSingleImage (uma::artwork::composeFacePreview(), juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));

    if (args.size() == 2 && args[0] == "--icon")
        return writeSingleImage (uma::artwork::paintAppIcon(), juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));

    if (args.size() == 2 && args[0] == "--text-typeface")
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
        // The glyphs are copied from the regular face, which is the face the preview draws the
        // preset name in.
        auto regular = uma::artwork::font (uma::artwork::Face::regular, 10.0f).getTypefacePtr();
        if (writeBytes (uma::artwork::copyGlyphs (*regular, uma::artwork::embeddedTextCharacters()), file))
            return 0;
        std::cerr << "cannot write " << file.getFullPathName() << '\n';
        return 1;
    }

    // Any other call with two or more arguments is treated as a catalogue run. "--preview" with
    // two file names ends up here, with "--preview" taken as the folder.
    if (args.size() >= 2)
        return writeCatalogue (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]),
                               juce::StringArray (args.begin() + 1, args.size() - 1));

    std::cerr << "usage: uma-artwork-generator <output folder> <file name>...\n"
                 "       uma-artwork-generator --preview <file>\n"
                 "       uma-artwork-generator --icon <file>\n"
                 "       uma-artwork-generator --text-typeface <file>\n";
    // Exit code 2 marks a usage error, apart from the 1 used for failures.
    return 2;
}
