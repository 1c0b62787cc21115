// Recorded digests of every factory program's output; see output_digest_test.cpp for the command
// that prints this table again.
#pragma once
#include <cstdint>

constexpr int kOutputDigestPrograms = 15;

struct output_digest_config {
    int rate;
    int32_t block;
    int seconds;  // of the demo rendered
    uint64_t digests[kOutputDigestPrograms];
};

// The host's usual setting, a short odd block, and a high rate with long host blocks (shorter
// renders: the sanitizer build runs these too).
const output_digest_config kOutputDigestConfigs[] = {
    {44100, 512, 3, {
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
    {48000, 100, 1, {
        0x506FCEDBF22A37FAull,  // Clean
        0xEE2301594C051BAAull,  // Clean HF limited
        0xB4A634F3DB42FD69ull,  // First ligth distorded
        0x91D551A843DB1015ull,  // Second light distorted
        0x99724FA2F3A3A37Eull,  // Third light distorted
        0x5CBB7AA87870934Bull,  // Limiter distortion
        0xF09493C86BFD1DC3ull,  // Hard and limited clean
        0x293C0691A1B4B3BDull,  // Hard assymetric
        0xE0395C1E9D30C902ull,  // Else Hard
        0x3ED0158210161C40ull,  // Just Hard
        0xAFF8713699C99EB1ull,  // Last Hard
        0xD5D148BBBCD406E1ull,  // Hard slightly limited
        0xDD80DA77C92F4C25ull,  // Soft hard
        0x46C8DECA0A2FC698ull,  // Wide frequency hard
        0xF50B53C9EFCE34B7ull,  // Soft assymetric
    }},
    {96000, 4096, 1, {
        0xFBC6351EFD9EF619ull,  // Clean
        0xB4C26CAD48528E3Cull,  // Clean HF limited
        0x931372B360287888ull,  // First ligth distorded
        0xA91465BABB85F15Aull,  // Second light distorted
        0xE50F79C4357EF840ull,  // Third light distorted
        0x5FF70C035D98C2E2ull,  // Limiter distortion
        0x59F22DC604F63AC8ull,  // Hard and limited clean
        0x169EABC101B46A5Cull,  // Hard assymetric
        0xF10586829C118C2Eull,  // Else Hard
        0x29A8C325165259ADull,  // Just Hard
        0x3173CB99CF24B0D6ull,  // Last Hard
        0x091E1A92459E72B2ull,  // Hard slightly limited
        0x4D83AA6AB6CE6631ull,  // Soft hard
        0xCDBDA862F11DC1ADull,  // Wide frequency hard
        0x725793BF4F6F6C62ull,  // Soft assymetric
    }},
};
