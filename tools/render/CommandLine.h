// Command-line arguments of uma-tq3-render, checked before anything is loaded
// or opened, so that a typing error costs no plug-in load and no output file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace uma::render
{

// Sample format of the rendered file.
enum class SampleFormat
{
    float32,
    pcm24,
    pcm16
};

// A --set value: a bare number from 0 to 1 is the normalised value itself; anything
// else is a value as the plug-in displays it, which is looked up in the plug-in's texts
// once it is loaded (see DisplayedValues.h).
struct ParameterSetting
{
    std::string identifier;
    int index = 0;
    float value = 0.0f;              // the normalised value, when displayedText is empty
    std::string displayedText;       // the value as displayed, to be looked up
    bool numberOutsideRange = false; // displayedText is a plain number outside 0 to 1
};

// One input file and the file its rendering goes to.
struct RenderJob
{
    std::string inputPath;
    std::string outputPath;
};

struct RenderOptions
{
    enum class Mode
    {
        render,
        info,
        listPresets,
        help
    };

    Mode mode = Mode::render;
    std::string pluginPath; // empty: the default plug-in
    int blockSize = 512;
    std::optional<SampleFormat> sampleFormat; // empty: float, or 24-bit where the container has no float
    std::string presetPath;                   // empty: no preset; applied before the settings
    std::vector<ParameterSetting> settings;   // in command-line order
    std::string responsePath;                 // empty: no response plot
    double responseRate = 96000.0;
    std::string outputFolder;               // --out-dir; empty otherwise
    bool overwrite = false;                 // --overwrite: existing outputs are replaced
    std::vector<RenderJob> jobs;            // in command-line order; empty for a response alone
    std::vector<std::string> skippedInputs; // --batch inputs that are outputs of an earlier batch
};

constexpr int minBlockSize = 1;
constexpr int maxBlockSize = 65536;
constexpr double minResponseRate = 44100.0; // 20 kHz must lie below half the rate
constexpr double maxResponseRate = 384000.0;

// What --batch appends to the stem of each input's file name.
constexpr const char* batchSuffix = "-uma-tq3";

// Parses the arguments after the program name and checks what they name without reading
// anything: outputs that exist (unless --overwrite) or would replace an input, extensions no
// format is written for. On failure returns false and leaves a one-line reason in error; the
// tool then exits with status 2.
bool parseCommandLine (const std::vector<std::string>& arguments, RenderOptions& options, std::string& error);

std::string usageText();

} // namespace uma::render
