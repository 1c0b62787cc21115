// ZK_Rts_Jack: the real-time device over a JACK server (jackd, or PipeWire's JACK library). One
// instance, "JACK", with one mode: the server's rate and period, 32-bit float. One input channel and
// two output channels, each a port of the client; the server's process callback drives the block
// callback with the ports' buffers of that period, nothing copied, nothing allocated, nothing waited
// for.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "ZK/rts/rts.h"

struct _jack_client;
struct _jack_port;

class ZK_Rts_Jack : public ZK_Rts {
public:
    // How the client's ports are connected when a mode starts. Empty names: left unconnected.
    struct Wiring {
        std::string input;         // a capture port, e.g. "system:capture_1"
        std::string left, right;   // playback ports
        bool automatic = false;    // the first physical capture port and the first two playback ports
    };

    // Program thread. Stores the block callback and appends the one instance to ZK_Rts_instances.
    static ZK_result classInit(ZK_Rts_Callback callback);
    // The instance classInit made, or none.
    static ZK_Rts_Jack* instance();

    explicit ZK_Rts_Jack(const char* name);
    ~ZK_Rts_Jack() override;

    // Program thread. init connects to the running server (it never starts one) as the client
    // clientName and makes the one mode and the input channel; mode registers the ports, activates
    // the client and connects the ports as wiring says; free deactivates; exit closes the connection.
    ZK_result init() override;
    ZK_result exit() override;
    ZK_result mode(Mode* m) override;
    ZK_result free() override;

    std::string clientName = "korvessa";
    Wiring wiring;
    // The server's own name for the client and its ports ("korvessa:in"), valid after init.
    std::string portName(int32_t channel, bool output) const;
    // Connections that could not be made when the mode started, one line each.
    std::string wiringProblems;
    // Why the connection failed in init, when it did.
    std::string openProblem;

    // What to call when the server changes its rate or period: on JACK's notification thread while no
    // period runs, before the first period of the new length or rate (the channels have it already),
    // so that the program resizes what the block callback uses. Any thread; none: nothing is called.
    void setPeriodListener(std::function<void(int32_t rate, int32_t blockLength)> listener);
    // Any thread.
    long xruns() const { return xruns_.load(); }
    bool serverGone() const { return gone_.load(); }
    // The server has gone (JACK's shutdown callback, on any of the client's threads).
    void noteGone(const char* reason);
    // The largest output sample magnitude since the last call (0 for silence).
    float takePeak() { return peak_.exchange(0.0f); }
    std::string goneReason() const;

private:
    static int process(uint32_t frames, void* self);          // the server's real-time thread
    static int bufferSize(uint32_t frames, void* self);       // notification thread
    static int sampleRate(uint32_t rate, void* self);         // notification thread
    static int xrun(void* self);                              // notification thread
    void resize(int32_t rate, int32_t blockLength);
    void connectPorts();
    void closeClient();

    _jack_client* client_ = nullptr;
    _jack_port* ports_[3] = {};  // in, left, right
    Chan* chans_[3] = {};
    std::mutex listenerLock_;
    std::function<void(int32_t, int32_t)> listener_;
    std::atomic<long> xruns_{0};
    std::atomic<float> peak_{0.0f};
    std::atomic<bool> gone_{false};
    char goneReason_[256] = {};   // written once by shutdown, before gone_ is set
};
