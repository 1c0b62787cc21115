// ZK_Rts: the framework's real-time audio device. A back end (Windows wave devices, ASIO drivers,
// JACK) derives from it; its classInit creates the instances and appends them to ZK_Rts_instances.
//
// Calling order for a program, all on the program's own thread:
//   1. the back end's classInit(block callback)        — instances appear in ZK_Rts_instances
//   2. pick an instance; init()                          — fills modes and input channels
//   3. pick a mode from modes; mode(m)                   — opens the device, creates the outputs, starts
//   4. the block callback now runs once per period on the device's thread; it reads `inputs` and
//      writes `outputs` (usually through copyBuffer), whose buffer pointers the back end set for
//      this period
//   5. free()                                             — stops, frees the outputs
//   6. exit()                                             — frees modes and inputs (mode() may follow
//      init() again later)
// Nothing here locks the channel lists: they must not change while a mode runs.
#pragma once
#include <atomic>
#include <cstdint>

#include "ZK/core/chain.h"
#include "ZK/core/globals.h"  // ZK_Rts_instances: every instance of every back end, in creation order
#include "ZK/core/result.h"

// The block callback: no arguments, no result. Runs on the device's thread once per period.
using ZK_Rts_Callback = void (*)();

// Format codes: byte 0 the stride in bytes, byte 1 the significant bits, byte 2 the further bits of
// the container above them, byte 3 non-zero for floating point. Integers are little-endian, signed,
// in the low bits of a 1- to 4-byte container.
constexpr uint32_t zk_rts_format(uint32_t stride, uint32_t bits, uint32_t padding = 0, bool real = false) {
    return stride | bits << 8 | padding << 16 | (real ? 1u : 0u) << 24;
}
constexpr uint32_t zk_rts_format_float32 = zk_rts_format(4, 32, 0, true);  // 0x1002004
constexpr uint32_t zk_rts_format_float64 = zk_rts_format(8, 64, 0, true);  // 0x1004008
constexpr uint32_t zk_rts_stride(uint32_t format) { return format & 0xFF; }
constexpr uint32_t zk_rts_bits(uint32_t format) { return format >> 8 & 0xFF; }
constexpr uint32_t zk_rts_padding(uint32_t format) { return format >> 16 & 0xFF; }
constexpr bool zk_rts_is_float(uint32_t format) { return (format >> 24 & 0xFF) != 0; }

class ZK_Rts {
public:
    static constexpr int nameSize = 64;  // names and descriptions hold at most 63 characters

    // One way of running the device.
    class Mode {
    public:
        ZK_Chain_Item link{this};
        int32_t rate = 0;         // samples per second
        int32_t blockLength = 0;  // samples per channel per period
        int32_t bits = 0;
        int32_t channels = 0;
        char description[nameSize] = {};  // " 44.1 kHz, 16 bit, stereo"

        Mode(int32_t rate, int32_t blockLength, int32_t bits, int32_t channels);
    };

    // One input or output channel. buffer points at the channel's first sample of the current period
    // in the device's buffer; the back end sets it before every block callback.
    class Chan {
    public:
        ZK_Chain_Item link{this};
        char name[nameSize] = {};
        void* buffer = nullptr;
        int32_t length = 0;   // samples in one period
        uint32_t format = 0;  // the format code

        Chan(const char* name, uint32_t format, int32_t length);
        virtual ~Chan();
    };

    ZK_Chain_Item instanceLink{this};  // membership in ZK_Rts_instances
    Mode* current = nullptr;           // the running mode; none while stopped
    ZK_Chain modes;                    // of Mode, filled by init
    bool active = false;               // set by activate, cleared by deactivate; nobody consults it
    char name[nameSize] = {};
    ZK_Chain inputs;                   // of Chan
    ZK_Chain outputs;                  // of Chan

    explicit ZK_Rts(const char* name);
    ZK_Rts(const ZK_Rts&) = delete;
    ZK_Rts& operator=(const ZK_Rts&) = delete;
    // Frees what exit would free; the instance leaves ZK_Rts_instances.
    virtual ~ZK_Rts();

    // The seven operations, in slot order. The program's thread.
    virtual ZK_result init();             // base: nothing
    virtual ZK_result exit();             // base: frees modes, inputs and outputs
    virtual ZK_result mode(Mode* m);      // base: m becomes the current mode
    virtual ZK_result free();             // base: no current mode, outputs freed
    virtual ZK_result activate();         // base: sets active
    virtual ZK_result deactivate();       // base: clears active
    virtual ZK_result reserved();         // does nothing

    // Converts the current period's samples of src into dst, each side stepping by its own stride.
    // Answers ZK_OK, or null (no code at all) on failure. Channels of different lengths fail, and
    // from then on every call fails for the rest of the process. A channel without a buffer copies
    // nothing and fails, without making the failure stick. Device thread; allocates nothing.
    static ZK_result copyBuffer(Chan* dst, Chan* src);
    // Whether the failure has stuck (the process-wide state behind copyBuffer's first step).
    static std::atomic<bool> copyFailed;

    // Helpers for back ends and programs.
    Mode* appendMode(int32_t rate, int32_t blockLength, int32_t bits, int32_t channels);
    Chan* appendChan(ZK_Chain& list, Chan* c);
    Mode* modeAt(int32_t index) const;  // none when out of range
    static Chan* chanAt(const ZK_Chain& list, int32_t index);
    // Unlinks and deletes every owner of a list of T (Mode or Chan).
    template <class T> static void freeList(ZK_Chain& list) {
        while (list.count > 0) {
            ZK_Chain_Item* item = list.first();
            list.remove(item);
            delete item->as<T>();
        }
    }
};

// The mode description: rate in kHz (five wide, one decimal), bits, and the channel count as "mono",
// "stereo", "trio", "quadro" or "N ch", joined by ", "; parts that are 0 are left out.
void zk_rts_describe(char (&out)[ZK_Rts::nameSize], int32_t rate, int32_t bits, int32_t channels);

// Copies a name into a fixed field, cut to what fits.
void zk_rts_copy_name(char (&out)[ZK_Rts::nameSize], const char* text);
