/*
 * Reaches past the VST interface to the application object behind an effect: the AEffect is cast
 * back to its plug-in class, and programs, presets and parameter names are then handled on that
 * object. The casts are unchecked, so every effect passed in must be an instance of this plug-in.
 * Programs are looked up by number or name in the factory table, which needs no instance.
 */
#include "korvessa_bridge.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "app/param.h"
#include "platform/common/message_sink.h"
#include "plugin/main_vst.h"

namespace {
ZK_Application& app_of(AEffect* effect) { return static_cast<ZK_Main_Vst*>(vst_effect::of(effect))->app; }

// The loop ends where either text ends, and only both ending together counts as equal, so a mere
// prefix of a name does not match.
bool same_text(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return i == a.size() && !b[i];
}
}  // namespace

int zk_bridge_program_count() { return zk_program_count; }

const char* zk_bridge_program_name(int program) {
    return program >= 0 && program < zk_program_count ? zk_factory_programs[program].display : "";
}

int zk_bridge_find_program(const std::string& text) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would make a good
    // number look bad.
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // A text that is a number as a whole is settled here: one out of range answers -1 without a
    // search by name. Something like "3x" stops strtol at the x and goes on to the names.
    if (!text.empty() && !*end && !errno) return n >= 0 && n < zk_program_count ? static_cast<int>(n) : -1;
    for (int p = 0; p < zk_program_count; ++p)
        if (same_text(text, zk_factory_programs[p].display)) return p;
    return -1;
}

void zk_bridge_load_program(AEffect* effect, int program) {
    // As the preset bar does: the program's name first, then its values.
    ZK_Application& app = app_of(effect);
    app.setValue(kPresetName, static_cast<uint32_t>(program));
    app.loadProgram();
}

bool zk_bridge_load_preset(AEffect* effect, const std::string& path, std::string& error) {
    // Opening a FIFO or a device would wait for a writer for ever: only regular files are read.
    std::error_code ec;
    // With an error_code, a path that cannot be examined does not throw; it gets a status that
    // fails the exists test below. Links are followed, so a link to a regular file passes.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        error = "cannot open preset '" + path + "': no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "preset '" + path + "' is not a regular file";
        return false;
    }
    // The refusal becomes the tool's one error line, not a second report on the console.
    zk_headless_echo_messages(false);
    const char* message = app_of(effect).loadPresetPath(path.c_str());
    // Switched on again before the result is looked at, so a refusal and a success both leave it
    // on.
    zk_headless_echo_messages(true);
    if (message) error = "preset '" + path + "' refused: " + message;
    return message == nullptr;
}

std::string zk_bridge_param_name(AEffect* effect, int index) {
    ZK_Application& app = app_of(effect);
    if (index < 0 || index >= zk_host_param_count) return "";
    return app.records[index]->name ? app.records[index]->name : "";
}
