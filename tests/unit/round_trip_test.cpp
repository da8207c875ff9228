// A map that is loaded, saved and loaded again gives back every field the
// writer writes; the objects come back in the order of the save's passes.
#include <gtest/gtest.h>

#include "map_support.h"
#include "world/world.h"

namespace {

std::vector<map_object> snapshot()
{
    std::vector<map_object> out;
    for (int i = 0; i <= doc.last; i++)
        out.push_back(*doc.objs[i]);
    return out;
}

int pass_of(int type)
{
    switch (type) {
    case OBJ_OPTIONS: case OBJ_WORLD: case OBJ_PHYSICS: return 1;
    case OBJ_BASE: case OBJ_BOX: case OBJ_PYRAMID: case OBJ_MESHBOX: case OBJ_MESHPYR:
    case OBJ_TELEPORTER: case OBJ_ZONE: return 2;
    case OBJ_LINK: return 3;
    default: return 0;
    }
}

// The objects a save writes, in the order it writes them.
std::vector<map_object> in_pass_order(const std::vector<map_object> &objects)
{
    std::vector<map_object> out;
    for (int pass = 1; pass <= 3; pass++)
        for (const map_object &o : objects)
            if (!o.deleted && pass_of(o.type) == pass)
                out.push_back(o);
    return out;
}

std::vector<std::string> option_lines(const map_object &o)
{
    std::vector<std::string> lines;
    for (size_t n = 0; n < o.option.size(); n++)
        if (o.has_option[n])
            lines.push_back(o.option[n]);
    return lines;
}

// A text as far as it counts: only while its flag is set.
std::string shown(flag_t used, const std::string &text)
{
    return used ? text : "(not used)";
}

template <size_t N, typename T>
std::vector<T> v(const T (&a)[N])
{
    return std::vector<T>(a, a + N);
}

// Every field the block of o's type writes, compared.
void expect_written_fields_equal(const map_object &want, const map_object &got)
{
    ASSERT_EQ(got.type, want.type);
    // An options block has no name line.
    if (want.type != OBJ_OPTIONS) {
        EXPECT_EQ(shown(got.name_from_map, got.name), shown(want.name_from_map, want.name));
    }
    const int t = want.type;
    if (pass_of(t) == 2) {
        EXPECT_EQ(v(got.pos), v(want.pos));
        EXPECT_EQ(v(got.size), v(want.size));
        EXPECT_EQ(got.rot, want.rot);
    }
    if (t == OBJ_BASE) {
        EXPECT_EQ(got.base_color, want.base_color);
    }
    if (t == OBJ_BOX || t == OBJ_PYRAMID || t == OBJ_MESHBOX || t == OBJ_MESHPYR) {
        EXPECT_EQ(got.drivethrough, want.drivethrough);
        EXPECT_EQ(got.shootthrough, want.shootthrough);
        EXPECT_EQ(got.passable, want.passable);
        EXPECT_EQ(got.flipz, want.flipz);
    }
    if (t == OBJ_MESHBOX || t == OBJ_MESHPYR) {
        EXPECT_EQ(shown(got.has_phydrv, got.phydrv), shown(want.has_phydrv, want.phydrv));
        EXPECT_EQ(shown(got.has_matref, got.matref), shown(want.has_matref, want.matref));
    }
    if (t == OBJ_TELEPORTER) {
        EXPECT_EQ(got.border, want.border);
        EXPECT_EQ(got.tele_num, want.tele_num);
    }
    if (t == OBJ_ZONE) {
        EXPECT_EQ(shown(got.has_zoneflag, got.zoneflag), shown(want.has_zoneflag, want.zoneflag));
        EXPECT_EQ(shown(got.has_flag, got.flag), shown(want.has_flag, want.flag));
        EXPECT_EQ(got.has_team, want.has_team);
        EXPECT_EQ(got.has_safety, want.has_safety);
        EXPECT_EQ(v(got.team), v(want.team));
        EXPECT_EQ(v(got.safety), v(want.safety));
    }
    if (t == OBJ_LINK) {
        EXPECT_EQ(got.from, want.from);
        EXPECT_EQ(got.to, want.to);
    }
    if (t == OBJ_PHYSICS) {
        EXPECT_EQ(got.has_linear, want.has_linear);
        EXPECT_EQ(got.has_angular, want.has_angular);
        EXPECT_EQ(got.has_slide, want.has_slide);
        EXPECT_EQ(v(got.linear), v(want.linear));
        EXPECT_EQ(v(got.angular), v(want.angular));
        EXPECT_EQ(got.slide, want.slide);
        EXPECT_EQ(shown(got.has_death, got.death), shown(want.has_death, want.death));
    }
    if (t == OBJ_OPTIONS) {
        EXPECT_EQ(option_lines(got), option_lines(want));
    }
}

void expect_same_map(const std::vector<map_object> &want, const std::vector<map_object> &got)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE("object " + std::to_string(i));
        expect_written_fields_equal(want[i], got[i]);
    }
}

// Saves the current map to a new file and loads that file; the saved text.
std::string save_and_reload()
{
    std::string path = temp_dir() + "/saved.wsm";
    bool ok = false;
    capture_stdout([&] { ok = write_map(path); });
    EXPECT_TRUE(ok);
    reset_world();
    capture_stdout([&] { read_map_file(path); });
    return read_file(path);
}

}  // namespace

TEST(RoundTrip, MapWithEveryBlock)
{
    reset_world();
    std::string log = capture_stdout([] { ASSERT_TRUE(read_map_file(fixture("all_blocks.wsm"))); });
    EXPECT_NE(log.find(summary(fixture("all_blocks.wsm"), 18, 2, 1, 2, 3, 2, 3, 2) +
                       "Got World Tag; World Size 400.000000\n"),
              std::string::npos);
    std::vector<map_object> first = snapshot();

    // A map read from a file comes back in the order of the file.
    std::string saved = save_and_reload();
    expect_same_map(first, snapshot());
    EXPECT_EQ(doc.n_teleporters, 3);
    EXPECT_EQ(doc.n_options, 3);

    // Saved once, the map is a fixed point: saving it again writes the same text.
    EXPECT_EQ(save_and_reload(), saved);
}

TEST(RoundTrip, EditedObjectsWithAwkwardValues)
{
    reset_world();
    doc.last = -1;
    map_object &link = append_object(OBJ_LINK);
    link.from = 2;
    link.to = 1;
    map_object &box = append_object(OBJ_BOX);
    box.name = "  two leading blanks";
    box.name_from_map = 1;
    box.pos[0] = -0.0f;
    box.pos[1] = -12.25f;
    box.size[2] = 0.5f;
    box.rot = 359.75f;
    box.shootthrough = 1;
    append_object(OBJ_BOX).deleted = 1;
    map_object &t1 = append_object(OBJ_TELEPORTER);
    t1.tele_num = 1;
    t1.border = 2;
    map_object &opts = append_object(OBJ_OPTIONS);
    set_option(opts, 0, "-set pull -9.8");
    set_option(opts, 1, "");
    map_object &t2 = append_object(OBJ_TELEPORTER);
    t2.tele_num = 2;
    map_object &zone = append_object(OBJ_ZONE);
    zone.has_team = 1;
    zone.team[0] = 1;
    zone.has_safety = 1;
    zone.safety[3] = 1;
    zone.flag = "a flag, with # and / inside";
    zone.has_flag = 1;
    map_object &more = append_object(OBJ_OPTIONS);
    set_option(more, 2, "-c");
    doc.n_options = 3;
    std::vector<map_object> first = snapshot();

    // A map made from nothing is written in passes: settings, objects, links.
    save_and_reload();
    expect_same_map(in_pass_order(first), snapshot());
    // The teleporters keep their numbers, so the link still joins them.
    EXPECT_EQ(doc.objs[doc.last]->type, OBJ_LINK);
    EXPECT_EQ(doc.objs[doc.last]->from, 2);
}
