// The turns the outlines of the objects were drawn with, by slot: the cos
// and sin of an object's rotation are worked out again only when it changes.
// Worked out at every redraw, they took a tenth of a plan's redraw of turned
// boxes, and each of four panes works them out again.
#include <cstdint>
#include <cstring>
#include <vector>

#include "view.h"

namespace {

struct slot_turn {
    uint32_t rot_bits = 0;
    bool known = false;
    turn_cos_sin turn = {1, 0};
};
std::vector<slot_turn> slot_turns;

} // namespace

Transform object_turned_at(const float pos[3], float rot)
{
    int slot = walk.slot;
    if (slot < 0 || slot > last_walked_slot())
        return transform_turned_at(pos, rot);
    if (size_t(slot) >= slot_turns.size())
        slot_turns.resize(size_t(last_walked_slot()) + 1);
    slot_turn &kept = slot_turns[size_t(slot)];
    uint32_t bits;
    std::memcpy(&bits, &rot, sizeof bits);
    if (!kept.known || kept.rot_bits != bits)
        kept = {bits, true, turn_of(rot)};
    return transform_turned_by(kept.turn, pos);
}
