// The options of every program that plays the amplifier (the renderer, the snapshot tool, the live
// programs): which factory program, a preset file and parameter settings. zk_add_amp_options puts them
// on a zk_cli command line; zk_apply_amp_options applies them to an instance of the plug-in through
// its host interface (the AEffect that VSTPluginMain answered).
//
//   zk_cli cli(...);  zk_amp_options amp;
//   zk_add_amp_options(cli, amp);                // -p/--program N|NAME, --preset FILE, --set PARAM=VALUE
//   if (const int status = cli.parse(argc, argv); status >= 0) return status;
//   ... create the instance, effOpen, sample rate, block size ...
//   if (!zk_apply_amp_options(effect, amp, error)) return zk_cli_fail(error);
//
// Portable (standard C++, the plug-in's own libraries): no sound files, no operating-system calls.
#pragma once
#include <string>
#include <vector>

#include "cli.h"
#include "plugin/vst_abi.h"

struct zk_amp_options {
    std::string program;            // a factory program's number (0-14) or display name; empty: 0
    std::string preset;             // a preset file, loaded after the program; empty: none
    std::vector<std::string> sets;  // "PARAM=VALUE" (index or full name = normalized 0..1), in order
};

// Adds -p/--program, --preset and --set, in that order; the program and the form of each setting are
// checked while parsing (the parameter names need the instance: they are checked when applied).
void zk_add_amp_options(zk_cli& cli, zk_amp_options& options);

// Applies the program, the preset, then every setting, to an instance of our plug-in. False and the
// text of the error line when one is refused; what came before it stays applied.
// The thread that created the instance (the host's main thread), after effOpen.
bool zk_apply_amp_options(AEffect* effect, const zk_amp_options& options, std::string& error);

// Applies the settings alone, to any VST2 effect: ours = false for another plug-in, whose parameters
// are named as it reports them. Same thread.
bool zk_apply_settings(AEffect* effect, bool ours, const std::vector<std::string>& sets, std::string& error);
