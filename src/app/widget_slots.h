// Where the application finds its widgets among the editor's 182, by attach position: the widgets
// it drives by name, and for each position the record bound to it and the state parameter that
// enables and disables it.
#pragma once
#include <cstdint>

namespace zk_slot {
inline constexpr int32_t load = 21, save = 22, last = 23, next = 24;
inline constexpr int32_t programName = 25, changeState = 26;
inline constexpr int32_t meterBands = 49, meterLimiter = 51, meterDrive = 83, meterOutput = 110;
inline constexpr int32_t speakerButton0 = 165;  // eight, 165..172, for speaker types 0..7
inline constexpr int32_t response = 181;
}  // namespace zk_slot

struct zk_slot_binding {
    int8_t record;      // the record bound with "-var", or -1
    int8_t switchedBy;  // the section-state parameter that enables it, or -1
};

// One entry per attach position 0..181.
const zk_slot_binding& zk_slot_at(int32_t position);
// The attach position of the widget bound to record r, or -1.
int32_t zk_slot_of_record(int32_t r);
