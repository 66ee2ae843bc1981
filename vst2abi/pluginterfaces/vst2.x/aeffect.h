// UMA-TQ3's own declaration of the VST 2.4 binary interface, core part: the
// plug-in structure, its callbacks, the basic opcodes and flags.
//
// Written from the interface's published facts (opcode numbers, structure
// layouts of 64-bit Linux, C calling convention); the static_asserts at the end
// pin every layout a host relies on. JUCE's VST client includes this file inside
// its own namespace, so it must not include any other header.

#ifndef UMA_VST2ABI_AEFFECT_H
#define UMA_VST2ABI_AEFFECT_H

// Only this copy of the interface defines this marker; the build refuses any
// other copy found first on the include path.
#define UMA_OWN_VST2_ABI 1

// Interface version reported by plug-ins and hosts; a macro because JUCE uses it
// outside the namespace that wraps these declarations.
#define kVstVersion 2400

// Several callers declare a global AEffect; this one belongs to the enclosing
// namespace.
struct AEffect;

typedef short VstInt16;
typedef int VstInt32;
typedef long long VstInt64;
typedef __INTPTR_TYPE__ VstIntPtr;

// Plain C calling convention on every supported platform.
#define VSTCALLBACK

typedef VstIntPtr (VSTCALLBACK* audioMasterCallback) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);
typedef VstIntPtr (VSTCALLBACK* AEffectDispatcherProc) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                        VstIntPtr value, void* ptr, float opt);
typedef void (VSTCALLBACK* AEffectProcessProc) (AEffect* effect, float** inputs, float** outputs,
                                                VstInt32 sampleFrames);
typedef void (VSTCALLBACK* AEffectProcessDoubleProc) (AEffect* effect, double** inputs, double** outputs,
                                                      VstInt32 sampleFrames);
typedef void (VSTCALLBACK* AEffectSetParameterProc) (AEffect* effect, VstInt32 index, float parameter);
typedef float (VSTCALLBACK* AEffectGetParameterProc) (AEffect* effect, VstInt32 index);

// 'VstP', the value of AEffect::magic.
enum
{
    kEffectMagic = 0x56737450
};

struct AEffect
{
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process; // accumulating process, unused since 2.4
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities; // unused since 2.4
    VstInt32 offQualities;  // unused since 2.4
    float ioRatio;          // unused since 2.4
    void* object;
    void* user;
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    char future[56];
};

// Host-to-plug-in opcodes of the dispatcher (first generation).
enum AEffectOpcodes
{
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effIdentify = 22,
    effGetChunk = 23,
    effSetChunk = 24,
    effNumOpcodes = 25
};

// Plug-in-to-host opcodes of the host callback (first generation).
enum AudioMasterOpcodes
{
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3
};

enum VstAEffectFlags
{
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12
};

// Buffer sizes of the string opcodes, terminating zero excluded.
enum VstStringConstants
{
    kVstMaxProgNameLen = 24,
    kVstMaxParamStrLen = 8,
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32
};

static_assert (sizeof (void*) == 8, "this interface layout is pinned for 64-bit targets");
static_assert (sizeof (VstIntPtr) == sizeof (void*), "VstIntPtr must hold a pointer");
static_assert (sizeof (AEffect) == 192, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, dispatcher) == 8, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, setParameter) == 24, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, getParameter) == 32, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, numPrograms) == 40, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, flags) == 56, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, resvd1) == 64, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, initialDelay) == 80, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, ioRatio) == 92, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, object) == 96, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, user) == 104, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, uniqueID) == 112, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, version) == 116, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, processReplacing) == 120, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, processDoubleReplacing) == 128, "AEffect layout");
static_assert (__builtin_offsetof(AEffect, future) == 136, "AEffect layout");

#endif
