// The command console: runs scripts of framework commands line by line, binds answers to names and
// offers directives for what commands cannot do (filling and printing samples, running a pipe).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZK/core/value.h"
#include "arguments.h"

class ZK_Effect;
class ZK_Object;
struct ZK_option;

class Console {
public:
    // A directive gets the words after its name; it reports problems through fail() and answers false.
    using Directive = std::function<bool(Console&, const std::vector<std::string>& args)>;

    Console(std::ostream& out, std::ostream& err);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Adds a directive (name without the dot) with a one-line usage for --help.
    void addDirective(const std::string& name, const std::string& usage, Directive run);
    // Runs a whole script; answers the exit status (0 when every line ran without error).
    int runScript(std::istream& in);
    // Runs one line (kept alive for as long as the console: objects keep their creation texts).
    bool runLine(const std::string& line);

    // Usage lines of every directive, for --help.
    std::vector<std::string> directiveUsages() const;

    // For directives: reports "error: LINE: reason" and answers false.
    bool fail(const std::string& reason);
    std::ostream& out() { return out_; }

    // The object a directive argument names ("b", "$b" or a hex address), if live and of class T.
    template <class T>
    T* resolve(const std::string& arg, const char* what) {
        ZK_Object* o = resolveObject(arg);
        T* t = o ? dynamic_cast<T*>(o) : nullptr;
        if (!t) fail("'" + arg + "' is not bound to " + what);
        return t;
    }
    ZK_Object* resolveObject(const std::string& arg);
    bool isLive(const void* address) const { return live_.count(address) != 0 || owned_.count(address) != 0; }

    // Binds a name to an address that the console itself owns (a window, line or value, as `kind`
    // says): options that take one of that kind accept it.
    void bindOwned(const std::string& name, const void* address, zk_takes kind, std::function<void()> destroy);
    void bind(const std::string& name, const std::string& text);

    static bool parseInt(const std::string& s, int64_t& out);

private:
    static void lifetimeHook(ZK_Object* object, bool alive);
    void objectGone(ZK_Object* object);
    void settleObjects();
    void releaseScriptObjects();
    bool runCommandLine(const std::string& command, const std::vector<std::string>& names);
    bool runDirective(const std::string& line);
    bool substitute(const std::string& in, std::string& out);
    // A token of a command line: as the interpreter gets it, and as the script wrote it.
    struct Token {
        std::string text;
        std::string shown;
    };
    // Refuses a line whose options would be handed what they cannot use (console_check.cpp).
    bool checkCommand(const std::vector<Token>& tokens);
    bool checkObject(const ZK_option* table, const ZK_value& v, const Token& token);
    bool checkValue(const ZK_option* declaring, const std::string& option, const ZK_value& v, const Token& token);
    bool checkPlace(const ZK_option* declaring, const std::string& option, const ZK_Object* object, const ZK_value& v,
                    const Token& token);
    bool scriptMade(const ZK_Object* o) const;
    // What the address is, for messages: "is a ZK_Buffer", "is a window", "does not name a live object".
    std::string describe(const void* address) const;

    struct Entry {
        std::string usage;
        Directive run;
    };
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Entry> directives_;
    std::map<std::string, std::string> bindings_;
    std::deque<std::string> lines_;
    std::unordered_set<const char*> lineTexts_;  // the lines' texts: what a script-made object records
    std::unordered_set<const void*> live_;       // framework objects
    std::unordered_map<const void*, zk_takes> owned_;
    std::unordered_map<const void*, ZK_Effect*> effects_;  // live effects, once their line has run
    std::unordered_map<std::string, const void*> boundTo_;  // names bound to live things
    std::unordered_set<std::string> stale_;                 // names whose thing has gone since
    std::vector<ZK_Object*> created_;  // in creation order
    size_t settled_ = 0;               // created_ up to here has been looked at
    std::vector<std::function<void()>> cleanups_;
    int lineNumber_ = 0;
    bool failed_ = false;
    static Console* active_;
};

// Directive groups; each file adds its own.
void zksh_add_engine_directives(Console& c);
// Headless windows, the mouse, palette lines, watched values and resource bytes.
void zksh_add_gui_directives(Console& c);
// The directive groups of the other layers.
void zksh_add_extra_directives(Console& c);
