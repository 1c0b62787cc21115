// Recorded digests of every factory program's output; see output_digest_test.cpp for the command
// that prints this table again.
#pragma once
#include <cstdint>

constexpr int kOutputDigestPrograms = 15;

struct output_digest_config {
    int rate;
    int32_t block;
    uint64_t digests[kOutputDigestPrograms];
};

// The host's usual setting, a short odd block, and a high rate with long host blocks.
const output_digest_config kOutputDigestConfigs[] = {
    {44100, 512, {
        0xAED2C2406945E3D1ull,  // Clean
        0x2B17492DC4413197ull,  // Clean HF limited
        0xA5DA6F403C000CD6ull,  // First ligth distorded
        0xDEC5856D3F7EA0DFull,  // Second light distorted
        0xEF06C55D03C88B7Bull,  // Third light distorted
        0x3447E1E662FF684Eull,  // Limiter distortion
        0xD28E8BE3179E894Cull,  // Hard and limited clean
        0xCEC2946358F44494ull,  // Hard assymetric
        0xC957FEDB4E3C966Dull,  // Else Hard
        0x1DBD0EEB75CE9159ull,  // Just Hard
        0x6D21647CE7A82DC5ull,  // Last Hard
        0x10E7AA9BCA80E69Full,  // Hard slightly limited
        0x76327EAF2AF1E6F0ull,  // Soft hard
        0xAA8EFB665C7E1A0Full,  // Wide frequency hard
        0xBF3D79FB4CC4F751ull,  // Soft assymetric
    }},
    {48000, 100, {
        0x8ED557185B99617Bull,  // Clean
        0x0224E094D54EEB89ull,  // Clean HF limited
        0x2C358FADC90FD745ull,  // First ligth distorded
        0x126382D413B48F68ull,  // Second light distorted
        0x3C41D8A5133D7B27ull,  // Third light distorted
        0x27B465051666BD4Dull,  // Limiter distortion
        0x530C7A1871CFA792ull,  // Hard and limited clean
        0xA66B4D4CD2576B22ull,  // Hard assymetric
        0x1C68208E6822C76Full,  // Else Hard
        0x7BE9085AEF769F49ull,  // Just Hard
        0xC56C3C455B0FE445ull,  // Last Hard
        0xBE024DE7A5EC2CB3ull,  // Hard slightly limited
        0xA3D9105F9251405Eull,  // Soft hard
        0x27CAE622DF4E5813ull,  // Wide frequency hard
        0x26D0E1238285E2A5ull,  // Soft assymetric
    }},
    {96000, 4096, {
        0xC77134A949959DE9ull,  // Clean
        0x1BE4D07F82D1E32Full,  // Clean HF limited
        0x4562FC7FD9C26F4Aull,  // First ligth distorded
        0x0D6885E92D71DE61ull,  // Second light distorted
        0x55DA61AA7426A9FBull,  // Third light distorted
        0x49645E9009A89964ull,  // Limiter distortion
        0x7EC3446317385B57ull,  // Hard and limited clean
        0x77FC821F547F109Cull,  // Hard assymetric
        0x1A7BCBCE41CE3F6Full,  // Else Hard
        0x1367514F1C7B023Eull,  // Just Hard
        0x9381E69DBC319E35ull,  // Last Hard
        0xB6712CF85381F070ull,  // Hard slightly limited
        0xBD255AA7818ACD8Dull,  // Soft hard
        0xB007CCE66203652Aull,  // Wide frequency hard
        0x81411FF55EAFB7D7ull,  // Soft assymetric
    }},
};
