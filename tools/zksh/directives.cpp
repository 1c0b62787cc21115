// Directive groups of the layers beyond the engine are added here as those layers arrive.
#include "console.h"

void zksh_add_extra_directives(Console& c) { zksh_add_gui_directives(c); }
