/*
 * Decodes the first channel of a sound file, from a path or from memory, through libsndfile. Both
 * ways of opening end in adopt, which checks the header and sizes the decode buffer; read then
 * delivers samples piece by piece while counting frames and keeping the first decoding error.
 * finish turns that count and error into a failure or a warning, so it belongs after read has
 * answered 0. A damaged file that still gave some frames counts as success with a warning.
 */
#include "audio_in.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// Interleaved samples decoded per libsndfile call: 256 KiB whatever the channel count.
constexpr size_t kDecodeSamples = 65536;
// Header sizes of "unknown", as streaming writers leave them: no sign of a cut-off file.
constexpr unsigned long long kUnknownSize = 0xFFFFFFF0ull;

std::string quoted(const std::string& name) { return "'" + name + "'"; }

std::string library_says(const char* text) { return std::string(" (libsndfile: \"") + (text ? text : "") + "\")"; }

// What the error line says when libsndfile cannot open a file for reading.
std::string open_problem(const std::string& name, int code, const char* text) {
    const std::string head = "cannot read " + quoted(name) + ": ";
    switch (code) {
        case SF_ERR_UNRECOGNISED_FORMAT:
            return head + "it is in no sound-file format the renderer knows; convert it to WAV or FLAC first";
        case SF_ERR_MALFORMED_FILE:
            return head + "it is damaged or cut off" + library_says(text) + "; export it again";
        case SF_ERR_UNSUPPORTED_ENCODING:
            return head + "its encoding cannot be decoded" + library_says(text) + "; convert it to WAV or FLAC first";
        default:
            return head + "its header is not valid" + library_says(text) + "; export it again";
    }
}

// libsndfile logs a length that the header declares beyond what the file holds as
// "data : 88200 (should be 956)": the file was cut off.
bool log_shows_cut_off(SNDFILE* file) {
    char log[8192] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    // Each match is traced back to the start of its line to find the declared number after the
    // first colon. For "data : 88200 (should be 956)" declared is 88200 and present is 956, which
    // means cut off. Lines that do not have this form are passed over.
    for (const char* at = std::strstr(log, "(should be "); at; at = std::strstr(at + 1, "(should be ")) {
        const char* line = at;
        while (line > log && line[-1] != '\n') --line;
        const char* colon = std::strchr(line, ':');
        unsigned long long declared = 0, present = 0;
        if (!colon || colon > at || std::sscanf(colon + 1, "%llu", &declared) != 1 ||
            std::sscanf(at, "(should be %llu", &present) != 1)
            continue;
        // Declared sizes from 0xFFFFFFF0 up are placeholders rather than lengths, so they prove
        // nothing even though they exceed what is present.
        if (declared > present && declared < kUnknownSize) return true;
    }
    return false;
}

}  // namespace

// Lets libsndfile read a memory block as if it were a file; the user pointer is the zk_memory_file
// holding data, size and position. The entries are, in order, length, seek, read, write and tell.
// Writing answers 0 bytes, as the block is for reading only.
SF_VIRTUAL_IO zk_memory_file_io = {
    [](void* user) -> sf_count_t { return static_cast<zk_memory_file*>(user)->size; },
    [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        auto* m = static_cast<zk_memory_file*>(user);
        const sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->size : 0;
        // Compares against the limits instead of adding first, so a huge offset cannot overflow.
        // With size 100 and position 40, SEEK_CUR accepts -40 to 60; the end itself is a valid
        // position, and a refused seek leaves the position alone.
        if (offset < -base || offset > m->size - base) return -1;
        m->at = base + offset;
        return m->at;
    },
    [](void* to, sf_count_t count, void* user) -> sf_count_t {
        auto* m = static_cast<zk_memory_file*>(user);
        // Cut to what remains: at position 90 of 100, a request for 32 gives 10, and at the end 0.
        const sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->at));
        if (n) std::memcpy(to, m->data + m->at, static_cast<size_t>(n));
        m->at += n;
        return n;
    },
    [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
    [](void* user) -> sf_count_t { return static_cast<zk_memory_file*>(user)->at; },
};

// The sound file goes first because libsndfile works on the descriptor until it is closed. A
// failed open also relies on this cleanup.
zk_mono_reader::~zk_mono_reader() {
    if (file_) sf_close(file_);
    if (fd_ >= 0) ::close(fd_);
}

bool zk_mono_reader::open(const std::string& path, std::string& error) {
    name_ = path;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0) {
        error = "cannot read " + quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "cannot read " + quoted(path) + ": it is a directory";
        return false;
    }
    // Only a regular file is judged by its size; a pipe can report 0 and still deliver audio.
    if (S_ISREG(st.st_mode) && st.st_size == 0) {
        error = "cannot read " + quoted(path) + ": the file is empty";
        return false;
    }
    // Device and inode identify the file for is_same_file, whatever path leads to it.
    isFile_ = S_ISREG(st.st_mode);
    device_ = static_cast<uint64_t>(st.st_dev);
    inode_ = static_cast<uint64_t>(st.st_ino);
    // The descriptor stays ours: libsndfile does not close it, on success or failure.
    return adopt(sf_open_fd(fd_, SFM_READ, &info_, SF_FALSE), error);
}

bool zk_mono_reader::open_memory(const void* data, size_t size, const std::string& name, std::string& error) {
    name_ = name;
    // The data is not copied: the caller's block must stay valid for as long as this reader
    // decodes from it.
    memory_.data = static_cast<const unsigned char*>(data);
    memory_.size = static_cast<sf_count_t>(size);
    memory_.at = 0;
    return adopt(sf_open_virtual(&zk_memory_file_io, SFM_READ, &info_, &memory_), error);
}

bool zk_mono_reader::adopt(SNDFILE* file, std::string& error) {
    if (!file) {
        // With a null handle, libsndfile reports why the last open failed.
        error = open_problem(name_, sf_error(nullptr), sf_strerror(nullptr));
        return false;
    }
    // Stored before the header is checked, so the destructor closes a file refused below.
    file_ = file;
    if (info_.channels < 1 || info_.samplerate < 1 || info_.frames < 0) {
        error = "cannot read " + quoted(name_) + ": its header declares no audio; export it again";
        return false;
    }
    const size_t channels = static_cast<size_t>(info_.channels);
    // Rounded down to whole frames, with at least one: 6 channels give 10922 frames, or 65532
    // samples.
    interleaved_.assign(std::max(kDecodeSamples / channels, size_t{1}) * channels, 0.0f);
    return true;
}

bool zk_mono_reader::is_same_file(const std::string& path) const {
    // A pipe or a memory block never matches, nor does a path that does not exist yet. stat
    // follows links, so another name for the same file is recognized.
    struct stat st {};
    return isFile_ && ::stat(path.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == device_ &&
           static_cast<uint64_t>(st.st_ino) == inode_;
}

// Fills out with up to n samples, looping because one decode call may give fewer. A short count
// means the end or an error; after an error, later calls answer 0 at once.
size_t zk_mono_reader::read(float* out, size_t n) {
    const size_t channels = static_cast<size_t>(info_.channels);
    size_t done = 0;
    while (done < n && file_ && decodeError_ == SF_ERR_NO_ERROR) {
        // A mono file is read straight into place; of more channels, the first is taken.
        const bool direct = channels == 1;
        const size_t want = direct ? n - done : std::min(n - done, interleaved_.size() / channels);
        const sf_count_t got = sf_readf_float(file_, direct ? out + done : interleaved_.data(), static_cast<sf_count_t>(want));
        if (got <= 0) {
            // A plain end of file leaves SF_ERR_NO_ERROR here, which is how finish tells it from
            // damage.
            decodeError_ = sf_error(file_);
            break;
        }
        if (!direct)
            for (size_t i = 0; i < static_cast<size_t>(got); ++i) out[done + i] = interleaved_[i * channels];
        done += static_cast<size_t>(got);
    }
    read_ += done;
    return done;
}

bool zk_mono_reader::finish(std::string& error, std::string& warning) {
    warning.clear();
    const std::string frames = std::to_string(read_) + " frame" + (read_ == 1 ? "" : "s");
    // Without a single frame there is nothing to render, so this is a failure even when no
    // decoding error occurred.
    if (read_ == 0) {
        error = decodeError_ != SF_ERR_NO_ERROR
                    ? "cannot read " + quoted(name_) + ": decoding failed" + library_says(sf_error_number(decodeError_)) +
                          "; export it again"
                    : quoted(name_) + " holds no audio (0 frames): nothing to render";
        return false;
    }
    if (decodeError_ != SF_ERR_NO_ERROR) {
        warning = quoted(name_) + " is damaged or cut off after " + frames + library_says(sf_error_number(decodeError_)) +
                  ": rendered the " + frames + " before it";
    } else if ((info_.frames != SF_COUNT_MAX && static_cast<uint64_t>(info_.frames) > read_) || log_shows_cut_off(file_)) {
        // Reached without a decoding error, when the header promised more frames than were read or
        // the log shows a cut. SF_COUNT_MAX stands for an unknown length and is not compared.
        warning = quoted(name_) + " is shorter than its header says (cut off?): rendered the " + frames + " it holds";
    }
    return true;
}

bool zk_decode_mono(const void* data, size_t size, std::vector<float>& samples, int& rate, std::string& error,
                    std::string& warning) {
    zk_mono_reader reader;
    // Emptied before opening, so a refused input leaves no samples from an earlier call.
    samples.clear();
    if (!reader.open_memory(data, size, "input", error)) return false;
    rate = reader.rate();
    std::vector<float> piece(4096);
    while (const size_t got = reader.read(piece.data(), piece.size())) samples.insert(samples.end(), piece.begin(), piece.begin() + got);
    // Runs once read has answered 0, so the frame count it judges covers the whole input.
    return reader.finish(error, warning);
}
