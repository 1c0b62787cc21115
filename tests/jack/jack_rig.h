// The JACK test rig: a server of the test's own (jackd with the dummy driver, a name no other test
// uses), a player and a recorder client in this process, and korvessa-live started as a user starts
// it, with its standard output and error kept.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

struct _jack_client;
struct _jack_port;

// jackd -S -t 5000 -n NAME -d dummy -r RATE -p PERIOD, stopped with the object.
class jack_server {
public:
    jack_server(int rate, int period);
    ~jack_server();
    bool running() const { return pid_ > 0; }
    const std::string& name() const { return name_; }
    // What jackd wrote on its standard error: why it did not start ("Too many servers already
    // active" where other programs run as many servers as JACK allows on one machine).
    std::string errors() const;
    // Ends the server now (SIGTERM) and waits for it.
    void stop();

private:
    std::string name_;
    std::string errPath_;
    pid_t pid_ = -1;
};

// A client that plays a signal from a chosen frame time on and records the two inputs from the same
// frame time, into storage made before it runs (the callback allocates nothing).
class jack_player_recorder {
public:
    jack_player_recorder(const std::string& server, size_t capacity);
    ~jack_player_recorder();
    bool ok() const { return client_ != nullptr; }
    std::string outPort() const;
    std::string inPort(int side) const;

    // From frame time start on: signal[k] at frame start + k, and both inputs recorded from there.
    void play(const std::vector<float>& signal, uint32_t start);
    // A start for play: the first period boundary half a second or more from now, so that the signal
    // meets the same block boundaries as in an offline render. And the server's period.
    uint32_t startSoon() const;
    uint32_t period() const;
    // Frames recorded since the start of play (both channels).
    size_t recorded() const { return recorded_.load(); }
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }
    // Whether korvessa's output is connected to our inputs (korvessa-live made the connection).
    bool connected() const;
    // The ports any port of the server (ours or another client's) is connected to.
    std::vector<std::string> connections(const std::string& port) const;
    // Asks the server for another period (as jack_bufsize does); false when it refuses.
    bool setPeriod(uint32_t frames);

private:
    static int play(uint32_t frames, void* self);
    static int record(uint32_t frames, void* self);
    // Two clients, so that korvessa sits between them in every cycle: the player before, the
    // recorder after (one client doing both would close a loop, which the server cuts by a period).
    _jack_client* client_ = nullptr;    // the recorder
    _jack_client* player_ = nullptr;
    _jack_port* out_ = nullptr;
    _jack_port* in_[2] = {};
    std::vector<float> signal_, left_, right_;
    std::atomic<uint32_t> start_{0};
    std::atomic<bool> playing_{false};
    std::atomic<size_t> recorded_{0};
    int64_t played_ = -1;     // frames played since the start; -1 before it (player's thread)
    bool recording_ = false;  // the recorder's thread
};

// The path of korvessa-live.
std::string live_path();

// korvessa-live (under a client name of its own) or another program as a subprocess, standard output
// and error in files beside the test.
class live_process {
public:
    // korvessa-live. args: its arguments; env: extra "NAME=VALUE" entries (JACK_DEFAULT_SERVER and such).
    live_process(const std::vector<std::string>& args, const std::vector<std::string>& env);
    // Another program (a path, or a name looked up on PATH) with just these arguments.
    live_process(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env);
    ~live_process();
    bool started() const { return pid_ > 0; }
    // Sends SIGINT (Ctrl-C).
    void interrupt();
    // Waits up to ms for it to end; its exit status, or -1 when it has not ended (it is then killed).
    int wait(int ms);
    std::string output() const;
    std::string errors() const;
    // korvessa-live's client name on the server (given with --name, one of its own), as in "NAME:in".
    const std::string& name() const { return name_; }

private:
    void start(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env);

    pid_t pid_ = -1;
    std::string out_, err_, name_;
};

// A scratch folder for this test.
std::string scratch_dir();
