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
// these too). The rows at 32000 Hz and below were recorded once the band-pass kept its high centres
// stable.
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
        0x266DDA7FB525D1E4ull,  // Clean
        0x7DF6FD56C92DF17Bull,  // Clean HF limited
        0x168E6B04736BB539ull,  // First ligth distorded
        0x868B505BFD6386D3ull,  // Second light distorted
        0xB22A0886EA59292Cull,  // Third light distorted
        0x26611F97E8B63FAEull,  // Limiter distortion
        0x1C8F05A1251C3A3Full,  // Hard and limited clean
        0xA3418754C83A1719ull,  // Hard assymetric
        0x0A36B3DE5D1A682Eull,  // Else Hard
        0x2D2ACECDEF1FFC6Aull,  // Just Hard
        0xEB28EDB535AD66AEull,  // Last Hard
        0xB757EACA7BF32D28ull,  // Hard slightly limited
        0x2DDFC3FB8B7BC2EEull,  // Soft hard
        0x84EE7B4E12B1BE35ull,  // Wide frequency hard
        0xA87265646ED44060ull,  // Soft assymetric
    }},
    {32000, 256, 1, {
        0x4332E1987FFE390Aull,  // Clean
        0x56D8A1675D329213ull,  // Clean HF limited
        0x70A30DDE266AB550ull,  // First ligth distorded
        0x74C619DB88E41791ull,  // Second light distorted
        0x7A55854EF1D7BF26ull,  // Third light distorted
        0xCEC9819285A5D21Bull,  // Limiter distortion
        0x8BC76325351EA0AAull,  // Hard and limited clean
        0xD3071F1483C2FC81ull,  // Hard assymetric
        0x5255685799AE0544ull,  // Else Hard
        0xFA333FD61B4BA572ull,  // Just Hard
        0x1003DE71274B2759ull,  // Last Hard
        0x93540E947DB6A14Eull,  // Hard slightly limited
        0x134BC6BCF9E9F2DDull,  // Soft hard
        0xBDED942E74F1353Full,  // Wide frequency hard
        0xCEBDE59345BBE6CEull,  // Soft assymetric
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
    {8000, 512, 1, {
        0xC2D2778084CB9156ull,  // Clean
        0x0072A3B5F03AACA1ull,  // Clean HF limited
        0x9FDD175E311F53D1ull,  // First ligth distorded
        0x1FA167ABAAB2E64Aull,  // Second light distorted
        0x65AC7AA0E16F8610ull,  // Third light distorted
        0x81D5CDE949F0BC74ull,  // Limiter distortion
        0x5BFBB5FA3CDBCE1Bull,  // Hard and limited clean
        0xD0A381A9B1790045ull,  // Hard assymetric
        0x7200F20A79A38886ull,  // Else Hard
        0x98D1074D6F886146ull,  // Just Hard
        0xD5709C0479BD7644ull,  // Last Hard
        0x2F1A7BE1408B3327ull,  // Hard slightly limited
        0x969E2054687D967Eull,  // Soft hard
        0xA92E730C83DBA26Bull,  // Wide frequency hard
        0xC403832FB6ED8A13ull,  // Soft assymetric
    }},
    {11025, 64, 1, {
        0x1748794AD97F4EA7ull,  // Clean
        0x1DCCAF5E307A780Aull,  // Clean HF limited
        0x867063ACFF1AC9DAull,  // First ligth distorded
        0x31FF294B405DEE4Eull,  // Second light distorted
        0xAC784BB08EF19333ull,  // Third light distorted
        0x36E0877C661AB3E9ull,  // Limiter distortion
        0x20E68C38011C8042ull,  // Hard and limited clean
        0x945FF04296F3F4DEull,  // Hard assymetric
        0x39670C9CBA10692Eull,  // Else Hard
        0x9969A430068C7E57ull,  // Just Hard
        0x04747DC6C2E8CA43ull,  // Last Hard
        0x20842B52DEE69C58ull,  // Hard slightly limited
        0xBE84012039525C17ull,  // Soft hard
        0x28273DFD8EFAA6D7ull,  // Wide frequency hard
        0x8820DBA817F351A1ull,  // Soft assymetric
    }},
    {22050, 512, 1, {
        0xEE6EAAC5163B8E0Full,  // Clean
        0x63E76D0A9AE7B9B6ull,  // Clean HF limited
        0x98407C65C875101Cull,  // First ligth distorded
        0xB08C4AB54B098C35ull,  // Second light distorted
        0x94762F0D97586B8Eull,  // Third light distorted
        0x036493349537E7CAull,  // Limiter distortion
        0x601E410D17185E8Bull,  // Hard and limited clean
        0xB12551A1EB92965Bull,  // Hard assymetric
        0x5EB4A9CA162DEB13ull,  // Else Hard
        0x40332036F76912FCull,  // Just Hard
        0xBDAF4BF923EDE206ull,  // Last Hard
        0xFDCCB7656B98A891ull,  // Hard slightly limited
        0x82FD7F017C4034E6ull,  // Soft hard
        0x5364CF7FAEB771E8ull,  // Wide frequency hard
        0xDD54EBB44D16F66Bull,  // Soft assymetric
    }},
    {26000, 1000, 1, {
        0xDFEEF777C5B29174ull,  // Clean
        0x48A845AD8806BA4Cull,  // Clean HF limited
        0x238414D06B78986Aull,  // First ligth distorded
        0x10291CB6CD0FA52Aull,  // Second light distorted
        0xDBBAEB517CD3E34Cull,  // Third light distorted
        0x810220449C874067ull,  // Limiter distortion
        0x8206AF30D4756A18ull,  // Hard and limited clean
        0x60161E7B7A66DFB6ull,  // Hard assymetric
        0x70495F04BC28921Dull,  // Else Hard
        0x6A1F29FC0C82F2D3ull,  // Just Hard
        0x1C1177BC822758D5ull,  // Last Hard
        0x047182956142619Dull,  // Hard slightly limited
        0xFD0C6A97E4836AD9ull,  // Soft hard
        0xED03A08F93F17613ull,  // Wide frequency hard
        0x002BF9D26569762Eull,  // Soft assymetric
    }},
};
