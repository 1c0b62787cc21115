// Sound files through libsndfile: the first channel of any file it reads, and stereo output in the
// format the output's extension names. Output is written beside the target and renamed into place
// only when complete, so a failed render never leaves a file that looks finished.
#pragma once
#include <string>
#include <vector>

struct zk_mono_audio {
    std::vector<float> samples;
    int rate = 0;
};

// Reads the first channel; false and a message in error when the file cannot be read.
bool zk_read_mono(const std::string& path, zk_mono_audio& out, std::string& error);

// Whether the extension names a format we can write (checked before any work is done).
bool zk_output_format_known(const std::string& path, std::string& error);

// Writes interleaved left/right; false and a message when it cannot. Nothing is left behind then.
bool zk_write_stereo(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
                     int rate, std::string& error);
