// ZK_Rts_Asio: the real-time device over an ASIO driver. Each installed driver is one instance named
// after it; init loads and initialises the driver and lists its modes and inputs, mode sets the rate,
// creates the outputs and the driver's buffers and starts, free stops, exit unloads the driver.
#pragma once
#include <atomic>
#include <cstdint>

#include "ZK/rts/rts.h"
#include "platform/win32/rts/asio_abi.h"

class ZK_Rts_Asio : public ZK_Rts {
public:
    static constexpr int32_t maxChannels = 16;

    class Chan : public ZK_Rts::Chan {
    public:
        int32_t index;  // the driver's channel number
        Chan(const char* name, uint32_t format, int32_t length, int32_t index)
            : ZK_Rts::Chan(name, format, length), index(index) {}
    };

    int32_t inputCount = 0, outputCount = 0;  // limited to 16; then the usable channels created
    int32_t minimumSize = 0, maximumSize = 0, preferredSize = 0, granularity = 0;
    ASIOBufferInfo buffers[2 * maxChannels] = {};  // the inputs, then the outputs
    ASIOCallbacks callbacks{};
    IASIO* driver = nullptr;                       // loaded between init and exit

    // Program thread. Initialises COM single-threaded on it (drivers are apartment threaded), stores
    // the block callback and appends one instance per installed driver to ZK_Rts_instances.
    static ZK_result classInit(ZK_Rts_Callback callback);

    explicit ZK_Rts_Asio(const char* name);
    ~ZK_Rts_Asio() override;

    // Program thread.
    ZK_result init() override;
    ZK_result exit() override;
    ZK_result mode(Mode* m) override;
    ZK_result free() override;

    // The format code of a sample type, or 0 for a type the layer cannot use (big-endian, DSD).
    static uint32_t formatOf(ASIOSampleType type);
    // The instance name for a driver name: at most 31 characters, longer ones cut to 28 and "...".
    static void instanceName(char (&out)[nameSize], const char* driverName);

    // The driver's thread: the four host callbacks.
    static void bufferSwitch(int32_t half, ASIOBool directProcess);
    static void sampleRateDidChange(double rate);
    static int32_t asioMessage(int32_t selector, int32_t value, void* message, double* opt);
    static ASIOTime* bufferSwitchTimeInfo(ASIOTime* time, int32_t half, ASIOBool directProcess);

private:
    ZK_result fail(int line, const char* procedure, const char* call);
    void unload();
    // Asks the driver about one channel and appends it to list when its type is usable.
    bool addChannel(ZK_Chain& list, int32_t index, bool input);

    std::atomic<bool> running_{false};  // between start and free: the buffer switch works
    std::atomic<int> inCallback_{0};    // buffer switches between their check and their end
};
