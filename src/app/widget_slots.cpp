/*
 * Answers which record a widget position is bound to, which state parameter switches it, and which
 * position a record sits at. One constexpr table holds both directions and is never changed
 * afterwards, so the two lookups need no set-up call and no lock.
 */
#include "app/widget_slots.h"

#include "app/application.h"

namespace {

struct slot_table {
    zk_slot_binding at[zk_widget_count];
    int16_t ofRecord[zk_record_count];

    constexpr slot_table() : at(), ofRecord() {
        for (auto& b : at) b = {-1, -1};
        for (auto& r : ofRecord) r = -1;
        struct bound { int16_t position; int8_t record; };
        const bound binds[] = {
            {21, 54}, {22, 53}, {23, 55}, {24, 56}, {25, 43}, {26, 44},
            {36, 0},   {39, 1},   {41, 2},   {43, 11},  {45, 12},  {47, 13},  {52, 3},
            {53, 4},   {54, 5},   {59, 6},   {61, 8},   {63, 7},   {65, 14},  {67, 9},
            {69, 10},  {80, 15},  {85, 16},  {87, 17},  {89, 18},  {91, 19},  {93, 22},
            {95, 21},  {97, 20},  {107, 31}, {112, 42}, {114, 36}, {116, 37}, {118, 35},
            {120, 33}, {122, 32}, {124, 34}, {126, 38}, {127, 39}, {129, 40}, {131, 41},
            {142, 23}, {145, 24}, {147, 26}, {149, 25}, {151, 27}, {153, 28}, {163, 29},
            {165, 45}, {166, 46}, {167, 47}, {168, 48}, {169, 49}, {170, 50}, {171, 51},
            {172, 52},
        };
        // One list fills both directions, so they agree: {39, 1} gives at[39].record = 1 and
        // ofRecord[1] = 39. The reset that follows clears the forward direction alone;
        // ofRecord[43] and ofRecord[44] still answer 25 and 26.
        for (const bound& b : binds) {
            at[b.position].record = b.record;
            ofRecord[b.record] = b.position;
        }
        // The preset-bar texts are driven, not bound: keep them out of the "-var" column.
        at[25].record = at[26].record = -1;
        // Both ends are included: 38 and 70 follow state 0, while 71 keeps -1.
        struct range { int16_t first, last; int8_t state; };
        const range switched[] = {{38, 70, 0}, {82, 97, 15}, {113, 128, 31}, {144, 153, 23}, {165, 181, 29}};
        for (const range& s : switched)
            for (int p = s.first; p <= s.last; ++p) at[p].switchedBy = s.state;
    }
};

constexpr slot_table table;

}  // namespace

const zk_slot_binding& zk_slot_at(int32_t position) {
    // Static, because the function returns a reference that must outlive the call.
    static constexpr zk_slot_binding none{-1, -1};
    if (position < 0 || position >= zk_widget_count) return none;
    return table.at[position];
}

int32_t zk_slot_of_record(int32_t r) {
    if (r < 0 || r >= zk_record_count) return -1;
    return table.ofRecord[r];
}
