// Writes the audio input fuzzer's seeds: a few short sound files in the formats and encodings users
// bring, each 48 frames of a quiet ramp. Its output is kept in the tree (corpus/audio_in):
//   build/fuzz/fuzz/make_audio_seeds fuzz/corpus/audio_in
#include <sndfile.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One file to write: its name inside the output directory, libsndfile's format word (container
// type or'ed with sample encoding), the channel count and the rate in Hz.
struct seed {
    const char* name;
    int format;
    int channels;
    int rate;
};

const seed kSeeds[] = {
    {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100},
    {"float-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000},
    {"pcm24-3ch.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 3, 96000},
    {"ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000},
    {"pcm16.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 44100},
    {"pcm16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100},
    {"pcm24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 22050},
    {"double.w64", SF_FORMAT_W64 | SF_FORMAT_DOUBLE, 1, 44100},
    {"pcm8.au", SF_FORMAT_AU | SF_FORMAT_PCM_S8, 1, 11025},
};
constexpr int kFrames = 48;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_audio_seeds DIR\n");
        return 2;
    }
    for (const seed& s : kSeeds) {
        const std::string path = std::string(argv[1]) + "/" + s.name;
        SF_INFO info{};
        info.samplerate = s.rate;
        info.channels = s.channels;
        info.format = s.format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file) {
            // A failed open leaves no handle, so the reason is asked for with a null one.
            std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
            return 1;
        }
        // Samples are interleaved, one per channel in each frame: 3 channels take 48 * 3 = 144
        // values.
        std::vector<float> samples(static_cast<size_t>(kFrames * s.channels));
        // The ramp climbs from -0.125 to about 0.115 and restarts every 24 values; i counts
        // values, not frames, so the channels of one frame differ.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25f * static_cast<float>(i % 24) / 24.0f - 0.125f;
        // The write's result is kept until after the close, so the file is closed even when the
        // write fell short.
        const bool written = sf_writef_float(file, samples.data(), kFrames) == kFrames;
        if (sf_close(file) != 0 || !written) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
