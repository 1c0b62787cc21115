// Recorded digests of every factory program's output; see output_digest_test.cpp for the command
// that prints this table again.
#pragma once
#include <cstdint>

constexpr int kOutputDigestPrograms = 15;

struct output_digest_config {
    int rate;
    int32_t block;
    double seconds;  // of the demo rendered
    uint64_t digests[kOutputDigestPrograms];
};

// The host's usual setting, a short odd block, and a high rate with long host blocks; then short
// renders at more of the rates hosts offer, low and high (the sanitizer build runs these too). The rows at 32000 Hz and below were recorded once the band-pass kept its high centres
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
    {28000, 512, 0.5, {
        0xD6D0C4C6A9FD653Dull,  // Clean
        0x49009380BD4F03D9ull,  // Clean HF limited
        0xC3F90A540D2D1A8Cull,  // First ligth distorded
        0xE904E14736E8DC03ull,  // Second light distorted
        0x6FB9E04FC56AF0EAull,  // Third light distorted
        0x0BC585BA037F0EE7ull,  // Limiter distortion
        0xA8F9F14AD25DEC0Cull,  // Hard and limited clean
        0x16837FAF22D52F2Bull,  // Hard assymetric
        0xE68EFD6F57D3F44Eull,  // Else Hard
        0xCABA356F4B382AC5ull,  // Just Hard
        0x4A74AA1B9FCF4AC1ull,  // Last Hard
        0xF74D510106730F46ull,  // Hard slightly limited
        0xB40E284E21233BEDull,  // Soft hard
        0x0C9105D5CCD59739ull,  // Wide frequency hard
        0x6DB41383DBB6C5E7ull,  // Soft assymetric
    }},
    {32000, 256, 0.5, {
        0x3A81D0DB4CC05995ull,  // Clean
        0xAED6F9FDF258253Dull,  // Clean HF limited
        0x0BCF94E596035778ull,  // First ligth distorded
        0xB798C40358EEBA41ull,  // Second light distorted
        0x2A2F1F989B05007Cull,  // Third light distorted
        0x3AD6738A5303DDF8ull,  // Limiter distortion
        0xD6B6762EC027B91Dull,  // Hard and limited clean
        0x373DF42BC27668CCull,  // Hard assymetric
        0x50A5FED364D8C8D5ull,  // Else Hard
        0xAD7AB8C166DD2064ull,  // Just Hard
        0x6A7817C6D6829EF2ull,  // Last Hard
        0x0A90B88F0DC42DCFull,  // Hard slightly limited
        0x07CBDBBECD043045ull,  // Soft hard
        0xBC57ED25C9354912ull,  // Wide frequency hard
        0x6503468CBA500686ull,  // Soft assymetric
    }},
    {88200, 1024, 0.25, {
        0x4CE93EDC797BC96Eull,  // Clean
        0x12C49F34CA19A4CAull,  // Clean HF limited
        0x76F03D6B9BA4E75Bull,  // First ligth distorded
        0xE18931D11754F50Full,  // Second light distorted
        0x5E122AFD362E5BD3ull,  // Third light distorted
        0x4475333DD2EF668Aull,  // Limiter distortion
        0x3E661FC64594F73Cull,  // Hard and limited clean
        0x192E06A6E09CF9EFull,  // Hard assymetric
        0xD0FDEC92BD91BD7Aull,  // Else Hard
        0x3E602DD7B62BE827ull,  // Just Hard
        0xFFD00F2EEDBF8959ull,  // Last Hard
        0xB9425AE3BD55333Dull,  // Hard slightly limited
        0x056C6FB75E987CABull,  // Soft hard
        0xFFEC283E71E927EBull,  // Wide frequency hard
        0x7FDB281732F9618Dull,  // Soft assymetric
    }},
    {192000, 2048, 0.25, {
        0xFA2C473790440FA4ull,  // Clean
        0xDBFAE877D8673CF2ull,  // Clean HF limited
        0xE825132C133D162Eull,  // First ligth distorded
        0xC5A3D0E4FA809B21ull,  // Second light distorted
        0x42369E034E274DF4ull,  // Third light distorted
        0x0E83B3071797E081ull,  // Limiter distortion
        0x66AB60D6C5EE2D33ull,  // Hard and limited clean
        0xAB66ADB951505D9Dull,  // Hard assymetric
        0x1EC26DBAFBB869D0ull,  // Else Hard
        0x2080C97C13BC811Cull,  // Just Hard
        0xEEB3AD3ACEE8A6AFull,  // Last Hard
        0x78E4DA904CD23814ull,  // Hard slightly limited
        0xF0A9069F5F2E74F3ull,  // Soft hard
        0xD6742B9BFFF2C039ull,  // Wide frequency hard
        0x308F6516D4105625ull,  // Soft assymetric
    }},
    {8000, 512, 0.5, {
        0x46D2E64EA57DF060ull,  // Clean
        0xF853BD0D11F1B9E0ull,  // Clean HF limited
        0x279491F65436129Full,  // First ligth distorded
        0xF2F237612E23E752ull,  // Second light distorted
        0xA4B2FE1CEA116165ull,  // Third light distorted
        0x5C610415759BEFFBull,  // Limiter distortion
        0x07BB6B1278ED4EFFull,  // Hard and limited clean
        0xA4FCF658C51853A7ull,  // Hard assymetric
        0x40C1DDB9906C84EBull,  // Else Hard
        0x51A9144471B8EFEBull,  // Just Hard
        0x80D4098B7576905Aull,  // Last Hard
        0x8E8CC5922BA87FCCull,  // Hard slightly limited
        0xA6CC38FCF0333504ull,  // Soft hard
        0xE53023DBB44A331Dull,  // Wide frequency hard
        0x6D6E49151038BE3Full,  // Soft assymetric
    }},
    {11025, 64, 0.5, {
        0x522EA86A2A5E3AB9ull,  // Clean
        0xFDB495E76E65150Full,  // Clean HF limited
        0x27C5D8575EE2B8C6ull,  // First ligth distorded
        0x7284BE7EBD29D097ull,  // Second light distorted
        0x05204FB2B5F4A757ull,  // Third light distorted
        0xA25F128F3BFDB012ull,  // Limiter distortion
        0x8B95FEDD6BB56507ull,  // Hard and limited clean
        0x07D97887C1FEA5D3ull,  // Hard assymetric
        0xB153F78C46C2C6F1ull,  // Else Hard
        0x2EFDFE94C771069Aull,  // Just Hard
        0x78CD280E4ECE1B16ull,  // Last Hard
        0x871D73EB398DAEB9ull,  // Hard slightly limited
        0x69EA2830FD1D9A1Bull,  // Soft hard
        0x66942073B5F93C58ull,  // Wide frequency hard
        0x4DEC7170DDEEF8A9ull,  // Soft assymetric
    }},
    {22050, 512, 0.5, {
        0xCF5476EB7EEBA6E0ull,  // Clean
        0x7D49CB4E99D821E3ull,  // Clean HF limited
        0xADBF76CF68A68797ull,  // First ligth distorded
        0xEC2A66A48E709E10ull,  // Second light distorted
        0x3371536A7E516084ull,  // Third light distorted
        0xD0CDE5BFDDB0EBA3ull,  // Limiter distortion
        0x3FFAFEE8878B8D7Dull,  // Hard and limited clean
        0x46EB5CB34218CA75ull,  // Hard assymetric
        0x173C2AA7A159F0F9ull,  // Else Hard
        0xA5AF4219561D4AD7ull,  // Just Hard
        0x7F5300EF38BFED34ull,  // Last Hard
        0x731A743CC2D9593Eull,  // Hard slightly limited
        0x728C0B193868622Dull,  // Soft hard
        0xA4C9D3675C03055Dull,  // Wide frequency hard
        0xB1E167F68135A2F6ull,  // Soft assymetric
    }},
    {26000, 1000, 0.5, {
        0x53FA148F44A271B5ull,  // Clean
        0x8B0728E5EEA149C3ull,  // Clean HF limited
        0x47240428A0A8DC51ull,  // First ligth distorded
        0x7AA867D4E4B9AE6Full,  // Second light distorted
        0x9C5F805B23F2125Eull,  // Third light distorted
        0xEDBA3F8EF8FCCF20ull,  // Limiter distortion
        0x6D6F3497766E4305ull,  // Hard and limited clean
        0xA2300BB5E927F7E0ull,  // Hard assymetric
        0x7E185F5F02AC0DF1ull,  // Else Hard
        0xBF44D6647F8AB79Eull,  // Just Hard
        0x7A8DF50D2060C3BAull,  // Last Hard
        0xD568C21D390C58DDull,  // Hard slightly limited
        0xD13AB5C4871C2D78ull,  // Soft hard
        0x26869280E4D8F01Cull,  // Wide frequency hard
        0x257277288FA6FA18ull,  // Soft assymetric
    }},
};
