// Console directives for sample buffers and pipes.
#include <cmath>
#include <iostream>

#include "ZK/core/fixed.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"
#include "console.h"

namespace {

// Both limits are inclusive, so equal limits demand an exact count and SIZE_MAX leaves the top
// open. A refusal is reported here, so callers just return false.
bool need(Console& c, const std::vector<std::string>& a, size_t lo, size_t hi, const char* usage) {
    if (a.size() < lo || a.size() > hi) return c.fail(std::string("usage: ") + usage);
    return true;
}

// Parses into 64 bits and checks the range, both ends included, before a caller narrows the
// result. Use out only after a true answer.
bool number(Console& c, const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    if (!Console::parseInt(s, out) || out < lo || out > hi) return c.fail("'" + s + "' is not an integer in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return true;
}

// strtod stops at the first character it cannot use, so a nonzero *end catches trailing text such
// as "1.5x". An empty string needs its own test, as it would otherwise pass as 0. "inf", "nan" and
// overflowing input fail isfinite.
bool real_number(Console& c, const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    if (s.empty() || *end || !std::isfinite(out)) return c.fail("'" + s + "' is not a number");
    return true;
}

}  // namespace

// Each body checks its words and resolves its target before it changes anything, so a refused line
// leaves buffers and pipes as they were.
void zksh_add_engine_directives(Console& c) {
    c.addDirective("fill", ".fill BUF V0 V1 ...      set the first samples of a buffer's main array", [](Console& c, const auto& a) {
        if (!need(c, a, 1, SIZE_MAX, ".fill BUF V0 V1 ...")) return false;
        ZK_Buffer* b = c.resolve<ZK_Buffer>(a[0], "a buffer");
        if (!b) return false;
        if (static_cast<int64_t>(a.size() - 1) > b->capacity) return c.fail("more values than the buffer's " + std::to_string(b->capacity) + " samples");
        // Values are gathered apart so that a bad word late in the list is refused before the
        // first sample is overwritten.
        std::vector<int32_t> values;
        for (size_t i = 1; i < a.size(); ++i) {
            int64_t v;
            // The range admits signed and unsigned spellings of a 32-bit word: 4294967295 and -1
            // both end up as -1.
            if (!number(c, a[i], INT32_MIN, UINT32_MAX, v)) return false;
            values.push_back(static_cast<int32_t>(static_cast<uint32_t>(v)));
        }
        std::copy(values.begin(), values.end(), b->main);
        return true;
    });
    c.addDirective("fillk", ".fillk BUF V N           set N samples to V", [](Console& c, const auto& a) {
        if (!need(c, a, 3, 3, ".fillk BUF V N")) return false;
        ZK_Buffer* b = c.resolve<ZK_Buffer>(a[0], "a buffer");
        int64_t v, n;
        // b is tested first because the limit for N reads b->capacity.
        if (!b || !number(c, a[1], INT32_MIN, UINT32_MAX, v) || !number(c, a[2], 0, b->capacity, n)) return false;
        std::fill(b->main, b->main + n, static_cast<int32_t>(static_cast<uint32_t>(v)));
        return true;
    });
    c.addDirective("sine", ".sine BUF AMP PERIOD [START]  fill the effective length with trunc(AMP*sin(2*pi*(START+j)/PERIOD))",
                   [](Console& c, const auto& a) {
        if (!need(c, a, 3, 4, ".sine BUF AMP PERIOD [START]")) return false;
        ZK_Buffer* b = c.resolve<ZK_Buffer>(a[0], "a buffer");
        double amp, period;
        int64_t start = 0;
        if (!b || !real_number(c, a[1], amp) || !real_number(c, a[2], period)) return false;
        if (period == 0) return c.fail("the period must not be 0");
        if (a.size() == 4 && !number(c, a[3], INT32_MIN, INT32_MAX, start)) return false;
        const double pi = 3.141592653589793;
        // With AMP 100, PERIOD 4 and START 0 the samples run 0, 100, 0, -100 and repeat. START 1
        // begins at 100, so a script can carry the phase on from one block to the next.
        for (int32_t j = 0; j < b->samples(); ++j)
            b->main[j] = zk_trunc_i32(amp * std::sin(2.0 * pi * static_cast<double>(start + j) / period));
        return true;
    });
    c.addDirective("len", ".len BUF N               set the buffer's length field directly (no reallocation)", [](Console& c, const auto& a) {
        if (!need(c, a, 2, 2, ".len BUF N")) return false;
        ZK_Buffer* b = c.resolve<ZK_Buffer>(a[0], "a buffer");
        int64_t n;
        if (!b || !number(c, a[1], -1, INT32_MAX, n)) return false;
        b->length = static_cast<int32_t>(n);
        return true;
    });
    c.addDirective("run", ".run PIPE [N]            run N passes of the pipe (default 1)", [](Console& c, const auto& a) {
        if (!need(c, a, 1, 2, ".run PIPE [N]")) return false;
        ZK_Soundpipe* p = c.resolve<ZK_Soundpipe>(a[0], "a sound pipe");
        int64_t n = 1;
        if (!p || (a.size() == 2 && !number(c, a[1], 0, INT32_MAX, n))) return false;
        for (int64_t i = 0; i < n; ++i) p->process();
        return true;
    });
    c.addDirective("reset", ".reset PIPE              reset the pipe (buffers zeroed, effects reset)", [](Console& c, const auto& a) {
        if (!need(c, a, 1, 1, ".reset PIPE")) return false;
        ZK_Soundpipe* p = c.resolve<ZK_Soundpipe>(a[0], "a sound pipe");
        if (!p) return false;
        p->reset();
        return true;
    });
    c.addDirective("dump", ".dump BUF [FROM COUNT]   print main-array samples (default: the effective length)", [](Console& c, const auto& a) {
        // Two words mean FROM without COUNT, which need() lets through. The ternary reports that
        // case only, since need() has already reported the others.
        if (!need(c, a, 1, 3, ".dump BUF [FROM COUNT]") || a.size() == 2) return a.size() == 2 ? c.fail("usage: .dump BUF [FROM COUNT]") : false;
        ZK_Buffer* b = c.resolve<ZK_Buffer>(a[0], "a buffer");
        if (!b) return false;
        int64_t from = 0, count = b->samples();
        // COUNT is limited by what remains after FROM, so FROM must be parsed first: with capacity
        // 64, FROM 60 allows up to 4 samples and FROM 64 allows 0.
        if (a.size() == 3 && (!number(c, a[1], 0, b->capacity, from) || !number(c, a[2], 0, b->capacity - from, count))) return false;
        std::string line;
        for (int64_t i = 0; i < count; ++i) {
            if (i) line += ' ';
            line += std::to_string(b->main[from + i]);
        }
        // A count of 0 still prints an empty line.
        c.out() << line << '\n';
        return true;
    });
    c.addDirective("echo", ".echo TEXT               print the text", [](Console& c, const auto& a) {
        c.out() << (a.empty() ? "" : a[0]) << '\n';
        return true;
    });
}
