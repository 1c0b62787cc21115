// Internal failures are shown to the user in a message box captioned "ERROR".
#pragma once

// The report names the module's source as its messages always have.
#define ZK_CFUNCS_SOURCE "projects/ZK/ZK_cfuncs"

void ZK_error_func(const char* file, int line, const char* proc, const char* date, const char* time, const char* message);

// Shorthand for the framework's own reports: the build's date and time are those of this module.
#define ZK_REPORT(file, line, proc, message) ZK_error_func((file), (line), (proc), __DATE__, __TIME__, (message))
