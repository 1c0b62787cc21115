// What korvessa-live does while the amplifier plays: the editor in a window of its own where a display
// answers, else one terminal line refreshed a few times a second (output level, xruns), until Ctrl-C,
// the window's close button or the end of the JACK server.
#pragma once
#include <string>

class zk_standalone_host;
class ZK_Rts_Jack;

// Ctrl-C (SIGINT) and SIGTERM end zk_live_run instead of the process. The main thread, first.
void zk_live_catch_signals();

// The program's main thread. True after Ctrl-C or the window's close; false (after saying why on
// standard error) when the server went away.
bool zk_live_run(zk_standalone_host& host, ZK_Rts_Jack& device, const std::string& title);
