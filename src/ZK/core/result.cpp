/*
 * Defines the result codes as pointers to constant message arrays, so one value serves both as a
 * code to compare and as text to show. Each public constant is bound to an array of its own, and
 * all are constant-initialized, so they are ready before any dynamic initializer runs.
 */
#include "ZK/core/result.h"

namespace {
// Named arrays are distinct objects with distinct addresses, whereas a compiler may merge equal
// string literals. Two codes would therefore stay different even if their messages were worded
// alike.
const char msg_ok[] = "Operation OK";
const char msg_unknown[] = "Unknown error";
const char msg_file_open[] = "Cannot open file";
const char msg_file_read[] = "Cannot read file";
const char msg_file_close[] = "Cannot close file";
const char msg_mem_alloc[] = "Cannot allocate memory";
const char msg_mem_realloc[] = "Cannot re-allocate memory";
const char msg_mem_free[] = "Cannot free memory";
const char msg_param_required[] = "Argument required";
const char msg_res_load[] = "Cannot load resource";
const char msg_res_find[] = "Cannot find resource";
const char msg_res_lock[] = "Cannot lock resource";
const char msg_audio[] = "Audio operating error";
const char msg_audio_open[] = "Cannot open audio device";
const char msg_audio_in_stop[] = "Cannot stop input audio device";
const char msg_audio_in_close[] = "Cannot close input audio device";
const char msg_audio_out_reset[] = "Cannot reset output audio device";
const char msg_audio_out_close[] = "Cannot close output audio device";
const char msg_cmd_not_found[] = "Command not found";
const char msg_cmd_not_param[] = "Param not found";
const char msg_cmd_not_space[] = "Not enough space for command result";
}  // namespace

// A const pointer at namespace scope has internal linkage unless an earlier declaration says
// extern. The included header provides that declaration; without it these definitions would be
// private to this file and other files could not link to them.
const char* const ZK_OK = msg_ok;
const char* const ZK_ERROR_UNKNOWN = msg_unknown;
const char* const ZK_ERROR_FILE_CANNOT_OPEN = msg_file_open;
const char* const ZK_ERROR_FILE_CANNOT_READ = msg_file_read;
const char* const ZK_ERROR_FILE_CANNOT_CLOSE = msg_file_close;
const char* const ZK_ERROR_MEMORY_CANNOT_ALLOCATE = msg_mem_alloc;
const char* const ZK_ERROR_MEMORY_CANNOT_REALLOC = msg_mem_realloc;
const char* const ZK_ERROR_MEMORY_CANNOT_FREE = msg_mem_free;
const char* const ZK_ERROR_PARAM_REQUIRED = msg_param_required;
const char* const ZK_ERROR_RESOURCE_CANNOT_LOAD = msg_res_load;
const char* const ZK_ERROR_RESOURCE_CANNOT_FIND = msg_res_find;
const char* const ZK_ERROR_RESOURCE_CANNOT_LOCK = msg_res_lock;
const char* const ZK_ERROR_AUDIO = msg_audio;
const char* const ZK_ERROR_AUDIO_CANNOT_OPEN = msg_audio_open;
const char* const ZK_ERROR_AUDIO_CANNOT_INPUT_STOP = msg_audio_in_stop;
const char* const ZK_ERROR_AUDIO_CANNOT_INPUT_CLOSE = msg_audio_in_close;
const char* const ZK_ERROR_AUDIO_CANNOT_OUTPUT_RESET = msg_audio_out_reset;
const char* const ZK_ERROR_AUDIO_CANNOT_OUTPUT_CLOSE = msg_audio_out_close;
const char* const ZK_ERROR_COMMAND_NOT_FOUND = msg_cmd_not_found;
const char* const ZK_ERROR_COMMAND_NOT_PARAM = msg_cmd_not_param;
const char* const ZK_ERROR_COMMAND_NOT_SPACE = msg_cmd_not_space;
