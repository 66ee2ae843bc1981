/*
 * Implements the shared fuzz-target helpers. setUpOnce runs its setup a single time per process:
 * it points HOME at a fresh temporary folder and then creates the JUCE initialiser. The check
 * functions read the processor through its parameter, processing and preset-name interfaces, and
 * each reports failure through fail. fillDistinctly writes values into every program and channel
 * so that a later state comparison notices any change.
 */
#include "FuzzSupport.h"

#include "state/PresetFolder.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace uma::fuzz
{
void setUpOnce()
{
    static const bool ready = []
    {
        // A writable static array, since mkdtemp replaces the trailing X's in place.
        static char home[] = "/tmp/uma-fuzz-home-XXXXXX";
        // HOME is set before the JUCE initialiser below exists, so later lookups of the preset and
        // settings folders land in this folder.
        if (mkdtemp (home) == nullptr || setenv ("HOME", home, 1) != 0)
            fail ("no temporary home folder");
        // Lives as long as the process; libFuzzer ends it with exit().
        static juce::ScopedJuceInitialiser_GUI juce;
        return true;
    }();
    (void)ready;
}

void fail (const std::string& what)
{
    std::fprintf (stderr, "Invariant broken: %s\n", what.c_str());
    std::abort();
}

void checkParameters (UMA_TQ3AudioProcessor& processor)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < numParameters; ++i)
    {
        const float value = processor.getParameter (i);
        if (! isStorableValue (value))
            fail ("parameter " + std::to_string (i) + " holds a value it may not store: " + std::to_string (value));
        // This is an exact float comparison, so any rounding between the host-facing value and the
        // processing value fails.
        if (value != processor.getCurrentValue (i))
            fail ("parameter " + std::to_string (i) + " differs from the value processing uses");
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void checkProcessing (UMA_TQ3AudioProcessor& processor, int blockSize)
{
    // The buffer holds at least one sample, so a block size of 0 still wraps valid storage; block
    // then views only blockSize frames.
    juce::AudioBuffer<float> buffer (2, std::max (blockSize, 1));
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, (i % 2 == 0 ? 1.0f : -1.0f) * (channel == 0 ? 1.0f : 0.5f));
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, blockSize);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (block.getSample (channel, i)))
                fail ("output not finite");
}

void checkPresetNamesStayInFolder (const UMA_TQ3AudioProcessor& processor)
{
    const auto folder = presetFolder();
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto name = processor.getPresetName (channel);
        const auto file = presetFileFor (name);
        // A default File means the name resolves to nothing, which passes.
        if (file != juce::File() && ! file.isAChildOf (folder))
            fail ("preset name reaches outside the preset folder: " + name.toStdString());
    }
}

void fillDistinctly (UMA_TQ3AudioProcessor& processor)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int program = 0; program < UMA_TQ3AudioProcessor::numPrograms; ++program)
    {
        processor.setCurrentProgram (program);
        for (int channel = 1; channel >= 0; --channel)
        {
            processor.switchChannel (channel);
            processor.setCurrentPresetName ("Folder " + juce::String (program) + "\\Channel " + juce::String (channel) + ".ut3p");
            for (int i = 0; i < numParameters; ++i)
                processor.setParameter (i, static_cast<float> ((program * 2 + channel) * 31 + i) / 1000.0f);
        }
        processor.switchChannel (program % 2);
    }
    processor.setCurrentProgram (4);
    processor.switchChannel (1);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}
} // namespace uma::fuzz
