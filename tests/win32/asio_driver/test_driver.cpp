// An ASIO driver of our own for the tests: an in-process COM server that any class id registered
// for it reaches. Each class id's registry key configures the driver it makes (the test writes it):
//   Inputs, Outputs (DWORD, 2)     channels it reports        BufferSize (DWORD, 256)  preferred size
//   OutputType (DWORD, 18)         sample type of the outputs Rates (SZ, "44100,48000,96000")
//   Name (SZ)                      what getDriverName writes (all of it, past 32 bytes if longer)
//   Fail (SZ)                      the one method that fails ("init", "getChannels", ...)
//   Log (SZ)                       a file each call is appended to, one line each
//   Input (SZ)                     16-bit mono samples played on input 0, then the driver goes quiet
//   Record (SZ)                    a file the first two outputs are appended to, 32-bit interleaved
// Once started, a thread of its own calls the host's buffer switch, alternating the halves.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/rts/asio_abi.h"

namespace {
// The settings of one driver, with the values that hold when the registry has none. The class
// factory reads them once as it creates a Driver; from then on the host's calls through
// driver_table and the worker thread in Driver::run work from that copy, so a test must write the
// registry key before the driver is created.
struct Config {
    DWORD inputs = 2, outputs = 2, bufferSize = 256, outputType = ASIOSTInt32LSB;
    std::string rates = "44100,48000,96000", name = "Korvessa Test Driver", fail, log, input, record;
};

Config read_config(const CLSID& clsid) {
    Config c;
    wchar_t wide[64];
    char text[64];
    StringFromGUID2(clsid, wide, 64);
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    HKEY key = nullptr;
    // Without a key for this class id the driver still works, on the defaults alone.
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + text).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return c;
    // A failed query leaves out alone, so a missing value keeps its default.
    auto dword = [&](const char* name, DWORD& out) {
        DWORD v = 0, size = sizeof v;
        if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size) == ERROR_SUCCESS) out = v;
    };
    auto string = [&](const char* name, std::string& out) {
        // The buffer starts zeroed and the query is offered one byte less than it holds, so the
        // text is terminated even if the stored value is not. A value that does not fit fails the
        // query and keeps the default.
        char v[1024] = {};
        DWORD size = sizeof v - 1;
        if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(v), &size) == ERROR_SUCCESS) out = v;
    };
    dword("Inputs", c.inputs);
    dword("Outputs", c.outputs);
    dword("BufferSize", c.bufferSize);
    dword("OutputType", c.outputType);
    string("Rates", c.rates);
    string("Name", c.name);
    string("Fail", c.fail);
    string("Log", c.log);
    string("Input", c.input);
    string("Record", c.record);
    RegCloseKey(key);
    return c;
}

// One driver instance. The interface pointer the host holds is the address of this struct, so vtbl
// must stay the first member: COM callers find the method table there.
struct Driver {
    const IASIOVtbl* vtbl = nullptr;
    // Starts at one, the reference handed to whoever created the driver, so factory_create adds
    // none.
    std::atomic<ULONG> references{1};
    Config config;
    double rate = 44100;
    // A copy of the host's channel list with the buffer pointers filled in; the worker finds its
    // channels here.
    std::vector<ASIOBufferInfo> list;
    // Owns the sample buffers, two for each list entry: half 0, then half 1.
    std::vector<std::vector<int32_t>> memory;
    ASIOCallbacks callbacks{};
    std::thread worker;
    std::atomic<bool> running{false};
    std::vector<int16_t> input;

    // Opens and closes the file for each line, so a test can read the log while the driver is
    // still loaded.
    void log(const std::string& line) {
        if (config.log.empty()) return;
        std::ofstream(config.log, std::ios::app) << line << "\n";
    }
    // Logs first, so a call that is told to fail still shows in the log. Only the bare method name
    // is compared with Fail: "setSampleRate" matches although the logged line reads "setSampleRate
    // 48000".
    ASIOError answer(const char* method, const std::string& detail = "") {
        log(std::string(method) + detail);
        return config.fail == method ? ASE_HWMalfunction : ASE_OK;
    }
    // Does nothing when no thread runs, so release can follow stop. On return no further buffer
    // switch can come. It must not be called from the worker itself, which cannot join its own
    // thread.
    void stopThread() {
        running = false;
        if (worker.joinable()) worker.join();
    }
    void run();
};

Driver* of(IASIO* self) { return reinterpret_cast<Driver*>(self); }

// The thread: the input played period by period into half h of input 0, the switch called, the
// outputs recorded; then quiet until stopped.
void Driver::run() {
    const size_t n = config.bufferSize;
    std::ofstream record;
    if (!config.record.empty()) record.open(config.record, std::ios::binary | std::ios::trunc);
    size_t at = 0;
    int half = 0;
    // The length of a period in whole milliseconds: 256 frames at 44100 Hz are 5.8 ms and give 5.
    // It is worked out once, so a later rate change counts from the next start.
    const DWORD pause = static_cast<DWORD>(1000.0 * n / rate);
    while (running) {
        // With an input file, only whole periods are played: 1000 samples at 256 frames give
        // three, as the fourth would need 1024. After that no switch is called, but the loop keeps
        // waiting for stop. Without an input file the switches go on, with silence on the inputs.
        if (input.empty() ? false : at + n > input.size()) {
            Sleep(5);
            continue;
        }
        for (size_t e = 0; e < list.size(); ++e) {
            if (!list[e].isInput) continue;
            auto* b = static_cast<int32_t*>(list[e].buffers[half]);
            // A 16-bit sample becomes the upper half of a 32-bit one. The unsigned casts keep the
            // shift defined for negative samples: -1 is 0xFFFF and becomes 0xFFFF0000, or -65536.
            // Inputs other than channel 0 get silence.
            for (size_t i = 0; i < n; ++i)
                b[i] = list[e].channelNum == 0 && !input.empty()
                           ? static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(input[at + i])) << 16)
                           : 0;
        }
        // The host runs on this thread: it reads the inputs filled above and must have written its
        // outputs for this half by the time it returns, as they are recorded next.
        callbacks.bufferSwitch(half, 1);
        if (record.is_open()) {
            // Picks the first two outputs in list order, whatever their channel numbers. One that
            // is missing is written as zeros, so a recorded frame is 8 bytes in either case.
            const int32_t* out[2] = {nullptr, nullptr};
            for (size_t e = 0, o = 0; e < list.size() && o < 2; ++e)
                if (!list[e].isInput) out[o++] = static_cast<const int32_t*>(list[e].buffers[half]);
            for (size_t i = 0; i < n; ++i)
                for (const int32_t* o : out) {
                    const int32_t v = o ? o[i] : 0;
                    record.write(reinterpret_cast<const char*>(&v), 4);
                }
            // Puts each period in the file at once, so it can be read before the driver stops.
            record.flush();
        }
        at += n;
        half ^= 1;
        // At least 1 ms, since a short period can round down to 0: 64 frames at 96000 Hz last 0.67
        // ms.
        Sleep(pause ? pause : 1);
    }
}

// Ignores the interface id and gives out the same object for any. ASIO hosts ask with the driver's
// class id in place of an interface id, so there is no fixed id to compare with.
HRESULT ZK_ASIO_UNKNOWN query(IASIO* self, REFIID, void** out) {
    *out = self;
    of(self)->references++;
    return S_OK;
}
ULONG ZK_ASIO_UNKNOWN add_ref(IASIO* self) { return ++of(self)->references; }
ULONG ZK_ASIO_UNKNOWN release(IASIO* self) {
    Driver* d = of(self);
    const ULONG left = --d->references;
    // The thread must be joined before the delete: it uses the driver's members, and destroying a
    // joinable std::thread ends the process.
    if (!left) {
        d->log("release");
        d->stopThread();
        delete d;
    }
    return left;
}
// Success is 1 here and failure 0, the reverse of the ASIOError methods, where ASE_OK means
// success.
ASIOBool ZK_ASIO_METHOD init(IASIO* self, void*) { return of(self)->answer("init") == ASE_OK ? 1 : 0; }
void ZK_ASIO_METHOD get_driver_name(IASIO* self, char* name) {
    of(self)->log("getDriverName");
    std::strcpy(name, of(self)->config.name.c_str());  // as some drivers do: all of it, whatever its length
}
int32_t ZK_ASIO_METHOD get_driver_version(IASIO*) { return 1; }
void ZK_ASIO_METHOD get_error_message(IASIO*, char* text) { std::strcpy(text, "no error"); }
// Needs createBuffers first, as it calls the host's callbacks at once and the worker uses the
// channel list. The messages are asked on the host's own thread, inside this call, before any
// buffer switch.
ASIOError ZK_ASIO_METHOD start(IASIO* self) {
    Driver* d = of(self);
    if (d->answer("start") != ASE_OK) return ASE_HWMalfunction;
    // What the host answers to the messages a driver asks, into the log.
    for (int32_t v = 1; v <= 15; ++v) d->log("message 1 " + std::to_string(v) + " -> " + std::to_string(d->callbacks.asioMessage(1, v, nullptr, nullptr)));
    for (int32_t s = 2; s <= 15; ++s) d->log("message " + std::to_string(s) + " 0 -> " + std::to_string(d->callbacks.asioMessage(s, 0, nullptr, nullptr)));
    if (!d->config.input.empty()) {
        std::ifstream in(d->config.input, std::ios::binary);
        int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), 2)) d->input.push_back(s);
    }
    // Set before the thread exists; otherwise run could find it false and return at once.
    d->running = true;
    d->worker = std::thread([d] { d->run(); });
    return ASE_OK;
}
ASIOError ZK_ASIO_METHOD stop(IASIO* self) {
    // The thread ends before the answer is formed, so even a stop told to fail leaves the driver
    // stopped.
    of(self)->stopThread();
    return of(self)->answer("stop");
}
ASIOError ZK_ASIO_METHOD get_channels(IASIO* self, int32_t* in, int32_t* out) {
    *in = static_cast<int32_t>(of(self)->config.inputs);
    *out = static_cast<int32_t>(of(self)->config.outputs);
    return of(self)->answer("getChannels");
}
ASIOError ZK_ASIO_METHOD get_latencies(IASIO* self, int32_t* in, int32_t* out) {
    *in = *out = static_cast<int32_t>(of(self)->config.bufferSize);
    return ASE_OK;
}
ASIOError ZK_ASIO_METHOD get_buffer_size(IASIO* self, int32_t* mn, int32_t* mx, int32_t* pref, int32_t* gran) {
    *mn = 64;
    *mx = 4096;
    *pref = static_cast<int32_t>(of(self)->config.bufferSize);
    *gran = -1;
    return of(self)->answer("getBufferSize");
}
// Compares whole numbers as text, with a comma on both sides so that 4800 is not found inside
// 48000. The list must therefore have no spaces: in "44100, 48000" the second rate would not
// match.
bool rate_listed(Driver* d, double rate) {
    const std::string r = std::to_string(static_cast<long>(rate));
    const std::string list = "," + d->config.rates + ",";
    return list.find("," + r + ",") != std::string::npos;
}
ASIOError ZK_ASIO_METHOD can_sample_rate(IASIO* self, double rate) {
    of(self)->log("canSampleRate " + std::to_string(static_cast<long>(rate)));
    return rate_listed(of(self), rate) ? ASE_OK : ASE_NoClock;
}
ASIOError ZK_ASIO_METHOD get_sample_rate(IASIO* self, double* rate) {
    *rate = of(self)->rate;
    return ASE_OK;
}
ASIOError ZK_ASIO_METHOD set_sample_rate(IASIO* self, double rate) {
    Driver* d = of(self);
    // A refused rate leaves no log line and keeps the old rate.
    if (!rate_listed(d, rate)) return ASE_NoClock;
    d->rate = rate;
    return d->answer("setSampleRate", " " + std::to_string(static_cast<long>(rate)));
}
ASIOError ZK_ASIO_METHOD get_clock_sources(IASIO*, ASIOClockSource* clocks, int32_t* count) {
    std::memset(clocks, 0, sizeof *clocks);
    clocks->isCurrentSource = 1;
    std::strcpy(clocks->name, "Internal");
    *count = 1;
    return ASE_OK;
}
ASIOError ZK_ASIO_METHOD set_clock_source(IASIO*, int32_t) { return ASE_OK; }
ASIOError ZK_ASIO_METHOD get_sample_position(IASIO*, ASIOSamples* p, ASIOSamples* t) {
    *p = {0, 0};
    *t = {0, 0};
    return ASE_OK;
}
// The caller sets channel and isInput; the rest is filled in here. The query is logged before the
// range check, so one for a channel that does not exist is seen too.
ASIOError ZK_ASIO_METHOD get_channel_info(IASIO* self, ASIOChannelInfo* info) {
    Driver* d = of(self);
    const DWORD count = info->isInput ? d->config.inputs : d->config.outputs;
    d->log(std::string("getChannelInfo ") + (info->isInput ? "in " : "out ") + std::to_string(info->channel));
    if (info->channel < 0 || static_cast<DWORD>(info->channel) >= count) return ASE_InvalidParameter;
    info->type = info->isInput ? ASIOSTInt32LSB : static_cast<ASIOSampleType>(d->config.outputType);
    info->channelGroup = 0;
    info->isActive = 0;
    // Channels count from 0 but names from 1: output 0 is "Out 1".
    std::snprintf(info->name, sizeof info->name, "%s %d", info->isInput ? "In" : "Out", static_cast<int>(info->channel + 1));
    return ASE_OK;
}
// Logs the request in one line, such as "createBuffers 3 256 in0 out0 out1", before anything is
// changed, so a failing call leaves the earlier buffers in place.
ASIOError ZK_ASIO_METHOD create_buffers(IASIO* self, ASIOBufferInfo* list, int32_t count, int32_t size, ASIOCallbacks* cb) {
    Driver* d = of(self);
    std::string detail = " " + std::to_string(count) + " " + std::to_string(size);
    for (int32_t i = 0; i < count; ++i) detail += std::string(list[i].isInput ? " in" : " out") + std::to_string(list[i].channelNum);
    if (d->answer("createBuffers", detail) != ASE_OK) return ASE_HWMalfunction;
    d->callbacks = *cb;
    // Frees the buffers of an earlier call, so the worker must be stopped by now.
    d->memory.clear();
    for (int32_t i = 0; i < count; ++i)
        for (int h = 0; h < 2; ++h) {
            // The pointer stays good as memory grows: moving the inner vectors keeps their storage
            // where it is.
            d->memory.emplace_back(static_cast<size_t>(size), 0);
            list[i].buffers[h] = d->memory.back().data();
        }
    // Copied only after the loop, so that the copy holds the buffer pointers as well.
    d->list.assign(list, list + count);
    return ASE_OK;
}
// Only logs; the buffers live on until the next createBuffers or the driver's end.
ASIOError ZK_ASIO_METHOD dispose_buffers(IASIO* self) { return of(self)->answer("disposeBuffers"); }
ASIOError ZK_ASIO_METHOD control_panel(IASIO*) { return ASE_OK; }
ASIOError ZK_ASIO_METHOD future(IASIO*, int32_t, void*) { return ASE_InvalidParameter; }
ASIOError ZK_ASIO_METHOD output_ready(IASIO*) { return ASE_NotPresent; }

// Filled by position, so the order must be that of IASIOVtbl. Entries such as start and stop have
// the same signature, and the compiler would accept them swapped.
const IASIOVtbl driver_table = {
    query, add_ref, release, init, get_driver_name, get_driver_version, get_error_message, start, stop,
    get_channels, get_latencies, get_buffer_size, can_sample_rate, get_sample_rate, set_sample_rate,
    get_clock_sources, set_clock_source, get_sample_position, get_channel_info, create_buffers,
    dispose_buffers, control_panel, future, output_ready,
};

// The class factory: one per class id asked for. Its table in the IClassFactory slot order.
struct Factory;
struct FactoryVtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(Factory* self, REFIID iid, void** out);
    ULONG(STDMETHODCALLTYPE* AddRef)(Factory* self);
    ULONG(STDMETHODCALLTYPE* Release)(Factory* self);
    HRESULT(STDMETHODCALLTYPE* CreateInstance)(Factory* self, IUnknown* outer, REFIID iid, void** out);
    HRESULT(STDMETHODCALLTYPE* LockServer)(Factory* self, BOOL lock);
};
struct Factory {
    const FactoryVtbl* vtbl = nullptr;
    // Carries the class id from DllGetClassObject to factory_create, where it selects the registry
    // key.
    CLSID clsid{};
    std::atomic<ULONG> references{1};
};
HRESULT STDMETHODCALLTYPE factory_query(Factory* self, REFIID, void** out) {
    *out = self;
    self->references++;
    return S_OK;
}
ULONG STDMETHODCALLTYPE factory_add_ref(Factory* self) { return ++self->references; }
ULONG STDMETHODCALLTYPE factory_release(Factory* self) {
    const ULONG left = --self->references;
    if (!left) delete self;
    return left;
}
// Refuses aggregation before anything is made. Each call makes a separate driver and reads the
// registry anew, so two drivers from one factory can differ in configuration.
HRESULT STDMETHODCALLTYPE factory_create(Factory* self, IUnknown* outer, REFIID, void** out) {
    if (outer) return CLASS_E_NOAGGREGATION;
    Driver* d = new Driver;
    d->vtbl = &driver_table;
    d->config = read_config(self->clsid);
    d->log("create");
    *out = d;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE factory_lock(Factory*, BOOL) { return S_OK; }
const FactoryVtbl factory_table = {factory_query, factory_add_ref, factory_release, factory_create, factory_lock};
}  // namespace

// Accepts any class id, which lets one DLL stand for many drivers. The new factory's single
// reference belongs to the caller.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID, void** out) {
    Factory* f = new Factory;
    f->vtbl = &factory_table;
    f->clsid = clsid;
    *out = f;
    return S_OK;
}

// S_FALSE tells COM to keep the DLL loaded, so live objects need no count here.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return S_FALSE; }
