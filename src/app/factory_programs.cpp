// The factory program table and the preset header, set up once when the library starts.
#include <cstring>

#include "app/application.h"

const char zk_preset_header[] = "Ruxa Sound Korvessa Valve Amp 1";
zk_factory_program zk_factory_programs[zk_program_count];
int32_t zk_preset_header_length = 0;

namespace {

const zk_factory_program programs[zk_program_count] = {
    {"p_clean", "Clean"},
    {"p_cleanhflimit", "Clean HF limited"},
    {"p_lightdistone", "First ligth distorded"},
    {"p_lightdisttwo", "Second light distorted"},
    {"p_lightdistthree", "Third light distorted"},
    {"p_limitdistorted", "Limiter distortion"},
    {"p_hardaddclean", "Hard and limited clean"},
    {"p_hardassy", "Hard assymetric"},
    {"p_hardelse", "Else Hard"},
    {"p_hardhard", "Just Hard"},
    {"p_hardlast", "Last Hard"},
    {"p_hardlimitsmall", "Hard slightly limited"},
    {"p_hardsoft", "Soft hard"},
    {"p_hardwide", "Wide frequency hard"},
    {"p_softassy", "Soft assymetric"},
};

// Module start: runs before any instance can exist.
struct program_table_setup {
    program_table_setup() {
        for (int32_t n = 0; n < zk_program_count; ++n) zk_factory_programs[n] = programs[n];
        zk_preset_header_length = static_cast<int32_t>(std::strlen(zk_preset_header)) + 1;
    }
};
const program_table_setup setup;

}  // namespace
