// Puts the tests' own ASIO driver (KorvessaTestAsio.dll) into the registry of this program's view
// (a 32-bit program's is the Wow6432Node one) under a name, a class id and a configuration of its
// own, as an installer puts a driver there, and takes it out again.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct zk_test_asio_driver {
    std::string name;                                    // the subkey of SOFTWARE\ASIO
    int number;                                          // makes the class id {D1B3C7A0-0000-4000-8000-0000000000NN}
    std::vector<std::pair<std::string, DWORD>> numbers;  // Inputs, Outputs, BufferSize, OutputType
    std::vector<std::pair<std::string, std::string>> texts;  // Rates, Name, Fail, Log, Input, Record
};

inline std::string zk_test_asio_clsid(int number) {
    char text[64];
    std::snprintf(text, sizeof text, "{D1B3C7A0-0000-4000-8000-0000000000%02X}", number & 0xFF);
    return text;
}

// dll: the driver's path as Windows names it.
inline bool zk_register_test_asio(const zk_test_asio_driver& d, const std::string& dll) {
    const std::string clsid = zk_test_asio_clsid(d.number);
    HKEY key = nullptr;
    const std::string classKey = "CLSID\\" + clsid;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, (classKey + "\\InprocServer32").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(dll.c_str()), static_cast<DWORD>(dll.size() + 1));
    const char model[] = "Apartment";
    RegSetValueExA(key, "ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
    RegCloseKey(key);
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, classKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    for (const auto& [name, value] : d.numbers)
        RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    for (const auto& [name, value] : d.texts)
        RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\ASIO\\" + d.name).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    RegSetValueExA(key, "CLSID", 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid.c_str()), static_cast<DWORD>(clsid.size() + 1));
    const char description[] = "Korvessa test driver";
    RegSetValueExA(key, "Description", 0, REG_SZ, reinterpret_cast<const BYTE*>(description), sizeof description);
    RegCloseKey(key);
    return true;
}

inline void zk_unregister_test_asio(const zk_test_asio_driver& d) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\ASIO\\" + d.name).c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + zk_test_asio_clsid(d.number)).c_str());
}

// A unix path as wine's drive Z: shows it.
inline std::string zk_dos_path(const std::string& unix_path) {
    std::string p = unix_path[0] == '/' ? "Z:" + unix_path : unix_path;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}
