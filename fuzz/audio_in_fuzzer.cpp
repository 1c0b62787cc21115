// Fuzzes the renderer's input reading: the input is a whole sound file, decoded from memory exactly
// as the renderer reads one. A file that decodes gives a rate and at least one frame; one refused says
// why.
//
// libsndfile is the system's and carries no coverage instrumentation, so the fuzzer learns its paths
// from the way it reads each file instead: every pair of consecutive reads (their sizes, and whether
// it sought between them) is a feature, counted in libFuzzer's extra counters, as are the error and
// the format it ends with.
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

// A read's size as a feature: exact up to 64 bytes (the header fields a parser reads one by one), by
// its power of two above.
uint32_t size_class(sf_count_t n) {
    if (n <= 64) return static_cast<uint32_t>(n < 0 ? 0 : n);
    uint32_t c = 64;
    while (n > 64 && c < 127) {
        n >>= 1;
        ++c;
    }
    return c;
}

struct traced_file {
    zk_memory_file file;
    uint32_t previous = 0;
    bool sought = false;
};

void count(uint32_t feature) { ++features[(feature * 2654435761u) % kFeatures]; }

SF_VIRTUAL_IO traced_io = {
    [](void* t) { return zk_memory_file_io.get_filelen(&static_cast<traced_file*>(t)->file); },
    [](sf_count_t offset, int whence, void* t) {
        static_cast<traced_file*>(t)->sought = true;
        return zk_memory_file_io.seek(offset, whence, &static_cast<traced_file*>(t)->file);
    },
    [](void* to, sf_count_t n, void* p) {
        auto* t = static_cast<traced_file*>(p);
        const uint32_t now = size_class(n);
        count(t->previous << 8 | now << 1 | (t->sought ? 1u : 0u));
        t->previous = now;
        t->sought = false;
        return zk_memory_file_io.read(to, n, &t->file);
    },
    [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
    [](void* t) { return zk_memory_file_io.tell(&static_cast<traced_file*>(t)->file); },
};

// Opens the file through the traced reads, reads a little of it and counts what it saw.
void count_parse_features(const uint8_t* data, size_t size) {
    traced_file t{{data, static_cast<sf_count_t>(size), 0}};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&traced_io, SFM_READ, &info, &t);
    if (file && info.channels > 0 && info.channels <= 64) {
        float frames[64 * 16];
        sf_readf_float(file, frames, 16);
    }
    count(0x10000000u | static_cast<uint32_t>(sf_error(file)));
    count(0x20000000u ^ static_cast<uint32_t>(info.format));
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
