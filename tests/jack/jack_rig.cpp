// GoogleTest first (the rig names its scratch folder after the running test).
#include <gtest/gtest.h>

#include "jack_rig.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {
// The environment of this process plus extra entries, which win.
std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Names are compared with their '=' included, so JACK_A= does not replace JACK_AB=.
        // Without an '=', npos + 1 wraps to 0 and the name counts as empty, matching only another
        // entry without one.
        bool replaced = false;
        for (const std::string& x : extra)
            if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts argv[0], searched on PATH, with empty standard input and with output and error in files
// that are truncated first. Returns the child's pid, or -1 when it could not be started. argv must
// not be empty, and the caller has to collect the child with wait_for.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out,
            const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // These pointers borrow the strings of argv and env, which outlive the call. Both arrays must
    // end with a null pointer.
    std::vector<char*> a, e;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const std::string& s : env) e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of -1 and may leave pid unspecified on failure,
    // hence the reset.
    if (posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Polls every 10 ms until the child ends or ms have passed. Gives the exit status, 128 plus the
// signal number for a killed child (SIGKILL: 137), or -1 on timeout or error. After a result of 0
// or more the child is collected and its pid must not be used again.
int wait_for(pid_t pid, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int st = 0;
        // Asked before the clock is read, so even ms = 0 collects a child that has already ended.
        const pid_t w = waitpid(pid, &st, WNOHANG);
        if (w == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        if (w < 0) return -1;
        if (std::chrono::steady_clock::now() > until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Returns what the file holds at this moment, so it can be called while a child is still writing;
// a missing file gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int server_counter = 0, client_counter = 0, process_counter = 0;

// A client name no other client of any server has at the same time. libjack names the socket on
// which a client hears from its server after the client alone (not the server), so two clients of one
// name opening at once on two servers, as tests running in parallel do, take each other's socket.
std::string unique_client(const std::string& what) {
    return what + "-" + std::to_string(getpid()) + "-" + std::to_string(++client_counter);
}

// libjack's own lines about servers not (yet) there are noise here: the tests say what failed.
void quiet(const char*) {}
}  // namespace

// The test name and the process id keep test processes running at the same time apart. Calls
// within one test give the same folder, so a later live_process there truncates the output files
// of an earlier one. Needs a running test: outside one, current_test_info() is null.
std::string scratch_dir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / (std::string("korvessa_jack_") + info->name() + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

jack_server::jack_server(int rate, int period) {
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    name_ = "korvessa-test-" + std::to_string(getpid()) + "-" + std::to_string(++server_counter);
    const std::string dir = scratch_dir();
    errPath_ = dir + "/jackd.err";
    // Synchronous (-S): every cycle waits for every client, up to 5 s (-t), so that a slow build (the
    // sanitizers') still hands korvessa every period rather than skipping some as an xrun.
    pid_ = spawn({"jackd", "-S", "-t", "5000", "-n", name_, "-d", "dummy", "-r", std::to_string(rate), "-p",
                  std::to_string(period)},
                 environment({"JACK_NO_AUDIO_RESERVATION=1"}), dir + "/jackd.out", errPath_);
    // Up once a client can connect.
    for (int i = 0; i < 500 && pid_ > 0; ++i) {
        jack_status_t status;
        if (jack_client_t* c = jack_client_open(unique_client("probe").c_str(), static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                                &status, name_.c_str())) {
            jack_client_close(c);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stop();
}

jack_server::~jack_server() { stop(); }

std::string jack_server::errors() const { return slurp(errPath_); }

void jack_server::stop() {
    // Lets the destructor follow an explicit stop(). It also matters for -1: kill would then
    // signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (wait_for(pid_, 10000) < 0) {
        kill(pid_, SIGKILL);
        wait_for(pid_, 10000);
    }
    pid_ = -1;
}

jack_player_recorder::jack_player_recorder(const std::string& server, size_t capacity)
    : left_(capacity), right_(capacity) {
    jack_status_t status;
    const auto options = static_cast<jack_options_t>(JackNoStartServer | JackServerName);
    player_ = jack_client_open(unique_client("player").c_str(), options, &status, server.c_str());
    client_ = jack_client_open(unique_client("recorder").c_str(), options, &status, server.c_str());
    if (!player_ || !client_) return;
    out_ = jack_port_register(player_, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    in_[0] = jack_port_register(client_, "in_l", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    in_[1] = jack_port_register(client_, "in_r", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(player_, &jack_player_recorder::play, this);
    jack_set_process_callback(client_, &jack_player_recorder::record, this);
    if (!out_ || !in_[0] || !in_[1] || jack_activate(player_) != 0 || jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

jack_player_recorder::~jack_player_recorder() {
    // Closing ends the client's callbacks, which must happen before the vectors they use are
    // destroyed.
    if (client_) jack_client_close(client_);
    if (player_) jack_client_close(player_);
}

std::string jack_player_recorder::outPort() const { return jack_port_name(out_); }
std::string jack_player_recorder::inPort(int side) const { return jack_port_name(in_[side]); }
uint32_t jack_player_recorder::startSoon() const {
    const uint32_t p = period();
    return (jack_frame_time(client_) + jack_get_sample_rate(client_) / 2 + p - 1) / p * p;
}
uint32_t jack_player_recorder::period() const { return jack_get_buffer_size(client_); }
bool jack_player_recorder::setPeriod(uint32_t frames) { return jack_set_buffer_size(client_, frames) == 0; }
bool jack_player_recorder::connected() const {
    return jack_port_connected(in_[0]) > 0 && jack_port_connected(in_[1]) > 0 && jack_port_connected(out_) > 0;
}
std::vector<std::string> jack_player_recorder::connections(const std::string& port) const {
    std::vector<std::string> found;
    jack_port_t* p = jack_port_by_name(client_, port.c_str());
    if (!p) return found;
    if (const char** list = jack_port_get_all_connections(client_, p)) {
        for (int i = 0; list[i]; ++i) found.emplace_back(list[i]);
        jack_free(list);
    }
    return found;
}

void jack_player_recorder::play(const std::vector<float>& signal, uint32_t start) {
    // A callback that has already passed its check of playing_ gets the pause below to finish;
    // signal_, played_ and recording_ are plain members without a lock.
    playing_.store(false);
    // The callbacks read the signal only while playing: set it up first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    signal_ = signal;
    recorded_.store(0);
    played_ = -1;
    recording_ = false;
    start_.store(start);
    // Must come last: the callbacks load playing_ first, and seeing true here also lets them see
    // everything written above.
    playing_.store(true);
}

namespace {
// Whether the cycle that begins at frame time first is at or after start (frame times wrap at 2^32).
bool reached(uint32_t first, uint32_t start) { return first - start <= 0x7FFFFFFFu; }
}  // namespace

// Both begin in the first cycle whose frame time has reached the start, the same cycle for every
// client, and from then on count the frames they are given: frame times can jump when the server
// changes its period, the frames passed along do not.
int jack_player_recorder::play(uint32_t frames, void* arg) {
    auto* self = static_cast<jack_player_recorder*>(arg);
    auto* out = static_cast<float*>(jack_port_get_buffer(self->out_, frames));
    // JACK does not clear output buffers, so silence is written in every cycle, also before the
    // start and after the signal's end.
    std::memset(out, 0, sizeof(float) * frames);
    if (!self->playing_.load()) return 0;
    // The unsigned difference survives the wrap: start 0xFFFFFF00 and cycle 0x00000100 differ by
    // 512, so the start is reached. signal_[0] goes to the cycle's first frame, so start should be
    // a period boundary, as startSoon gives.
    if (self->played_ < 0 && reached(jack_last_frame_time(self->player_), self->start_.load())) self->played_ = 0;
    if (self->played_ < 0) return 0;
    for (uint32_t k = 0; k < frames; ++k, ++self->played_)
        if (static_cast<size_t>(self->played_) < self->signal_.size()) out[k] = self->signal_[static_cast<size_t>(self->played_)];
    return 0;
}

int jack_player_recorder::record(uint32_t frames, void* arg) {
    auto* self = static_cast<jack_player_recorder*>(arg);
    if (!self->playing_.load()) return 0;
    size_t done = self->recorded_.load();
    if (!self->recording_ && reached(jack_last_frame_time(self->client_), self->start_.load())) self->recording_ = true;
    if (!self->recording_) return 0;
    const auto* l = static_cast<const float*>(jack_port_get_buffer(self->in_[0], frames));
    const auto* r = static_cast<const float*>(jack_port_get_buffer(self->in_[1], frames));
    // Frames beyond the capacity are dropped. With room for 1000 and periods of 256, the fourth
    // cycle takes only 232, and recorded() then stays at 1000.
    for (uint32_t k = 0; k < frames && done < self->left_.size(); ++k, ++done) {
        self->left_[done] = l[k];
        self->right_[done] = r[k];
    }
    // Stored after the samples, so a thread that sees recorded() reach n can read the first n of
    // both channels.
    self->recorded_.store(done);
    return 0;
}

live_process::live_process(const std::vector<std::string>& args, const std::vector<std::string>& env)
    : name_(unique_client("korvessa")) {
    std::vector<std::string> named = {"--name", name_};
    named.insert(named.end(), args.begin(), args.end());
    start(live_path(), named, env);
}

live_process::live_process(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    start(program, args, env);
}

void live_process::start(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
    // Each process of the test its own files, named after the program and the order of starts.
    const std::string base = scratch_dir() + "/" + std::filesystem::path(program).filename().string() + "-" +
                             std::to_string(++process_counter);
    out_ = base + ".out";
    err_ = base + ".err";
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = spawn(argv, environment(env), out_, err_);
}

live_process::~live_process() {
    // wait(0) collects a process that has already ended; one still running is killed and then
    // collected, so that no zombie stays behind.
    if (pid_ > 0 && wait(0) < 0) {
        kill(pid_, SIGKILL);
        wait_for(pid_, 10000);
    }
}

void live_process::interrupt() {
    // Does nothing once wait() has collected the process, since its pid may by then belong to
    // another.
    if (pid_ > 0) kill(pid_, SIGINT);
}

int live_process::wait(int ms) {
    if (pid_ <= 0) return -1;
    const int status = wait_for(pid_, ms);
    // Forgotten only after a real end. On a timeout the pid is kept and nothing is signalled, so
    // the caller can wait again and the destructor can still kill the process.
    if (status >= 0) pid_ = -1;
    return status;
}

// Read afresh on each call, so a test can poll it for a line that has yet to appear.
std::string live_process::output() const { return slurp(out_); }
std::string live_process::errors() const { return slurp(err_); }

std::string live_path() { return KORVESSA_LIVE_PATH; }
