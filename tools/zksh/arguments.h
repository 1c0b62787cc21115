// What the console must know about options before it runs a line: which ones take an address, and
// of what. A handler follows the address it is given; the console hands over only addresses that
// name a live thing of the kind the option expects, and numbers within the bounds the engine keeps.
#pragma once
#include <cstdint>
#include <string>

struct ZK_option;

// Kinds of thing an option may be given an address of.
enum class zk_takes {
    nothing,  // no address at all (numbers, texts, names written out)
    buffer,   // a ZK_Buffer
    effect,   // a ZK_Effect
    window,   // a window the console made (.window)
    line,     // a palette line the console made (.line)
    value,    // a watched value the console made (.value)
    number,   // a number written in hexadecimal (colours, a limit)
    handle,   // a delay line's group or tap: the delay line looks it up among its own
    anything, // user data that is only handed back ("dat")
};

// What option `name` of the class whose option table declares it takes.
zk_takes zk_option_takes(const ZK_option* declaring, const std::string& name);

// The table in table's chain (the table itself, then its bases) that declares option `name`, or
// null when none does.
const ZK_option* zk_declaring_table(const ZK_option* table, const std::string& name);

// Whether `base` is table itself or one of the tables its chain continues with.
bool zk_table_extends(const ZK_option* table, const ZK_option* base);

// The registry's name for a class table, or "an object of no class" for one not in the registry.
std::string zk_class_name(const ZK_option* table);

// The largest integer option `name` of the declaring table takes, when the engine bounds it
// (buffer lengths, multiplier factors); false when it takes any.
bool zk_option_bound(const ZK_option* declaring, const std::string& name, int64_t& bound, std::string& what);
