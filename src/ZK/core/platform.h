// The platform seam: the few services the portable code asks of the operating system. Each platform
// directory (win32, headless) implements them; nothing else in the portable code touches the OS.
#pragma once
#include <cstdint>

enum class zk_icon { none, information, warning, error };

// Shows a message box with one OK button and returns when it is closed.
void zk_platform_message_box(const char* caption, const char* text, zk_icon icon);

enum class zk_resource_status { found, not_found, cannot_load, cannot_lock };
struct zk_resource_lookup {
    zk_resource_status status;
    const void* bytes;
};
// Finds the module's resource of the given type and name (names match without regard to case).
zk_resource_lookup zk_platform_find_resource(const char* type, const char* name);

void zk_platform_sleep(uint32_t milliseconds);
