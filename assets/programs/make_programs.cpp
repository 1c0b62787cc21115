// Writes the 15 factory programs, each as a 212-byte "DATA" resource in the preset layout: a 32-byte
// header, then the 45 parameter values (int32 for integers and switches, the single for reals),
// little-endian. The table below is the one place where the programs' values live.
//
// Usage: make_programs OUTPUT_DIR   (writes OUTPUT_DIR/p_*.bin)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/param_index.h"

namespace {

// One table entry, tagged by real: when it is true r holds the value, otherwise i does, and the
// unused member stays 0. Both members exist side by side rather than in a union, so the constexpr
// helpers can set the pair and main can read the tagged one.
struct cell {
    bool real;
    int32_t i;
    float r;
};
constexpr cell I(int32_t v) { return {false, v, 0.0f}; }
constexpr cell R(float v) { return {true, 0, v}; }

// Entry p names the file that receives column p of the values table, and nothing but position ties
// the two together. Moving a name without moving its column would write one program's settings
// under another program's name.
const char* const names[15] = {
    "p_clean",    "p_cleanhflimit", "p_lightdistone", "p_lightdisttwo",   "p_lightdistthree",
    "p_limitdistorted", "p_hardaddclean", "p_hardassy", "p_hardelse",   "p_hardhard",
    "p_hardlast", "p_hardlimitsmall", "p_hardsoft",   "p_hardwide",       "p_softassy",
};

// Rows: the parameters in index order; columns: program 0..14.
struct parameter_row {
    // Read only by the compile-time order check. The writer takes the row's position as the
    // parameter index and never looks at this field.
    int32_t param;
    // Give all 15 cells in each row: C++ fills omitted trailing cells with zeros, which here means
    // a silent integer 0, and the order check looks at param alone.
    cell programs[15];
};
// Stored by parameter but written by program, so each output file is one column read from top to
// bottom. A row's position fixes its place in the file: row n lands at byte 32 + 4 * n, so
// kSplitFrequency, row 1, is at bytes 36 to 39. The kPresetName row repeats the column number, so
// moving a column means renumbering it there too.
constexpr parameter_row values[45] = {
    {kLimiterState, {I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1)}},
    {kSplitFrequency, {R(629.0f), R(1487.0f), R(600.0f), R(600.0f), R(600.0f), R(551.0f), R(785.0f), R(200.0f), R(798.0f), R(850.0f), R(798.0f), R(850.0f), R(850.0f), R(1006.0f), R(824.0f)}},
    {kLfHfBalance, {R(9.8f), R(-0.2f), R(0.0f), R(0.0f), R(0.0f), R(6.2f), R(0.0f), R(-3.4f), R(-0.4f), R(0.0f), R(-0.4f), R(0.0f), R(0.0f), R(0.0f), R(-6.8f)}},
    {kAmplitudeSource, {I(1), I(0), I(0), I(0), I(1), I(1), I(1), I(0), I(1), I(1), I(1), I(1), I(1), I(1), I(0)}},
    {kLimitLf, {I(0), I(0), I(1), I(1), I(0), I(1), I(0), I(0), I(1), I(1), I(0), I(1), I(1), I(0), I(1)}},
    {kLimitHf, {I(0), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1)}},
    {kSustain, {R(0.0f), R(-38.5f), R(-6.0f), R(-6.0f), R(-42.35f), R(-54.45f), R(-54.45f), R(-54.45f), R(-54.45f), R(-54.45f), R(-54.45f), R(-32.45f), R(-54.45f), R(-54.45f), R(-54.45f)}},
    {kLimiterKnee, {R(0.9905f), R(0.05f), R(0.8f), R(0.8f), R(0.8f), R(0.9905f), R(0.8f), R(0.05f), R(0.05f), R(0.9905f), R(0.05f), R(0.9905f), R(0.9905f), R(0.8f), R(0.9905f)}},
    {kLimiterOutput, {R(-0.4f), R(-22.8f), R(-4.8f), R(-2.4f), R(-6.0f), R(-15.2f), R(-0.4f), R(-0.4f), R(-0.4f), R(-0.4f), R(-0.4f), R(-0.4f), R(-0.4f), R(-0.4f), R(-0.4f)}},
    {kAttack, {R(50.0f), R(52.96f), R(50.0f), R(50.0f), R(50.0f), R(50.0f), R(52.96f), R(50.0f), R(50.0f), R(50.0f), R(50.02f), R(50.0f), R(50.0f), R(52.96f), R(50.0f)}},
    {kRelease, {R(50.0f), R(49.04f), R(50.0f), R(50.0f), R(50.0f), R(50.0f), R(2.98f), R(50.0f), R(50.0f), R(50.0f), R(50.0f), R(50.0f), R(50.0f), R(2.98f), R(50.0f)}},
    {kAmplitudeDetectorFrequency, {R(25.9f), R(44.9f), R(33.5f), R(99.05f), R(99.05f), R(99.05f), R(99.05f), R(38.25f), R(38.25f), R(99.05f), R(38.25f), R(99.05f), R(99.05f), R(99.05f), R(38.25f)}},
    {kAmplitudeDetectorOrder, {R(0.99f), R(0.98f), R(0.0f), R(0.0f), R(0.0f), R(0.29f), R(0.0f), R(0.09f), R(0.09f), R(0.29f), R(0.09f), R(0.29f), R(0.29f), R(0.0f), R(0.09f)}},
    {kCompressionPredelay, {R(0.0f), R(0.98f), R(1.0f), R(1.0f), R(1.0f), R(0.64f), R(1.0f), R(0.64f), R(0.64f), R(0.64f), R(0.64f), R(0.64f), R(0.64f), R(1.0f), R(0.64f)}},
    {kAddAfterDistortion, {R(-50.0f), R(-50.0f), R(-1.5f), R(-1.5f), R(-16.5f), R(-50.0f), R(-25.0f), R(-50.0f), R(-25.5f), R(-50.0f), R(-44.0f), R(-50.0f), R(-50.0f), R(-50.0f), R(-50.0f)}},
    {kOverdriveState, {I(0), I(0), I(1), I(1), I(1), I(0), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1)}},
    {kOutputLevel, {R(-6.0f), R(-6.0f), R(-0.4f), R(-0.4f), R(-10.8f), R(-6.0f), R(-10.0f), R(-7.2f), R(-7.2f), R(-12.8f), R(-10.8f), R(-12.8f), R(-12.8f), R(-10.0f), R(-8.8f)}},
    {kPrefilterFrequency, {R(850.0f), R(850.0f), R(850.0f), R(850.0f), R(213.0f), R(850.0f), R(850.0f), R(850.0f), R(850.0f), R(850.0f), R(850.0f), R(850.0f), R(850.0f), R(850.0f), R(850.0f)}},
    {kPrefilterBandwidth, {R(0.2f), R(0.2f), R(0.2f), R(0.2f), R(0.595f), R(0.2f), R(0.2f), R(0.2f), R(0.2f), R(0.2f), R(0.135f), R(0.2f), R(0.2f), R(0.51f), R(0.2f)}},
    {kLimitLevel, {R(0.0f), R(0.0f), R(-24.75f), R(-24.75f), R(-15.95f), R(0.0f), R(-39.6f), R(-39.6f), R(-39.6f), R(-39.6f), R(-43.45f), R(-54.45f), R(-43.45f), R(-39.6f), R(-36.3f)}},
    {kCompensation, {R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f), R(0.01f)}},
    {kAsymmetry, {I(0), I(0), I(0), I(0), I(0), I(0), I(1), I(1), I(1), I(0), I(1), I(0), I(0), I(1), I(1)}},
    {kOverdriveKnee, {R(0.5f), R(0.5f), R(0.9802f), R(0.9802f), R(0.9802f), R(0.5f), R(0.9802f), R(0.9802f), R(0.9802f), R(0.01f), R(0.5f), R(0.4804f), R(0.9802f), R(0.9802f), R(0.9802f)}},
    {kEqualizerState, {I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1)}},
    {kLfLevel, {R(0.0f), R(0.0f), R(0.72f), R(0.74f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f)}},
    {kMfLevel, {R(-0.74f), R(-0.74f), R(0.84f), R(0.94f), R(0.0f), R(-0.6f), R(-0.46f), R(-1.0f), R(-0.48f), R(-0.58f), R(0.94f), R(-0.58f), R(-0.58f), R(-0.46f), R(0.02f)}},
    {kHfLevel, {R(0.0f), R(0.0f), R(0.98f), R(0.98f), R(0.0f), R(0.0f), R(-0.3f), R(-0.36f), R(-0.44f), R(-0.28f), R(-0.62f), R(-0.28f), R(-0.28f), R(-0.4f), R(-0.48f)}},
    {kMiddleFrequency, {R(500.0f), R(500.0f), R(500.0f), R(500.0f), R(500.0f), R(500.0f), R(500.0f), R(500.0f), R(724.0f), R(500.0f), R(688.0f), R(500.0f), R(500.0f), R(500.0f), R(500.0f)}},
    {kMiddleWidth, {R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.606f), R(0.5f), R(0.606f), R(0.5f), R(0.5f), R(0.5f), R(0.5f)}},
    {kSpeakerState, {I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1)}},
    {kSpeakerType, {I(0), I(0), I(1), I(1), I(0), I(3), I(2), I(4), I(0), I(4), I(1), I(1), I(4), I(7), I(1)}},
    {kReverbState, {I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1), I(1)}},
    {kFirstDelaysLength, {R(0.5f), R(0.5f), R(0.56f), R(0.36f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f)}},
    {kFirstDelaysBegin, {R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f)}},
    {kTailLevel, {R(0.22f), R(0.5f), R(0.0f), R(0.0f), R(0.14f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f)}},
    {kRoomAmount, {R(-12.8f), R(-18.0f), R(-12.0f), R(-7.2f), R(-12.0f), R(-22.4f), R(-18.8f), R(-20.0f), R(-12.4f), R(-20.0f), R(-24.8f), R(-20.0f), R(-20.0f), R(-18.8f), R(-16.4f)}},
    {kRoomTone, {R(100.0f), R(100.0f), R(600.0f), R(600.0f), R(600.0f), R(100.0f), R(100.0f), R(100.0f), R(709.0f), R(100.0f), R(709.0f), R(100.0f), R(100.0f), R(100.0f), R(100.0f)}},
    {kRoomBandwidth, {R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.5f), R(0.56f), R(0.42000002f), R(0.29500002f), R(0.42000002f), R(0.29500002f), R(0.42000002f), R(0.42000002f), R(0.56f), R(0.42000002f)}},
    {kSingingRoom, {I(1), I(1), I(0), I(1), I(1), I(1), I(0), I(0), I(1), I(0), I(1), I(0), I(0), I(0), I(0)}},
    {kSinging, {R(122.0f), R(122.0f), R(0.5f), R(112.0f), R(128.0f), R(198.0f), R(0.5f), R(198.0f), R(112.0f), R(198.0f), R(112.0f), R(198.0f), R(198.0f), R(0.5f), R(108.0f)}},
    {kPan, {R(-0.025999999f), R(-0.025999999f), R(0.0f), R(0.0f), R(0.0f), R(-0.025999999f), R(0.0f), R(-0.025999999f), R(-0.025999999f), R(-0.025999999f), R(-0.025999999f), R(-0.025999999f), R(-0.025999999f), R(0.0f), R(-0.025999999f)}},
    {kStereoExtend, {R(0.312f), R(0.294f), R(0.0f), R(0.0f), R(0.0f), R(0.30600002f), R(0.0f), R(0.30600002f), R(0.30600002f), R(0.30600002f), R(0.30600002f), R(0.30600002f), R(0.30600002f), R(0.0f), R(0.30600002f)}},
    {kMainOutput, {R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f), R(-1.0f)}},
    {kPresetName, {I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8), I(9), I(10), I(11), I(12), I(13), I(14)}},
    {kPresetChanged, {I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0)}},
};

// Compares each row's param with its position. Swapped and duplicated rows fail, and so does a
// missing one: the rows after it shift up, and the zero-filled last row has param 0 where 44 is
// expected.
constexpr bool rows_in_index_order() {
    for (int32_t n = 0; n < 45; ++n)
        if (values[n].param != n) return false;
    return true;
}
// Stops the build if the constants in param_index.h are renumbered without the rows moving along,
// which would otherwise put values into other parameters' slots.
static_assert(rows_in_index_order());

// Factory data is never checked for a header; this one is not the file header, so a program
// extracted to a file is refused as a preset file.
const char factory_header[32] = "Korvessa factory program";

// Shifts instead of copying memory, so the file is little-endian whatever the host's byte order.
// For example, 629.0f has the bits 0x441D4000 and is stored as 00 40 1D 44. The caller provides
// four writable bytes at p; no alignment is needed.
void put32(unsigned char* p, uint32_t v) {
    for (int n = 0; n < 4; ++n) p[n] = static_cast<unsigned char>(v >> (8 * n));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_programs OUTPUT_DIR\n");
        return 2;
    }
    for (int p = 0; p < 15; ++p) {
        // 32 + 4 * 45 = 212 bytes. It needs no initialiser because the header copy fills bytes 0
        // to 31 and the loop fills the rest, the last value ending at byte 211.
        unsigned char data[32 + 4 * 45];
        // Copies the whole array, so the 24 characters of text are followed by the 8 zero bytes
        // that pad the initialiser.
        std::memcpy(data, factory_header, 32);
        for (int n = 0; n < 45; ++n) {
            uint32_t bits;
            const cell& c = values[n].programs[p];
            // Copies the bit pattern of the single; a numeric conversion would lose the fraction
            // and turn 9.8f into 9. Integers go through a cast that wraps modulo 2^32, which keeps
            // the two's complement bits of a negative value.
            if (c.real) std::memcpy(&bits, &c.r, 4);
            else bits = static_cast<uint32_t>(c.i);
            put32(data + 32 + 4 * n, bits);
        }
        std::string path = std::string(argv[1]) + "/" + names[p] + ".bin";
        // Binary mode keeps a value byte of 0x0A from being expanded to a line ending on Windows.
        // An existing file is replaced, but fopen does not create the directory.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // The order matters: the null test comes before any use of f, and fclose is checked
        // because buffered data may only reach the disk there. Writing one item of 212 bytes makes
        // a short write return 0 rather than a partial count.
        if (!f || std::fwrite(data, sizeof data, 1, f) != 1 || std::fclose(f) != 0) {
            std::fprintf(stderr, "error: cannot write %s\n", path.c_str());
            // The first failure ends the run, leaving the files of earlier programs in place.
            // Status 1 means a write failed, as opposed to 2 for wrong arguments.
            return 1;
        }
    }
    return 0;
}
