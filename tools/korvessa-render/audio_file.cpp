/*
 * Reads a sound file's first channel whole into memory, and writes two channel vectors out as one
 * stereo file. Both directions run through libsndfile in blocks of 4096 frames. The writer picks
 * its format from the path's extension and has libsndfile check it against the rate before
 * creating a file. It then fills a temporary file in the target's directory and renames it over
 * the target once closing has succeeded.
 */
#include "audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The dot must come after the last slash: "take.v2/out" has its dot in the directory name and
// gives "", while "mix.WAV" gives "wav".
std::string extension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string e = path.substr(dot + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

// Returns 0 for an unknown extension, which callers test as false; each known one gives a nonzero
// container and encoding pair.
int format_for(const std::string& path) {
    const std::string e = extension(path);
    if (e == "wav") return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    if (e == "w64") return SF_FORMAT_W64 | SF_FORMAT_FLOAT;
    if (e == "aif" || e == "aiff") return SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
    if (e == "caf") return SF_FORMAT_CAF | SF_FORMAT_FLOAT;
    if (e == "au") return SF_FORMAT_AU | SF_FORMAT_FLOAT;
    if (e == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
    if (e == "ogg") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    return 0;
}

}  // namespace

bool zk_read_mono(const std::string& path, zk_mono_audio& out, std::string& error) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        error = "cannot read '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    // Checked before the channel count sizes the block below and serves as the stride through it.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(f);
        error = "cannot read '" + path + "': no audio in it";
        return false;
    }
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<float> block(4096 * channels);
    out.samples.clear();
    out.rate = info.samplerate;
    for (;;) {
        const sf_count_t got = sf_readf_float(f, block.data(), 4096);
        // Zero or less means either the end or a decoding error; sf_error below tells them apart.
        // After an error, out still holds the frames decoded so far.
        if (got <= 0) break;
        for (sf_count_t i = 0; i < got; ++i) out.samples.push_back(block[static_cast<size_t>(i) * channels]);
    }
    // Fetched before sf_close, because the handle that carries the error is gone afterwards.
    const int err = sf_error(f);
    sf_close(f);
    if (err != SF_ERR_NO_ERROR) {
        error = "cannot read '" + path + "': " + sf_error_number(err);
        return false;
    }
    return true;
}

bool zk_output_format_known(const std::string& path, std::string& error) {
    if (format_for(path)) return true;
    error = "cannot tell the output format of '" + path + "' (use .wav, .flac, .aiff, .caf, .w64, .au or .ogg)";
    return false;
}

bool zk_write_stereo(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
                     int rate, std::string& error) {
    if (!zk_output_format_known(path, error)) return false;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = format_for(path);
    if (!sf_format_check(&info)) {
        error = "cannot write '" + path + "' at " + std::to_string(rate) + " Hz in that format";
        return false;
    }
    // libsndfile names the format by the path it opens, so the temporary keeps the extension.
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    // "renders/out.wav" becomes "renders/.partial-out.wav": the same directory, so the rename
    // stays within one file system.
    const std::string temp = dir + ".partial-" + path.substr(slash == std::string::npos ? 0 : slash + 1);
    SNDFILE* f = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (!f) {
        error = "cannot write '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    // The float formats' peak chunk carries a time stamp: without it the same render gives the same bytes.
    sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    // The longer channel's surplus is dropped: 10000 and 9000 samples give 9000 frames, written as
    // 4096, 4096 and 808.
    const size_t frames = std::min(left.size(), right.size());
    std::vector<float> block(2 * 4096);
    bool ok = true;
    for (size_t at = 0; at < frames && ok; at += 4096) {
        const size_t n = std::min<size_t>(4096, frames - at);
        for (size_t i = 0; i < n; ++i) {
            block[2 * i] = left[at + i];
            block[2 * i + 1] = right[at + i];
        }
        ok = sf_writef_float(f, block.data(), static_cast<sf_count_t>(n)) == static_cast<sf_count_t>(n);
    }
    if (!ok) error = "cannot write '" + path + "': " + sf_strerror(f);
    // The close runs even after a failed write, but then the earlier message is kept.
    if (sf_close(f) != 0 && ok) {
        ok = false;
        error = "cannot finish '" + path + "'";
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = "cannot write '" + path + "' (renaming the finished file failed)";
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}
