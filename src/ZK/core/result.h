// Result codes: each is the address of its own constant message, so codes compare by identity.
#pragma once

using ZK_result = const char*;

// Success is a non-null pointer just like every failure, so test a result with == ZK_OK, not for
// null. Comparing with a literal of the same wording is no substitute, since that literal has an
// address of its own.
extern const char* const ZK_OK;
// The second const fixes the pointer itself, so no assignment can rebind a code and upset
// comparisons elsewhere.
extern const char* const ZK_ERROR_UNKNOWN;
extern const char* const ZK_ERROR_FILE_CANNOT_OPEN;
extern const char* const ZK_ERROR_FILE_CANNOT_READ;
extern const char* const ZK_ERROR_FILE_CANNOT_CLOSE;
extern const char* const ZK_ERROR_MEMORY_CANNOT_ALLOCATE;
extern const char* const ZK_ERROR_MEMORY_CANNOT_REALLOC;
extern const char* const ZK_ERROR_MEMORY_CANNOT_FREE;
extern const char* const ZK_ERROR_PARAM_REQUIRED;
extern const char* const ZK_ERROR_RESOURCE_CANNOT_LOAD;
extern const char* const ZK_ERROR_RESOURCE_CANNOT_FIND;
extern const char* const ZK_ERROR_RESOURCE_CANNOT_LOCK;
extern const char* const ZK_ERROR_AUDIO;
extern const char* const ZK_ERROR_AUDIO_CANNOT_OPEN;
extern const char* const ZK_ERROR_AUDIO_CANNOT_INPUT_STOP;
extern const char* const ZK_ERROR_AUDIO_CANNOT_INPUT_CLOSE;
extern const char* const ZK_ERROR_AUDIO_CANNOT_OUTPUT_RESET;
extern const char* const ZK_ERROR_AUDIO_CANNOT_OUTPUT_CLOSE;
extern const char* const ZK_ERROR_COMMAND_NOT_FOUND;
extern const char* const ZK_ERROR_COMMAND_NOT_PARAM;
extern const char* const ZK_ERROR_COMMAND_NOT_SPACE;
