// Fuzzes the console: the input is a few script lines (one per text line), run by a new console with
// every directive, as zksh runs a script. The console's checks stand between the line and the
// interpreter; a line they let through must not crash, leak or corrupt memory.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "console.h"
#include "platform/common/message_sink.h"

namespace {

constexpr size_t kMaxLines = 8;
// Pipe passes per .run: a script may ask for hours of processing, which says nothing new here.
constexpr int64_t kMaxPasses = 64;

// .run PIPE N with N above the bound, which the fuzzer leaves out.
bool too_long(const std::string& line) {
    std::istringstream words(line);
    std::string directive, pipe, passes;
    if (!(words >> directive >> pipe >> passes) || directive != ".run") return false;
    int64_t n = 0;
    return Console::parseInt(passes, n) && n > kMaxPasses;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // What a line's objects report (a missing picture, say) is no finding, and would flood the log.
    zk_headless_echo_messages(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; lines.size() < kMaxLines && std::getline(text, line);) {
        if (too_long(line)) return -1;  // not added to the corpus
        lines.push_back(line);
    }
    std::ostringstream out, err;
    Console console(out, err);
    zksh_add_engine_directives(console);
    zksh_add_extra_directives(console);
    // Directives that write files take no path from the fuzzer.
    for (const char* writes : {"png", "res"})
        console.addDirective(writes, "", [](Console& c, const std::vector<std::string>&) { return c.fail("no files here"); });
    for (const std::string& line : lines) console.runLine(line);
    return 0;
}
