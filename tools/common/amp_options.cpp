/*
 * Puts the amplifier's options on a command line and later applies the parsed values to a plug-in
 * instance. Parsing checks what needs no instance: that the program exists and that each setting
 * has the form PARAM=VALUE. Applying goes program, preset, settings, so a later step has the last
 * word on a parameter, and the first refusal ends it with an error text.
 */
#include "amp_options.h"

#include "korvessa_bridge.h"
#include "param_lookup.h"

namespace {

// "PARAM=VALUE" split at the first '='; false when either side is empty.
bool split_setting(const std::string& text, std::string& param, std::string& value) {
    // "a=b=c" gives "a" and "b=c"; "=1" and "a=" are refused, and then param and value stay
    // untouched.
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) return false;
    param = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

}  // namespace

void zk_add_amp_options(zk_cli& cli, zk_amp_options& o) {
    CLI::App& app = cli.app();
    app.add_option("-p,--program", o.program, "factory program by number (0-14) or display name (default 0, \"Clean\")")
        ->type_name("N|NAME")
        ->check(zk_cli_check([](const std::string& text) -> std::string {
            // An empty answer accepts the value; other text becomes the error message.
            if (zk_bridge_find_program(text) >= 0) return "";
            return "no factory program '" + text + "': 0 to " + std::to_string(zk_bridge_program_count() - 1) +
                   ", or a name that korvessa-render --info lists";
        }));
    app.add_option("--preset", o.preset, "load a preset file (.ruxa) after the program")->type_name("FILE");
    // Each --set takes exactly one value, so it cannot swallow the arguments after it. TakeAll
    // replaces the TakeLast default of zk_cli, which would keep only the last setting.
    app.add_option("--set", o.sets,
                   "set a parameter (index or full name) to the normalized value 0..1 a host\n"
                   "sends; repeatable, applied in order after program and preset")
        ->type_name("PARAM=VALUE")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(zk_cli_check([](const std::string& text) -> std::string {
            std::string param, value;
            return split_setting(text, param, value) ? "" : "PARAM=VALUE is needed, not '" + text + "'";
        }));
}

bool zk_apply_settings(AEffect* effect, bool ours, const std::vector<std::string>& sets, std::string& error) {
    for (const std::string& text : sets) {
        std::string param, value;
        // The form is checked again because sets may also be filled without the parser.
        if (!split_setting(text, param, value)) {
            error = "--set takes PARAM=VALUE, not '" + text + "'";
            return false;
        }
        if (!zk_apply_setting(effect, ours, param, value, error)) return false;
    }
    return true;
}

bool zk_apply_amp_options(AEffect* effect, const zk_amp_options& o, std::string& error) {
    // An unknown program is refused before anything is loaded, so the effect is then unchanged.
    const int program = o.program.empty() ? 0 : zk_bridge_find_program(o.program);
    if (program < 0) {
        error = "unknown program '" + o.program + "'";
        return false;
    }
    zk_bridge_load_program(effect, program);
    if (!o.preset.empty() && !zk_bridge_load_preset(effect, o.preset, error)) return false;
    return zk_apply_settings(effect, true, o.sets, error);
}
