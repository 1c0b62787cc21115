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
#include "ZK/core/result.h"
#include "ZK/core/scanner.h"

Console* Console::active_ = nullptr;

Console::Console(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    active_ = this;
    zk_object_hook = &Console::lifetimeHook;
}

Console::~Console() {
    releaseScriptObjects();
    for (auto it = cleanups_.rbegin(); it != cleanups_.rend(); ++it) (*it)();
    zk_object_hook = nullptr;
    active_ = nullptr;
}

void Console::lifetimeHook(ZK_Object* object, bool alive) {
    if (!active_) return;
    if (alive) {
        active_->live_.insert(object);
        active_->created_.push_back(object);
    } else {
        active_->live_.erase(object);
    }
}

// What a script leaves alive is deleted when the console ends, newest first (effects before their
// pipe), as "-delete" would. Only objects that a script line created: objects made inside other
// objects belong to them, and a live check before each delete skips what an owner already took.
void Console::releaseScriptObjects() {
    std::unordered_set<const char*> texts;
    for (const std::string& line : lines_) texts.insert(line.c_str());
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        ZK_Object* o = *it;
        if (live_.count(o) && o->optionTable && texts.count(o->creationText)) delete o;
    }
    created_.clear();
}

void Console::addDirective(const std::string& name, const std::string& usage, Directive run) {
    directives_[name] = {usage, std::move(run)};
}

std::vector<std::string> Console::directiveUsages() const {
    std::vector<std::string> r;
    for (const auto& [name, e] : directives_) r.push_back(e.usage);
    return r;
}

bool Console::fail(const std::string& reason) {
    std::fflush(stdout);
    out_.flush();
    err_ << "error: " << lineNumber_ << ": " << reason << std::endl;
    failed_ = true;
    return false;
}

bool Console::parseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 0);
    if (errno || !end || *end) return false;
    out = v;
    return true;
}

int Console::runScript(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) runLine(line);
    std::fflush(stdout);
    out_.flush();
    return failed_ ? 1 : 0;
}

bool Console::runLine(const std::string& raw) {
    ++lineNumber_;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') return true;
    line = line.substr(first);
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
        ZK_value bound = scanToken(it->second.c_str());
        bool was_object = bound.kind == ZK_KIND_POINTER && (objects_.count(bound.asPointer()) || bound.value > 0xFFFFFFFFu);
        if (was_object && !isLive(bound.asPointer()))
            return fail("'$" + name + "' names an object that no longer exists");
        out += it->second;
        i = j;
    }
    return true;
}

// Refuses addresses that name no live object where the interpreter or a handler would follow them:
// the object position, and any hexadecimal value too wide to be anything but an address.
bool Console::checkAddresses(const std::string& command) {
    std::vector<std::string> tokens;
    std::istringstream words(command);
    for (std::string w; std::getline(words, w, ' ');) tokens.push_back(w);
    if (tokens.empty()) return true;
    for (const std::string& t : tokens)
        if (t.size() == 2 && t[0] == '%' && std::strchr("ifso", t[1]))
            return fail("'" + t + "' takes a value from call arguments, which the console has none of; bind a name and use $name");
    size_t object_at = tokens[0].size() > 0 && tokens[0][0] == '%' ? 0 : 1;
    for (size_t i = 0; i < tokens.size(); ++i) {
        ZK_value v = scanToken(tokens[i].c_str());
        bool object_position = i == object_at;
        if (v.kind == ZK_KIND_POINTER) {
            bool wide = v.value > 0xFFFFFFFFu;
            if ((object_position || wide) && !isLive(v.asPointer()))
                return fail("'" + tokens[i] + "' does not name a live object");
        } else if (object_position && (v.kind == ZK_KIND_INT || v.kind == ZK_KIND_REAL) && v.value != 0) {
            return fail("'" + tokens[i] + "' does not name a live object");
        }
    }
    return true;
}

bool Console::runCommandLine(const std::string& raw, const std::vector<std::string>& names) {
    std::string command;
    if (!substitute(raw, command) || !checkAddresses(command)) return false;
    lines_.push_back(command);
    const char* text = lines_.back().c_str();

    static char result[1 << 16];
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
    for (size_t i = 0; i < names.size() && i < items.size(); ++i) {
        bindings_[names[i]] = items[i];
        ZK_value v = scanToken(items[i].c_str());
        if (v.kind == ZK_KIND_POINTER && isLive(v.asPointer())) objects_.insert(v.asPointer());
    }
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

ZK_Object* Console::resolveObject(const std::string& arg) {
    std::string text = arg;
    if (!text.empty() && text[0] == '$') text.erase(0, 1);
    auto it = bindings_.find(text);
    if (it != bindings_.end()) text = it->second;
    ZK_value v = scanToken(text.c_str());
    if (v.kind != ZK_KIND_POINTER || !live_.count(v.asPointer())) return nullptr;
    return static_cast<ZK_Object*>(v.asPointer());
}

void Console::bindOwned(const std::string& name, const void* address, std::function<void()> destroy) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(address));
    bindings_[name] = text;
    owned_.insert(address);
    cleanups_.push_back(std::move(destroy));
}
