// The command interpreter: creates, configures, queries and deletes framework objects from texts such
// as "ZK_Effect_Hipass -i %o -o %o -f 50". It keeps no state between calls and takes no lock.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "ZK/core/result.h"

enum : int {
    ZK_CMD_RESULT_TEXT = 1,  // append created objects and answers to the caller's text buffer
    ZK_CMD_WRITE_BACK = 2,   // store created objects and answers through argument pointers
};

// result/size: the caller's buffer and, on entry, its size in bytes; on success size becomes the
// length of the text. args supplies %i (int), %f (double), %s (char*), %o (pointer) and one pointer
// per write-back, in the order the interpreter meets them.
ZK_result runCommand(int flags, const char* command, char* result, int32_t* size, va_list args);

// Write-back only, no result text: how the program issues every command.
ZK_result ZK_cmd(const char* command, ...);

// Result text only, no arguments: for tools that speak the language as text (the console).
ZK_result zk_command_text(const char* command, char* result, int32_t* size);
