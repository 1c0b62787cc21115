// zksh: the framework's command console. Reads a script (or standard input) line by line.
#include <fstream>
#include <iostream>

#include "ZK/engine/buffer.h"
#include "ZK/engine/freqmul.h"
#include "console.h"

namespace {
// Takes the console only to list its directives, so the usage lines it prints are those added
// before the call.
void help(const Console& c) {
    std::cout << R"(usage: zksh [SCRIPT]      (standard input when no script is given)

Runs framework commands line by line and prints what they answer.
  # comment, blank line      nothing happens
  COMMAND                    runs the command (result text on) and prints its answer on one line
  a b ... = COMMAND          binds the answer's items, in order, to the names instead of printing
  $name                      replaced, anywhere in a line, by the item bound to name
Example:
  p = ZK_Soundpipe -bl 4 -b
  b = ZK_Buffer -t x
  ZK_Buffer $b -l            prints 4
Directives (BUF and PIPE are bound names, with or without '$'):
)";
    for (const std::string& u : c.directiveUsages()) std::cout << "  " << u << '\n';
    // The two limits are streamed in from the engine's constants between pieces of raw string, so
    // the help follows a changed bound without an edit here.
    std::cout << R"(Errors: a failing command prints "error: LINE: MESSAGE" on standard error. A line that cannot run
safely prints "error: LINE: reason" and is not run: an unknown directive, an unbound $name, an
address that names no live object, an object of another class than the command names, a value of
the wrong kind for its option (a buffer, effect, window, line or value, or an address where none is
taken), an anchor that is not an effect of the pipe, options after -delete, deleting an object that
another one owns, a buffer or block length above )" << ZK_Buffer::kMaxLength << " or a multiplier factor above "
              << ZK_Effect_Freqmul::kMaxFactor << R"(. Deleting what
others still use is allowed: they forget it. The interpreter's own "spcpp:" diagnostics go to
standard output.
Exit status: 0 when every line ran without error, 1 otherwise.
)";
}
}  // namespace

int main(int argc, char** argv) {
    // Keeps std::cout in step with C stdio on the same standard output; it has to come before the
    // first output to have a defined effect.
    std::ios::sync_with_stdio(true);
    Console console(std::cout, std::cerr);
    // Both groups go in before the arguments are looked at, because --help prints their usages and
    // a script may call them from its first line.
    zksh_add_engine_directives(console);
    zksh_add_extra_directives(console);
    // Tested ahead of the argument count, so "zksh --help x" prints the help and exits 0 instead
    // of 2.
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        help(console);
        return 0;
    }
    if (argc > 2) {
        std::cerr << "error: zksh takes at most one script (see --help)\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream in(argv[1]);
        if (!in) {
            std::cerr << "error: cannot open script '" << argv[1] << "'\n";
            return 1;
        }
        // The stream is local to this block and outlives the call, which returns the exit status.
        return console.runScript(in);
    }
    return console.runScript(std::cin);
}
