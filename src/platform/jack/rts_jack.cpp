#include "platform/jack/rts_jack.h"

#include <jack/jack.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>

namespace {
ZK_Rts_Callback block_callback = nullptr;
ZK_Rts_Jack* the_instance = nullptr;

constexpr const char* port_names[3] = {"in", "out_l", "out_r"};

// The first port of that direction that belongs to real hardware, or empty.
std::string physical(jack_client_t* c, unsigned long flags, int index) {
    const char** ports = jack_get_ports(c, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | flags);
    std::string found;
    if (ports) {
        for (int i = 0; ports[i]; ++i)
            if (i == index) found = ports[i];
        jack_free(ports);
    }
    return found;
}

void on_shutdown(jack_status_t, const char* reason, void* self) { static_cast<ZK_Rts_Jack*>(self)->noteGone(reason); }

// The library's own messages ("Cannot connect to server socket ...") are not for the user: what they
// mean is reported in the program's words (no server, a port that cannot be connected, the server gone).
void quiet(const char*) {}
}  // namespace

ZK_result ZK_Rts_Jack::classInit(ZK_Rts_Callback callback) {
    block_callback = callback;
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    if (the_instance) return ZK_OK;
    ZK_Rts_Jack* rts = new (std::nothrow) ZK_Rts_Jack("JACK");
    if (!rts) return ZK_ERROR_MEMORY_CANNOT_ALLOCATE;
    ZK_Rts_instances.insert(&rts->instanceLink);
    the_instance = rts;
    return ZK_OK;
}

ZK_Rts_Jack* ZK_Rts_Jack::instance() { return the_instance; }

ZK_Rts_Jack::ZK_Rts_Jack(const char* text) : ZK_Rts(text) {}

ZK_Rts_Jack::~ZK_Rts_Jack() {
    closeClient();
    if (the_instance == this) the_instance = nullptr;
}

std::string ZK_Rts_Jack::goneReason() const {
    return gone_.load() ? std::string(goneReason_) : std::string();
}

std::string ZK_Rts_Jack::portName(int32_t channel, bool output) const {
    const int i = output ? 1 + channel : channel;
    if (i < 0 || i > 2) return {};
    const char* client = client_ ? jack_get_client_name(client_) : clientName.c_str();
    return std::string(client) + ":" + port_names[i];
}

ZK_result ZK_Rts_Jack::init() {
    exit();
    openProblem.clear();
    jack_status_t status;
    // A server that is not running is an error for the user to see, not one to start behind their back.
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (!client_) {
        openProblem = (status & JackServerFailed) ? "no JACK server is running (start one with jackd or qjackctl, or run "
                                                    "the program under PipeWire with pw-jack)"
                                                  : "the JACK server refused the client";
        return ZK_ERROR_AUDIO_CANNOT_OPEN;
    }
    gone_.store(false);
    xruns_.store(0);
    const auto rate = static_cast<int32_t>(jack_get_sample_rate(client_));
    const auto period = static_cast<int32_t>(jack_get_buffer_size(client_));
    rate_.store(rate);
    newRate_.store(0);
    // A new period needs nothing here: the channels take each period's length with the period.
    jack_set_process_callback(client_, &ZK_Rts_Jack::process, this);
    jack_set_sample_rate_callback(client_, &ZK_Rts_Jack::sampleRate, this);
    jack_set_xrun_callback(client_, &ZK_Rts_Jack::xrun, this);
    jack_on_info_shutdown(client_, &on_shutdown, this);
    appendMode(rate, period, 32, 2);
    chans_[0] = appendChan(inputs, new Chan(port_names[0], zk_rts_format_float32, period));
    return ZK_OK;
}

ZK_result ZK_Rts_Jack::exit() {
    closeClient();
    chans_[0] = chans_[1] = chans_[2] = nullptr;
    return ZK_Rts::exit();
}

void ZK_Rts_Jack::closeClient() {
    if (!client_) return;
    // Closing deactivates too; the ports go with the client.
    jack_client_close(client_);
    client_ = nullptr;
    ports_[0] = ports_[1] = ports_[2] = nullptr;
}

ZK_result ZK_Rts_Jack::mode(Mode* m) {
    if (!client_ || !m || m != modeAt(0)) return ZK_ERROR_AUDIO_CANNOT_OPEN;
    chans_[1] = appendChan(outputs, new Chan(port_names[1], zk_rts_format_float32, m->blockLength));
    chans_[2] = appendChan(outputs, new Chan(port_names[2], zk_rts_format_float32, m->blockLength));
    for (int i = 0; i < 3; ++i) {
        ports_[i] = jack_port_register(client_, port_names[i], JACK_DEFAULT_AUDIO_TYPE,
                                       i == 0 ? JackPortIsInput : JackPortIsOutput, 0);
        if (!ports_[i]) return ZK_ERROR_AUDIO_CANNOT_OPEN;
    }
    ZK_Rts::mode(m);
    if (jack_activate(client_) != 0) {
        current = nullptr;
        return ZK_ERROR_AUDIO_CANNOT_OPEN;
    }
    connectPorts();
    return ZK_OK;
}

ZK_result ZK_Rts_Jack::free() {
    // A server that has gone answers nothing any more: the connection is closed at once, which also
    // ends the library's threads before the channels they used go.
    if (gone_.load()) {
        closeClient();
        chans_[1] = chans_[2] = nullptr;
        return ZK_Rts::free();
    }
    if (client_) jack_deactivate(client_);
    for (int i = 0; i < 3; ++i)
        if (client_ && ports_[i]) {
            jack_port_unregister(client_, ports_[i]);
            ports_[i] = nullptr;
        }
    chans_[1] = chans_[2] = nullptr;
    return ZK_Rts::free();
}

void ZK_Rts_Jack::connectPorts() {
    wiringProblems.clear();
    std::string input = wiring.input, left = wiring.left, right = wiring.right;
    if (wiring.automatic) {
        if (input.empty()) input = physical(client_, JackPortIsOutput, 0);
        if (left.empty()) left = physical(client_, JackPortIsInput, 0);
        if (right.empty()) right = physical(client_, JackPortIsInput, 1);
        if (right.empty()) right = left;  // a mono playback device gets both sides
    }
    auto join = [&](const std::string& from, const std::string& to) {
        const int r = jack_connect(client_, from.c_str(), to.c_str());
        if (r != 0 && r != EEXIST) wiringProblems += "cannot connect " + from + " to " + to + "\n";
    };
    if (!input.empty()) join(input, portName(0, false));
    if (!left.empty()) join(portName(0, true), left);
    if (!right.empty()) join(portName(1, true), right);
}

int ZK_Rts_Jack::process(uint32_t frames, void* arg) {
    auto* self = static_cast<ZK_Rts_Jack*>(arg);
    for (int i = 0; i < 3; ++i) {
        Chan* c = self->chans_[i];
        if (!c || !self->ports_[i]) return 0;
        c->buffer = jack_port_get_buffer(self->ports_[i], frames);
        c->length = static_cast<int32_t>(frames);
    }
    // Silence unless the block callback writes something else.
    for (int i = 1; i < 3; ++i) std::memset(self->chans_[i]->buffer, 0, sizeof(float) * frames);
    if (!block_callback || !self->current) return 0;
    // Seen by takeRateChange before it reads whether a callback runs (both sequentially consistent).
    self->inside_.store(true);
    if (self->newRate_.load() == 0) block_callback();
    self->inside_.store(false);
    // The level the terminal line shows: the larger of the two outputs' peaks, kept until read.
    float peak = 0.0f;
    for (int i = 1; i < 3; ++i) {
        const auto* s = static_cast<const float*>(self->chans_[i]->buffer);
        for (uint32_t k = 0; k < frames; ++k) peak = std::max(peak, std::fabs(s[k]));
    }
    float seen = self->peak_.load(std::memory_order_relaxed);
    while (peak > seen && !self->peak_.compare_exchange_weak(seen, peak, std::memory_order_relaxed)) {
    }
    return 0;
}

void ZK_Rts_Jack::describe(int32_t rate, int32_t blockLength) {
    for (Mode* m : modes.owners<Mode>()) {
        m->rate = rate;
        m->blockLength = blockLength;
        zk_rts_describe(m->description, rate, m->bits, m->channels);
    }
}

int ZK_Rts_Jack::sampleRate(uint32_t rate, void* arg) {
    auto* self = static_cast<ZK_Rts_Jack*>(arg);
    if (static_cast<int32_t>(rate) != self->rate_.load()) self->newRate_.store(static_cast<int32_t>(rate));
    return 0;
}

bool ZK_Rts_Jack::takeRateChange(const std::function<void(int32_t)>& apply) {
    const int32_t rate = newRate_.load();
    if (rate == 0) return false;
    // The callback that may have started before the change was noted ends first.
    while (inside_.load()) std::this_thread::yield();
    if (const Mode* m = modeAt(0)) describe(rate, m->blockLength);
    apply(rate);
    rate_.store(rate);
    newRate_.store(0);
    return true;
}

int ZK_Rts_Jack::xrun(void* arg) {
    static_cast<ZK_Rts_Jack*>(arg)->xruns_.fetch_add(1);
    return 0;
}

void ZK_Rts_Jack::noteGone(const char* reason) {
    // Written once, before the flag that makes readers look at it.
    if (gone_.load()) return;
    std::strncpy(goneReason_, reason ? reason : "", sizeof goneReason_ - 1);
    gone_.store(true);
}
