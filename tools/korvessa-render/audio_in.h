// The renderer's input: the first channel of any sound file libsndfile decodes, read in pieces so
// that memory stays the same whatever the file's length. Every refusal is a message for the error
// line that names the file and says what to do. Linux (POSIX files); one thread at a time.
#pragma once
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A whole file held in memory, read by libsndfile through zk_memory_file_io (the cursor moves as it
// reads and seeks).
struct zk_memory_file {
    const unsigned char* data = nullptr;
    sf_count_t size = 0, at = 0;
};
extern SF_VIRTUAL_IO zk_memory_file_io;

class zk_mono_reader {
public:
    zk_mono_reader() = default;
    zk_mono_reader(const zk_mono_reader&) = delete;
    zk_mono_reader& operator=(const zk_mono_reader&) = delete;
    ~zk_mono_reader();

    // Opens a file (a pipe too); false and the message when it cannot be read as sound.
    bool open(const std::string& path, std::string& error);
    // Opens a whole file held in memory, which must outlive the reader; name is used in messages.
    bool open_memory(const void* data, size_t size, const std::string& name, std::string& error);

    int rate() const { return info_.samplerate; }
    // The frames the file says it holds (an estimate for some formats; may exceed what is there).
    int64_t frames_declared() const { return static_cast<int64_t>(info_.frames); }
    uint64_t frames_read() const { return read_; }
    // Whether path names the file being read (through any link); false for memory and pipes' ends.
    bool is_same_file(const std::string& path) const;

    // Up to n frames of the first channel into out; fewer only at the end or where decoding stopped.
    size_t read(float* out, size_t n);
    // After the last read. False and the message when nothing could be decoded; otherwise true, with
    // warning set (else empty) when the file ended before what its header declares, or decoding
    // stopped part way: the frames before it are what was read.
    bool finish(std::string& error, std::string& warning);

private:
    bool adopt(SNDFILE* file, std::string& error);

    std::string name_;
    SNDFILE* file_ = nullptr;
    SF_INFO info_{};
    int fd_ = -1;                  // owned by libsndfile once opened
    uint64_t device_ = 0, inode_ = 0;
    bool isFile_ = false;
    uint64_t read_ = 0;
    int decodeError_ = SF_ERR_NO_ERROR;
    std::vector<float> interleaved_;
    zk_memory_file memory_;
};

// Decodes a whole sound file held in memory exactly as the renderer reads its input (the first
// channel, in pieces): what a fuzzer drives. Answers whether it could be read; error and warning as
// zk_mono_reader::finish gives them.
bool zk_decode_mono(const void* data, size_t size, std::vector<float>& samples, int& rate, std::string& error,
                    std::string& warning);
