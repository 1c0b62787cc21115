/*
 * Runs one ASIO driver per instance and lets the driver's buffer switches clock the block
 * callback. classInit comes first and creates the instances; init then loads and queries the
 * driver, and mode creates its buffers and starts it. The driver's callbacks carry no user
 * pointer, so they reach their instance through a file-wide atomic that init sets. Each switch
 * points the channels at the buffer half the driver names, then calls the block callback. running_
 * and inCallback_ let free wait for a switch in progress before it gives up the channels.
 */
#include "platform/win32/rts/rts_asio.h"

#include <objbase.h>

#include <cstring>
#include <new>
#include <vector>

#include "ZK/core/error.h"
#include "platform/win32/rts/asio_drivers.h"

namespace {
const char report_source[] = "projects/ZK/ZK/Rts/Asio";
const char proc_init[] = "ZK_Rts_Asio::init";
const char proc_mode[] = "ZK_Rts_Asio::mode";
const char proc_free[] = "ZK_Rts_Asio::free";
// Where each failing call is reported from, as the reports have always said.
constexpr int line_init = 185, line_channels = 190, line_buffer_size = 197, line_rate = 242, line_create = 291,
              line_start = 296, line_stop = 309;

// One callback shared by all instances; null until classInit stores it.
ZK_Rts_Callback block_callback = nullptr;
std::vector<zk_asio_driver_entry>* drivers = nullptr;  // built by classInit, kept for the process
// The instance that serves driver callbacks: the one that last ran init.
std::atomic<ZK_Rts_Asio*> serving{nullptr};

// Shortens each driver name just as classInit did, so an instance made from a long name still
// finds its entry. If two names shorten to the same text, the first in the list is returned.
// Before classInit there is no list and the answer is null.
const zk_asio_driver_entry* find_driver(const char* instance) {
    if (!drivers) return nullptr;
    for (const zk_asio_driver_entry& d : *drivers) {
        char name[ZK_Rts::nameSize];
        ZK_Rts_Asio::instanceName(name, d.name.c_str());
        if (std::strcmp(name, instance) == 0) return &d;
    }
    return nullptr;
}
}  // namespace

uint32_t ZK_Rts_Asio::formatOf(ASIOSampleType type) {
    switch (type) {
        case ASIOSTInt16LSB: return 0x1002;
        case ASIOSTInt24LSB: return 0x1803;
        case ASIOSTInt32LSB: return 0x2004;
        case ASIOSTFloat32LSB: return 0x1002004;
        case ASIOSTFloat64LSB: return 0x1004008;
        case ASIOSTInt32LSB16: return 0x101004;
        case ASIOSTInt32LSB18: return 0x0E1204;
        case ASIOSTInt32LSB20: return 0x0C1404;
        case ASIOSTInt32LSB24: return 0x081804;
        // addChannel takes 0 as a reason to skip the one channel, not to fail the whole device.
        default: return 0;
    }
}

void ZK_Rts_Asio::instanceName(char (&out)[nameSize], const char* driverName) {
    if (std::strlen(driverName) <= 31) {
        zk_rts_copy_name(out, driverName);
        return;
    }
    // 28 characters and three dots fill 31 of the 32 zeroed bytes, so the last byte ends the
    // string.
    char cut[32] = {};
    std::memcpy(cut, driverName, 28);
    std::memcpy(cut + 28, "...", 3);
    zk_rts_copy_name(out, cut);
}

ZK_result ZK_Rts_Asio::classInit(ZK_Rts_Callback callback) {
    block_callback = callback;
    CoInitialize(nullptr);
    // A later call keeps the first list, so find_driver goes on searching the drivers read then.
    if (!drivers) drivers = new (std::nothrow) std::vector<zk_asio_driver_entry>(zk_asio_driver_list());
    if (!drivers) return ZK_ERROR_MEMORY_CANNOT_ALLOCATE;
    for (const zk_asio_driver_entry& d : *drivers) {
        char name[nameSize];
        instanceName(name, d.name.c_str());
        ZK_Rts_Asio* rts = new (std::nothrow) ZK_Rts_Asio(name);
        if (!rts) return ZK_ERROR_MEMORY_CANNOT_ALLOCATE;
        ZK_Rts_instances.insert(&rts->instanceLink);
    }
    return ZK_OK;
}

ZK_Rts_Asio::ZK_Rts_Asio(const char* text) : ZK_Rts(text) {}

ZK_Rts_Asio::~ZK_Rts_Asio() {
    // The exchange needs a variable holding the expected value. It clears serving only while that
    // still points here, so another instance that has run init since keeps its callbacks.
    ZK_Rts_Asio* self = this;
    serving.compare_exchange_strong(self, nullptr);
    unload();
}

ZK_result ZK_Rts_Asio::fail(int line, const char* procedure, const char* call) {
    ZK_error_func(report_source, line, procedure, __DATE__, __TIME__, call);
    return ZK_ERROR_AUDIO;
}

// Clearing the pointer makes a second call do nothing, and a null driver is what mode and free
// test for.
void ZK_Rts_Asio::unload() {
    if (driver) driver->vtbl->Release(driver);
    driver = nullptr;
}

ZK_result ZK_Rts_Asio::init() {
    ZK_result r = ZK_Rts::init();
    if (r != ZK_OK) return r;
    // A repeated init drops the driver of the previous one before loading again.
    unload();
    const zk_asio_driver_entry* entry = find_driver(name);
    driver = entry ? zk_asio_load(entry->clsid) : nullptr;
    // The driver's own init answers 1 for success, unlike the calls below, which answer ASE_OK. A
    // name missing from the list ends in the same report as a driver that will not start.
    if (!driver || driver->vtbl->init(driver, nullptr) != 1) {
        unload();
        return fail(line_init, proc_init, "ASIOInit");
    }
    // As the driver's own host library does: its name, into more room than the published 32 bytes.
    char driverName[zk_asio_name_buffer] = {};
    driver->vtbl->getDriverName(driver, driverName);
    if (driver->vtbl->getChannels(driver, &inputCount, &outputCount) != ASE_OK)
        return fail(line_channels, proc_init, "ASIOGetChannels");
    // The limits keep inputs and outputs together within the 32 entries of buffers: a reported 24
    // becomes 16, a negative count 0.
    inputCount = inputCount < 0 ? 0 : inputCount > maxChannels ? maxChannels : inputCount;
    outputCount = outputCount < 0 ? 0 : outputCount > maxChannels ? maxChannels : outputCount;
    if (driver->vtbl->getBufferSize(driver, &minimumSize, &maximumSize, &preferredSize, &granularity) != ASE_OK)
        return fail(line_buffer_size, proc_init, "ASIOGetBufferSize");
    for (int32_t rate : {48000, 96000, 192000, 44100})
        if (driver->vtbl->canSampleRate(driver, rate) == ASE_OK) appendMode(rate, preferredSize, 32, inputCount);
    // inputCount shrinks to the channels really appended: 8 reported with 2 of unusable type
    // leaves 6. mode and bufferSwitch rely on it matching the inputs list, since the first output
    // sits at buffers[inputCount].
    int32_t created = 0;
    for (int32_t i = 0; i < inputCount; ++i) created += addChannel(inputs, i, true);
    inputCount = created;
    serving.store(this);
    return ZK_OK;
}

// Needs a loaded driver and preferredSize already read, as that becomes the channel's length.
bool ZK_Rts_Asio::addChannel(ZK_Chain& list, int32_t index, bool input) {
    ASIOChannelInfo info{};
    info.channel = index;
    info.isInput = input ? 1 : 0;
    if (driver->vtbl->getChannelInfo(driver, &info) != ASE_OK) return false;
    const uint32_t format = formatOf(info.type);
    if (!format) return false;
    // Ends the name inside its array even when the driver filled all of it.
    info.name[sizeof info.name - 1] = 0;
    // The driver's channel number is kept because skipped channels make it differ from the
    // position in the list.
    appendChan(list, new Chan(info.name, format, preferredSize, index));
    return true;
}

ZK_result ZK_Rts_Asio::exit() {
    // The driver is unloaded whatever the base class answers, and that answer is passed on.
    const ZK_result r = ZK_Rts::exit();
    unload();
    return r;
}

ZK_result ZK_Rts_Asio::mode(Mode* m) {
    ZK_Rts::mode(m);
    if (!driver) return fail(line_rate, proc_mode, "ASIOSetSampleRate");
    if (driver->vtbl->setSampleRate(driver, m->rate) != ASE_OK) return fail(line_rate, proc_mode, "ASIOSetSampleRate");
    int32_t entries = 0;
    // Entries follow the order of the inputs list, which bufferSwitch walks again. The two null
    // pointers are for createBuffers to fill, one per half.
    for (Chan* in : inputs.owners<Chan>()) buffers[entries++] = {1, in->index, {nullptr, nullptr}};
    int32_t created = 0;
    // Usable outputs are packed without gaps. With 2 inputs and output 1 of 3 unusable, outputs 0
    // and 2 go to buffers[2] and buffers[3].
    for (int32_t i = 0; i < outputCount; ++i) {
        if (!addChannel(outputs, i, false)) continue;
        buffers[entries++] = {0, i, {nullptr, nullptr}};
        ++created;
    }
    outputCount = created;
    // Kept in a member so that the table outlives this call while the driver runs.
    callbacks = {&bufferSwitch, &sampleRateDidChange, &asioMessage, &bufferSwitchTimeInfo};
    if (driver->vtbl->createBuffers(driver, buffers, inputCount + outputCount, preferredSize, &callbacks) != ASE_OK)
        return fail(line_create, proc_mode, "ASIOCreateBuffers");
    // Set before start, because the driver may switch buffers before start returns and that switch
    // would otherwise be ignored.
    running_.store(true);
    if (driver->vtbl->start(driver) != ASE_OK) {
        running_.store(false);
        return fail(line_start, proc_mode, "ASIOStart");
    }
    return ZK_OK;
}

ZK_result ZK_Rts_Asio::free() {
    // The driver calls until it is stopped: no buffer switch may be using the outputs while they go.
    running_.store(false);
    while (inCallback_.load() != 0) Sleep(1);
    // The driver is still running here; switches that arrive before stop find running_ false and
    // leave without touching a channel.
    ZK_Rts::free();
    if (driver && driver->vtbl->stop(driver) != ASE_OK) return fail(line_stop, proc_free, "ASIOStop");
    return ZK_OK;
}

void ZK_Rts_Asio::bufferSwitch(int32_t half, ASIOBool) {
    ZK_Rts_Asio* rts = serving.load();
    // half indexes the two pointers of each buffer entry, so only 0 and 1 may pass.
    if (!rts || half < 0 || half > 1) return;
    // Counted before the check, so that free either sees this switch inside or it sees free's flag.
    rts->inCallback_.fetch_add(1);
    if (!rts->running_.load() || !rts->current) {
        rts->inCallback_.fetch_sub(1);
        return;
    }
    // Both lists are walked in the order mode filled buffers: inputs from 0, outputs from
    // inputCount. With 2 inputs the first output takes buffers[2].
    int32_t k = 0;
    for (ZK_Rts::Chan* in : rts->inputs.owners<ZK_Rts::Chan>()) in->buffer = rts->buffers[k++].buffers[half];
    int32_t j = rts->inputCount;
    for (ZK_Rts::Chan* out : rts->outputs.owners<ZK_Rts::Chan>()) out->buffer = rts->buffers[j++].buffers[half];
    if (block_callback) block_callback();
    rts->inCallback_.fetch_sub(1);
}

void ZK_Rts_Asio::sampleRateDidChange(double) {}

int32_t ZK_Rts_Asio::asioMessage(int32_t selector, int32_t value, void*, double*) {
    switch (selector) {
        case 1:  // is the selector supported
            return value == 2 || value == 3 || value == 5 || value == 6 || value == 7 || value == 8 || value == 10;
        case 2: return 2;  // engine version
        case 3: case 5: case 6: case 7: return 1;
        default: return 0;
    }
}

ASIOTime* ZK_Rts_Asio::bufferSwitchTimeInfo(ASIOTime*, int32_t, ASIOBool) { return nullptr; }
