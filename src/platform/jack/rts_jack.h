// ZK_Rts_Jack: the real-time device over a JACK server (jackd, or PipeWire's JACK library). One
// instance, "JACK", with one mode: the server's rate and period, 32-bit float. One input channel and
// two output channels, each a port of the client; the server's process callback drives the block
// callback with the ports' buffers of that period, nothing copied, nothing allocated, nothing waited
// for.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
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
    // The instance classInit made, or none. Program thread.
    static ZK_Rts_Jack* instance();

    // Program thread (the destructor closes the connection if exit did not).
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
    // The server's own name for the client and its ports ("korvessa:in"), valid after init. Program
    // thread.
    std::string portName(int32_t channel, bool output) const;
    // Connections that could not be made when the mode started, one line each.
    std::string wiringProblems;
    // Why the connection failed in init, when it did.
    std::string openProblem;

    // A new period length reaches the channels with the period itself (no buffer changes). A new rate
    // stops the block callback (the outputs stay silent) until the program has given it to whatever
    // the callback drives: takeRateChange calls apply(rate) once no block callback runs, then lets
    // them go on. Program thread; false when no change waits.
    bool takeRateChange(const std::function<void(int32_t rate)>& apply);
    // Any thread.
    long xruns() const { return xruns_.load(); }
    bool serverGone() const { return gone_.load(); }
    // The server has gone (JACK's shutdown callback, on any of the client's threads).
    void noteGone(const char* reason);
    // Any thread; one reader: the largest output sample magnitude since its last call (0 for silence).
    float takePeak() { return peak_.exchange(0.0f); }
    // Any thread: why the server went, once serverGone(); empty before.
    std::string goneReason() const;

private:
    static int process(uint32_t frames, void* self);          // the server's real-time thread
    static int sampleRate(uint32_t rate, void* self);         // notification thread
    static int xrun(void* self);                              // notification thread
    void describe(int32_t rate, int32_t blockLength);
    void connectPorts();
    void closeClient();

    _jack_client* client_ = nullptr;
    _jack_port* ports_[3] = {};  // in, left, right
    Chan* chans_[3] = {};
    std::atomic<int32_t> rate_{0};        // the rate the block callback's side runs at
    std::atomic<int32_t> newRate_{0};     // a rate the callback has not been given yet, or 0
    std::atomic<bool> inside_{false};     // the block callback runs (set before newRate_ is read)
    std::atomic<long> xruns_{0};
    std::atomic<float> peak_{0.0f};
    std::atomic<bool> gone_{false};
    char goneReason_[256] = {};   // written once by shutdown, before gone_ is set
};
