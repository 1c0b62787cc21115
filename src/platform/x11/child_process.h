// Runs a program with an argument list (never through a shell), reads what it writes on standard output
// and waits for it: the desktop dialogs are such programs. A window can end the programs started on its
// behalf, so that closing the editor never waits for a person to answer a dialog.
#pragma once
#include <string>
#include <vector>

struct zk_child_result {
    bool started = false;  // false: the program could not be started, or its owner was closing
    bool reaped = false;   // false where the host reaps children itself: how it ended is unknown
    bool exited = false;   // it ended by itself (not by a signal)
    int status = -1;       // its exit status when it exited
    std::string output;    // everything it wrote on standard output
};

// Starts path with argv (argv[0] included), standard input from /dev/null, no descriptor of ours
// inherited but standard error, and waits until it ends. Blocks the calling thread (a GUI thread;
// never the audio thread).
zk_child_result zk_run_child(const std::string& path, const std::vector<std::string>& argv);

// A window's thread, which goes on keeping its window painted while it waits for a program (as a modal
// dialog's loop would), and owns the programs it starts.
class zk_child_waiter {
public:
    virtual ~zk_child_waiter() = default;
    // Readable when there is work for service; service also runs every periodMs.
    virtual int waitFd() = 0;
    virtual void service() = 0;
    static constexpr int periodMs = 20;
};

// The waiter (and owner) of the programs that the calling thread starts from now on, or none. Set by
// that thread.
void zk_child_owner(zk_child_waiter* owner);
// Ends the programs started for owner and refuses new ones until zk_child_owner_reopen(owner); the
// thread waiting for one stops waiting and answers not started, whatever it printed. Any thread.
void zk_child_owner_close(const void* owner);
void zk_child_owner_reopen(const void* owner);
