/*
 * Supplies the device-independent half of an audio device: ownership of the mode and channel
 * lists, the default operations, and the fixed-size texts that describe them. A back end fills the
 * lists through the append helpers, and programs pick entries from them by index. The lists own
 * their entries, while current merely points into modes. Stopping therefore drops the outputs
 * alone, and leaving drops everything.
 */
#include "ZK/rts/rts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

void zk_rts_copy_name(char (&out)[ZK_Rts::nameSize], const char* text) {
    // Clearing all 64 bytes first makes a null text an empty name and leaves the last byte zero
    // when strncpy fills the other 63.
    std::memset(out, 0, sizeof out);
    if (text) std::strncpy(out, text, sizeof out - 1);
}

void zk_rts_describe(char (&out)[ZK_Rts::nameSize], int32_t rate, int32_t bits, int32_t channels) {
    // The parts in order, each after ", " when something came before. The rate field is five wide:
    // 44.1 kHz starts with a space.
    static const char* const names[] = {"", "mono", "stereo", "trio", "quadro"};
    std::string text;
    char part[ZK_Rts::nameSize];
    auto add = [&](int n) {
        if (!text.empty()) text += ", ";
        // snprintf returns the length it wanted, not what it stored, so the count is held to 63; a
        // negative result appends nothing.
        text.append(part, n > 0 ? std::min<size_t>(static_cast<size_t>(n), sizeof part - 1) : 0);
    };
    if (rate != 0) add(std::snprintf(part, sizeof part, "%5.1f kHz", rate * 0.001));
    if (bits != 0) add(std::snprintf(part, sizeof part, "%d bit", static_cast<int>(bits)));
    // Counts below 5 have names; a negative count has none and is printed.
    if (channels > 0 && channels < 5) add(std::snprintf(part, sizeof part, "%s", names[channels]));
    else if (channels != 0) add(std::snprintf(part, sizeof part, "%d ch", static_cast<int>(channels)));
    zk_rts_copy_name(out, text.c_str());
}

ZK_Rts::Mode::Mode(int32_t r, int32_t n, int32_t b, int32_t c) : rate(r), blockLength(n), bits(b), channels(c) {
    zk_rts_describe(description, r, b, c);
}

ZK_Rts::Chan::Chan(const char* text, uint32_t f, int32_t n) : length(n), format(f) { zk_rts_copy_name(name, text); }
ZK_Rts::Chan::~Chan() = default;

ZK_Rts::ZK_Rts(const char* text) { zk_rts_copy_name(name, text); }

ZK_Rts::~ZK_Rts() {
    freeList<Mode>(modes);
    freeList<Chan>(inputs);
    freeList<Chan>(outputs);
    ZK_Rts_instances.remove(&instanceLink);
}

ZK_result ZK_Rts::init() { return ZK_OK; }

ZK_result ZK_Rts::exit() {
    // The current mode belongs to modes, so the pointer goes before its target is deleted.
    current = nullptr;
    freeList<Mode>(modes);
    freeList<Chan>(inputs);
    freeList<Chan>(outputs);
    return ZK_OK;
}

ZK_result ZK_Rts::mode(Mode* m) {
    current = m;
    return ZK_OK;
}

ZK_result ZK_Rts::free() {
    current = nullptr;
    // Modes and inputs stay, so another mode can be chosen without init.
    freeList<Chan>(outputs);
    return ZK_OK;
}

ZK_result ZK_Rts::activate() {
    active = true;
    return ZK_OK;
}

ZK_result ZK_Rts::deactivate() {
    active = false;
    return ZK_OK;
}

ZK_result ZK_Rts::reserved() { return ZK_OK; }

ZK_Rts::Mode* ZK_Rts::appendMode(int32_t rate, int32_t blockLength, int32_t bits, int32_t channels) {
    Mode* m = new Mode(rate, blockLength, bits, channels);
    // The list now owns m and freeList will delete it.
    modes.insert(&m->link);
    return m;
}

ZK_Rts::Chan* ZK_Rts::appendChan(ZK_Chain& list, Chan* c) {
    list.insert(&c->link);
    return c;
}

ZK_Rts::Mode* ZK_Rts::modeAt(int32_t index) const {
    // A negative index matches no position, so the walk ends in null.
    int32_t i = 0;
    for (Mode* m : modes.owners<Mode>())
        if (i++ == index) return m;
    return nullptr;
}

ZK_Rts::Chan* ZK_Rts::chanAt(const ZK_Chain& list, int32_t index) {
    int32_t i = 0;
    for (Chan* c : list.owners<Chan>())
        if (i++ == index) return c;
    return nullptr;
}
