// ZK_Application: the amplifier. One object per plug-in instance that owns the signal chain, the
// editor's widgets, the parameter records and the factory programs, all made and driven by commands.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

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
inline constexpr uint64_t zk_all_host_records = (uint64_t{1} << zk_host_param_count) - 1;
inline constexpr int zk_program_count = 15;
inline constexpr int zk_block_length = 512;

// A program number from outside (a preset, a host) held to the table.
inline int32_t zk_program_index(int32_t program) {
    return program < 0 ? 0 : program > zk_program_count - 1 ? zk_program_count - 1 : program;
}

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

    // Set to 0 where the engine takes a loaded program or preset, advanced by block processing.
    std::atomic<int32_t> fadeCounter{0};
    // The factory program the preset bar shows and steps from: "Preset name" held to the table,
    // set with it on any thread.
    std::atomic<int32_t> currentProgram{0};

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
    // Any thread, the audio thread included: never waits, never allocates. The value is recorded at
    // once, so getParameter and the texts answer it from then on; see setValue for the rest.
    void setParameter(int32_t index, float normalized);
    float getParameter(int32_t index) const;
    // Each writes at most 7 characters into an 8-byte buffer, which it clears first.
    void parameterName(int32_t index, char* text8) const;
    void parameterDisplay(int32_t index, char* text8) const;
    void parameterLabel(int32_t index, char* text8) const;

    // The one road of a new value, index 0..44, given as the record's own word (as a preset stores it).
    // Any thread; never waits, never allocates. The value is recorded at once and marked for the
    // engine and for the editor. The engine takes it at the start of the next block on the audio
    // thread, or at once where no block can run (see applyWhereIdle). The editor shows it at its next
    // idle or timer tick (showChanges). A change to 0..42 marks the preset changed.
    void setValue(int32_t index, uint32_t bits);
    // All 45 values of a program or preset at once. The engine takes them as one set at a block
    // start, with the output fade. Editor thread, init or a tool; loads are serialised among
    // themselves.
    void setValues(const uint32_t* bits);

    // The engine's side: brings the engine to every value recorded since it last came here, in
    // parameter order (a loaded set whole). Only where the engine is owned: a block on the audio
    // thread (Block), or a thread holding it while no block can run. Allocates nothing and waits for
    // nothing; false where a set was being written meanwhile, when nothing is applied this time.
    bool applyChanges();
    // The editor's side: shows every value recorded since it last came here on the widgets. Editor
    // thread (the window's timer, effEditIdle, an edit, the editor's opening) or init; a second
    // caller meanwhile returns at once.
    void showChanges();

    // Host main thread (effMainsChanged): from resume on, the engine is touched only at block starts;
    // after suspend, changes reach it again where they are made.
    void resume();
    void suspend();
    // Host main thread: waits until no block runs and keeps blocks out while held, for changes
    // to the engine other than parameters (the clock, a reset).
    std::unique_lock<std::mutex> ownEngine();

    // Audio thread: one host block's hold on the engine, after the changes recorded since the last
    // block are applied. Never waits: where another thread holds the engine (a host that processes
    // while it resumes), owns() is false and the block is not run.
    class Block {
    public:
        explicit Block(ZK_Application& app);
        bool owns() const { return hold_.owns_lock(); }

    private:
        std::unique_lock<std::mutex> hold_;
    };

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

    // Reverb reflections, tail and diffusers from parameters 32..35. Engine owner only.
    void updateEarlyReflections();

    ZK_Buffer* buffer(zk_buf b) const { return buffers[b]; }
    ZK_Effect* effect(int32_t index) const { return effects[index]; }

private:
    struct RecordStore;
    std::unique_ptr<RecordStore> recordStore;
    bool destroyed = false;

    // Bit n: record n recorded a value that the engine (toApply_) or the editor (toShow_) has not
    // taken yet.
    std::atomic<uint64_t> toApply_{0};
    std::atomic<uint64_t> toShow_{0};
    // Loaded sets: odd while one is being written, one even number per set written. setTaken_ is
    // the last the engine applied (engine owner only).
    std::atomic<uint32_t> setSeq_{0};
    uint32_t setTaken_ = 0;
    std::mutex setWriting_;  // one writer of a set at a time
    // Held by whoever touches the engine: a block (tried, never waited for), a thread applying while
    // no block can run, the host main thread changing the clock.
    std::mutex engine_;
    // Resumed, or a block seen since the last suspend: no thread but the audio thread applies.
    std::atomic<bool> streaming_{false};
    std::mutex showing_;  // one caller of showChanges at a time

    // Applies on the calling thread while no block can run and the engine is free; otherwise the
    // changes wait for the next block (or for whoever holds the engine, which looks again after).
    void applyWhereIdle();
    void mark(uint64_t records);

    void buildChain();
    void setupRecords();
};
