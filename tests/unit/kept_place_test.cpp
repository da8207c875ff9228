// The placement of the blocks kept as text: what the fields show of each
// kind, read from lines loaded as a map file, and the rewrite of the placing
// lines after a move, a turn or a size, every other byte of the block kept.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "map_support.h"
#include "world/kept_place.h"

namespace {

using edit = std::function<void(map_object &)>;

// The object in slot `slot` of the map text, its fields showing its
// placement as the editor shows it.
map_object &loaded(const std::string &text, int slot)
{
    // Slots count from 0 in file order, so a group written after a define is in slot 1. The object
    // returned lives in doc, not in a copy, so each test row loads its own map and takes a new
    // reference instead of keeping one across loads.
    loaded_map m = load_text(text);
    EXPECT_TRUE(m.ok) << m.output;
    EXPECT_LE(slot, doc.last);
    map_object &o = *doc.objs[slot];
    // Blocks the editor models, such as a plain box, are of no use here: the placement has to come
    // out of stored lines, so a block without them fails at once.
    EXPECT_FALSE(o.lines.empty()) << text;
    // The fields must show the placement before a test edits them, because an edit is worked out
    // from the difference between the old fields and the new ones.
    kept_show_place(o);
    return o;
}

// Holds the block's own lines alone, which is why the expected texts of group rows begin at "group
// d" although the loaded map begins with a define.
std::string text_of(const map_object &o)
{
    return std::string(o.lines.view());
}

// Runs one edit the way the editor would: change the fields, then have the lines rewritten to
// match. The result is empty when the whole edit was made, otherwise it is the reason something
// was left out.
std::string place_edit(map_object &o, const edit &change)
{
    // The copy has to be taken before the change, since it is the only record of what the fields
    // showed.
    map_object before = o;
    change(o);
    return kept_apply_place(before, o);
}

void set3(float *field, float x, float y, float z)
{
    field[0] = x;
    field[1] = y;
    field[2] = z;
}

edit move_to(float x, float y, float z)
{
    // The lambda captures by value because x, y and z are gone once this function returns, while
    // the edit runs later from a table row.
    return [=](map_object &o) { set3(o.pos, x, y, z); };
}
edit size_to(float x, float y, float z)
{
    return [=](map_object &o) { set3(o.size, x, y, z); };
}
// Relative, unlike move_to and size_to: it adds to the rotation shown, so the outcome depends on
// what the fields hold when it runs.
edit turn_by(float deg)
{
    return [=](map_object &o) { o.rot += deg; };
}
// Negates the x of the position only; size and rotation stay as they were.
edit mirror_x()
{
    return [](map_object &o) { o.pos[0] = -o.pos[0]; };
}

void expect_near3(const float *got, const float *want, const char *what)
{
    // The tolerance absorbs float rounding from sines, cosines and repeated transforms. The checks
    // are not fatal, so one wrong axis still lets the other two report.
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(got[k], want[k], 1e-4) << what << " " << k;
}

// Takes slot 0 in front of a group. The inner end closes the box and enddef closes the define, so
// the pair stays one kept block.
const std::string DEFINE = "define d\nbox\nend\nenddef\n";
// A box of 10 by 4 by 2 from the origin on; its centre is 5 2 1.
const std::string SLAB = "  vertex 0 0 0\n  vertex 10 0 0\n  vertex 10 4 0\n  vertex 0 4 2\n";

} // namespace

TEST(KeptPlace, PlacementOfEachKind)
{
    struct row {
        const char *name;
        std::string text;
        int slot;
        kept_place want;
    };
    // Arguments follow the order of the checks below. The reason text is not part of a row,
    // because the loop derives whether there must be one.
    auto place = [](flag_t placed, std::array<float, 3> pos, std::array<float, 3> size,
                    float rot, flag_t move, flag_t turn, flag_t size_it) {
        kept_place p;
        p.placed = placed;
        std::copy(pos.begin(), pos.end(), p.pos);
        std::copy(size.begin(), size.end(), p.size);
        p.rot = rot;
        p.can_move = move;
        p.can_turn = turn;
        p.can_size = size_it;
        return p;
    };
    const row rows[] = {
        {"sphere radius", "sphere\n  position 1 2 3\n  radius 4\nend\n", 0,
         place(1, {1, 2, 3}, {4, 4, 4}, 0, 1, 1, 1)},
        {"short words", "arc\n  pos 5 6 7\n  rot 30\n  size 2 3 4\nend\n", 0,
         place(1, {5, 6, 7}, {2, 3, 4}, 30, 1, 1, 1)},
        {"defaults", "cone\nend\n", 0, place(1, {0, 0, 0}, {10, 10, 10}, 0, 1, 1, 1)},
        {"last wins, partial", "cone\n  position 1 2 3\n  position 9 abc 7\n  size 4 5\nend\n", 0,
         place(1, {9, 2, 3}, {4, 5, 10}, 0, 1, 1, 1)},
        {"radius then size", "sphere\n  radius 3\n  size 1 2\nend\n", 0,
         place(1, {0, 0, 0}, {1, 2, 3}, 0, 1, 1, 1)},
        {"radius of an arc is no size", "arc\n  radius 3\nend\n", 0,
         place(1, {0, 0, 0}, {10, 10, 10}, 0, 1, 1, 1)},
        {"shape with shifts", "cone\n  position 1 1 1\n  shift 5 0 0\nend\n", 0,
         place(1, {1, 1, 1}, {10, 10, 10}, 0, 1, 1, 1)},
        {"shape with a spin", "cone\n  position 1 1 1\n  spin 10 1 0 0\nend\n", 0,
         place(1, {1, 1, 1}, {10, 10, 10}, 0, 0, 0, 0)},
        {"plain group, no transforms", DEFINE + "group d\n  team 1\nend\n", 1,
         place(1, {0, 0, 0}, {1, 1, 1}, 0, 1, 1, 1)},
        {"plain group", DEFINE + "group d\n  scale 2 2 3\n  SPIN 45 0 0 2\n  shift 10 20 30\nend\n", 1,
         place(1, {10, 20, 30}, {2, 2, 3}, 45, 1, 1, 1)},
        // The shift goes first, then the spin carries the origin to 0 10 0.
        {"group out of order", DEFINE + "group d\n  shift 10 0 0\n  spin 90 0 0 1\nend\n", 1,
         place(1, {0, 10, 0}, {1, 1, 1}, 0, 1, 0, 0)},
        {"group, two shifts", DEFINE + "group d\n  shift 1 0 0\n  shift 2 0 0\nend\n", 1,
         place(1, {3, 0, 0}, {1, 1, 1}, 0, 1, 0, 0)},
        {"group, tilted spin", DEFINE + "group d\n  spin 90 1 0 0\n  shift 0 0 5\nend\n", 1,
         place(1, {0, 0, 5}, {1, 1, 1}, 0, 1, 0, 0)},
        {"mesh", "mesh\n" + SLAB + "end\n", 0, place(1, {5, 2, 1}, {10, 4, 2}, 0, 1, 1, 1)},
        // Scaled to 20 by 4 by 2, then moved by 1 1 1.
        {"mesh with transforms",
         "mesh\n  scale 2 1 1\n" + SLAB + "  face\n    vertices 0 1 2\n    vertex 99 99 99\n  endface\n"
         "  shift 1 1 1\nend\n", 0, place(1, {11, 3, 2}, {20, 4, 2}, 0, 1, 1, 1)},
        {"mesh with a drawinfo",
         "mesh\n" + SLAB + "  drawinfo\n    lod\n      shift 50 0 0\n    end\n  end\nend\n", 0,
         place(1, {5, 2, 1}, {10, 4, 2}, 0, 1, 1, 1)},
        {"mesh without vertices", "mesh\nend\n", 0, place(1, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0)},
        {"tetra, four vertices", "tetra\n" + SLAB + "  vertex 100 100 100\nend\n", 0,
         place(1, {5, 2, 1}, {10, 4, 2}, 0, 1, 1, 1)},
        {"define", DEFINE, 0, place(0, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0)},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        kept_place got = kept_placement(loaded(r.text, r.slot));
        EXPECT_EQ(got.placed, r.want.placed);
        expect_near3(got.pos, r.want.pos, "pos");
        expect_near3(got.size, r.want.size, "size");
        EXPECT_NEAR(got.rot, r.want.rot, 1e-4);
        EXPECT_EQ(got.can_move, r.want.can_move);
        EXPECT_EQ(got.can_turn, r.want.can_turn);
        EXPECT_EQ(got.can_size, r.want.can_size);
        // A placed block that lacks even one of the three abilities must say why. A define is not
        // placed at all, so it has no reason to give, while a mesh without vertices counts as
        // placed and needs one.
        bool fixed = got.placed && !(got.can_move && got.can_turn && got.can_size);
        EXPECT_EQ(got.why_fixed.empty(), !fixed) << got.why_fixed;
    }
}

TEST(KeptPlace, ShowPlaceSetsTheFieldsOfKeptBlocksOnly)
{
    map_object &o = loaded("sphere\n  pos 1 2 3\n  radius 2\n  rot 15\nend\n", 0);
    const float pos[3] = {1, 2, 3}, size[3] = {2, 2, 2};
    expect_near3(o.pos, pos, "pos");
    expect_near3(o.size, size, "size");
    EXPECT_EQ(o.rot, 15);
    // A default object has no lines to read a placement from, so the 7 put in its position must
    // survive the call.
    map_object box;
    box.pos[0] = 7;
    kept_show_place(box);
    EXPECT_EQ(box.pos[0], 7);
    EXPECT_FALSE(kept_placed_kind(box));
}

// The whole block after an edit: the placing lines rewritten in the writer's
// numbers, every other byte as it was.
TEST(KeptPlace, RewriteOfEachKind)
{
    struct row {
        const char *name;
        std::string text;
        int slot;
        edit change;
        std::string after;
    };
    // The trailing comments and the tab before shift are there to be preserved. An inserted spin
    // takes the two spaces of the scale line above it, not the tab of the line below.
    const std::string group = DEFINE + "group d\n  scale 2 2 2 # big\n\tshift 1 2 3 # here\n  team 1\nend\n";
    // Spin and scale work about the origin, so a mesh needs a shift to keep its centre. Turning
    // the slab by 90 carries 5 2 to -2 5, and shift 7 -3 0 brings it back; scale 2 0.5 1 carries
    // the centre to 10 1 1, and shift -5 1 0 restores it. A group out of order only has its last
    // shift adjusted: with shifts 1 and 2 it stands at x 3, so moving to -3 takes 6 off the last
    // one, giving -4.
    const row rows[] = {
        {"plain group moved", group, 1, move_to(5, 6, 7.5f),
         "group d\n  scale 2 2 2 # big\n\tshift 5 6 7.5 # here\n  team 1\nend\n"},
        {"plain group turned: the spin between scale and shift", group, 1, turn_by(30),
         "group d\n  scale 2 2 2 # big\n  spin 30 0 0 1\n\tshift 1 2 3 # here\n  team 1\nend\n"},
        {"plain group sized", group, 1, size_to(1, 2, 0.125f),
         "group d\n  scale 1 2 0.125 # big\n\tshift 1 2 3 # here\n  team 1\nend\n"},
        {"group without transforms: all three after the block line", DEFINE + "group d\n    team 1\nend\n",
         1, [](map_object &o) { set3(o.pos, 1, 0, 0); set3(o.size, 3, 3, 3); o.rot = 90; },
         "group d\n    scale 3 3 3\n    spin 90 0 0 1\n    shift 1 0 0\n"
         "    team 1\nend\n"},
        {"group out of order gains a shift", DEFINE + "group d\n  shift 10 0 0\n  spin 90 0 0 1\n  team 1\nend\n",
         1, move_to(1, 12, 3),
         "group d\n  shift 10 0 0\n  spin 90 0 0 1\n  shift 1 2 3\n  team 1\nend\n"},
        {"group out of order moves its last shift", DEFINE + "group d\n  shift 1 0 0\n  shift 2 0 0 # last\nend\n",
         1, move_to(-3, 1, 0), "group d\n  shift 1 0 0\n  shift -4 1 0 # last\nend\n"},
        {"sphere radius stays a radius", "sphere\n  radius 2 # round\nend\n", 0, size_to(5, 5, 5),
         "sphere\n  radius 5 # round\nend\n"},
        {"sphere radius becomes a size", "sphere\n   RADIUS 2 # round\nend\n", 0, size_to(5, 5, 2),
         "sphere\n   size 5 5 2 # round\nend\n"},
        {"short words kept, missing rotation added", "arc\n  pos 1 2 3\n  angle 90\nend\n", 0,
         [](map_object &o) { set3(o.pos, 4, 5, 6); o.rot = 45; },
         "arc\n  rotation 45\n  pos 4 5 6\n  angle 90\nend\n"},
        {"the last position line is the one rewritten", "cone\n  position 1 1 1\n  position 2 abc\nend\n", 0,
         move_to(3, 4, 5), "cone\n  position 1 1 1\n  position 3 4 5\nend\n"},
        {"shape without lines", "cone\n\tflipz\nend\n", 0,
         [](map_object &o) { set3(o.pos, 1, 2, 3); set3(o.size, 4, 5, 6); },
         "cone\n\tposition 1 2 3\n\tsize 4 5 6\n\tflipz\nend\n"},
        {"shape without property lines: two spaces", "cone\nend\n", 0, move_to(1, 2, 3),
         "cone\n  position 1 2 3\nend\n"},
        {"mesh moved: a shift before its end", "mesh\n" + SLAB + "  # last\nend\n", 0, move_to(6, 2, 1),
         "mesh\n" + SLAB + "  # last\n  shift 1 0 0\nend\n"},
        {"mesh turned about its centre", "mesh\n" + SLAB + "end\n", 0, turn_by(90),
         "mesh\n" + SLAB + "  spin 90 0 0 1\n  shift 7 -3 0\nend\n"},
        {"mesh run changed in place", "mesh\n" + SLAB + "  scale 2 1 1\n  # between\n  shift 0 0 1 # up\n\nend\n",
         0, turn_by(90),
         "mesh\n" + SLAB + "  scale 2 1 1\n  spin 90 0 0 1\n  # between\n  shift 12 -8 1 # up\n\nend\n"},
        {"mesh sized about its centre", "mesh\n" + SLAB + "end\n", 0, size_to(20, 2, 2),
         "mesh\n" + SLAB + "  scale 2 0.5 1\n  shift -5 1 0\nend\n"},
        {"tetra moved", "tetra\n" + SLAB + "end\n", 0, move_to(5, 2, 0),
         "tetra\n" + SLAB + "  shift 0 0 -1\nend\n"},
    };
    for (const row &r : rows) {
        // Each row runs with both line endings, as an inserted line must take the ending of its
        // block and a rewritten one must keep its own.
        for (bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (crlf ? ", CR LF" : ""));
            map_object &o = loaded(crlf ? with_crlf(r.text) : r.text, r.slot);
            EXPECT_EQ(place_edit(o, r.change), "");
            EXPECT_EQ(text_of(o), crlf ? with_crlf(r.after) : r.after);
        }
    }
}

// What the fields asked for is what the lines read back as.
TEST(KeptPlace, PlacementReadsBackAsAsked)
{
    // There is no expected text here, only the placement asked for, so these rows can use angles
    // and sizes whose written numbers would be awkward to spell out.
    struct row {
        const char *name;
        std::string text;
        int slot;
        edit change;
    };
    // The shear comes after the spin, and an uneven size is accepted for this mesh. A mesh whose
    // last transform is a spin of 30 is refused such a size in RefusalsSayWhyAndLeaveTheLines.
    const std::string spun = "mesh\n  spin 30 0 0 1\n" + SLAB + "  shear 0 0 0.5\nend\n";
    // A spun mesh can be sized when a scale before the spin gives the same box. One factor for
    // width and depth does so at any angle. At 90 degrees the axes merely swap: the slab stands 4
    // by 10 by 2, and 3 5 7 is reached with factors 0.5, 0.75 and 3.5.
    const row rows[] = {
        {"plain group, everything", DEFINE + "group d\nend\n", 1,
         [](map_object &o) { set3(o.pos, 1.1f, 2.2f, 3.3f); set3(o.size, 1, 2, 3); o.rot = 33.3f; }},
        {"plain group mirrored", DEFINE + "group d\n  spin 10 0 0 1\n  shift 7 1 2\nend\n", 1, mirror_x()},
        {"group mirrored", DEFINE + "group d\n  spin 10 1 0 0\n  shift 7 1 2\nend\n", 1, mirror_x()},
        {"shape mirrored", "arc\n  position 7 1 2\nend\n", 0, mirror_x()},
        {"mesh mirrored", "mesh\n" + SLAB + "  shift 3 0 0\nend\n", 0, mirror_x()},
        {"mesh turned by 30", spun, 0, turn_by(30)},
        {"mesh with its own spin and shear sized", spun, 0, size_to(7, 7, 9)},
        {"mesh sized alike in width and depth while spun", "mesh\n" + SLAB + "  spin 30 0 0 1\nend\n", 0,
         [](map_object &o) { o.size[0] *= 2; o.size[1] *= 2; o.size[2] = 1; }},
        {"mesh sized and moved", "mesh\n" + SLAB + "end\n", 0,
         [](map_object &o) { set3(o.size, 1, 2, 3); set3(o.pos, -5, 6, 0.5f); }},
        {"mesh at a right angle sized unlike", "mesh\n" + SLAB + "  spin 90 0 0 1\nend\n", 0,
         size_to(3, 5, 7)},
        {"tetra sized", "tetra\n" + SLAB + "  shift 1 2 3\nend\n", 0, size_to(1, 1, 1)},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        map_object &o = loaded(r.text, r.slot);
        // The change is made on a copy first to learn what it asks for, since place_edit sets the
        // fields of o again from the rewritten lines.
        map_object asked = o;
        r.change(asked);
        EXPECT_EQ(place_edit(o, r.change), "");
        // Read from the lines anew, so the lines and the fields are each compared with what was
        // asked.
        kept_place p = kept_placement(o);
        expect_near3(p.pos, asked.pos, "pos");
        expect_near3(o.pos, asked.pos, "field pos");
        // A turn goes into a mesh's spin line, after which its rotation reads 0 and its size is
        // that of the turned box. Size and rotation are therefore compared for a mesh only when no
        // turn was asked for; the centre must hold either way.
        bool mesh = o.type == OBJ_MESH || o.type == OBJ_TETRA;
        if (!mesh || asked.rot == 0) {
            expect_near3(p.size, asked.size, "size");
            EXPECT_NEAR(p.rot, asked.rot, 1e-4);
        }
    }
}

TEST(KeptPlace, TurnedMeshKeepsItsCentreAndTurnsItsBox)
{
    map_object &o = loaded("mesh\n" + SLAB + "  shift 1 1 1\nend\n", 0);
    // The slab's centre 5 2 1 plus the shift 1 1 1 gives 6 3 2. A quarter turn swaps width and
    // depth, so 10 4 2 becomes 4 10 2.
    const float centre[3] = {6, 3, 2}, turned[3] = {4, 10, 2};
    EXPECT_EQ(place_edit(o, turn_by(-90)), "");
    expect_near3(o.pos, centre, "pos");
    expect_near3(o.size, turned, "size");
    // The shown rotation falls back to 0 once the turn is in the lines, so the next turn_by starts
    // from 0 and undoes the first.
    EXPECT_EQ(o.rot, 0);
    EXPECT_EQ(place_edit(o, turn_by(90)), "");
    const float back[3] = {10, 4, 2};
    expect_near3(o.size, back, "size");
    expect_near3(o.pos, centre, "pos");
}

TEST(KeptPlace, SecondMoveOfAMeshChangesItsShift)
{
    map_object &o = loaded("mesh\n" + SLAB + "end\n", 0);
    EXPECT_EQ(place_edit(o, move_to(6, 2, 1)), "");
    // The first move leaves shift 1 0 0. This one goes from y 2 to y 5, and the 3 must be added to
    // that same line, not written as a second shift, or a mesh would grow a line with each move.
    EXPECT_EQ(place_edit(o, move_to(6, 5, 1)), "");
    EXPECT_EQ(text_of(o), "mesh\n" + SLAB + "  shift 1 3 0\nend\n");
}

TEST(KeptPlace, RefusalsSayWhyAndLeaveTheLines)
{
    struct row {
        const char *name;
        std::string text;
        int slot;
        edit change;
        std::string after;  // "" when the lines stay as they were
    };
    // Two shifts put this group out of order: it can be moved through its last shift, but neither
    // turned nor sized.
    const std::string group = DEFINE + "group d\n  shift 1 0 0\n  shift 2 0 0\nend\n";
    // The mesh sizes fail for different reasons: no factor turns a height of 0 into 5, a size of 0
    // would flatten the mesh for good, and uneven factors along the map's axes cannot be had from
    // a scale under a spin of 30.
    const row rows[] = {
        {"shape with a scale moved", "cone\n  scale 2 2 2\n  position 1 1 1\nend\n", 0, move_to(0, 0, 0), ""},
        {"group out of order turned", group, 1, turn_by(10), ""},
        {"group out of order sized", group, 1, size_to(2, 2, 2), ""},
        {"mesh without vertices moved", "mesh\nend\n", 0, move_to(1, 0, 0), ""},
        {"flat mesh sized in its height", "mesh\n  vertex 0 0 0\n  vertex 1 1 0\nend\n", 0,
         size_to(1, 1, 5), ""},
        {"mesh sized to 0", "mesh\n" + SLAB + "end\n", 0, size_to(10, 4, 0), ""},
        {"spun mesh sized unlike", "mesh\n" + SLAB + "  spin 30 0 0 1\nend\n", 0, size_to(1, 2, 3), ""},
        // The move is made, the turn left out.
        {"group out of order moved and turned", group, 1,
         [](map_object &o) { o.pos[1] = 4; o.rot = 5; },
         "group d\n  shift 1 0 0\n  shift 2 4 0\nend\n"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        map_object &o = loaded(with_crlf(r.text), r.slot);
        const std::string was = text_of(o);
        // Equal text alone would not show that the lines were left alone, since they could have
        // been rewritten with the same bytes; the stamp must stay equal too.
        uint64_t stamp = o.lines.stamp;
        kept_place before = kept_placement(o);
        std::string why = place_edit(o, r.change);
        // Holds for the partly made edit as well: the move goes through and the reason still
        // reports the turn that was left out.
        EXPECT_FALSE(why.empty());
        if (r.after.empty()) {
            EXPECT_EQ(text_of(o), was);
            EXPECT_EQ(o.lines.stamp, stamp);
            // After a refusal the fields must go back to what the lines say, or the editor would
            // show a placement that a save does not write.
            expect_near3(o.pos, before.pos, "pos shown again");
            expect_near3(o.size, before.size, "size shown again");
            EXPECT_EQ(o.rot, before.rot);
        } else {
            EXPECT_EQ(text_of(o), with_crlf(r.after));
        }
    }
}

TEST(KeptPlace, NoChangeLeavesTheLinesUntouched)
{
    // The second text is made a std::string explicitly because both entries of the list must have
    // one type.
    for (const std::string &text : {"mesh\n" + SLAB + "end\n", std::string("sphere\n  radius 2\nend\n")}) {
        map_object &o = loaded(text, 0);
        uint64_t stamp = o.lines.stamp;
        // An edit that changes nothing is a success, not a refusal, so the reason is empty.
        EXPECT_EQ(place_edit(o, [](map_object &) {}), "");
        EXPECT_EQ(o.lines.stamp, stamp);
        EXPECT_EQ(text_of(o), text);
    }
}
