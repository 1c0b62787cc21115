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

// The host's usual setting, a short odd block, and a high rate with long host blocks; then one
// second at more of the rates hosts offer, low and high (short renders: the sanitizer build runs
// these too).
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
    {28000, 512, 1, {
        0x8AF6959EEBE25C9Cull,  // Clean
        0x0711DE8E023DC846ull,  // Clean HF limited
        0x788404745A7B407Bull,  // First ligth distorded
        0x79D94B16EDF35FC4ull,  // Second light distorted
        0xA95C5D53E0789D23ull,  // Third light distorted
        0x9FA799FD0F6542F2ull,  // Limiter distortion
        0x61C6A0F8761029BEull,  // Hard and limited clean
        0x460D61F6F5949402ull,  // Hard assymetric
        0x6A6A166F2A57D312ull,  // Else Hard
        0x4B932960700D68CAull,  // Just Hard
        0x81DFB57CD78E921Bull,  // Last Hard
        0x4EDB9AD946BB0A49ull,  // Hard slightly limited
        0x2089516E8FD2718Bull,  // Soft hard
        0x810EB3A6F334819Full,  // Wide frequency hard
        0xAD4D58E24142F59Dull,  // Soft assymetric
    }},
    {32000, 256, 1, {
        0x1518255C1EED2CC0ull,  // Clean
        0x0B646F8F3E168347ull,  // Clean HF limited
        0x69895C1D40077AF6ull,  // First ligth distorded
        0x84D86086C8EE7B4Dull,  // Second light distorted
        0x860FF39D3B275CB6ull,  // Third light distorted
        0x29B3E2C25DBA0148ull,  // Limiter distortion
        0x4964E6EC65F15546ull,  // Hard and limited clean
        0xC3C10C6930FAA9D7ull,  // Hard assymetric
        0x99FF53059AEA2EECull,  // Else Hard
        0x2E8C2FE31DFB5C59ull,  // Just Hard
        0xBC323DA6C5C2463Full,  // Last Hard
        0xB0E296E996814422ull,  // Hard slightly limited
        0x3AE64E69DB3DA5C1ull,  // Soft hard
        0x809B443CC6109989ull,  // Wide frequency hard
        0x650E8C3B57820847ull,  // Soft assymetric
    }},
    {88200, 1024, 1, {
        0x26DC732658CA7EE3ull,  // Clean
        0x75B267560C196680ull,  // Clean HF limited
        0x1E2C097E18571616ull,  // First ligth distorded
        0x6E49195DC19507F5ull,  // Second light distorted
        0x4DE3251D7943D7DAull,  // Third light distorted
        0xC1DDDBAA5C501C13ull,  // Limiter distortion
        0x03EC2F764E264E00ull,  // Hard and limited clean
        0x7DFCDEE1B8DFDA23ull,  // Hard assymetric
        0xD224543F398ED0A9ull,  // Else Hard
        0x00A8907DB13527F6ull,  // Just Hard
        0x8A14FF104D0D5125ull,  // Last Hard
        0xBA71646BDCE66268ull,  // Hard slightly limited
        0xC28D4DC92145C577ull,  // Soft hard
        0xE178B31E4A6CF83Dull,  // Wide frequency hard
        0xE9E67F845B2FFD68ull,  // Soft assymetric
    }},
    {192000, 2048, 1, {
        0x147B36843FF10B58ull,  // Clean
        0x03A5B0DD3273DD64ull,  // Clean HF limited
        0xCB74D4BDCF4F1F05ull,  // First ligth distorded
        0xF8C49F90FA46845Aull,  // Second light distorted
        0x2F044FCB23F0B750ull,  // Third light distorted
        0xCF2EA1DA9E4F1845ull,  // Limiter distortion
        0x95446596E368ABB5ull,  // Hard and limited clean
        0xF810DB7FDE7AFAF7ull,  // Hard assymetric
        0xC4B426279BCDBDB9ull,  // Else Hard
        0x1C0B31C1A569A878ull,  // Just Hard
        0xE99F2725B8A24DA9ull,  // Last Hard
        0x1DBBD89CFB9698EDull,  // Hard slightly limited
        0xD67587C63D9C564Dull,  // Soft hard
        0xBC489E2E263A2422ull,  // Wide frequency hard
        0xB46D9AA3024D2D91ull,  // Soft assymetric
    }},
};
