// Presets: factory programs from the module's resources and preset files ("*.ruxa", 212 bytes:
// a 32-byte header, then the 45 parameter values as stored in the records, little-endian).
#include <cstring>

#include "ZK/core/platform.h"
#include "ZK/core/resource.h"
#include "app/param.h"
#include "app/preset_file.h"
#include "app/send.h"

namespace {

constexpr long preset_size = 32 + 4 * zk_host_param_count;

void show_error(const char* message) {
    if (message) zk_platform_message_box("Error", message, zk_icon::error);
}

uint32_t read_le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void write_le32(unsigned char* p, uint32_t v) {
    for (int n = 0; n < 4; ++n) p[n] = static_cast<unsigned char>(v >> (8 * n));
}

}  // namespace

// Editor thread, init or a tool: every value of the current program, as one set, without a change
// mark (the program's own "Preset changed" is 0).
void ZK_Application::loadProgram() {
    const int32_t program = zk_program_index(currentProgram.load());
    const auto* data = static_cast<const unsigned char*>(ZK_resource(zk_factory_programs[program].resource));
    if (!data) return;
    uint32_t values[zk_host_param_count];
    for (int32_t n = 0; n < zk_host_param_count; ++n) values[n] = read_le32(data + 32 + 4 * n);
    setValues(values);
}

// Editor thread: the "last" and "next" buttons, momentary.
void ZK_Application::stepProgram(int32_t step, int32_t slot) {
    ZK_Wid* button = widgets[slot];
    zk_send("ZK_Wid_Butt %o -val %i", button, 1);
    int32_t next = currentProgram.load() + step;
    if (next >= 0 && next < zk_program_count) {
        currentProgram.store(next);
        loadProgram();
        showChanges();
        // Let the audio thread run the fade before the button springs back.
        zk_platform_sleep(50);
    }
    zk_send("ZK_Wid_Butt %o -val %i", button, 0);
}

void ZK_Application::loadPresetFile() {
    const char* path = dialog.open();
    if (path) loadPresetPath(path);
}

void ZK_Application::savePresetFile() {
    const char* path = dialog.save();
    if (path) savePresetPath(path);
}

const char* ZK_Application::loadPresetPath(const char* path) {
    zk_stdio_preset_file file;
    return loadPresetFrom(file, path);
}

const char* ZK_Application::savePresetPath(const char* path) {
    zk_stdio_preset_file file;
    return savePresetTo(file, path);
}

// The values go as one set; "Preset changed" among them is what was saved.
const char* ZK_Application::loadPresetFrom(zk_preset_file& file, const char* path) {
    const char* message = nullptr;
    unsigned char header[32];
    if (!file.openRead(path)) {
        message = "Cannot open this file.";
    } else if (file.size() != preset_size) {
        message = "Bad content in preset file.";
    } else if (!file.rewind() || !file.read(header, sizeof header)) {
        message = "Cannot read header in preset file.";
    } else if (std::memcmp(header, zk_preset_header, sizeof header) != 0) {
        message = "Wrong header in preset file.";
    } else {
        // Every value is read and checked before any is applied: a file with a real that is no number
        // changes nothing; the others are held to what their parameters take.
        uint32_t stored[zk_host_param_count];
        int32_t count = 0;
        for (; count < zk_host_param_count; ++count) {
            unsigned char bytes[4];
            if (!file.read(bytes, sizeof bytes)) {
                message = "Cannot read params from preset file.";
                break;
            }
            stored[count] = read_le32(bytes);
        }
        bool usable = true;
        for (int32_t n = 0; n < count; ++n) usable = records[n]->bound(stored[n]) && usable;
        if (!usable) {
            message = "Bad content in preset file.";
        } else {
            // A file that ends early gives what it holds, which is a change; the rest keep their values.
            for (int32_t n = count; n < zk_host_param_count; ++n) stored[n] = records[n]->recordedBits();
            if (count > 0 && count <= kPresetChanged) stored[kPresetChanged] = 1;
            setValues(stored);
        }
    }
    if (file.isOpen()) file.close();
    show_error(message);
    return message;
}

const char* ZK_Application::savePresetTo(zk_preset_file& file, const char* path) {
    const char* message = nullptr;
    if (!file.openWrite(path)) {
        message = "Cannot open preset file.";
    } else if (!file.write(zk_preset_header, 32)) {
        message = "Cannot write header to preset file.";
    } else {
        for (int32_t n = 0; n < zk_host_param_count; ++n) {
            unsigned char bytes[4];
            write_le32(bytes, records[n]->recordedBits());
            if (!file.write(bytes, sizeof bytes)) {
                message = "Cannot write params to preset file.";
                break;
            }
        }
    }
    // A failed close loses buffered values: report it as a failed write.
    if (file.isOpen() && !file.close() && !message) message = "Cannot write params to preset file.";
    show_error(message);
    return message;
}
