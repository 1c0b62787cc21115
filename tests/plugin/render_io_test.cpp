// The renderer's sound input and output: the first channel decoded in pieces, refusals that name the
// file and say what to do, truncated files rendered with a warning; the levels it reports; output
// through a short temporary name, renamed only when complete, clipped where the format is integer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "audio_in.h"
#include "audio_out.h"
#include "render_stream.h"
#include "wav_bytes.h"

namespace fs = std::filesystem;

namespace {

// Feeds WAV images from wav_bytes through zk_mono_reader and zk_decode_mono, checks
// zk_render_totals against sums worked out separately, and writes files with zk_stereo_writer that
// are then read back. A reader is opened, read until it returns 0, then asked by finish for its
// verdict and warning. A writer is opened, written in pieces and finished; one destroyed before
// finish must leave no file. Tests that touch the disk share one directory path per process, which
// scratch_dir empties at the start and removes at the end.
struct scratch_dir {
    fs::path path = fs::temp_directory_path() / ("korvessa_render_io_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, so that entries() starts from
    // 0.
    scratch_dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Tests declare the directory before their readers and writers, so C++ destroys those first
    // and the removal comes last.
    ~scratch_dir() { fs::remove_all(path); }
    // Counts names of every kind, so a temporary left beside the finished file shows up as a
    // second entry.
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
};

// A mono file is read straight into the caller's array, others through the reader's own.
TEST(RenderInput, DecodesTheFirstChannelInPiecesOfAnySize) {
    for (int channels : {1, 3}) {
        const wav_spec spec{48000, channels, 10000, 10000};
        const std::string file = wav_bytes(spec);
        // 10000 frames end differently for each size: 7 leaves a last read of 4 frames, 4096 one
        // of 1808, and 20000 asks for more than the file holds in its first read.
        for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, size_t{20000}}) {
            zk_mono_reader reader;
            std::string error, warning;
            ASSERT_TRUE(reader.open_memory(file.data(), file.size(), "input.wav", error)) << error;
            EXPECT_EQ(reader.rate(), 48000);
            std::vector<float> got, buffer(piece);
            while (const size_t n = reader.read(buffer.data(), piece)) got.insert(got.end(), buffer.begin(), buffer.begin() + n);
            ASSERT_EQ(got.size(), 10000u) << channels << " channels, pieces of " << piece;
            // Exact equality holds because a 16-bit value divided by 2^15 fits a float without
            // rounding. With 3 channels, frame 1 must give (3 * 7 - 3000) / 32768; a reader that
            // took the next interleaved sample instead would give -2993 / 32768.
            for (uint32_t f = 0; f < 10000; ++f) ASSERT_EQ(got[f], wav_sample(f, 0, channels) / 32768.0f) << f;
            EXPECT_TRUE(reader.finish(error, warning));
            EXPECT_EQ(warning, "");
        }
    }
}

// The levels the render reports: the peak magnitude with NaN samples left out, and each sum of
// squares in its chains (sample i to chain i % kChains, each in sample order, then the chains in
// order), exactly as over the whole input at once, whatever the pieces' lengths.
TEST(RenderLevels, PeaksLeaveNaNOutAndSumsKeepTheirChains) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<float> channel[3];
    uint32_t seed = 5;
    for (size_t i = 0; i < 2000; ++i)
        for (auto& c : channel) {
            // Unsigned arithmetic wraps modulo 2^32, and the fixed start gives the same samples in
            // every run. The top five bits pick the exponent: 0 to 31, less 16.
            seed = seed * 1664525u + 1013904223u;
            // Sizes over 2^-16 .. 2^15, so that every sum's last bits depend on what it adds in which order.
            c.push_back(std::ldexp(static_cast<float>(static_cast<int32_t>(seed)) * 0x1p-31f, static_cast<int>(seed >> 27) - 16));
        }
    channel[0][10] = nan;
    // The last sample of all, so the final piece has a NaN to leave out too.
    channel[0][1999] = -nan;
    channel[1][300] = -inf;
    channel[2][0] = -0.0f;
    channel[2][700] = 1e-40f;  // subnormal
    // The other finite samples stay within 2^15 in magnitude, so 2^16 must be the peak; being
    // negative, it is found only by magnitude.
    channel[2][701] = -65536.0f;  // above every other
    double peak[3] = {}, sum[3] = {};
    for (int k = 0; k < 3; ++k) {
        double chains[zk_levels::kChains] = {};
        for (size_t i = 0; i < channel[k].size(); ++i) {
            const float x = channel[k][i];
            // The argument order matters: std::max returns its first argument when the comparison
            // is false, as it is with NaN, so the old peak stays. Swapped, a NaN would become the
            // peak.
            peak[k] = std::max(peak[k], static_cast<double>(std::fabs(x)));
            // The square of a float needs at most 48 significant bits and is exact in double, so
            // only the additions round, and their order alone decides the last bits.
            chains[i % zk_levels::kChains] += static_cast<double>(x) * x;
        }
        for (double c : chains) sum[k] += c;
    }
    zk_render_totals totals;
    // Pieces run 1, 4, 13, 40, 121, 364, 1093 and then 3280, cut to the 364 samples left. The
    // second call starts at sample 1, so the totals must carry the chain position over from call
    // to call.
    for (size_t at = 0, piece = 1; at < 2000; at += piece, piece = piece * 3 + 1) {
        const size_t n = std::min<size_t>(piece, 2000 - at);
        totals.add(channel[0].data() + at, channel[1].data() + at, channel[2].data() + at, n);
    }
    const zk_levels* got[3] = {&totals.in, &totals.left, &totals.right};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(got[k]->peak, peak[k]) << k;
        // NaN equals nothing, itself included, so the input channel's sum needs its own check. The
        // left channel's infinite sum compares equal as usual.
        if (std::isnan(sum[k]))
            EXPECT_TRUE(std::isnan(got[k]->sum())) << k;
        else
            EXPECT_EQ(got[k]->sum(), sum[k]) << k;
        // NaN samples are left out of the peak but still counted.
        EXPECT_EQ(got[k]->count, 2000u);
    }
    EXPECT_EQ(totals.left.peak, inf);
    EXPECT_EQ(totals.right.peak, 65536.0);
}

TEST(RenderInput, TruncatedFileGivesWhatIsThereAndAWarning) {
    const std::string file = wav_bytes({44100, 1, 44100, 478});
    std::vector<float> samples;
    int rate = 0;
    std::string error, warning;
    // A short file is still a success: the text arrives in warning, and the samples present are
    // delivered.
    ASSERT_TRUE(zk_decode_mono(file.data(), file.size(), samples, rate, error, warning)) << error;
    EXPECT_EQ(samples.size(), 478u);
    EXPECT_EQ(warning, "'input' is shorter than its header says (cut off?): rendered the 478 frames it holds");
}

TEST(RenderInput, RefusalsNameTheFileAndWhatToDo) {
    const struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"", "cannot read 'input': it is in no sound-file format the renderer knows; convert it to WAV or FLAC first"},
        {std::string(200, 'x'),
         "cannot read 'input': it is in no sound-file format the renderer knows; convert it to WAV or FLAC first"},
        {wav_bytes({0, 1, 10, 10}),
         "cannot read 'input': its header is not valid (libsndfile: \"Internal error : SF_INFO struct incomplete.\"); "
         "export it again"},
        {wav_bytes({44100, 0, 10, 10}),
         "cannot read 'input': its header is not valid (libsndfile: \"Channel count is zero.\"); export it again"},
        {wav_bytes({44100, 1, 0, 0}), "'input' holds no audio (0 frames): nothing to render"},
        {wav_bytes({44100, 1, 1000, 0}), "'input' holds no audio (0 frames): nothing to render"},
    };
    // The last two rows differ only in the header: 0 frames declared, or 1000 declared with none
    // present. Both must be refused as empty, so a cut-off file gets the warning only if at least
    // some audio is there.
    for (const auto& c : cases) {
        std::vector<float> samples;
        int rate = 0;
        std::string error, warning;
        EXPECT_FALSE(zk_decode_mono(c.bytes.data(), c.bytes.size(), samples, rate, error, warning));
        EXPECT_EQ(error, c.error);
    }
}

TEST(RenderInput, KnowsTheFileItReadsThroughLinks) {
    scratch_dir dir;
    const fs::path in = dir.path / "in.wav", link = dir.path / "link.wav", other = dir.path / "other.wav";
    // Both files get identical bytes, so comparing contents could not tell them apart; only the
    // identity of the file can.
    for (const fs::path& p : {in, other}) {
        FILE* f = std::fopen(p.c_str(), "wb");
        const std::string bytes = wav_bytes({});
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fs::create_symlink(in, link);
    zk_mono_reader reader;
    std::string error;
    ASSERT_TRUE(reader.open(in.string(), error)) << error;
    EXPECT_TRUE(reader.is_same_file(in.string()));
    EXPECT_TRUE(reader.is_same_file(link.string()));
    EXPECT_FALSE(reader.is_same_file(other.string()));
    // A path that does not exist yet is the normal case for an output, and must count as a
    // different file.
    EXPECT_FALSE(reader.is_same_file((dir.path / "missing.wav").string()));
}

// Writes left = i / n, right = -left through the writer, in pieces of 1000 frames.
bool write_ramp(zk_stereo_writer& w, const std::string& path, size_t n, float scale, std::string& error) {
    // An early return here or below leaves the writer unfinished; the caller's writer object then
    // cleans up when it is destroyed.
    if (!w.open(path, 44100, error)) return false;
    std::vector<float> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        left[i] = scale * static_cast<float>(i) / static_cast<float>(n);
        right[i] = -left[i];
    }
    for (size_t at = 0; at < n; at += 1000)
        if (!w.write(left.data() + at, right.data() + at, std::min<size_t>(1000, n - at), error)) return false;
    return w.finish(error);
}

TEST(RenderOutput, LongNamesWorkAndOnlyTheFinishedFileIsLeft) {
    scratch_dir dir;
    // 255 bytes is the full length of a name, so a temporary made by adding a suffix to it could
    // not be created.
    for (size_t length : {size_t{5}, size_t{247}, size_t{255}}) {
        const std::string name = std::string(length - 4, 'n') + ".wav";
        const std::string path = (dir.path / name).string();
        zk_stereo_writer w;
        std::string error;
        ASSERT_TRUE(write_ramp(w, path, 5000, 1.0f, error)) << length << ": " << error;
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(dir.entries(), 1u);
        zk_mono_reader back;
        ASSERT_TRUE(back.open(path, error)) << error;
        // Room for 1000 frames more than were written, so that surplus frames would show in the
        // count.
        std::vector<float> left(6000);
        ASSERT_EQ(back.read(left.data(), left.size()), 5000u);
        EXPECT_EQ(left[4999], 4999.0f / 5000.0f);
        // Makes the directory empty again, so the next round can expect exactly one entry.
        fs::remove(path);
    }
    zk_stereo_writer w;
    std::string error;
    // 252 + 4 makes 256 bytes, one too many. The refusal must come from open, before any samples
    // are rendered.
    EXPECT_FALSE(w.open((dir.path / (std::string(252, 'n') + ".wav")).string(), 44100, error));
    EXPECT_NE(error.find("its name is longer than the 255 bytes a file name may have there"), std::string::npos) << error;
    EXPECT_EQ(dir.entries(), 0u);
}

TEST(RenderOutput, AnUnfinishedFileLeavesNothing) {
    scratch_dir dir;
    {
        // The inner block ends the writer's life without finish, before the entries are counted
        // again.
        zk_stereo_writer w;
        std::string error;
        ASSERT_TRUE(w.open((dir.path / "out.flac").string(), 44100, error)) << error;
        const float zeros[64] = {};
        ASSERT_TRUE(w.write(zeros, zeros, 64, error));
        EXPECT_EQ(dir.entries(), 1u);  // the temporary
    }
    EXPECT_EQ(dir.entries(), 0u);
}

TEST(RenderOutput, FlacTakesSamplesBeyondFullScaleClipped) {
    scratch_dir dir;
    const std::string path = (dir.path / "loud.flac").string();
    zk_stereo_writer w;
    std::string error;
    // With scale 2 the left ramp is 2 * i / 4000: 0.5 at frame 1000, past full scale after frame
    // 2000, and 1.9995 at frame 3999.
    ASSERT_TRUE(write_ramp(w, path, 4000, 2.0f, error)) << error;
    zk_mono_reader back;
    ASSERT_TRUE(back.open(path, error)) << error;
    std::vector<float> left(4000);
    ASSERT_EQ(back.read(left.data(), left.size()), 4000u);
    // The tolerance is finer than a 16-bit step, about 3.1e-5, so a file holding only 16 bits
    // would fail at the top, where 32767 / 32768 is too far from 1.
    EXPECT_NEAR(left[1000], 0.5f, 1e-6);    // in range: as it was
    EXPECT_NEAR(left[3999], 1.0f, 1e-6);    // 2.0 limited to full scale
}

}  // namespace
