#include "live_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/jack/rts_jack.h"
#include "standalone/standalone_host.h"
#include "x11_frame.h"

namespace {
int stop_pipe[2] = {-1, -1};

void on_signal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = write(stop_pipe[1], &c, 1);
}

constexpr int status_ms = 250;  // the terminal line, four times a second
constexpr int idle_ms = 30;     // the editor's idle work, as a host's timer calls it

// Waits up to ms for a signal or for the frame's connection; answers whether a signal came.
bool wait(int ms, int frameFd) {
    pollfd fds[2] = {{stop_pipe[0], POLLIN, 0}, {frameFd, POLLIN, 0}};
    const int n = poll(fds, frameFd >= 0 ? 2 : 1, ms);
    return n > 0 && fds[0].revents;
}

// The output's peak in dBFS since the last line ("-inf" for silence) and the xruns.
std::string status_line(float peak, long xruns) {
    char text[80];
    if (peak > 0.0f)
        std::snprintf(text, sizeof text, "output %6.1f dBFS   xruns %ld", 20.0 * std::log10(static_cast<double>(peak)), xruns);
    else
        std::snprintf(text, sizeof text, "output   -inf dBFS   xruns %ld", xruns);
    return text;
}

// Between two looks at the window or the terminal: a new rate of the server's goes to the amplifier.
void follow_rate(zk_standalone_host& host, ZK_Rts_Jack& device) {
    device.takeRateChange([&host](int32_t rate) { host.rateChanged(rate); });
}

bool server_gone(ZK_Rts_Jack& device) {
    if (!device.serverGone()) return false;
    const std::string why = device.goneReason();
    std::fprintf(stderr, "\nerror: the JACK server has stopped%s%s; korvessa-live ends\n", why.empty() ? "" : ": ",
                 why.c_str());
    return true;
}
}  // namespace

void zk_live_catch_signals() {
    if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool zk_live_run(zk_standalone_host& host, ZK_Rts_Jack& device, const std::string& title) {
    zk_x11_frame frame(host.editorWidth(), host.editorHeight(), title);
    if (frame.ok() && host.openEditor(reinterpret_cast<void*>(frame.window()))) {
        std::fprintf(stderr, "%s: playing; close the window or press Ctrl-C to stop\n", title.c_str());
        bool ended = false;
        while (!(ended = server_gone(device)) && !frame.closeRequested()) {
            if (wait(idle_ms, frame.fd())) break;
            follow_rate(host, device);
            host.idle();
        }
        host.closeEditor();
        return !ended;
    }
    // No display (or no editor): the terminal line.
    const bool tty = isatty(STDOUT_FILENO);
    std::fprintf(stderr, "%s: playing; press Ctrl-C to stop\n", title.c_str());
    while (!server_gone(device)) {
        if (wait(status_ms, -1)) break;
        follow_rate(host, device);
        const std::string line = status_line(device.takePeak(), device.xruns());
        std::fprintf(stdout, tty ? "\r%s " : "%s\n", line.c_str());
        std::fflush(stdout);
    }
    if (tty) std::fputc('\n', stdout);
    return !device.serverGone();
}
