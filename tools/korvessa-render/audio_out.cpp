#include "audio_out.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Frames per libsndfile call: the same calls for the same render, so the same bytes.
constexpr size_t kWriteFrames = 4096;

// Lower-cased, so "Mix.FLAC" gives "flac". No dot, or one that belongs to a directory, gives "".
std::string extension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string e = path.substr(dot + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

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

bool zk_output_format_known(const std::string& path, std::string& error) {
    if (format_for(path)) return true;
    error = "cannot tell the output format of '" + path + "' (use .wav, .flac, .aiff, .caf, .w64, .au or .ogg)";
    return false;
}

zk_stereo_writer::~zk_stereo_writer() { abandon(); }

// err is an errno value, or 0 when the system reported nothing; libraryText appears just in that
// second case.
std::string zk_stereo_writer::problem(int err, const char* libraryText) const {
    const std::string head = "cannot write '" + path_ + "': ";
    if (err == ENOSPC || err == EDQUOT) return head + "the disk is full; free some space or write elsewhere";
    if (err == EFBIG) return head + "the file grew past the largest size allowed here; render a shorter input";
    if (err) return head + std::strerror(err);
    // Not the system: the format refused something, its rate most likely.
    return "cannot write '" + path_ + "' at " + std::to_string(rate_) + " Hz in that format (libsndfile says \"" +
           (libraryText ? libraryText : "") + "\"); use .wav";
}

bool zk_stereo_writer::open(const std::string& path, int rate, std::string& error) {
    path_ = path;
    rate_ = rate;
    if (!zk_output_format_known(path, error)) return false;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = format_for(path);
    if (!sf_format_check(&info)) {
        error = "cannot write '" + path + "': its format cannot hold " + std::to_string(rate) +
                " Hz; use .wav, .w64 or .caf";
        return false;
    }
    // A short name of our own beside the target, whatever the target's length; created exclusively.
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const long nameMax = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    // Tested now because the temporary name is short and would succeed, leaving the rename to fail
    // after the whole render. With a limit of 255, a 260-byte name is refused here. pathconf gives
    // -1 when there is no limit or it cannot tell, and the test is then skipped.
    if (nameMax > 0 && path.size() - dir.size() > static_cast<size_t>(nameMax)) {
        error = "cannot write '" + path + "': its name is longer than the " + std::to_string(nameMax) +
                " bytes a file name may have there; choose a shorter one";
        return false;
    }
    temp_ = dir + ".korvessa-XXXXXX";
    // mkstemp replaces the X's inside temp_ itself, so temp_ then holds the real name.
    fd_ = mkstemp(temp_.data());
    if (fd_ < 0) {
        error = problem(errno, nullptr);
        // No file was made, so abandon must have no name to remove.
        temp_.clear();
        return false;
    }
    // The finished file gets the permissions any new file gets, not mkstemp's owner-only ones.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644. It belongs to the whole process, not to this writer.
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
    errno = 0;
    file_ = sf_open_fd(fd_, SFM_WRITE, &info, SF_FALSE);
    if (!file_) {
        // Saved before further library calls can change it. It counts only if libsndfile reports a
        // system error; otherwise 0 selects the message about the format.
        const int err = errno;
        error = problem(sf_error(nullptr) == SF_ERR_SYSTEM ? err : 0, sf_strerror(nullptr));
        abandon();
        return false;
    }
    // The float formats' peak chunk carries a time stamp: without it the same render gives the same bytes.
    sf_command(file_, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    // Integer formats (FLAC) cannot take samples beyond full scale: they are clipped on the way in.
    // (libsndfile's own clipping would scale every sample differently, and change every file.)
    clip_ = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_24;
    interleaved_.assign(2 * kWriteFrames, 0.0f);
    pending_ = 0;
    return true;
}

bool zk_stereo_writer::flush(std::string& error) {
    if (!pending_) return true;
    errno = 0;
    const sf_count_t n = static_cast<sf_count_t>(pending_);
    // A short count is a failure too, as on a disk that fills part way through the block.
    const bool ok = sf_writef_float(file_, interleaved_.data(), n) == n;
    if (!ok) error = problem(errno, sf_strerror(file_));
    pending_ = 0;
    return ok;
}

namespace {
// 1.7 becomes 1 and -3 becomes -1. NaN fails both comparisons and v == v, so it becomes 0.
float clipped(float v) { return v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v == v ? v : 0.0f; }
}  // namespace

bool zk_stereo_writer::write(const float* left, const float* right, size_t n, std::string& error) {
    // As many frames at a time as the gathering array has room for, in loops that vectorise.
    while (n > 0) {
        const size_t m = std::min(n, kWriteFrames - pending_);
        float* to = interleaved_.data() + 2 * pending_;
        if (clip_)
            for (size_t i = 0; i < m; ++i) {
                to[2 * i] = clipped(left[i]);
                to[2 * i + 1] = clipped(right[i]);
            }
        else
            for (size_t i = 0; i < m; ++i) {
                to[2 * i] = left[i];
                to[2 * i + 1] = right[i];
            }
        left += m;
        right += m;
        n -= m;
        pending_ += m;
        if (pending_ == kWriteFrames && !flush(error)) return false;
    }
    return true;
}

bool zk_stereo_writer::finish(std::string& error) {
    if (!flush(error)) {
        abandon();
        return false;
    }
    errno = 0;
    // Closing completes the header and can itself fail. file_ is cleared straight after, so
    // abandon does not close it twice.
    const int closed = sf_close(file_);
    file_ = nullptr;
    const int err = errno;
    // Checked because some file systems report a failed write only at close.
    const int descriptorClosed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || descriptorClosed != 0) {
        error = problem(err ? err : errno, sf_error_number(closed));
        abandon();
        return false;
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        error = "cannot write '" + path_ + "': renaming the finished file into place failed (" +
                std::strerror(errno) + ")";
        abandon();
        return false;
    }
    // The temporary name no longer exists, so the destructor has nothing to remove.
    temp_.clear();
    return true;
}

void zk_stereo_writer::abandon() {
    // libsndfile may still write through the descriptor while closing, so it goes before ::close.
    // Each member is reset, which makes a second call do nothing.
    if (file_) sf_close(file_);
    file_ = nullptr;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) std::remove(temp_.c_str());
    temp_.clear();
}
