// Stand-ins for plug-in libraries, built in several variants (FAKE_KIND) to
// test how our host copes with broken ones and what its callback answers.
// The well-formed variant asks the host whatever effVendorSpecific names:
// index = host opcode, value = host index, ptr and opt passed on.
#include "pluginterfaces/vst2.x/aeffectx.h"

#define FAKE_NO_ENTRY 0
#define FAKE_RETURNS_NULL 1
#define FAKE_BAD_MAGIC 2
#define FAKE_WELL_FORMED 3

#define FAKE_EXPORT extern "C" __attribute__ ((visibility ("default")))

#if FAKE_KIND == FAKE_NO_ENTRY

FAKE_EXPORT int notAPluginEntry()
{
    return 0;
}

#else

namespace
{
audioMasterCallback host = nullptr;
AEffect effect {};

VstIntPtr VSTCALLBACK dispatch (AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    if (opcode == effVendorSpecific)
        return host (e, index, static_cast<VstInt32> (value), 0, ptr, opt);

    return 0;
}

void VSTCALLBACK copyInputToOutput (AEffect*, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    for (int channel = 0; channel < 2; ++channel)
        for (VstInt32 i = 0; i < sampleFrames; ++i)
            outputs[channel][i] = inputs[channel][i];
}

void VSTCALLBACK setParameter (AEffect*, VstInt32, float) {}
float VSTCALLBACK getParameter (AEffect*, VstInt32) { return 0.0f; }
} // namespace

FAKE_EXPORT AEffect* VSTPluginMain (audioMasterCallback audioMaster)
{
    if (FAKE_KIND == FAKE_RETURNS_NULL || audioMaster (nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0)
        return nullptr;

    host = audioMaster;
    effect = {};
    effect.magic = FAKE_KIND == FAKE_BAD_MAGIC ? 0x12345678 : kEffectMagic;
    effect.dispatcher = dispatch;
    effect.setParameter = setParameter;
    effect.getParameter = getParameter;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = effFlagsCanReplacing;
    effect.uniqueID = 0x46616b65; // 'Fake'
    effect.processReplacing = copyInputToOutput;
    return &effect;
}

#endif
