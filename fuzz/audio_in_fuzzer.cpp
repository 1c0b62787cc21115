// Fuzzes the renderer's input reading: the input is a whole sound file, decoded from memory exactly
// as the renderer reads one. A file that decodes gives a rate and at least one frame; one refused says
// why.
//
// libsndfile is the system's and carries no coverage instrumentation, so the fuzzer learns its paths
// from libsndfile's own log of each parse instead: every kind of log line is a feature, counted in
// libFuzzer's extra counters.
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio_in.h"

namespace {

constexpr size_t kFeatures = 1 << 14;
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t features[kFeatures];

// The kind of a log line: the first words of five or more letters of its key (what comes before its
// last colon, or the whole line), outside parentheses. Values, numbers, chunk markers and short words
// vary from file to file and are left out, or every file would look new.
uint32_t line_kind(const char* line, const char* end) {
    constexpr int kWords = 4;
    for (const char* c = end; c > line; --c)
        if (c[-1] == ':') {
            end = c - 1;
            break;
        }
    uint32_t hash = 2166136261u;
    int depth = 0, words = 0;
    for (const char* c = line; c < end && words < kWords;) {
        if (*c == '(' || *c == ')' || *c == ' ') {
            depth += *c == '(' ? 1 : *c == ')' && depth > 0 ? -1 : 0;
            ++c;
            continue;
        }
        const char* word = c;
        while (c < end && *c != ' ' && *c != '(' && *c != ')') ++c;
        const auto is = [&](auto test) { return std::all_of(word, c, [&](char ch) { return test(static_cast<unsigned char>(ch)); }); };
        if (depth > 0 || c - word < 5 || !is(::isalpha) || is(::isxdigit)) continue;
        for (const char* w = word; w < c; ++w) hash = (hash ^ static_cast<unsigned char>(*w)) * 16777619u;
        hash = (hash ^ ' ') * 16777619u;
        ++words;
    }
    return hash;
}

// One feature per kind of line in libsndfile's log of opening the file, one for its error code and one
// for the format it found.
void count_parse_features(const uint8_t* data, size_t size) {
    zk_memory_file m{data, static_cast<sf_count_t>(size), 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&zk_memory_file_io, SFM_READ, &info, &m);
    static char log[16384];
    log[0] = 0;
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    for (const char* line = log; *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        ++features[line_kind(line, end) % kFeatures];
        line = *end ? end + 1 : end;
    }
    ++features[(static_cast<uint32_t>(sf_error(file)) * 2654435761u) % kFeatures];
    ++features[(static_cast<uint32_t>(info.format) * 2246822519u + 1) % kFeatures];
    if (file) sf_close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    count_parse_features(data, size);
    std::vector<float> samples;
    int rate = 0;
    std::string error, warning;
    if (zk_decode_mono(data, size, samples, rate, error, warning)) {
        if (rate < 1 || samples.empty() || !error.empty()) {
            std::fprintf(stderr, "audio fuzzer: decoded with rate %d, %zu frames, error '%s'\n", rate, samples.size(),
                         error.c_str());
            std::abort();
        }
    } else if (error.empty()) {
        std::fprintf(stderr, "audio fuzzer: refused without a message\n");
        std::abort();
    }
    return 0;
}
