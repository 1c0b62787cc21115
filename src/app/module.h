// The application module's hooks, called by the plug-in's module entry when the process attaches and
// detaches the module. Everything is set up by static initialisation, so both have nothing to do.
#pragma once

// Loader thread.
const char* zk_app_module_start();
const char* zk_app_module_end();
