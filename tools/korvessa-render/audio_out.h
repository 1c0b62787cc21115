// The renderer's output: stereo in the format the output's extension names, written in pieces to a
// temporary file beside the target and renamed into place only when complete, so a failed render
// never leaves a file that looks finished. Linux (POSIX files); one thread at a time.
#pragma once
#include <sndfile.h>

#include <string>
#include <vector>

// Whether the extension names a format we can write (checked before any work is done).
bool zk_output_format_known(const std::string& path, std::string& error);

class zk_stereo_writer {
public:
    zk_stereo_writer() = default;
    zk_stereo_writer(const zk_stereo_writer&) = delete;
    zk_stereo_writer& operator=(const zk_stereo_writer&) = delete;
    // An unfinished file is removed.
    ~zk_stereo_writer();

    // Creates the temporary file for path at rate; false and the error line's text when it cannot.
    bool open(const std::string& path, int rate, std::string& error);
    // Appends n frames; false and the message when the file cannot take them (a full disk).
    bool write(const float* left, const float* right, size_t n, std::string& error);
    // Completes the file and renames it to the path given to open.
    bool finish(std::string& error);
    // Removes the temporary file (also what the destructor does before finish).
    void abandon();

private:
    bool flush(std::string& error);
    std::string problem(int err, const char* libraryText) const;

    std::string path_, temp_;
    int rate_ = 0;
    SNDFILE* file_ = nullptr;
    int fd_ = -1;
    std::vector<float> interleaved_;  // frames gathered for the next libsndfile call
    size_t pending_ = 0;
    bool clip_ = false;               // an integer format: samples limited to full scale
};
