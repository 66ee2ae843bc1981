#pragma once

#include "lv2/ReportingInstance.h"

#include <lv2/ui/ui.h>

namespace uma::lv2
{
// While the plug-in's editor is open, tells the host the parameter values as control port
// values, through the UI's write function: a host cannot learn an input port's value from the
// plug-in itself. Writes, 30 times a second on the message thread, each value that changed
// (editor knobs, programs, A/B, presets, patch:Set, state restores) and that the host does
// not hold already.
class EditorPortWriter final : private juce::Timer
{
public:
    EditorPortWriter (const ReportingInstance& instance, LV2UI_Write_Function write, LV2UI_Controller controller);
    ~EditorPortWriter() override;

    // The host's port_event for a port: the host holds that value, so it needs no write.
    void hostHolds (uint32_t port, float portValue) noexcept;

    // Writes the changed values now; the timer calls it.
    void writeChangedValues();

    EditorPortWriter (const EditorPortWriter&) = delete;
    EditorPortWriter& operator= (const EditorPortWriter&) = delete;

private:
    void timerCallback() override { writeChangedValues(); }

    const ReportingInstance& instance;
    const LV2UI_Write_Function write;
    const LV2UI_Controller controller;
    // What the host holds as far as this writer knows: what it wrote or was told.
    std::array<float, numParameters> hostValues;
};
} // namespace uma::lv2
