// The installed ASIO drivers: the subkeys of HKEY_LOCAL_MACHINE\SOFTWARE\ASIO (a 32-bit program sees
// the 32-bit drivers' view), each with its class id, and loading one through COM.
#pragma once
#include <string>
#include <vector>

#include "platform/win32/rts/asio_abi.h"

struct zk_asio_driver_entry {
    std::string name;  // the subkey's name, as long as it is
    CLSID clsid;
};

// Program thread. The drivers in registry order; those without a readable name or class id are left out.
std::vector<zk_asio_driver_entry> zk_asio_driver_list();

// Program thread, with COM initialised single-threaded on it (drivers are apartment threaded).
// The driver object, or null; its Release unloads it.
IASIO* zk_asio_load(const CLSID& clsid);
