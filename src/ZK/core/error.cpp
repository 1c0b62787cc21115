#include "ZK/core/error.h"

#include <string>

#include "ZK/core/platform.h"

void ZK_error_func(const char* file, int line, const char* proc, const char* date, const char* time, const char* message) {
    // Composed in this call's own storage, so several threads may report at once. The layout is
    // "Error: %s\nFile: %s\nLine: %d\nProc: %s\nDate: %s\nTime: %s".
    std::string text = std::string("Error: ") + message + "\nFile: " + file + "\nLine: " + std::to_string(line) +
                       "\nProc: " + proc + "\nDate: " + date + "\nTime: " + time;
    zk_platform_message_box("ERROR", text.c_str(), zk_icon::none);
}
