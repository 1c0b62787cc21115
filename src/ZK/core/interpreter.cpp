/*
 * Runs a text command on one object: the first step takes or creates the object, and later steps
 * call option handlers from its table. An option that is followed by a value hands it to the
 * handler; one without a value asks, and the answer goes into a text buffer (zk_command_text) or
 * through a pointer argument (ZK_cmd). Both entries end in runCommand, which draws substituted
 * values and answer pointers from one argument list in command order. Creation passes its word
 * through the process-wide ZK_specialobject, so commands that create objects rely on the caller
 * holding the construction lock.
 */
#include "ZK/core/interpreter.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "ZK/core/globals.h"
#include "ZK/core/object.h"
#include "ZK/core/registry.h"
#include "ZK/core/scanner.h"

namespace {

// A token made into a terminated text for the duration of one call; the command text itself is
// never modified, so commands may run on several threads at once.
class TokenCopy {
public:
    // Up to 127 bytes fit in the array with their terminator; longer tokens go to the string.
    // Either way the next set() on the same copy overwrites or invalidates the text returned
    // before.
    const char* set(const char* p, int32_t len) {
        if (len < static_cast<int32_t>(sizeof small_)) {
            std::memcpy(small_, p, static_cast<size_t>(len));
            small_[len] = 0;
            return small_;
        }
        big_.assign(p, static_cast<size_t>(len));
        return big_.c_str();
    }

private:
    char small_[128];
    std::string big_;
};

// Appends answers to the caller's buffer, never writing past its size.
class ResultText {
public:
    // Zeroing the whole buffer is what terminates the answer: put() copies no terminator and
    // leaves the last byte alone.
    ResultText(bool on, char* buffer, int32_t capacity) : on_(on), buffer_(buffer), capacity_(buffer ? capacity : 0) {
        if (on_ && capacity_ > 0) std::memset(buffer_, 0, static_cast<size_t>(capacity_));
    }

    void append(const ZK_value& v) {
        if (!on_ || v.kind < ZK_KIND_INT) return;
        char item[64];
        const char* text = item;
        size_t len = 0;
        switch (v.kind) {
            case ZK_KIND_INT:
                len = static_cast<size_t>(std::snprintf(item, sizeof item, "%d", v.asInt()));
                break;
            case ZK_KIND_REAL: {
                auto r = std::to_chars(item, item + sizeof item, static_cast<double>(v.asReal()), std::chars_format::fixed, 6);
                len = r.ec == std::errc() ? static_cast<size_t>(r.ptr - item) : 0;
                if (r.ec != std::errc()) {  // only reals beyond 1e57 get here
                    huge_ = std::to_string(static_cast<double>(v.asReal()));
                    text = huge_.c_str();
                    len = huge_.size();
                }
                break;
            }
            case ZK_KIND_TEXT:
                text = v.asText() ? v.asText() : "";
                len = std::strlen(text);
                break;
            default:
                if (v.extra >= 0) {
                    text = static_cast<const char*>(v.asPointer());
                    len = static_cast<size_t>(v.extra);
                } else {
                    len = static_cast<size_t>(std::snprintf(item, sizeof item, "0x%" PRIXPTR, v.value));
                }
                break;
        }
        // Only answers that are reported count as items, so an empty one leaves no stray space.
        if (items_++ > 0) put(" ", 1);
        put(text, len);
    }

    bool overflowed() const { return overflow_; }
    int32_t length() const { return static_cast<int32_t>(length_); }

private:
    // Copies what fits and records the shortfall. With a capacity of 8, "123" and a space leave
    // room for 3, so "4567" is cut to "456" and overflow_ is set.
    void put(const char* text, size_t len) {
        size_t room = capacity_ > 0 ? static_cast<size_t>(capacity_) - 1 - length_ : 0;
        if (len > room || capacity_ <= 0) overflow_ = true;
        size_t n = len < room ? len : room;
        if (n) std::memcpy(buffer_ + length_, text, n);
        length_ += n;
    }

    bool on_;
    char* buffer_;
    int32_t capacity_;
    size_t length_ = 0;
    int items_ = 0;
    bool overflow_ = false;
    std::string huge_;
};

// Stores an answer through the next argument pointer, by the answer's kind.
void write_back(va_list& args, const ZK_value& v) {
    // The argument is taken even when it is null, so a caller can decline one answer without
    // shifting the arguments behind it.
    void* target = va_arg(args, void*);
    if (!target) return;
    switch (v.kind) {
        case ZK_KIND_INT: {
            int32_t i = v.asInt();
            std::memcpy(target, &i, sizeof i);
            break;
        }
        case ZK_KIND_REAL: {
            float f = v.asReal();
            std::memcpy(target, &f, sizeof f);
            break;
        }
        default: {
            // Text and pointer answers store the address itself; no characters are copied to the
            // target.
            void* p = v.asPointer();
            std::memcpy(target, &p, sizeof p);
            break;
        }
    }
}

// Only a token of exactly two characters substitutes: "%i" does, "%items" is read as a literal,
// and "%" alone is the placeholder.
bool is_substitution(const char* t, int32_t len) {
    return len == 2 && t[0] == '%' && (t[1] == 'i' || t[1] == 'f' || t[1] == 's' || t[1] == 'o');
}

int32_t skip_separator(const char* command, int32_t pos) { return command[pos] == ' ' ? pos + 1 : pos; }

}  // namespace

ZK_result runCommand(int flags, const char* command, char* result, int32_t* size, va_list ap) {
    va_list args;
    // Where va_list is an array type, the parameter ap is a mere pointer and could not bind to
    // write_back's reference; the local copy can, and its advances there are seen here.
    va_copy(args, ap);
    const bool with_text = (flags & ZK_CMD_RESULT_TEXT) != 0;
    const bool with_write_back = (flags & ZK_CMD_WRITE_BACK) != 0;
    ResultText text(with_text, result, with_text && size ? *size : 0);
    TokenCopy value_copy;

    int32_t pos = 0;
    const ZK_option* table = nullptr;
    if (command[0] != '%') {
        const ZK_class_entry* entry = zk_find_class(command);
        if (!entry) {
            std::printf("spcpp: command '%s' not found\n", command);
            va_end(args);
            return ZK_ERROR_COMMAND_NOT_FOUND;
        }
        table = entry->options;
        pos = skip_separator(command, zk_token_length(command));
    }

    const char* option = nullptr;  // the current option's token, dash included
    ZK_Object* object = nullptr;
    ZK_result status = ZK_OK;

    // Each pass reads one token and pairs it with the option kept from the pass before. For "%o -a
    // -b %i", pass one takes the object and keeps -a; pass two meets -b, so it asks -a and keeps
    // -b; pass three gives -b the integer. The arguments are therefore the object, a pointer for
    // a's answer, then the integer.
    for (;;) {
        // The next value token.
        ZK_value v;
        const char* v_text = nullptr;  // literal text of the token, or the option after a placeholder
        int32_t v_len = 0;
        bool from_literal = false;
        if (command[pos] != 0) {
            const char* t = command + pos;
            int32_t len = zk_token_length(t);
            if (is_substitution(t, len)) {
                switch (t[1]) {
                    case 'i': v = ZK_value::integer(va_arg(args, int)); break;
                    // A float passed through "..." arrives as a double, so it must be fetched as
                    // one.
                    case 'f': v = ZK_value::real(static_cast<float>(va_arg(args, double))); break;
                    case 's': v = ZK_value::text(va_arg(args, const char*)); break;
                    default: v = ZK_value::pointer(va_arg(args, void*)); break;
                }
                pos = skip_separator(command, pos + len);
            } else if (len == 1 && t[0] == '%') {
                v.kind = ZK_KIND_PLACEHOLDER;
                pos += 1;
                // The option after it, when a token follows the separator (a trailing space ends the text).
                if (command[pos] != 0 && command[pos + 1] != 0) {
                    pos += 1;
                    v_text = command + pos;
                    v_len = zk_token_length(v_text);
                    pos = skip_separator(command, pos + v_len);
                }
            } else {
                v = scanToken(command, &pos);
                pos = skip_separator(command, pos);
                from_literal = true;
                v_text = t;
                v_len = len;
                // A dashed word is the next option, not a value, which turns the pending option
                // into a question. Tokens scanned as numbers keep their kind, so a negative number
                // can still be a value.
                if (v.kind == ZK_KIND_TEXT && t[0] == '-') v.kind = ZK_KIND_EMPTY;
            }
        }
        const bool placeholder = v.kind == ZK_KIND_PLACEHOLDER;

        if (option) {
            const char* name = option + 1;
            ZK_handler handler = table ? zk_find_option(table, name) : nullptr;
            if (!handler) {
                std::printf("spcpp: %s\n", command);
                std::printf("spcpp: param '%s' not found\n", name);
                status = ZK_ERROR_COMMAND_NOT_PARAM;
                break;
            }
            if (v.kind >= ZK_KIND_INT) {
                ZK_value arg = v;
                // The literal is not terminated inside the command, so the handler gets a copy,
                // which lasts only until the next literal text value of this command.
                if (from_literal && v.kind == ZK_KIND_TEXT) arg.value = reinterpret_cast<uintptr_t>(value_copy.set(v_text, v_len));
                if (object) handler(object, arg);
            } else {
                // An absent object answers nothing: there is nothing a handler could act on.
                ZK_value answer = object ? handler(object, ZK_EMPTY) : ZK_EMPTY;
                text.append(answer);
                // An empty answer or one asked with "%" consumes no pointer argument; the next
                // argument then belongs to whatever follows in the command.
                if (with_write_back && answer.kind >= ZK_KIND_INT && !placeholder) write_back(args, answer);
            }
        } else if (v.kind == ZK_KIND_INT || v.kind == ZK_KIND_REAL || v.kind == ZK_KIND_POINTER) {
            // A number or pointer in first place is the address of an existing object. A class
            // named in the command keeps its own table; otherwise the object supplies it.
            object = v.as<ZK_Object>();
            if (!table && object) table = object->optionTable;
        } else {
            // Row 0 of a table holds the factory and is not an option.
            ZK_factory factory = table ? table[0].factory : nullptr;
            if (!factory) {
                std::printf("spcpp: command '%s' cannot create an object\n", command);
                status = ZK_ERROR_COMMAND_NOT_FOUND;
                break;
            }
            TokenCopy word;
            // The word must stay alive while the factory runs, and is cleared right after so that
            // a later creation without a word sees null.
            ZK_specialobject = (v.kind == ZK_KIND_TEXT) ? (from_literal ? word.set(v_text, v_len) : v.asText()) : nullptr;
            object = factory();
            ZK_specialobject = nullptr;
            object->optionTable = table;
            object->creationText = command;
            ZK_value created = ZK_value::pointer(object);
            text.append(created);
            if (with_write_back && !placeholder) write_back(args, created);
        }

        // This is checked after the handler or factory has run, so what they did stays done
        // although the command reports failure.
        if (text.overflowed()) {
            status = ZK_ERROR_COMMAND_NOT_SPACE;
            break;
        }
        if (v.kind >= ZK_KIND_INT) {
            // A value that ends the text ends the command.
            if (command[pos] == 0) break;
            option = command + pos;  // taken without substitution
            pos = skip_separator(command, pos + zk_token_length(option));
        } else {
            // An option name that ends the text is still called, with the empty value.
            option = v_text;
            if (!option) break;
        }
    }

    // On entry *size is the buffer's capacity; on success it becomes the text's length without the
    // terminator. A failure leaves it as it was.
    if (status == ZK_OK && with_text && size) *size = text.length();
    va_end(args);
    return status;
}

ZK_result ZK_cmd(const char* command, ...) {
    va_list args;
    va_start(args, command);
    ZK_result r = runCommand(ZK_CMD_WRITE_BACK, command, nullptr, nullptr, args);
    va_end(args);
    return r;
}

namespace {
// Variadic only to obtain a valid, empty argument list for runCommand. Commands sent this way must
// hold their values as literals, since "%i", "%f", "%s" or "%o" would read an argument that was
// not passed.
ZK_result command_text_impl(const char* command, char* result, int32_t* size, ...) {
    va_list args;
    va_start(args, size);
    ZK_result r = runCommand(ZK_CMD_RESULT_TEXT, command, result, size, args);
    va_end(args);
    return r;
}
}  // namespace

ZK_result zk_command_text(const char* command, char* result, int32_t* size) {
    return command_text_impl(command, result, size);
}
