#include "platform/x11/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

extern char** environ;

namespace {
// A dialog answers a path or nothing: anything beyond this is not kept.
constexpr size_t output_limit = 64 * 1024;

struct running_child {
    const void* owner;
    pid_t pid;
};

// Programs that are running and the owners that are closing; GUI threads only, briefly.
std::mutex registry_lock;
std::vector<running_child> running;
std::vector<const void*> closing;
thread_local zk_child_waiter* thread_owner = nullptr;

bool owner_closing(const void* owner) {
    return owner && std::find(closing.begin(), closing.end(), owner) != closing.end();
}

// The host may block or ignore signals; the program starts with the defaults.
void reset_signals(posix_spawnattr_t& attr) {
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A group of its own, so that ending it ends whatever it started too.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
}
}  // namespace

void zk_child_owner(zk_child_waiter* owner) { thread_owner = owner; }

namespace {
bool thread_owner_closing() {
    std::lock_guard lock(registry_lock);
    return owner_closing(thread_owner);
}

// Waits until fd has data or has closed, or the thread's owner is closing, serving the thread's waiter
// meanwhile.
void wait_readable(int fd) {
    for (;;) {
        if (thread_owner_closing()) return;
        pollfd fds[2] = {{fd, POLLIN, 0}, {thread_owner ? thread_owner->waitFd() : -1, POLLIN, 0}};
        const int n = poll(fds, 2, thread_owner ? zk_child_waiter::periodMs : -1);
        if (n < 0 && errno != EINTR) return;
        if (n > 0 && fds[0].revents) return;
        if (thread_owner) thread_owner->service();
    }
}
}  // namespace

void zk_child_owner_close(const void* owner) {
    std::lock_guard lock(registry_lock);
    if (!owner_closing(owner)) closing.push_back(owner);
    // Abandoned: nothing it could still answer is wanted, and a program that ignores a request to end
    // must not keep the closing window (and its host) waiting. The waiting thread stops reading even
    // where something the program started holds its output open.
    for (const running_child& c : running)
        if (c.owner == owner) {
            kill(-c.pid, SIGKILL);
            kill(c.pid, SIGKILL);  // also where it has left the group it started in
        }
}

void zk_child_owner_reopen(const void* owner) {
    std::lock_guard lock(registry_lock);
    closing.erase(std::remove(closing.begin(), closing.end(), owner), closing.end());
}

zk_child_result zk_run_child(const std::string& path, const std::vector<std::string>& argv) {
    zk_child_result r;
    if (argv.empty()) return r;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Nothing of the host's (its sockets, devices) leaks into the program.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    reset_signals(attr);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    {
        std::lock_guard lock(registry_lock);
        if (!owner_closing(thread_owner) && posix_spawn(&pid, path.c_str(), &actions, &attr, args.data(), environ) == 0)
            running.push_back({thread_owner, pid});
        else
            pid = -1;
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return r;
    }
    r.started = true;
    char buffer[4096];
    bool abandoned = false;
    for (;;) {
        wait_readable(out[0]);
        if (thread_owner_closing()) {
            abandoned = true;
            break;
        }
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            r.output.append(buffer, std::min(static_cast<size_t>(n), output_limit - std::min(output_limit, r.output.size())));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    close(out[0]);
    {
        // Forgotten before it is reaped: a pid that could be reused is never signalled.
        std::lock_guard lock(registry_lock);
        running.erase(std::remove_if(running.begin(), running.end(), [&](const running_child& c) { return c.pid == pid; }),
                      running.end());
    }
    int st = 0;
    pid_t w;
    do w = waitpid(pid, &st, 0);
    while (w < 0 && errno == EINTR);
    // Whatever it printed came after its owner closed: the answer is ignored.
    if (abandoned || thread_owner_closing()) return zk_child_result{};
    // ECHILD: the host reaps children itself (SIGCHLD ignored or handled); the status is unknown.
    if (w == pid) {
        r.reaped = true;
        r.exited = WIFEXITED(st);
        if (r.exited) r.status = WEXITSTATUS(st);
    }
    return r;
}
