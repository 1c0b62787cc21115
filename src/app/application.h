// ZK_Application: the amplifier. One object per plug-in instance that owns the signal chain, the
// editor's widgets, the parameter records and the factory programs, all made and driven by commands.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "ZK/core/apptpl.h"
#include "app/chain_labels.h"
#include "app/editor_layout.h"
#include "app/gui_types.h"

class ZK_Soundpipe;
class ZK_Buffer;
class ZK_Effect;
class ZK_Wid;
class ZK_Win;
class zk_preset_file;

inline constexpr int zk_host_param_count = 45;   // automatable parameters 0..44; records 45..56 are controls
inline constexpr int zk_program_count = 15;
inline constexpr int zk_block_length = 512;

// One factory program: the resource holding its data and the name the preset bar shows.
struct zk_factory_program {
    const char* resource;
    const char* display;
};
// Filled once at library start, before any instance exists.
extern zk_factory_program zk_factory_programs[zk_program_count];
extern int32_t zk_preset_header_length;  // the header text plus its zero byte: 32
extern const char zk_preset_header[];    // "Ruxa Sound Korvessa Valve Amp 1"

class ZK_Application : public ZK_Apptpl {
public:
    class Param;

    int32_t meterRotation = 0;   // which meter the meter feed refreshes next; audio thread only
    int32_t blockLength = 0;     // 512 after init: the largest sub-block the pipe runs
    int32_t clock = 0;           // sample rate in Hz, broadcast by setClock

    // Engine handles, kept so that parameters can reach them later.
    ZK_Soundpipe* pipe = nullptr;
    ZK_Buffer* buffers[zk_buffer_count] = {};     // indexed by zk_buf
    ZK_Effect* effects[zk_effect_count] = {};     // creation order; see zk_fx_* labels
    zk_delay_handles delays;                      // groups and taps of R4, O1, O2, O3

    ZK_Wid_Pal_Line lines[zk_line_count];         // meter lines (0..7), response lines (8..24)
    ZK_Wid* widgets[zk_widget_count] = {};        // attach order
    ZK_Win* window = nullptr;                     // the window given to the last attach

    // Pointers, because records 0..42 are each a class of their own (param.h); owned by recordStore.
    // Index = host parameter index; 45..56 are the control records bound to editor buttons.
    Param* records[zk_record_count] = {};

    ZK_Dlg_File dialog;

    // Set to 0 by every load (editor thread), advanced by block processing (audio thread).
    std::atomic<int32_t> fadeCounter{0};
    uint8_t loading = 0;         // set while a factory program is applied: suppresses the change mark
    int32_t currentProgram = 0;  // factory program shown in the preset bar

    ZK_Application();
    ~ZK_Application() override;
    ZK_Application(const ZK_Application&) = delete;
    ZK_Application& operator=(const ZK_Application&) = delete;

    // Host main thread, once, right after construction: builds everything and loads program 0.
    ZK_result init() override;
    // Host main thread (editor open): binds every widget to the window.
    ZK_result attach(ZK_Win* window) override;
    // Host main thread (editor close): unbinds every widget.
    ZK_result detach() override;
    // Host main thread, from the plug-in destructor: deletes every engine object and widget.
    ZK_result destroy() override;

    // Host main thread: stores the sample rate and sends it to every effect (8x to the pair that
    // runs on the oversampled signal).
    void setClock(int32_t hz);

    // Host parameter access, index 0..44 (anything else is ignored / answers 0 or an empty text).
    // Any host thread.
    void setParameter(int32_t index, float normalized);
    float getParameter(int32_t index) const;
    // Each writes at most 7 characters into an 8-byte buffer, which it clears first.
    void parameterName(int32_t index, char* text8) const;
    void parameterDisplay(int32_t index, char* text8) const;
    void parameterLabel(int32_t index, char* text8) const;

    // Presets (editor thread). The path forms are what the dialog forms call after asking for a
    // path; tools use them directly. They answer the message shown, or null on success.
    void loadProgram();
    void loadPresetFile();
    void savePresetFile();
    const char* loadPresetPath(const char* path);
    const char* savePresetPath(const char* path);
    // The same through any file (tests use ones that fail on purpose).
    const char* loadPresetFrom(zk_preset_file& file, const char* path);
    const char* savePresetTo(zk_preset_file& file, const char* path);
    void stepProgram(int32_t step, int32_t button);  // the "last" (-1) and "next" (+1) buttons

    // Reverb reflections, tail and diffusers from parameters 32..35.
    void updateEarlyReflections();

    ZK_Buffer* buffer(zk_buf b) const { return buffers[b]; }
    ZK_Effect* effect(int32_t index) const { return effects[index]; }

private:
    struct RecordStore;
    std::unique_ptr<RecordStore> recordStore;
    bool destroyed = false;

    void buildChain();
    void setupRecords();
};
