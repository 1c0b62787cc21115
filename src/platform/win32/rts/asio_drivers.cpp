/*
 * Finds the ASIO drivers registered for the whole machine and creates a chosen one as a COM object
 * inside this process. Each list entry carries the class id that loading needs; a missing registry
 * key gives an empty list.
 */
#include "platform/win32/rts/asio_drivers.h"

#include <objbase.h>

namespace {
const char asio_key[] = "SOFTWARE\\ASIO";

bool read_clsid(HKEY driver, CLSID& out) {
    char text[64] = {};
    // One byte is held back so the zeroed array still ends the string when the value was stored
    // without a terminator; a value over 63 bytes fails the query.
    DWORD size = sizeof text - 1, type = 0;
    if (RegQueryValueExA(driver, "CLSID", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    wchar_t wide[64] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 64)) return false;
    return CLSIDFromString(wide, &out) == NOERROR;
}
}  // namespace

std::vector<zk_asio_driver_entry> zk_asio_driver_list() {
    std::vector<zk_asio_driver_entry> list;
    HKEY root = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, asio_key, 0, KEY_READ, &root) != ERROR_SUCCESS) return list;
    for (DWORD i = 0;; ++i) {
        char name[256] = {};
        // The call below overwrites size with the name's length, so it starts again at 256 for
        // each key.
        DWORD size = sizeof name;
        const LONG r = RegEnumKeyExA(root, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r != ERROR_SUCCESS || !name[0]) continue;
        HKEY driver = nullptr;
        if (RegOpenKeyExA(root, name, 0, KEY_READ, &driver) != ERROR_SUCCESS) continue;
        zk_asio_driver_entry e{name, {}};
        if (read_clsid(driver, e.clsid)) list.push_back(e);
        RegCloseKey(driver);
    }
    RegCloseKey(root);
    return list;
}

IASIO* zk_asio_load(const CLSID& clsid) {
    // The interface asked for is the class id itself.
    void* driver = nullptr;
    // COM must already be initialised on the calling thread; the caller owns the returned
    // reference and ends it with Release.
    if (CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, clsid, &driver) != S_OK) return nullptr;
    return static_cast<IASIO*>(driver);
}
