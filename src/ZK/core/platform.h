// The platform seam: the few services the portable code asks of the operating system. Each platform
// directory (win32, x11, headless) implements them; nothing else in the portable code touches the OS.
#pragma once
#include <cstdint>

enum class zk_icon { none, information, warning, error };

// Shows a message box with one OK button and returns when it is closed. Any thread but the audio
// thread: it waits for a person.
void zk_platform_message_box(const char* caption, const char* text, zk_icon icon);

enum class zk_resource_status { found, not_found, cannot_load, cannot_lock };
struct zk_resource_lookup {
    zk_resource_status status;
    const void* bytes;
};
// Finds the module's resource of the given type and name (names match without regard to case). Any
// thread: resources are read-only.
zk_resource_lookup zk_platform_find_resource(const char* type, const char* name);

// Any thread but the audio thread.
void zk_platform_sleep(uint32_t milliseconds);

// For the duration of a call from the host: the floating-point unit as the engine's arithmetic needs
// it (x87 at extended precision, rounding to nearest, subnormals kept), the host's settings restored
// after. Hosts built for 53-bit x87 precision or with denormals flushed would otherwise round the
// engine's extended and subnormal arithmetic differently. Constructed on the calling host thread.
class zk_platform_fpu_scope {
public:
    zk_platform_fpu_scope();
    ~zk_platform_fpu_scope();
    zk_platform_fpu_scope(const zk_platform_fpu_scope&) = delete;
    zk_platform_fpu_scope& operator=(const zk_platform_fpu_scope&) = delete;

private:
    uint32_t saved_x87_ = 0, saved_sse_ = 0;
    bool changed_ = false;
};
