/*
 * Takes the program from its command line to the saved settings and its exit status. The back ends
 * must register before anything walks ZK_Rts_instances, the list that both the --list text and the
 * choice of a device read. Sound is layered, saved parameters first and the command line's
 * settings over them. The host then runs the device while the platform's window is open, and is
 * stopped before its parameters are read back and written.
 */
#include "standalone/program.h"

#include <cstdio>
#include <cstring>

#include "ZK/core/platform.h"
#include "cli.h"
#include "standalone/options.h"
#include "standalone/settings.h"
#include "standalone/standalone_host.h"
#include "standalone/standalone_platform.h"

namespace {
const char caption[] = "Korvessa";

void say_error(const std::string& text) { zk_cli_fail(text); }

// A failure the user must see even without a console: a message box, and standard error as well.
void show_error(const std::string& text) {
    say_error(text);
    zk_platform_message_box(caption, text.c_str(), zk_icon::error);
}

// The match is exact, case included; of two devices with one name the first listed is found.
ZK_Rts* find_device(const std::string& name) {
    for (ZK_Rts* d : ZK_Rts_instances.owners<ZK_Rts>())
        if (name == d->name) return d;
    return nullptr;
}

// An empty result means there is nowhere to keep settings, and the caller then neither reads nor
// writes them.
std::string settings_path(const zk_standalone_platform& platform) {
    if (!platform.settingsPath.empty()) return platform.settingsPath;
    const std::string dir = zk_platform_settings_dir();
    return dir.empty() ? std::string() : dir + zk_platform_path_separator() + "settings.txt";
}

}  // namespace

// A device that fails to initialise still gets its line and the reason, so that it does not hide
// the ones after it.
std::string zk_standalone_list() {
    std::string text;
    for (ZK_Rts* d : ZK_Rts_instances.owners<ZK_Rts>()) {
        text += d->name;
        text += '\n';
        const ZK_result r = d->init();
        if (r != ZK_OK) {
            // The result is also the message; a null one prints as "failed", since a null pointer
            // cannot become a string.
            text += std::string("  (cannot be opened: ") + (r ? r : "failed") + ")\n";
        } else {
            int32_t i = 0;
            for (ZK_Rts::Mode* m : d->modes.owners<ZK_Rts::Mode>())
                text += "  " + std::to_string(i++) + ": " + m->description + "\n";
            if (i == 0) text += "  (no modes)\n";
        }
        d->exit();
    }
    if (text.empty()) text = "no audio devices\n";
    return text;
}

int zk_standalone_main(int argc, char** argv, const zk_standalone_platform& platform) {
    zk_standalone_options o;
    // Parsing comes before the back ends register, so the help or a bad option ends the program
    // without touching a device.
    if (const int status = zk_parse_standalone_options(argc, argv, platform.program, o, platform.addOptions); status >= 0) return status;
    std::string error;
    for (auto classInit : platform.backEnds) classInit(&zk_standalone_host::blockCallback);
    if (o.list) {
        std::fputs(zk_standalone_list().c_str(), stdout);
        std::fflush(stdout);
        return 0;
    }

    const std::string path = settings_path(platform);
    zk_standalone_settings saved;
    std::string why;
    // An absent file passes silently and leaves the defaults; only a damaged one is reported.
    if (!path.empty() && zk_read_settings(path, saved, why) == zk_settings_status::damaged) {
        const std::string text = "The settings file " + path + " is damaged and was ignored: " + why + ".";
        std::fprintf(stderr, "%s\n", text.c_str());
        zk_platform_message_box(caption, text.c_str(), zk_icon::warning);
        saved = zk_standalone_settings();
    }

    zk_standalone_host host;
    if (!host.create(error)) {
        show_error("The amplifier could not be built: " + error + ".");
        return 1;
    }
    if (saved.hasParams)
        for (int i = 0; i < zk_settings_param_count; ++i) host.setParameter(i, saved.params[static_cast<size_t>(i)]);
    // The command line's sound settings come after the restored parameters.
    if (!host.applySound(o.amp, error)) {
        say_error(error);
        return 1;
    }

    // The device: as asked, else the last one used while it exists, else the first listed.
    ZK_Rts* device = nullptr;
    // -1 means still undecided. Without --mode, a saved device with mode 3 starts in mode 3 again,
    // but a different device starts in mode 0, because a mode number counts within its own
    // device's list.
    int32_t mode = o.mode;
    if (!o.device.empty()) {
        device = find_device(o.device);
        if (!device) {
            say_error("no audio device named '" + o.device + "' (see --list)");
            return 1;
        }
    } else if (!saved.device.empty() && (device = find_device(saved.device))) {
        if (mode < 0) mode = saved.mode;
    } else if (ZK_Rts_instances.count > 0) {
        device = ZK_Rts_instances.first()->as<ZK_Rts>();
    }
    if (!device) {
        show_error("No audio device was found.");
        return 1;
    }
    // Naming the saved device outright brings back its mode too, just as leaving --device out
    // does.
    if (!o.device.empty() && saved.device == o.device && mode < 0) mode = saved.mode;
    if (mode < 0) mode = 0;
    // A failed start returns before the settings are written, so the last working device stays
    // recorded.
    if (!host.start(device, mode, error)) {
        show_error(std::string("The audio device \"") + device->name + "\" could not be opened: " + error + ".");
        return 1;
    }

    const char* description = host.mode()->description;
    while (*description == ' ') ++description;
    const std::string title = std::string("Korvessa Emulation - ") + device->name + ", " + description;
    const bool shown = platform.runWindow ? platform.runWindow(host, title) : false;
    // Stopping closes the device but keeps the effect, so its parameters can still be read below.
    host.stop();

    zk_standalone_settings now;
    now.device = device->name;
    now.mode = mode;
    now.hasParams = true;
    for (int i = 0; i < zk_settings_param_count; ++i) now.params[static_cast<size_t>(i)] = host.parameter(i);
    // A failed write is reported but leaves the exit status alone; that depends only on whether a
    // window was shown.
    if (!path.empty() && !zk_write_settings(path, now)) say_error("the settings could not be written to " + path);
    return shown ? 0 : 1;
}
