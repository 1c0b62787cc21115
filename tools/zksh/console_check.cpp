// The console's checks of a command line before the interpreter runs it. A handler follows the
// address it is given and the interpreter follows the object position; the console hands over only
// what it knows to be live and of the kind wanted, and numbers within the engine's bounds.
#include <cstring>

#include "ZK/core/object.h"
#include "ZK/core/registry.h"
#include "ZK/core/scanner.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"
#include "console.h"

std::string Console::describe(const void* address) const {
    auto it = owned_.find(address);
    if (it != owned_.end()) {
        switch (it->second) {
            case zk_takes::window: return "is a window";
            case zk_takes::line: return "is a palette line";
            default: return "is a watched value";
        }
    }
    if (!live_.count(address)) return "does not name a live object";
    const auto* o = static_cast<const ZK_Object*>(address);
    if (!o->optionTable) return "is a part of another object";
    return "is a " + zk_class_name(o->optionTable);
}

// The object position: an existing object there must be live and of the class named (or of one
// that extends it); the interpreter hands it to that class's handlers.
bool Console::checkObject(const ZK_option* table, const ZK_value& v, const Token& token) {
    const std::string quoted = "'" + token.shown + "'";
    if (v.kind != ZK_KIND_POINTER)
        return v.value == 0 ? true : fail(quoted + " does not name a live object");  // 0: no object to act on
    const void* p = v.asPointer();
    if (!p) return true;
    if (!live_.count(p)) {
        if (owned_.count(p)) return fail(quoted + " " + describe(p) + ", which commands do not address");
        return fail(quoted + " does not name a live object");
    }
    const auto* o = static_cast<const ZK_Object*>(p);
    if (!o->optionTable) return fail(quoted + " is a part of another object, which commands do not address");
    if (table && !zk_table_extends(o->optionTable, table))
        return fail(quoted + " " + describe(p) + ", not a " + zk_class_name(table));
    return true;
}

// A value for an option: an address only where the option takes one, and of the kind it takes;
// a number within the bound the engine keeps for it.
bool Console::checkValue(const ZK_option* declaring, const std::string& option, const ZK_value& v, const Token& token) {
    const std::string given = "-" + option + " " + token.shown;
    int64_t bound;
    std::string what;
    if ((v.kind == ZK_KIND_INT || v.kind == ZK_KIND_REAL) && zk_option_bound(declaring, option, bound, what)) {
        const double n = v.kind == ZK_KIND_INT ? v.asInt() : static_cast<double>(v.asReal());
        if (n > static_cast<double>(bound)) return fail(given + ": " + what + " are at most " + std::to_string(bound));
    }
    if (v.kind != ZK_KIND_POINTER || !v.asPointer()) return true;
    const void* p = v.asPointer();
    const zk_takes takes = zk_option_takes(declaring, option);
    const char* wanted = "";
    switch (takes) {
        case zk_takes::nothing:
            return fail(given + ": the option takes no address");
        case zk_takes::number:
        case zk_takes::handle:
        case zk_takes::anything:
            return true;
        case zk_takes::buffer:
        case zk_takes::effect: {
            const ZK_option* base = takes == zk_takes::buffer ? ZK_Buffer::options : ZK_Effect::options;
            const auto* o = live_.count(p) ? static_cast<const ZK_Object*>(p) : nullptr;
            if (o && o->optionTable && zk_table_extends(o->optionTable, base)) return true;
            wanted = takes == zk_takes::buffer ? "a buffer" : "an effect";
            break;
        }
        default: {
            auto it = owned_.find(p);
            if (it != owned_.end() && it->second == takes) return true;
            wanted = takes == zk_takes::window ? "a window" : takes == zk_takes::line ? "a palette line" : "a value";
            break;
        }
    }
    return fail(given + ": the option takes " + wanted + ", and '" + token.shown + "' " + describe(p));
}

// An anchor must be an effect of the pipe it anchors, and "before" names an effect of the current
// pipe: the engine ignores any other, and says nothing.
bool Console::checkPlace(const ZK_option* declaring, const std::string& option, const ZK_Object* object,
                         const ZK_value& v, const Token& token) {
    const ZK_Soundpipe* pipe = nullptr;
    if (declaring == ZK_Soundpipe::options && option == "be")
        pipe = dynamic_cast<const ZK_Soundpipe*>(object);  // none: a pipe this line makes, with no effects yet
    else if (declaring == ZK_Effect::options && option == "before")
        pipe = ZK_Soundpipe::current();
    else
        return true;
    if (pipe && zk_find_effect(pipe->effects, v.asPointer())) return true;
    const char* which = option == "be" ? "this pipe" : "the current pipe";
    return fail("-" + option + " " + token.shown + ": '" + token.shown + "' is not an effect of " + which);
}

// Walks the tokens as the interpreter will: a head, the object position, then options, each with
// an optional value; after a value the next token is an option whatever it looks like. What the
// interpreter reports itself (an unknown class or option) is left to it.
bool Console::checkCommand(const std::vector<Token>& tokens) {
    for (const Token& t : tokens)
        if (t.text.size() == 2 && t.text[0] == '%' && std::strchr("ifso", t.text[1]))
            return fail("'" + t.text + "' takes a value from call arguments, which the console has none of; bind a name and use $name");
    if (tokens.empty()) return true;
    size_t at = 0;
    const ZK_option* table = nullptr;
    if (tokens[0].text.empty() || tokens[0].text[0] != '%') {
        const ZK_class_entry* entry = zk_find_class(tokens[0].text.c_str());
        if (!entry) return true;
        table = entry->options;
        at = 1;
    }
    const Token* option = nullptr;
    const Token* objectToken = nullptr;
    const ZK_Object* object = nullptr;  // an existing object the line addresses
    for (;;) {
        ZK_value v;
        const Token* token = at < tokens.size() ? &tokens[at++] : nullptr;
        const Token* next = nullptr;  // the option the walk goes on with when v is no value
        if (token && token->text == "%") {
            v.kind = ZK_KIND_PLACEHOLDER;
            if (at < tokens.size()) next = &tokens[at++];
        } else if (token) {
            v = scanToken(token->text.c_str());
            if (v.kind == ZK_KIND_TEXT && token->text[0] == '-') v.kind = ZK_KIND_EMPTY;
            next = token;
        }
        const bool value = v.kind >= ZK_KIND_INT;
        if (option) {
            const std::string name = option->text.empty() ? "" : option->text.substr(1);
            const ZK_option* declaring = table ? zk_declaring_table(table, name) : nullptr;
            if (!declaring) return true;  // the interpreter stops here with its own message
            if (name == "delete") {
                if (object && !scriptMade(object))
                    return fail("'" + objectToken->shown + "' belongs to another object and goes with it");
                if ((value && at < tokens.size()) || (!value && next))
                    return fail("nothing may follow -delete: the object is gone");
            }
            if (value && !checkValue(declaring, name, v, *token)) return false;
            if (value && v.kind == ZK_KIND_POINTER && v.asPointer() && !checkPlace(declaring, name, object, v, *token))
                return false;
        } else if (v.kind == ZK_KIND_INT || v.kind == ZK_KIND_REAL || v.kind == ZK_KIND_POINTER) {
            if (!checkObject(table, v, *token)) return false;
            if (v.kind == ZK_KIND_POINTER && v.asPointer()) {
                object = static_cast<const ZK_Object*>(v.asPointer());
                objectToken = token;
                if (!table) table = object->optionTable;
            }
        }
        if (value) {
            if (at >= tokens.size()) break;
            option = &tokens[at++];
        } else {
            if (!next) break;
            option = next;
        }
    }
    return true;
}
