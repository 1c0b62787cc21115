// The ASIO back end under wine, against the tests' own driver (KorvessaTestAsio.dll) registered in
// this program's registry view under several names, each configured differently.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asio_driver/registration.h"
#include "platform/common/message_sink.h"
#include "platform/win32/rts/rts_asio.h"
#include "support/message_reports.h"

namespace {
const std::string work = KORVESSA_ASIO_WORK;  // a unix folder of the test's own
// The same string goes to the driver as its "Log" setting and to the tests that delete and read
// the file, so both must get it from here. Of the drivers below only "Korvessa Test" has that
// setting.
std::string log_path() { return zk_dos_path(work + "/asio_calls.txt"); }

const std::string forty = "Korvessa test driver of forty characters";
// Each entry serves twice: as the end of a registered name and as the value of "Fail". The rows of
// the failure test look the devices up by the same words.
const char* const failing[] = {"init", "getChannels", "getBufferSize", "setSampleRate", "createBuffers", "start", "stop"};

// Built afresh on each call. Installed calls it once to register and once to unregister, so it
// must give the same list both times.
std::vector<zk_test_asio_driver> drivers() {
    std::vector<zk_test_asio_driver> d = {
        {"Korvessa Test", 1, {}, {{"Log", log_path()}, {"Name", std::string(100, 'N')}}},
        {"Korvessa Test 24", 2, {{"Inputs", 24}, {"Outputs", 24}}, {}},
        {"Korvessa Test Big-Endian", 3, {{"OutputType", 2}}, {}},
        {forty, 4, {}, {}},
        {"Korvessa Test 44k", 5, {{"BufferSize", 128}}, {{"Rates", "44100"}}},
    };
    // The seven failing drivers take 16 to 22, clear of the 1 to 5 used above.
    int n = 16;
    for (const char* call : failing) d.push_back({std::string("Korvessa Fail ") + call, n++, {}, {{"Fail", call}}});
    return d;
}

// Atomic because count_switch writes them on another thread while the tests read them.
std::atomic<int> switches{0};
std::atomic<DWORD> switch_thread{0};
void count_switch() {
    // Stored before the count goes up, so a test that has seen a switch counted also sees the
    // thread it came on.
    switch_thread = GetCurrentThreadId();
    switches.fetch_add(1);
}

// Registered once, before the driver list is read; taken out again when the program ends.
struct Installed {
    Installed() {
        for (const auto& d : drivers()) EXPECT_TRUE(zk_register_test_asio(d, zk_dos_path(KORVESSA_ASIO_DRIVER))) << d.name;
        EXPECT_EQ(ZK_Rts_Asio::classInit(&count_switch), ZK_OK);
    }
    // Runs at program exit, when drivers() still needs work and forty. They were constructed
    // before the static Installed, so they are destroyed after it.
    ~Installed() {
        for (const auto& d : drivers()) zk_unregister_test_asio(d);
    }
};

// The first call registers the drivers and runs classInit, so tests reach the instances through
// here. The name must match the instance's own, shortened one; without a match the answer is null.
ZK_Rts_Asio* device(const std::string& name) {
    static Installed installed;
    for (ZK_Rts* d : ZK_Rts_instances.owners<ZK_Rts>())
        if (name == d->name) return static_cast<ZK_Rts_Asio*>(d);
    return nullptr;
}

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

// Gives up after 500 sleeps of 10 ms, about five seconds, and reports nothing, so the caller has
// to check the count itself.
void wait_for_switches(int n) {
    for (int i = 0; i < 500 && switches.load() < n; ++i) Sleep(10);
}

}  // namespace

TEST(Asio, EachDriverIsAnInstanceNamedAfterIt) {
    ASSERT_NE(device("Korvessa Test"), nullptr);
    EXPECT_NE(device("Korvessa test driver of fort..."), nullptr);
    // The full forty characters match no instance: the name was cut to its first 28 and "..."
    // added, which makes 31.
    EXPECT_EQ(device(forty), nullptr);
    for (ZK_Rts* d : ZK_Rts_instances.owners<ZK_Rts>()) EXPECT_LE(std::strlen(d->name), 31u) << d->name;
}

TEST(Asio, CallsTheDriverInOrderAndSwitchesBuffersOnItsThread) {
    ZK_Rts_Asio* d = device("Korvessa Test");
    ASSERT_NE(d, nullptr);
    // The whole list of calls is compared below, so lines of an earlier run must not be in the
    // log.
    DeleteFileA(log_path().c_str());
    ASSERT_EQ(d->init(), ZK_OK);
    // Rates 44100, 48000 and 96000: asked in the order 48000, 96000, 192000, 44100.
    std::vector<std::string> modes;
    for (ZK_Rts::Mode* m : d->modes.owners<ZK_Rts::Mode>())
        modes.push_back(std::to_string(m->rate) + "/" + std::to_string(m->blockLength) + "/" + std::to_string(m->bits) + "/" +
                        std::to_string(m->channels));
    // The driver refuses 192000, which drops out; the others keep the order of asking. Mode 0 is
    // therefore 48000, the rate expected in the log's setSampleRate line.
    EXPECT_EQ(modes, (std::vector<std::string>{"48000/256/32/2", "96000/256/32/2", "44100/256/32/2"}));
    ASSERT_EQ(d->inputs.count, 2);
    EXPECT_STREQ(ZK_Rts::chanAt(d->inputs, 1)->name, "In 2");
    EXPECT_EQ(ZK_Rts::chanAt(d->inputs, 0)->format, 0x2004u);
    // The counter is shared by all tests, and mode starts the driver, so it is cleared before that
    // call.
    switches = 0;
    ASSERT_EQ(d->mode(d->modeAt(0)), ZK_OK);
    ASSERT_EQ(d->outputs.count, 2);
    wait_for_switches(10);
    EXPECT_GE(switches.load(), 10);
    EXPECT_NE(switch_thread.load(), GetCurrentThreadId());
    EXPECT_EQ(static_cast<int32_t*>(ZK_Rts::chanAt(d->outputs, 0)->buffer) != nullptr, true);
    EXPECT_EQ(d->free(), ZK_OK);
    EXPECT_EQ(d->exit(), ZK_OK);

    std::vector<std::string> calls;
    for (const std::string& l : read_lines(log_path()))
        if (l.rfind("message", 0) != 0) calls.push_back(l);
    // Inputs are described during init, outputs only once mode has set the rate. "createBuffers 4
    // 256" is two inputs plus two outputs, each of the mode's 256 block length.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "create", "init", "getDriverName", "getChannels", "getBufferSize", "canSampleRate 48000",
                         "canSampleRate 96000", "canSampleRate 192000", "canSampleRate 44100", "getChannelInfo in 0",
                         "getChannelInfo in 1", "setSampleRate 48000", "getChannelInfo out 0", "getChannelInfo out 1",
                         "createBuffers 4 256 in0 in1 out0 out1", "start", "stop", "release"}));
}

// Reads the log the test before it left behind, so it has to run after that one.
TEST(Asio, AnswersTheDriversMessages) {
    std::vector<std::string> answers;
    for (const std::string& l : read_lines(log_path()))
        if (l.rfind("message", 0) == 0) answers.push_back(l);
    std::vector<std::string> expected;
    for (int v = 1; v <= 15; ++v) {
        // For example, value 4 expects "message 1 4 -> 0" and value 5 expects "message 1 5 -> 1".
        const bool yes = v == 2 || v == 3 || v == 5 || v == 6 || v == 7 || v == 8 || v == 10;
        expected.push_back("message 1 " + std::to_string(v) + " -> " + (yes ? "1" : "0"));
    }
    // Here 8 and 10 are answered 0, though asking about them through message 1 gives 1. With the
    // fifteen lines above this makes 29, compared in order.
    for (int s = 2; s <= 15; ++s)
        expected.push_back("message " + std::to_string(s) + " 0 -> " + (s == 2 ? "2" : s == 3 || s == 5 || s == 6 || s == 7 ? "1" : "0"));
    EXPECT_EQ(answers, expected);
}

TEST(Asio, UsesSixteenChannelsAtMostAndSkipsTheOnesItCannotUse) {
    ZK_Rts_Asio* many = device("Korvessa Test 24");
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->init(), ZK_OK);
    EXPECT_EQ(many->inputs.count, 16);
    EXPECT_EQ(many->modeAt(0)->channels, 16);
    ASSERT_EQ(many->mode(many->modeAt(0)), ZK_OK);
    EXPECT_EQ(many->outputs.count, 16);
    EXPECT_EQ(many->outputCount, 16);
    // Inputs come first in the array: 16 inputs fill 0 to 15, so index 31 is the last output,
    // channel 15.
    EXPECT_EQ(many->buffers[31].channelNum, 15);
    EXPECT_EQ(many->buffers[31].isInput, 0);
    EXPECT_EQ(many->free(), ZK_OK);
    many->exit();

    ZK_Rts_Asio* big = device("Korvessa Test Big-Endian");
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->init(), ZK_OK);
    ASSERT_EQ(big->mode(big->modeAt(0)), ZK_OK);
    EXPECT_EQ(big->outputs.count, 0);  // every output big-endian: none usable
    EXPECT_EQ(big->outputCount, 0);
    // Mode succeeds without outputs, and the two inputs still get their buffers.
    EXPECT_EQ(big->buffers[0].isInput, 1);
    EXPECT_EQ(big->buffers[1].isInput, 1);
    EXPECT_EQ(big->free(), ZK_OK);
    big->exit();

    ZK_Rts_Asio* only44 = device("Korvessa Test 44k");
    ASSERT_NE(only44, nullptr);
    ASSERT_EQ(only44->init(), ZK_OK);
    ASSERT_EQ(only44->modes.count, 1);
    EXPECT_EQ(only44->modeAt(0)->rate, 44100);
    EXPECT_EQ(only44->modeAt(0)->bits, 32);
    EXPECT_EQ(only44->modeAt(0)->blockLength, 128);
    // The rate is padded to five characters, hence the leading space before 44.1.
    EXPECT_STREQ(only44->modeAt(0)->description, " 44.1 kHz, 32 bit, stereo");
    only44->exit();
}

TEST(Asio, EveryFailingCallIsReportedWithItsSourceProcedureAndLine) {
    struct Row {
        const char* driverCall;
        const char* reported;
        const char* procedure;
        int line;
    };
    // The first three calls fail in init, the next three in mode and the last in free. The final
    // column is the number expected in the report's own text.
    const Row rows[] = {
        {"init", "ASIOInit", "ZK_Rts_Asio::init", 185},
        {"getChannels", "ASIOGetChannels", "ZK_Rts_Asio::init", 190},
        {"getBufferSize", "ASIOGetBufferSize", "ZK_Rts_Asio::init", 197},
        {"setSampleRate", "ASIOSetSampleRate", "ZK_Rts_Asio::mode", 242},
        {"createBuffers", "ASIOCreateBuffers", "ZK_Rts_Asio::mode", 291},
        {"start", "ASIOStart", "ZK_Rts_Asio::mode", 296},
        {"stop", "ASIOStop", "ZK_Rts_Asio::free", 309},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.driverCall);
        ZK_Rts_Asio* d = device(std::string("Korvessa Fail ") + row.driverCall);
        ASSERT_NE(d, nullptr);
        MessageReports reports;
        // Stops at the first step that fails and keeps its code: for "start", init passes, mode
        // fails and free is skipped.
        ZK_result r = d->init();
        if (r == ZK_OK) r = d->mode(d->modeAt(0));
        if (r == ZK_OK) r = d->free();
        EXPECT_EQ(r, ZK_ERROR_AUDIO);
        ASSERT_EQ(reports.seen.size(), 1u);
        EXPECT_EQ(reports.seen[0].caption, "ERROR");
        const std::string expected = std::string("Error: ") + row.reported + "\nFile: projects/ZK/ZK/Rts/Asio\nLine: " +
                                     std::to_string(row.line) + "\nProc: " + row.procedure + "\nDate: ";
        // Only the text up to "Date: " is compared, since what follows it varies.
        EXPECT_EQ(reports.seen[0].text.substr(0, expected.size()), expected);
        // Done after the checks, with results ignored: the driver that fails "stop" may fail here
        // again, and a second report must not count.
        d->free();
        d->exit();
    }
}
