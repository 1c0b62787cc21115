/*
 * Turns the host's plain C calls into virtual calls on a plug-in object. The constructor fills the
 * record with the thunks and the object's own address; after that, opcode calls pass through
 * dispatcher, which fans them out to virtual methods or the editor, while audio and parameter
 * calls go straight to their methods. callHost carries requests the other way, on the same record.
 * The flag setters write into that record too, so they belong in the derived constructor, before
 * the host reads it. The instance's life ends with effClose.
 */
#include "plugin/vst_effect.h"

#include "ZK/core/platform.h"
#include "plugin/vst_editor.h"

namespace {
// The record's function pointers: each finds the instance through the record's object field, and
// each runs with the floating-point settings the engine's arithmetic needs, whatever the host's.

// Host main thread. effClose is answered first and the instance deleted after, so the host may still
// read the answer; the record is gone with it.
intptr_t ZK_VST_CALL dispatch_thunk(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    vst_effect* fx = vst_effect::of(e);
    if (!fx) return 0;
    // Lives until the function returns, so the destructors run by the delete below also work under
    // these settings.
    const zk_platform_fpu_scope fpu;
    // Held in a local because neither fx nor e may be touched once the instance is deleted: the
    // record is a member of it.
    intptr_t answer = fx->dispatcher(opcode, index, value, ptr, opt);
    if (opcode == effClose) delete fx;
    return answer;
}

// Audio thread.
void ZK_VST_CALL process_thunk(AEffect* e, float** in, float** out, int32_t frames) {
    const zk_platform_fpu_scope fpu;
    if (vst_effect* fx = vst_effect::of(e)) fx->process(in, out, frames);
}
void ZK_VST_CALL replacing_thunk(AEffect* e, float** in, float** out, int32_t frames) {
    const zk_platform_fpu_scope fpu;
    if (vst_effect* fx = vst_effect::of(e)) fx->processReplacing(in, out, frames);
}
void ZK_VST_CALL double_thunk(AEffect* e, double** in, double** out, int32_t frames) {
    const zk_platform_fpu_scope fpu;
    if (vst_effect* fx = vst_effect::of(e)) fx->processDoubleReplacing(in, out, frames);
}

// Any host thread.
void ZK_VST_CALL set_parameter_thunk(AEffect* e, int32_t index, float value) {
    const zk_platform_fpu_scope fpu;
    if (vst_effect* fx = vst_effect::of(e)) fx->setParameter(index, value);
}
float ZK_VST_CALL get_parameter_thunk(AEffect* e, int32_t index) {
    const zk_platform_fpu_scope fpu;
    vst_effect* fx = vst_effect::of(e);
    return fx ? fx->getParameter(index) : 0.0f;
}
}  // namespace

// Fields not assigned here stay zero, since cEffect is value-initialised; flags and uniqueID are
// among them. Setting the processing pointers does not announce them: a derived class still has to
// call canProcessReplacing. One input and two outputs are defaults it can change.
vst_effect::vst_effect(audioMasterCallback hostCallback, int32_t programs, int32_t params)
    : host(hostCallback), numPrograms(programs), numParams(params) {
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = &dispatch_thunk;
    cEffect.process = &process_thunk;
    cEffect.setParameter = &set_parameter_thunk;
    cEffect.getParameter = &get_parameter_thunk;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    // Stored as a vst_effect pointer, the exact type that of() casts back to; storing a derived
    // pointer could give a wrong address if the class had several bases.
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = &replacing_thunk;
    cEffect.processDoubleReplacing = &double_thunk;
}

// Runs after the derived class and its members are destroyed, so an editor deleted here must not
// reach into them from its destructor. A null editor is fine.
vst_effect::~vst_effect() { delete editor; }

intptr_t vst_effect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    switch (opcode) {
        case effOpen: open(); return 0;
        case effClose: close(); return 0;
        case effSetProgram:
            // The range is tested at full pointer width before narrowing, so on 64-bit a value of
            // 2^32 is refused instead of turning into program 0.
            if (value >= 0 && value < numPrograms) setProgram(static_cast<int32_t>(value));
            return 0;
        case effGetProgram: return getProgram();
        case effSetProgramName: setProgramName(static_cast<char*>(ptr)); return 0;
        case effGetProgramName: getProgramName(static_cast<char*>(ptr)); return 0;
        case effGetParamLabel: getParameterLabel(index, static_cast<char*>(ptr)); return 0;
        case effGetParamDisplay: getParameterDisplay(index, static_cast<char*>(ptr)); return 0;
        case effGetParamName: getParameterName(index, static_cast<char*>(ptr)); return 0;
        // The rate is the one argument here that arrives in opt; the block size below comes in
        // value.
        case effSetSampleRate: setSampleRate(opt); return 0;
        case effSetBlockSize: setBlockSize(static_cast<int32_t>(value)); return 0;
        case effMainsChanged:
            // Nonzero switches processing on, zero switches it off.
            if (value) resume(); else suspend();
            return 0;
        // Without an editor the answer is 0, the same as from an editor that refuses.
        case effEditGetRect: return editor && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        case effEditOpen: return editor && editor->open(ptr) ? 1 : 0;
        case effEditClose:
            if (editor) editor->close();
            return 0;
        case effEditIdle:
            if (editor) editor->idle();
            return 0;
        case effIdentify: return kVstIdentify;
        // A nonzero index asks for a single preset, zero for the whole bank.
        case effGetChunk: return getChunk(static_cast<void**>(ptr), index != 0);
        case effSetChunk: return setChunk(ptr, static_cast<int32_t>(value), index != 0);
        default: return 0;
    }
}

// Clears the host's pointer so that it does not keep a stale address beside the size of 0.
int32_t vst_effect::getChunk(void** data, bool) {
    if (data) *data = nullptr;
    return 0;
}

void vst_effect::setEditor(vst_editor* e) {
    editor = e;
    // The flag follows the pointer, so passing null also withdraws the announcement of an editor.
    setFlag(effFlagsHasEditor, e != nullptr);
}

void vst_effect::programsAreChunks(bool state) { setFlag(effFlagsProgramChunks, state); }
void vst_effect::canProcessReplacing(bool state) { setFlag(effFlagsCanReplacing, state); }

// Touches only the given bits: setting 0x01 in 0x30 gives 0x31, and clearing it gives 0x30 again.
void vst_effect::setFlag(int32_t flag, bool state) {
    if (state) cEffect.flags |= flag;
    else cEffect.flags &= ~flag;
}

// Passes this instance's record so the host can tell which effect is calling. Without a host
// callback the answer is 0, which callers cannot tell from a real 0.
intptr_t vst_effect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return host ? host(&cEffect, opcode, index, value, ptr, opt) : 0;
}

int32_t vst_effect::getMasterVersion() {
    // Some hosts answer 0 or 1 for versions before 2.
    intptr_t v = callHost(audioMasterVersion);
    return v ? static_cast<int32_t>(v) : 0;
}
