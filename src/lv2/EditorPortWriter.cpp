#include "lv2/EditorPortWriter.h"

#include "lv2/ControlPorts.h"

#include <limits>

namespace uma::lv2
{
EditorPortWriter::EditorPortWriter (const ReportingInstance& reportingInstance, LV2UI_Write_Function writeFunction,
                                    LV2UI_Controller hostController)
    : instance (reportingInstance), write (writeFunction), controller (hostController)
{
    // Nothing written yet: the first pass compares with the ports the plug-in last read.
    hostValues.fill (std::numeric_limits<float>::quiet_NaN());
    startTimerHz (30);
}

EditorPortWriter::~EditorPortWriter() { stopTimer(); }

void EditorPortWriter::hostHolds (uint32_t port, float portValue) noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (instance.parameterPort (i) == port)
            hostValues[static_cast<size_t> (i)] = portValue;
}

void EditorPortWriter::writeChangedValues()
{
    if (write == nullptr)
        return;

    for (int i = 0; i < numParameters; ++i)
    {
        const float portValue = portValueOf (i, instance.parameterValue (i));
        auto& held = hostValues[static_cast<size_t> (i)];

        // The port the plug-in read last already shows the value when the host set it.
        if (samePortValue (portValue, held) || samePortValue (portValue, instance.portValueSeen (i)))
            continue;

        held = portValue;
        write (controller, instance.parameterPort (i), sizeof (float), 0, &portValue);
    }
}
} // namespace uma::lv2
