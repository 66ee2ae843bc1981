// UMA-TQ3's own declaration of the VST 2.4 binary interface, extended part:
// the later opcodes, events, time information, pins, speakers and categories.
// Same rules as aeffect.h: published numbers and 64-bit Linux layouts, pinned by
// the static_asserts at the end, and no other header included.

#ifndef UMA_VST2ABI_AEFFECTX_H
#define UMA_VST2ABI_AEFFECTX_H

#include "aeffect.h"

// Host-to-plug-in opcodes added by the second generation; they continue the
// numbering of AEffectOpcodes.
enum AEffectXOpcodes
{
    // Numbering continues directly from effNumOpcodes (25). Values missing from this list, such as
    // 28 or 30 to 32, have no name in this header.
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    // Vst2Plugin::programNameIndexed sends the program number as index and -1 as value; a reply of
    // 0 means no name.
    effGetProgramNameIndexed = 29,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effOfflineNotify = 38,
    effOfflinePrepare = 39,
    effOfflineRun = 40,
    effProcessVarIo = 41,
    // The input arrangement's address travels as an integer in value, the output arrangement in
    // ptr.
    effSetSpeakerArrangement = 42,
    effSetBypass = 44,
    // These string opcodes are read into a 256-byte buffer, well over kVstMaxEffectNameLen or
    // kVstMaxVendorStrLen plus a terminator.
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    // ptr carries a zero-terminated query string; the reply is handed back to the caller
    // unchanged.
    effCanDo = 51,
    effGetTailSize = 52,
    effGetParameterProperties = 56,
    effKeysRequired = 57,
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
    effGetMidiProgramName = 62,
    effGetCurrentMidiProgram = 63,
    effGetMidiProgramCategory = 64,
    effHasMidiProgramsChanged = 65,
    effGetMidiKeyName = 66,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69,
    effShellGetNextPlugin = 70,
    effStartProcess = 71,
    effStopProcess = 72,
    effSetTotalSampleToProcess = 73,
    effSetPanLaw = 74,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79
};

// Plug-in-to-host opcodes added by the second generation.
enum AudioMasterOpcodesX
{
    // As with the plug-in opcodes, skipped values such as 9 to 12 have no name here.
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterIOChanged = 13,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetInputLatency = 18,
    audioMasterGetOutputLatency = 19,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetAutomationState = 24,
    audioMasterOfflineStart = 25,
    audioMasterOfflineRead = 26,
    audioMasterOfflineWrite = 27,
    audioMasterOfflineGetCurrentPass = 28,
    audioMasterOfflineGetCurrentMetaPass = 29,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterVendorSpecific = 35,
    audioMasterCanDo = 37,
    audioMasterGetLanguage = 38,
    audioMasterGetDirectory = 41,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
    audioMasterOpenFileSelector = 45,
    audioMasterCloseFileSelector = 46
};

enum VstStringConstantsX
{
    // These lengths size the char arrays below: label and name hold 64 bytes, shortLabel 8.
    kVstMaxNameLen = 64,
    kVstMaxLabelLen = 64,
    kVstMaxShortLabelLen = 8,
    kVstMaxCategLabelLen = 24,
    kVstMaxFileNameLen = 100
};

// Editor rectangle returned by effEditGetRect.
struct ERect
{
    // Edges are stored in the order top, left, bottom, right as 16-bit values; width is right
    // minus left and height is bottom minus top.
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

enum VstEventTypes
{
    kVstMidiType = 1,
    kVstSysExType = 6
};

// Generic event header; the concrete events below share its first four fields.
struct VstEvent
{
    VstInt32 type;
    // For a 32-byte VstMidiEvent, byteSize is 24: the total minus the 8 bytes of type and
    // byteSize.
    VstInt32 byteSize;    // size of the event after this field
    VstInt32 deltaFrames; // sample offset inside the block
    VstInt32 flags;
    char data[16];
};

// Event list of effProcessEvents and audioMasterProcessEvents; events has
// numEvents entries (the array is declared with two).
struct VstEvents
{
    // numEvents takes 4 bytes, then 4 padding bytes come before reserved at offset 8.
    VstInt32 numEvents;
    VstIntPtr reserved;
    // For more than two events the list must be allocated larger than sizeof(VstEvents): n events
    // need 16 + 8n bytes, so 5 events need 56.
    VstEvent* events[2];
};

enum VstMidiEventFlags
{
    kVstMidiEventIsRealtime = 1 << 0
};

struct VstMidiEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 noteLength;
    VstInt32 noteOffset;
    // The bytes of a short MIDI message, status byte first.
    char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

struct VstMidiSysexEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    // dumpBytes counts the bytes at sysexDump. The event points to the data rather than containing
    // it, so the data has to stay valid while the event is in use.
    VstInt32 dumpBytes;
    VstIntPtr resvd1;
    char* sysexDump;
    VstIntPtr resvd2;
};

// Transport and timing, returned by audioMasterGetTime.
struct VstTimeInfo
{
    // samplePos and sampleRate carry no validity bit. The later fields count only when their flag
    // is set: nanoSeconds with kVstNanosValid, ppqPos with kVstPpqPosValid, tempo with
    // kVstTempoValid.
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags;
};

enum VstTimeInfoFlags
{
    // Bits 4 and 5 are not named here.
    kVstTransportChanged = 1 << 0,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15
};

enum VstSmpteFrameRate
{
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    // The values jump from 7 to 10; 8 and 9 have no name.
    kVstSmpte239fps = 10,
    kVstSmpte249fps = 11,
    kVstSmpte599fps = 12,
    kVstSmpte60fps = 13
};

// Values of audioMasterGetCurrentProcessLevel.
enum VstProcessLevels
{
    kVstProcessLevelUnknown = 0,
    kVstProcessLevelUser = 1,
    kVstProcessLevelRealtime = 2,
    kVstProcessLevelPrefetch = 3,
    kVstProcessLevelOffline = 4
};

// Values of audioMasterGetAutomationState.
enum VstAutomationStates
{
    kVstAutomationUnsupported = 0,
    kVstAutomationOff = 1,
    kVstAutomationRead = 2,
    kVstAutomationWrite = 3,
    kVstAutomationReadWrite = 4
};

// Values of effSetProcessPrecision.
enum VstProcessPrecision
{
    kVstProcessPrecision32 = 0,
    kVstProcessPrecision64 = 1
};

// Channel description of effGetInputProperties and effGetOutputProperties.
struct VstPinProperties
{
    // label holds up to 64 bytes and shortLabel up to 8, each sized by the constants above.
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

enum VstPinPropertiesFlags
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

// Values of effGetPlugCategory.
enum VstPlugCategory
{
    // kPlugCategMaxCount counts the twelve values 0 to 11 and is not itself a category.
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11,
    kPlugCategMaxCount = 12
};

struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[kVstMaxNameLen];
    VstInt32 type;
    char future[28];
};

// Speaker layout of effSetSpeakerArrangement and effGetSpeakerArrangement;
// speakers has numChannels entries (the array is declared with eight).
struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    // The array is fixed at eight entries, making the structure 904 bytes. A layout with n
    // speakers beyond eight needs 8 + 112n bytes of its own allocation.
    VstSpeakerProperties speakers[8];
};

enum VstSpeakerType
{
    // The largest positive 32-bit value keeps "undefined" apart from every numbered speaker.
    kSpeakerUndefined = 0x7fffffff,
    kSpeakerM = 0,
    kSpeakerL = 1,
    kSpeakerR = 2,
    kSpeakerC = 3,
    kSpeakerLfe = 4,
    kSpeakerLs = 5,
    kSpeakerRs = 6,
    kSpeakerLc = 7,
    kSpeakerRc = 8,
    kSpeakerS = 9,
    // An alias: kSpeakerCs and kSpeakerS are both 9.
    kSpeakerCs = kSpeakerS,
    kSpeakerSl = 10,
    kSpeakerSr = 11,
    kSpeakerTm = 12,
    kSpeakerTfl = 13,
    kSpeakerTfc = 14,
    kSpeakerTfr = 15,
    kSpeakerTrl = 16,
    kSpeakerTrc = 17,
    kSpeakerTrr = 18,
    kSpeakerLfe2 = 19
};

enum VstSpeakerArrangementType
{
    // The two special layouts are negative, so kNumSpeakerArr counts only the 29 named layouts, 0
    // to 28.
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
    kSpeakerArrStereoSurround = 2,
    kSpeakerArrStereoCenter = 3,
    kSpeakerArrStereoSide = 4,
    kSpeakerArrStereoCLfe = 5,
    kSpeakerArr30Cine = 6,
    kSpeakerArr30Music = 7,
    kSpeakerArr31Cine = 8,
    kSpeakerArr31Music = 9,
    kSpeakerArr40Cine = 10,
    kSpeakerArr40Music = 11,
    kSpeakerArr41Cine = 12,
    kSpeakerArr41Music = 13,
    kSpeakerArr50 = 14,
    kSpeakerArr51 = 15,
    kSpeakerArr60Cine = 16,
    kSpeakerArr60Music = 17,
    kSpeakerArr61Cine = 18,
    kSpeakerArr61Music = 19,
    kSpeakerArr70Cine = 20,
    kSpeakerArr70Music = 21,
    kSpeakerArr71Cine = 22,
    kSpeakerArr71Music = 23,
    kSpeakerArr80Cine = 24,
    kSpeakerArr80Music = 25,
    kSpeakerArr81Cine = 26,
    kSpeakerArr81Music = 27,
    kSpeakerArr102 = 28,
    kNumSpeakerArr = 29
};

// Each assertion pins a size or offset, so different padding stops the build instead of misreading
// the plug-in's memory. ERect's four 16-bit edges take 8 bytes, with bottom at offset 4.
static_assert (sizeof (ERect) == 8, "ERect layout");
static_assert (__builtin_offsetof(ERect, bottom) == 4, "ERect layout");
static_assert (sizeof (VstEvent) == 32, "VstEvent layout");
// 4 bytes of numEvents, 4 of padding, 8 of reserved and two 8-byte pointers make 32.
static_assert (sizeof (VstEvents) == 32, "VstEvents layout");
static_assert (__builtin_offsetof(VstEvents, reserved) == 8, "VstEvents layout");
static_assert (__builtin_offsetof(VstEvents, events) == 16, "VstEvents layout");
static_assert (sizeof (VstMidiEvent) == 32, "VstMidiEvent layout");
static_assert (__builtin_offsetof(VstMidiEvent, midiData) == 24, "VstMidiEvent layout");
static_assert (__builtin_offsetof(VstMidiEvent, noteOffVelocity) == 29, "VstMidiEvent layout");
// 16 bytes of header, dumpBytes at 16 plus 4 padding, resvd1 at 24, sysexDump at 32 and resvd2 at
// 40 make 48.
static_assert (sizeof (VstMidiSysexEvent) == 48, "VstMidiSysexEvent layout");
static_assert (__builtin_offsetof(VstMidiSysexEvent, dumpBytes) == 16, "VstMidiSysexEvent layout");
static_assert (__builtin_offsetof(VstMidiSysexEvent, resvd1) == 24, "VstMidiSysexEvent layout");
static_assert (__builtin_offsetof(VstMidiSysexEvent, sysexDump) == 32, "VstMidiSysexEvent layout");
// Eight doubles (64 bytes) plus six 32-bit fields (24 bytes) make 88.
static_assert (sizeof (VstTimeInfo) == 88, "VstTimeInfo layout");
static_assert (__builtin_offsetof(VstTimeInfo, tempo) == 32, "VstTimeInfo layout");
static_assert (__builtin_offsetof(VstTimeInfo, cycleEndPos) == 56, "VstTimeInfo layout");
static_assert (__builtin_offsetof(VstTimeInfo, timeSigNumerator) == 64, "VstTimeInfo layout");
static_assert (__builtin_offsetof(VstTimeInfo, smpteFrameRate) == 76, "VstTimeInfo layout");
static_assert (__builtin_offsetof(VstTimeInfo, flags) == 84, "VstTimeInfo layout");
// 64 + 4 + 4 + 8 + 48 = 128.
static_assert (sizeof (VstPinProperties) == 128, "VstPinProperties layout");
static_assert (__builtin_offsetof(VstPinProperties, flags) == 64, "VstPinProperties layout");
static_assert (__builtin_offsetof(VstPinProperties, arrangementType) == 68, "VstPinProperties layout");
static_assert (__builtin_offsetof(VstPinProperties, shortLabel) == 72, "VstPinProperties layout");
// Four floats (16 bytes), a 64-byte name ending at 80, a 4-byte type and 28 future bytes make 112.
static_assert (sizeof (VstSpeakerProperties) == 112, "VstSpeakerProperties layout");
static_assert (__builtin_offsetof(VstSpeakerProperties, name) == 16, "VstSpeakerProperties layout");
static_assert (__builtin_offsetof(VstSpeakerProperties, type) == 80, "VstSpeakerProperties layout");
// 8 bytes of header plus 8 × 112 bytes of speakers = 904.
static_assert (sizeof (VstSpeakerArrangement) == 904, "VstSpeakerArrangement layout");
static_assert (__builtin_offsetof(VstSpeakerArrangement, speakers) == 8, "VstSpeakerArrangement layout");

#endif
