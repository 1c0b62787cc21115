/*
 * Drives the text command interpreter end to end and checks the objects it creates, the values it
 * writes back, its result text and its printed diagnostics. The fixture creates a ZK_Soundpipe for
 * each test, and the buffers a test makes join that pipe's chain. Variadic arguments are consumed
 * left to right, values and write-back pointers mixed, so an argument list must mirror its
 * command. Objects are deleted by the test that made them, before TearDown deletes the pipe.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <string>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/core/object.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline.h"
#include "ZK/engine/soundpipe.h"

namespace {

// Result text of a command that takes no arguments.
std::string text_of(const char* command, ZK_result* status = nullptr) {
    char buffer[512];
    // Goes in as the buffer's capacity and comes back, on success, as the length of the text.
    int32_t size = sizeof buffer;
    ZK_result r = zk_command_text(command, buffer, &size);
    if (status) *status = r;
    // A result code is itself a string, so a failure is returned in angle brackets and shows up in
    // a failed comparison.
    return r == ZK_OK ? std::string(buffer, static_cast<size_t>(size)) : std::string("<") + r + ">";
}

class Interpreter : public ::testing::Test {
protected:
    void SetUp() override {
        // The object position comes first in the command, so &pipe precedes the 8 for -bl. A
        // failed assert here keeps the test body from running with a null pipe.
        ASSERT_EQ(ZK_cmd("ZK_Soundpipe -bl %i", &pipe, 8), ZK_OK);
    }
    void TearDown() override {
        // The current pipe is cleared while the object still exists, so no static pointer is left
        // to it after the delete.
        ZK_Soundpipe::setCurrent(nullptr);
        ZK_cmd("%o -delete", pipe);
    }
    ZK_Soundpipe* pipe = nullptr;
};

TEST_F(Interpreter, ClassNameAloneCreatesAndWritesBack) {
    ZK_Buffer* b = nullptr;
    ASSERT_EQ(ZK_cmd("ZK_Buffer", &b), ZK_OK);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->optionTable, ZK_Buffer::options);
    EXPECT_STREQ(b->creationText, "ZK_Buffer");
    EXPECT_EQ(b->capacity, 8);
    ZK_cmd("%o -delete", b);
}

TEST_F(Interpreter, SubstitutionAndWriteBackByKind) {
    ZK_Buffer* b = nullptr;
    int32_t length = 0, limit = 0;
    const char* name = nullptr;
    const char* label = "lim_buffer_amp";
    // Values and write-back pointers are taken in the one order in which the interpreter meets them.
    ASSERT_EQ(ZK_cmd("ZK_Buffer -t %s -l %i -l -limit %f -limit -t", &b, label, 16, &length, 1.9, &limit, &name), ZK_OK);
    // An option followed by a value sets it; one followed by another option or by the end is a
    // query. Here -limit %f takes 1.9, then the bare -limit writes 1 through &limit.
    EXPECT_EQ(length, 16);
    EXPECT_EQ(limit, 1) << "a real limit is truncated toward zero";
    EXPECT_STREQ(name, "lim_buffer_amp");
    EXPECT_NE(name, label) << "the buffer keeps its own copy of its name";
    EXPECT_EQ(ZK_cmd("ZK_Buffer %o -delete", b), ZK_OK);
}

TEST_F(Interpreter, PlaceholderStoresNothingAndContinues) {
    ZK_Buffer* b = nullptr;
    int32_t length = 0;
    // "-l %" is answered but not stored; "-t" after it takes its value; "-l" at the end stores.
    ASSERT_EQ(ZK_cmd("ZK_Buffer -l % -t x -l", &b, &length), ZK_OK);
    EXPECT_EQ(length, 8);
    EXPECT_STREQ(b->name(), "x");
    // The placeholder in the object position creates without storing.
    ZK_Buffer* unused = nullptr;
    ASSERT_EQ(ZK_cmd("ZK_Buffer % -l", &unused), ZK_OK);
    // The variable now holds a number, not an address, and must not be dereferenced. The answer of
    // -l is an int32_t, so in 64-bit builds the nullptr start supplies the zero upper half.
    EXPECT_EQ(reinterpret_cast<intptr_t>(unused), 8) << "the first pointer got the answer of -l instead";
    EXPECT_EQ(pipe->buffers.count, 2);
    // The tail is an end marker without a buffer of its own; the newest buffer sits just in front
    // of it.
    ZK_Buffer* second = static_cast<ZK_Buffer*>(pipe->buffers.tail.previous->owner);
    EXPECT_EQ(second->capacity, 8);
    ZK_cmd("%o -delete", second);
    ZK_cmd("%o -delete", b);
}

TEST_F(Interpreter, PlaceholderBeforeATrailingSpaceTakesNoOption) {
    for (const char* command : {"ZK_Buffer % ", "ZK_Buffer -l % "}) {
        // A copy of the text's own size: a read past its end is one past the allocation.
        const std::vector<char> text(command, command + std::strlen(command) + 1);
        ZK_result status = ZK_OK;
        text_of(text.data(), &status);
        EXPECT_EQ(status, ZK_OK) << command;
        // Each pass deletes its buffer, so the count is back at zero for the second command. The
        // assert also guards the access through tail.previous below.
        ASSERT_EQ(pipe->buffers.count, 1) << command;
        ZK_cmd("%o -delete", pipe->buffers.tail.previous->owner);
    }
}

TEST_F(Interpreter, PlaceholdersInABuildingCommand) {
    ZK_Buffer *in = nullptr, *out = nullptr;
    ZK_cmd("ZK_Buffer -t in", &in);
    ZK_cmd("ZK_Buffer -t out", &out);
    ZK_Effect_Deline* dl = nullptr;
    // A spare last argument: if "-g %" wrongly consumed out, "-go %o" would read this pointer
    // instead of running past the list.
    void* sentinel = &dl;
    // The answers of "g" and "d" are not stored: only three arguments are consumed.
    ASSERT_EQ(ZK_cmd("ZK_Effect_Deline -i %o -g % -go %o -d % -dt .0 -da 1 -d % -da 0", &dl, in, out, sentinel), ZK_OK);
    ASSERT_NE(dl, nullptr);
    EXPECT_EQ(dl->groups.count, 1);
    auto* group = static_cast<ZK_Effect_Deline_Group*>(dl->groups.first()->owner);
    EXPECT_EQ(group->taps.count, 2);
    EXPECT_EQ(dl->tableLength, 4 + 2 * 2);
    // The effect goes before the two buffers it was given.
    ZK_cmd("%o -delete", dl);
    ZK_cmd("%o -delete", out);
    ZK_cmd("%o -delete", in);
}

TEST_F(Interpreter, OptionAfterOptionAndNegativeNumbers) {
    ZK_Buffer* b = nullptr;
    ZK_cmd("ZK_Buffer -t q", &b);
    char cmd[128];
    // The object is named by its address in the text instead of by %o. After -limit, "-40" is
    // taken as a value while "-l" is taken as the next option, which turns the second -limit into
    // a query.
    std::snprintf(cmd, sizeof cmd, "ZK_Buffer 0x%" PRIxPTR " -limit -40 -limit -l -t", reinterpret_cast<uintptr_t>(b));
    // Lower-case hexadecimal reads as a pointer just the same.
    EXPECT_EQ(text_of(cmd), "-40 8 q");
    ZK_cmd("%o -delete", b);
}

TEST_F(Interpreter, ResultTextOfCreationAndQueries) {
    std::string t = text_of("ZK_Buffer -t abc -l 3 -l -t -limit 2.5 -limit");
    ASSERT_EQ(t.substr(0, 2), "0x");
    size_t space = t.find(' ');
    // The address differs from run to run, so only the part from the first space is compared. The
    // queries answer in command order, and 2.5 is stored as 2.
    EXPECT_EQ(t.substr(space), " 3 abc 2");
    std::string hex = t.substr(0, space);
    // Upper-cases a copy and restores its "x"; the two match only if the digits were upper-case
    // already.
    EXPECT_EQ(hex, [&] { std::string u = hex; for (char& c : u) c = static_cast<char>(std::toupper(c)); u[1] = 'x'; return u; }())
        << "upper-case hexadecimal";
    // The printed address is accepted back as the object, so the answer of one command can be used
    // to build the next.
    EXPECT_EQ(text_of(("ZK_Buffer " + hex + " -delete").c_str()), "") << "delete answers the empty value";
}

TEST_F(Interpreter, DiagnosticsAndCodes) {
    struct Case {
        const char* command;
        ZK_result code;
        // Exact standard output. For an unknown option it quotes the command from just after the
        // dash to the end.
        const char* printed;
    };
    const Case cases[] = {
        {"ZK_Nothing -x 1", ZK_ERROR_COMMAND_NOT_FOUND, "spcpp: command 'ZK_Nothing -x 1' not found\n"},
        {"", ZK_ERROR_COMMAND_NOT_FOUND, "spcpp: command '' not found\n"},
        {"ZK_Effect_Zer", ZK_ERROR_COMMAND_NOT_FOUND, "spcpp: command 'ZK_Effect_Zer' not found\n"},
        {"ZK_Soundpipe current -bl 8 -lx 3 -bl 9", ZK_ERROR_COMMAND_NOT_PARAM,
         "spcpp: ZK_Soundpipe current -bl 8 -lx 3 -bl 9\nspcpp: param 'lx 3 -bl 9' not found\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        void* created = nullptr;
        ZK_result r = ZK_cmd(c.command, &created);
        std::string printed = testing::internal::GetCapturedStdout();
        // Codes are compared as pointers, not letter by letter.
        EXPECT_EQ(r, c.code) << c.command;
        EXPECT_EQ(printed, c.printed) << c.command;
    }
    // The "-bl 9" behind the unknown option must not be reached, or this would read 9.
    EXPECT_EQ(pipe->blockLength, 8) << "options before the failing one stay applied";
}

// Runs a command with result text into buffer, passing the variadic arguments.
ZK_result text_into(char* buffer, int32_t* size, const char* command, ...) {
    // Calls runCommand directly to combine variadic arguments, needed for %o, with a text result.
    va_list ap;
    va_start(ap, command);
    ZK_result r = runCommand(ZK_CMD_RESULT_TEXT, command, buffer, size, ap);
    va_end(ap);
    return r;
}

TEST_F(Interpreter, ResultTextOverflowWritesNothingPastTheBuffer) {
    ZK_Buffer* b = nullptr;
    ZK_cmd("ZK_Buffer -t a-rather-long-buffer-name", &b);  // 25 characters
    struct Case {
        int32_t capacity;
        ZK_result code;
        int32_t length;
    };
    // Two names and a space are 51 characters and need 52 bytes with the terminating zero.
    const Case cases[] = {{20, ZK_ERROR_COMMAND_NOT_SPACE, -1}, {26, ZK_ERROR_COMMAND_NOT_SPACE, -1},
                          {51, ZK_ERROR_COMMAND_NOT_SPACE, -1}, {52, ZK_OK, 51}};
    // Capacity 20 ends inside the first name, 26 holds that name and its zero but nothing more,
    // and 51 lacks only the final zero.
    for (const Case& c : cases) {
        char buffer[64];
        // The fill makes a write beyond the stated capacity visible, while the real array is large
        // enough to absorb it.
        std::memset(buffer, '#', sizeof buffer);
        int32_t size = c.capacity;
        EXPECT_EQ(text_into(buffer, &size, "%o -t -t", b), c.code) << c.capacity;
        for (int i = c.capacity; i < 64; ++i) ASSERT_EQ(buffer[i], '#') << "byte " << i << " of " << c.capacity;
        // At 52 this is the zero after the 51 characters; in the failing cases the last permitted
        // byte must be zero as well.
        EXPECT_EQ(buffer[c.capacity - 1], 0) << "the text stays terminated";
        if (c.code == ZK_OK) {
            EXPECT_EQ(size, c.length);
            EXPECT_STREQ(buffer, "a-rather-long-buffer-name a-rather-long-buffer-name");
        } else {
            EXPECT_EQ(size, c.capacity) << "the size is reported only on success";
        }
    }
    ZK_cmd("%o -delete", b);
}

}  // namespace
