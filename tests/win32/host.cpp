/*
 * Loads the plug-in DLL named on the command line and starts instances of it for the tests. main
 * fills the paths before any test runs, and the library is then loaded on first demand and shared
 * by later calls.
 */
#include "host.h"

#include <gtest/gtest.h>

#include "reference.h"

win_host_paths win_host_args;

HMODULE win_host_library() {
    // The first call's result is kept, even null, so a path changed later has no effect.
    static HMODULE module = LoadLibraryA(win_host_args.dll.c_str());
    return module;
}

std::vector<std::string> win_host_export_names(HMODULE module) {
    // The export directory of the image as the loader mapped it.
    auto* base = reinterpret_cast<const unsigned char*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    if (!dir.VirtualAddress) return names;
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    // The name table and its entries hold offsets from the image base, so base is added at both
    // steps.
    auto* rvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) names.emplace_back(reinterpret_cast<const char*>(base + rvas[i]));
    return names;
}

bool win_host_start(zk_vst_host& host) {
    HMODULE module = win_host_library();
    if (!module) return false;
    auto entry = reinterpret_cast<vst_entry_fn>(reinterpret_cast<void*>(GetProcAddress(module, "VSTPluginMain")));
    std::string error;
    // A missing export stops here before create; the error text is dropped.
    if (!entry || !host.create(entry, error)) return false;
    host.start(zk_ref::rate, zk_ref::block);
    return true;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The prefix is 6 characters, so "--dll=a.dll" gives "a.dll"; a repeated option keeps its
        // last value.
        if (a.rfind("--dll=", 0) == 0) win_host_args.dll = a.substr(6);
        if (a.rfind("--ref=", 0) == 0) win_host_args.ref = a.substr(6);
        if (a.rfind("--shot=", 0) == 0) win_host_args.shot = a.substr(7);
    }
    return RUN_ALL_TESTS();
}
