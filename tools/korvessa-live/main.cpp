// korvessa-live: the amplifier as a JACK client, the guitar on its input port, the amplifier's two
// channels on its output ports, the editor in a window of its own where a display answers.
#include <cstdio>
#include <string>

#include "ZK/core/globals.h"
#include "app/module.h"
#include "cli.h"
#include "live_run.h"
#include "platform/jack/rts_jack.h"
#include "platform/x11/desktop_dialog.h"
#include "standalone/program.h"
#include "standalone/standalone_host.h"

namespace {
// The JACK client's name and its ports' connections, into the device.
void add_port_options(zk_cli& cli, ZK_Rts_Jack& device) {
    CLI::App& app = cli.app();
    ZK_Rts_Jack::Wiring& w = device.wiring;
    app.add_option("--name", device.clientName, "the client's name on the server (default korvessa): NAME:in, NAME:out_l, ...")
        ->type_name("NAME")
        ->check(zk_cli_check([](const std::string& name) {
            return name.empty() || name.find(':') != std::string::npos ? "a client name without ':' is needed, not '" + name + "'"
                                                                       : std::string();
        }));
    app.add_option("--input", w.input, "connect PORT (a capture port, e.g. system:capture_1) to korvessa:in")
        ->type_name("PORT");
    app.add_option_function<std::string>("--output", [&w](const std::string& both) {
           const size_t comma = both.find(',');
           w.left = both.substr(0, comma);
           w.right = both.substr(comma + 1);
       }, "connect korvessa:out_l to the port L and korvessa:out_r to R")
        ->type_name("L,R")
        ->check(zk_cli_check([](const std::string& both) {
            const size_t comma = both.find(',');
            return comma == std::string::npos || comma == 0 || comma + 1 == both.size() ? "two port names, L,R, are needed, not '" + both + "'"
                                                                                        : std::string();
        }));
    app.add_flag("--auto", w.automatic,
                 "the first physical capture port to the input, the first two physical playback\nports to the outputs "
                 "(--input and --output name others)");
}

bool run(zk_standalone_host& host, const std::string& title) {
    ZK_Rts_Jack* device = ZK_Rts_Jack::instance();
    if (!device) return false;
    if (!device->wiringProblems.empty()) std::fprintf(stderr, "warning: %s", device->wiringProblems.c_str());
    return zk_live_run(host, *device, title);
}
}  // namespace

int main(int argc, char** argv) {
    zk_live_catch_signals();
    ZK_initall();
    zk_app_module_start();
    // A person at a desktop is asked for preset files and sees errors in a window too.
    zk_desktop_dialogs(zk_desktop_present());
    ZK_Rts_Jack::classInit(&zk_standalone_host::blockCallback);
    ZK_Rts_Jack* device = ZK_Rts_Jack::instance();
    zk_standalone_platform platform;
    platform.program = "korvessa-live";
    platform.backEnds = {&ZK_Rts_Jack::classInit};
    platform.runWindow = &run;
    platform.addOptions = [device](zk_cli& cli) { add_port_options(cli, *device); };
    const int status = zk_standalone_main(argc, argv, platform);
    // The device layer's code says the device would not open; the server's side says why.
    if (status != 0 && !device->openProblem.empty()) std::fprintf(stderr, "error: %s\n", device->openProblem.c_str());
    zk_app_module_end();
    std::fflush(stdout);
    return status;
}
