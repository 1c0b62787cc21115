// The delay line's block path against its sample-by-sample loop: random networks, run side by side
// on the same input, must leave the same outputs and the same memory, pass after pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline.h"
#include "twin.h"

namespace {

struct Random {
    uint32_t state;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    int32_t below(int32_t n) { return static_cast<int32_t>((next() >> 8) % static_cast<uint32_t>(n)); }
};

// One delay line with its own buffers: the input, two outputs, and a short output.
struct Network {
    ZK_Buffer *in = nullptr, *a = nullptr, *b = nullptr, *shorter = nullptr;
    ZK_Effect_Deline* line = nullptr;
    Network(int32_t n, bool block) {
        ZK_cmd("ZK_Buffer -l %i", &in, n);
        ZK_cmd("ZK_Buffer -l %i", &a, n);
        ZK_cmd("ZK_Buffer -l %i", &b, n + 3);
        ZK_cmd("ZK_Buffer -l %i", &shorter, n > 2 ? n / 2 : 1);
        ZK_cmd("ZK_Effect_Deline -i %o -clock 1000", &line, in);
        line->blockPath = block;
    }
    ~Network() {
        ZK_cmd("%o -delete", line);
        for (ZK_Buffer* x : {in, a, b, shorter}) ZK_cmd("%o -delete", x);
    }
    ZK_Buffer* output(int32_t which) { return which == 0 ? nullptr : which == 1 ? a : which == 2 ? b : which == 3 ? shorter : in; }
    // Answers the chunk length of the block path for this pass (0: sample by sample).
    int32_t pass(const std::vector<int32_t>& x) {
        std::copy(x.begin(), x.end(), in->main);
        line->prepare();
        const int32_t chunk = line->blockLength(in->main, in->capacity);
        line->process();
        return chunk;
    }
    std::vector<int32_t> state() const {
        std::vector<int32_t> s(line->memory(), line->memory() + ZK_Effect_Deline::kMemory);
        for (ZK_Buffer* x : {in, a, b, shorter}) s.insert(s.end(), x->main, x->main + x->capacity);
        s.push_back(line->position);
        return s;
    }
};

// At every vector level the block path's loops are their own; each level meets the same networks.
void random_networks_match_the_sample_loop(zk_simd level) {
    ForcedLevel forced(level);
    const char* modes[] = {"set", "add", "sub", "stn", "adn", "sbn"};
    Random r{12345};
    int blockPasses = 0, chunkedPasses = 0;
    for (int c = 0; c < 300; ++c) {
        const int32_t sizes[] = {1, 2, 7, 64, 512, 1024, 1025};
        const int32_t n = sizes[r.below(7)];
        // Delays around the edges that decide between the paths, and ordinary ones.
        const int32_t edges[] = {0, 1, n - 2, n - 1, n, n + 1, 65534 - n, 65535 - n, 65534, 65535, -1, -2};
        auto delay = [&] { return r.below(3) ? r.below(2) * n + r.below(3000) : edges[r.below(12)]; };
        Network fast(n, true), exact(n, false);
        std::string command = std::string("ZK_Effect_Deline %o -mode ") + modes[r.below(6)];
        for (int32_t g = 1 + r.below(4); g > 0; --g) {
            const int32_t out = r.below(5);
            command += " -g -go " + std::to_string(out) + " -ga " + std::to_string(r.below(3) * 0.5 - 0.25);
            if (r.below(3) == 0) command += " -gf " + std::to_string(r.below(3) == 0 ? 0.9 : -0.3);
            for (int32_t t = 1 + r.below(4); t > 0; --t)
                command += " -d -dt " + std::to_string(delay()) + " -da " + std::to_string((r.below(9) - 4) * 0.25);
        }
        // The output numbers become the network's buffers.
        for (Network* net : {&fast, &exact}) {
            std::string text = command;
            std::vector<ZK_Buffer*> outs;
            for (size_t at = text.find("-go "); at != std::string::npos; at = text.find("-go ", at + 4)) {
                outs.push_back(net->output(text[at + 4] - '0'));
                text.replace(at + 4, 1, "%o");
            }
            void* sink[64];
            std::vector<void*> args;
            // Write-backs for every "-g" and "-d": simplest to give each its own slot in order.
            size_t o = 0, s = 0;
            for (size_t at = 0; (at = text.find(" -", at)) != std::string::npos; ++at) {
                const std::string opt = text.substr(at + 2, text.find(' ', at + 2) - at - 2);
                if (opt == "g" || opt == "d") args.push_back(&sink[s++ % 64]);
                if (opt == "go") args.push_back(outs[o++]);
            }
            args.resize(32, &sink[0]);
            ZK_cmd(text.c_str(), net->line, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8],
                   args[9], args[10], args[11], args[12], args[13], args[14], args[15], args[16], args[17], args[18], args[19],
                   args[20], args[21], args[22], args[23], args[24], args[25], args[26], args[27], args[28], args[29], args[30], args[31]);
        }
        for (int p = 0; p < 3; ++p) {
            std::vector<int32_t> x(static_cast<size_t>(n));
            for (auto& v : x) v = static_cast<int32_t>(r.next()) >> 2;
            const int32_t chunk = fast.pass(x);
            blockPasses += chunk > 0;
            chunkedPasses += chunk > 0 && chunk < n;
            exact.pass(x);
            ASSERT_EQ(fast.state(), exact.state())
                << zk_simd_name(level) << ", case " << c << " pass " << p << ": n=" << n << " " << command;
        }
    }
    EXPECT_GT(blockPasses, 200) << "of 900 passes";
    EXPECT_LT(blockPasses, 700);
    EXPECT_GT(chunkedPasses, 20) << "passes run in several chunks";
}

TEST(DelineBlock, RandomNetworksMatchTheSampleLoop) {
    for (zk_simd level : twin_levels()) random_networks_match_the_sample_loop(level);
}

}  // namespace
