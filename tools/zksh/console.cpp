#include "console.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>

#include "ZK/core/interpreter.h"
#include "ZK/core/object.h"
#include "ZK/core/registry.h"
#include "ZK/core/result.h"
#include "ZK/core/scanner.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"

Console* Console::active_ = nullptr;

// The hook is a static function without an object of its own, so it finds the console through
// active_. That is why active_ is set before the hook. Objects made before this point are unknown
// to the console and never count as live.
Console::Console(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    active_ = this;
    zk_object_hook = &Console::lifetimeHook;
}

// The hook must stay installed while script objects are deleted, because releaseScriptObjects()
// relies on live_ shrinking as they go. The things registered with bindOwned() follow, newest
// first, so they outlast the script objects that may still point to them.
Console::~Console() {
    releaseScriptObjects();
    for (auto it = cleanups_.rbegin(); it != cleanups_.rend(); ++it) (*it)();
    zk_object_hook = nullptr;
    active_ = nullptr;
}

// On creation only the address is noted. The object is still under construction, so its real type
// cannot be asked yet; settleObjects() does that later.
void Console::lifetimeHook(ZK_Object* object, bool alive) {
    if (!active_) return;
    if (alive) {
        active_->live_.insert(object);
        active_->created_.push_back(object);
    } else {
        active_->objectGone(object);
    }
}

// Called from the base destructor: the object is no longer what it was, only its address counts.
// Every effect that still names it forgets it, whichever pipe it is in (the engine itself tells
// the effects of the object's own pipe), and names bound to it go stale.
void Console::objectGone(ZK_Object* object) {
    live_.erase(object);
    // The dying object leaves effects_ before the loop, so forget() is not called on an effect
    // that is already half destroyed.
    effects_.erase(object);
    for (auto& [address, effect] : effects_) effect->forget(object);
    for (const auto& [name, address] : boundTo_)
        if (address == object) stale_.insert(name);
}

// Objects made by the lines so far are whole now: note which are effects, for objectGone().
void Console::settleObjects() {
    // settled_ is the index of the first entry not yet looked at, so each creation is examined
    // once. Objects that have died since are skipped, because a dynamic_cast on a freed address
    // would be undefined.
    for (; settled_ < created_.size(); ++settled_) {
        ZK_Object* o = created_[settled_];
        if (!live_.count(o)) continue;
        if (auto* e = dynamic_cast<ZK_Effect*>(o)) effects_[o] = e;
    }
}

bool Console::scriptMade(const ZK_Object* o) const { return o->creationText && lineTexts_.count(o->creationText); }

// What a script leaves alive is deleted when the console ends, newest first (effects before their
// pipe), as "-delete" would. Only objects that a script line created: objects made inside other
// objects belong to them, and a live check before each delete skips what an owner already took.
void Console::releaseScriptObjects() {
    // Effects made by the last line must be in effects_ before the first delete, or they would not
    // be told to forget the objects deleted here.
    settleObjects();
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        ZK_Object* o = *it;
        // The live check has to come first, as the other two tests read the object. It also covers
        // an address listed twice because its memory was used again: after the first delete it is
        // no longer live.
        if (live_.count(o) && o->optionTable && scriptMade(o)) delete o;
    }
    created_.clear();
    settled_ = 0;
}

void Console::addDirective(const std::string& name, const std::string& usage, Directive run) {
    directives_[name] = {usage, std::move(run)};
}

std::vector<std::string> Console::directiveUsages() const {
    std::vector<std::string> r;
    for (const auto& [name, e] : directives_) r.push_back(e.usage);
    return r;
}

// Both output streams are flushed first so that the error appears after the output that led to it.
// failed_ is never reset here, so one bad line decides the script's exit status. The answer is
// always false, which lets callers write "return fail(...)".
bool Console::fail(const std::string& reason) {
    std::fflush(stdout);
    out_.flush();
    err_ << "error: " << lineNumber_ << ": " << reason << std::endl;
    failed_ = true;
    return false;
}

// Base 0 takes the base from the prefix: "16", "0x10" and "020" all give 16. Empty text, trailing
// characters and values beyond 64 bits are refused, and out is then left alone.
bool Console::parseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 0);
    if (errno || !end || *end) return false;
    out = v;
    return true;
}

// A failing line does not stop the script; the lines after it still run, and the status is 1 at
// the end.
int Console::runScript(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) runLine(line);
    std::fflush(stdout);
    out_.flush();
    return failed_ ? 1 : 0;
}

bool Console::runLine(const std::string& raw) {
    settleObjects();
    ++lineNumber_;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') return true;
    line = line.substr(first);
    // The interpreter stops at a NUL: the rest of the line would go unchecked, or unread.
    if (line.find('\0') != std::string::npos) return fail("the line holds a NUL character");
    if (line[0] == '.') return runDirective(line);

    static const std::regex binding(R"(^([A-Za-z_][A-Za-z0-9_]*(?: +[A-Za-z_][A-Za-z0-9_]*)*) *= *(.*)$)");
    std::smatch m;
    std::vector<std::string> names;
    std::string command = line;
    if (std::regex_match(line, m, binding)) {
        std::istringstream words(m[1].str());
        for (std::string w; words >> w;) names.push_back(w);
        command = m[2].str();
    }
    return runCommandLine(command, names);
}

// A name is the longest run of letters, digits and underscores after the $. With x bound to 0x1F,
// "f $x 2" becomes "f 0x1F 2". Inserted text is not scanned again. On false the error has already
// been reported, so callers just return.
bool Console::substitute(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size();) {
        if (in[i] != '$') {
            out += in[i++];
            continue;
        }
        size_t j = i + 1;
        while (j < in.size() && (std::isalnum(static_cast<unsigned char>(in[j])) || in[j] == '_')) ++j;
        std::string name = in.substr(i + 1, j - i - 1);
        auto it = bindings_.find(name);
        if (name.empty() || it == bindings_.end()) return fail("unbound name '$" + name + "'");
        if (stale_.count(name)) return fail("'$" + name + "' names an object that no longer exists");
        out += it->second;
        i = j;
    }
    return true;
}

bool Console::runCommandLine(const std::string& raw, const std::vector<std::string>& names) {
    std::string command;
    if (!substitute(raw, command)) return false;
    // The interpreter's tokens are the text between single spaces; a bound item holds no space, so
    // the line as written and as substituted split into the same tokens.
    std::vector<Console::Token> tokens;
    // Every single space separates, so "a  b" gives "a", an empty token and "b", while one space
    // at the end adds nothing.
    auto split = [](const std::string& line) {
        std::vector<std::string> parts;
        size_t at = 0;
        for (size_t sp; (sp = line.find(' ', at)) != std::string::npos; at = sp + 1) parts.push_back(line.substr(at, sp - at));
        if (at < line.size()) parts.push_back(line.substr(at));
        return parts;
    };
    const std::vector<std::string> written = split(raw), substituted = split(command);
    for (size_t i = 0; i < substituted.size(); ++i) tokens.push_back({substituted[i], i < written.size() ? written[i] : substituted[i]});
    if (!checkCommand(tokens)) return false;
    // The text is stored and registered before it runs, because scriptMade() recognises an object
    // by finding its creation text among these.
    lines_.push_back(command);
    const char* text = lines_.back().c_str();
    lineTexts_.insert(text);

    static char result[1 << 16];
    // size goes in as the room in the buffer, 65536 bytes, and is read afterwards as the length of
    // the answer.
    int32_t size = sizeof result;
    out_.flush();
    ZK_result r = zk_command_text(text, result, &size);
    std::fflush(stdout);
    if (r != ZK_OK) return fail(r);
    std::string answer(result, static_cast<size_t>(size));
    if (names.empty()) {
        if (!answer.empty()) out_ << answer << '\n';
        return true;
    }
    std::vector<std::string> items;
    std::istringstream words(answer);
    for (std::string w; words >> w;) items.push_back(w);
    // Names are bound in order as far as the items reach, and surplus items are dropped. With two
    // names and one item, the first name stays bound although the line then fails.
    for (size_t i = 0; i < names.size() && i < items.size(); ++i) bind(names[i], items[i]);
    if (items.size() < names.size())
        return fail("the command answered " + std::to_string(items.size()) + " item(s) for " + std::to_string(names.size()) + " name(s)");
    return true;
}

bool Console::runDirective(const std::string& line) {
    std::string expanded;
    if (!substitute(line, expanded)) return false;
    std::istringstream words(expanded);
    std::string name;
    words >> name;
    name = name.substr(1);
    auto it = directives_.find(name);
    if (it == directives_.end()) return fail("unknown directive '." + name + "'");
    std::vector<std::string> args;
    // Reading the rest with getline keeps inner spacing, which splitting into words would lose.
    // Only the one space after the name is dropped, so ".echo  a  b" passes on " a  b". $names
    // have already been replaced.
    if (name == "echo") {  // the rest of the line as it stands
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        args.push_back(rest);
    } else {
        for (std::string w; words >> w;) args.push_back(w);
    }
    out_.flush();
    bool ok = it->second.run(*this, args);
    std::fflush(stdout);
    return ok;
}

// Accepts "$name", "name" or a written address, and a bound name wins over reading the text as an
// address. Anything that is not the address of a live object gives null, so the cast is never
// applied to an arbitrary pointer.
ZK_Object* Console::resolveObject(const std::string& arg) {
    std::string text = arg;
    if (!text.empty() && text[0] == '$') text.erase(0, 1);
    auto it = bindings_.find(text);
    if (it != bindings_.end()) text = it->second;
    ZK_value v = scanToken(text.c_str());
    if (v.kind != ZK_KIND_POINTER || !live_.count(v.asPointer())) return nullptr;
    return static_cast<ZK_Object*>(v.asPointer());
}

// Binding a name again first clears its stale mark and its old object, so the death of the former
// object no longer affects it. Only text that names a live object is entered in boundTo_; a number
// therefore never goes stale.
void Console::bind(const std::string& name, const std::string& text) {
    bindings_[name] = text;
    stale_.erase(name);
    boundTo_.erase(name);
    ZK_value v = scanToken(text.c_str());
    if (v.kind == ZK_KIND_POINTER && isLive(v.asPointer())) boundTo_[name] = v.asPointer();
}

// For things that are not engine objects and so do not pass through the lifetime hook. The address
// is written as 0x and capital hex digits, and its kind is kept in owned_. destroy runs in the
// console's destructor, so the thing must stay valid until then.
void Console::bindOwned(const std::string& name, const void* address, zk_takes kind, std::function<void()> destroy) {
    owned_[address] = kind;
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(address));
    bind(name, text);
    cleanups_.push_back(std::move(destroy));
}
