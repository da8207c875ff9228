// The reader, block by block: the keywords that start a block, each property
// reaching its field, team and safety numbers, teleporter numbers, options
// blocks, the line a block came from and link ends by name.
#include <gtest/gtest.h>

#include <functional>

#include "map_support.h"
#include "read_support.h"
#include "world/world.h"

namespace {

// The team and safety log lines of a load, joined without their line ends.
std::string team_log(const std::string &output)
{
    std::string log;
    for (size_t at = 0; at < output.size(); at++) {
        // Looks at every position and not just at line starts, because the log can put a blank
        // before the text. A log line is taken from its first word on and keeps its closing blank,
        // so two of them join as "team color 0 team color 3 ".
        if (output.compare(at, 11, "team color ") != 0 && output.compare(at, 12, "safety zone ") != 0)
            continue;
        size_t nl = output.find('\n', at);
        log += output.substr(at, nl - at);
        // Jumps to the line end just copied; the loop then steps past it.
        at = nl;
    }
    return log;
}

}  // namespace

TEST(BlockKeywords, SetTheTypeAndTheirCount)
{
    // The count column points into the global doc, so after each load it shows the new value.
    // Options has no pointer because n_options counts option lines, not blocks. Box and Weapon
    // stand here with a capital, which the reader must accept too.
    const struct {
        const char *keyword;
        int type;
        const int *count;  // the counter the block adds to, if any
    } table[] = {
        {"box", OBJ_BOX, &doc.n_boxes},
        {"Box", OBJ_BOX, &doc.n_boxes},
        {"pyramid", OBJ_PYRAMID, &doc.n_pyramids},
        {"base", OBJ_BASE, &doc.n_bases},
        {"teleporter", OBJ_TELEPORTER, &doc.n_teleporters},
        {"link", OBJ_LINK, &doc.n_links},
        {"zone", OBJ_ZONE, &doc.n_zones},
        {"world", OBJ_WORLD, nullptr},
        {"options", OBJ_OPTIONS, nullptr},
        {"physics", OBJ_PHYSICS, nullptr},
        {"meshbox", OBJ_MESHBOX, nullptr},
        {"meshpyr", OBJ_MESHPYR, nullptr},
        {"material", OBJ_MATERIAL, nullptr},
        {"sphere", OBJ_SPHERE, nullptr},
        {"Weapon", OBJ_WEAPON, nullptr},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.keyword);
        load_text(std::string(row.keyword) + "\nend\n");
        // One keyword must give exactly one object, and obj(0) is only valid if it did.
        ASSERT_EQ(doc.last, 0);
        EXPECT_EQ(obj(0).type, row.type);
        int counted = doc.n_boxes + doc.n_pyramids + doc.n_bases + doc.n_teleporters + doc.n_links +
                      doc.n_zones;
        // The sum over all six counters shows that no other counter moved as well; the check after
        // it shows that the right one did.
        EXPECT_EQ(counted, row.count ? 1 : 0);
        if (row.count) {
            EXPECT_EQ(*row.count, 1);
        }
        EXPECT_EQ(doc.got_world, row.type == OBJ_WORLD);
        // Teleporter numbers start at 1, which leaves 0 to mean that the object is not a
        // teleporter.
        EXPECT_EQ(obj(0).tele_num, row.type == OBJ_TELEPORTER ? 1 : 0);
    }
}

TEST(Properties, EveryKeywordReachesItsField)
{
    using check = std::function<void(const map_object &)>;
    // Each row loads one block and hands the resulting object to its own function. Rows also check
    // fields that must stay untouched, so a value that lands in the wrong field, or a presence
    // flag that is set too freely, is noticed. Whole-number fields drop the fraction: from 2.7
    // gives 2 and ratio 3.9 gives 3.
    const struct {
        const char *text;
        check expect;
    } table[] = {
        {"box\nname b1\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.name, "b1"); EXPECT_EQ(o.name_from_map, 1); }},
        {"box\nposition 1 2 3\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.pos[0], 1); EXPECT_EQ(o.pos[1], 2); EXPECT_EQ(o.pos[2], 3); }},
        {"box\nsize 4 5 6\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.size[0], 4); EXPECT_EQ(o.size[1], 5); EXPECT_EQ(o.size[2], 6); }},
        {"box\nrotation 45\nend\n", [](const map_object &o) { EXPECT_EQ(o.rot, 45); }},
        {"box\nspin 1 2 3 4\nend\n",
         [](const map_object &o) {
             EXPECT_EQ(o.spin[0], 1); EXPECT_EQ(o.spin[1], 2); EXPECT_EQ(o.spin[2], 3);
             // The fourth number of a spin has a field of its own, outside the three-element
             // array.
             EXPECT_EQ(o.spin_angle, 4);
         }},
        {"box\nshift 1 2 3\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.shift[0], 1); EXPECT_EQ(o.shift[2], 3); }},
        {"box\nshear 4 5 6\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.shear[0], 4); EXPECT_EQ(o.shear[2], 6); }},
        {"box\nscale 7 8 9\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.scale[0], 7); EXPECT_EQ(o.scale[2], 9); }},
        {"physics\nlinear 1 2 3\ndeath boom\nend\n",
         [](const map_object &o) {
             EXPECT_EQ(o.type, OBJ_PHYSICS);
             EXPECT_EQ(o.linear[0], 1); EXPECT_EQ(o.linear[1], 2); EXPECT_EQ(o.linear[2], 3);
             EXPECT_EQ(o.has_linear, 1);
             EXPECT_EQ(o.death, "boom"); EXPECT_EQ(o.has_death, 1);
             // The has_ flags record that a property stood in the block, so those not written must
             // stay 0.
             EXPECT_EQ(o.has_slide, 0); EXPECT_EQ(o.has_angular, 0);
         }},
        {"physics\nangular 4 5 6\nslide 0.5\nend\n",
         [](const map_object &o) {
             EXPECT_EQ(o.angular[0], 4); EXPECT_EQ(o.angular[2], 6); EXPECT_EQ(o.has_angular, 1);
             EXPECT_EQ(o.slide, 0.5f); EXPECT_EQ(o.has_slide, 1);
             EXPECT_EQ(o.has_linear, 0);
         }},
        {"teleporter\nborder 1.5\nend\n", [](const map_object &o) { EXPECT_EQ(o.border, 1.5f); }},
        {"base\nflagheight 12.5\nend\n", [](const map_object &o) { EXPECT_EQ(o.flagheight, 12.5f); }},
        {"link\nfrom 2\nto 3\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.from, 2); EXPECT_EQ(o.to, 3); }},
        {"link\nfrom 2.7\nto -1\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.from, 2); EXPECT_EQ(o.to, -1); }},
        {"meshbox\ndivisions 8\nratio 3.9\nangle 90\nend\n",
         [](const map_object &o) {
             EXPECT_EQ(o.divisions, 8); EXPECT_EQ(o.ratio, 3); EXPECT_EQ(o.angle, 90);
         }},
        {"base\ncolor 3\nend\n", [](const map_object &o) { EXPECT_EQ(o.base_color, 3); }},
        {"box\ndrivethrough\nshootthrough\nend\n",
         [](const map_object &o) {
             // The two keywords together do not add up to passable, which has its own flag and its
             // own keyword.
             EXPECT_EQ(o.drivethrough, 1); EXPECT_EQ(o.shootthrough, 1); EXPECT_EQ(o.passable, 0);
         }},
        {"box\npassable\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.passable, 1); EXPECT_EQ(o.shootthrough, 0); }},
        {"box\nsmoothbounce\nflatshading\nflipz\nend\n",
         [](const map_object &o) {
             EXPECT_EQ(o.smoothbounce, 1); EXPECT_EQ(o.flatshading, 1); EXPECT_EQ(o.flipz, 1);
         }},
        {"meshpyr\nphydrv pd 1\nmatref mr\nend\n",
         [](const map_object &o) {
             // The text runs to the line end, so a blank inside it belongs to the value.
             EXPECT_EQ(o.phydrv, "pd 1"); EXPECT_EQ(o.has_phydrv, 1);
             EXPECT_EQ(o.matref, "mr"); EXPECT_EQ(o.has_matref, 1);
         }},
        {"zone\nzoneflag abc\nflag AB\nend\n",
         [](const map_object &o) {
             EXPECT_EQ(o.zoneflag, "abc"); EXPECT_EQ(o.has_zoneflag, 1);
             EXPECT_EQ(o.flag, "AB"); EXPECT_EQ(o.has_flag, 1);
         }},
        {"base\noncap say hi\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.oncap, "say hi"); EXPECT_EQ(o.has_oncap, 1); }},
        // What follows the keyword on a block line is not read: the box keeps
        // its defaults and runs on to the end of the file.
        {"box position 1 2 3 size 4 5 6 end\n",
         [](const map_object &o) { EXPECT_EQ(o.pos[2], 0); EXPECT_EQ(o.size[0], 10); }},
        // Values past those a property takes are ignored.
        {"box\nrotation 1 2\nend\n", [](const map_object &o) { EXPECT_EQ(o.rot, 1); }},
        // A value that does not read skips the rest of its line; those read before it stay.
        {"box\nposition 7 x 8\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.pos[0], 7); EXPECT_EQ(o.pos[1], 0); EXPECT_EQ(o.pos[2], 0); }},
        // Values never come from the next line.
        {"box\nposition 1 2\n3\nsize 4 5 6\nend\n",
         [](const map_object &o) { EXPECT_EQ(o.pos[0], 1); EXPECT_EQ(o.pos[1], 2); EXPECT_EQ(o.pos[2], 0); EXPECT_EQ(o.size[1], 5); }},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        load_text(row.text);
        // A row that yields no object, or more than one, stops the test here, before obj(0) is
        // handed on.
        ASSERT_EQ(doc.last, 0);
        row.expect(obj(0));
    }
}

TEST(Properties, WorldSizeIsTruncatedForTheViewAndKeptAsReadInTheObject)
{
    // The size column is what doc.world_size holds as a whole number, cut toward zero: -3.9 gives
    // -3, not -4, and 0.2 gives 0. The kept column is the float in the object, which still has its
    // decimals. Exponents are read too, so 5.70E+02 is 570.
    const struct {
        const char *value;
        int size;
        float kept;
    } table[] = {{"400.7", 400, 400.7f}, {"-3.9", -3, -3.9f}, {"1000", 1000, 1000},
                 {"0.2", 0, 0.2f}, {"5.70E+02", 570, 570}, {"512.125", 512, 512.125f}};
    for (const auto &row : table) {
        SCOPED_TRACE(row.value);
        load_text(std::string("world\nsize ") + row.value + "\nend\n");
        EXPECT_EQ(doc.world_size, row.size);
        EXPECT_EQ(obj(0).world_size, row.kept);
        // In a world block the size keyword fills world_size; the object's ordinary size keeps its
        // default of 10.
        EXPECT_EQ(obj(0).size[0], 10);
        EXPECT_EQ(doc.got_world, 1);
    }
}

TEST(Properties, ColorOutsideABaseIsSkippedLikeAnUnknownKeyword)
{
    // The size line after the color shows that only the one line is skipped and reading goes on
    // within the same block.
    loaded_map m = load_text("box\ncolor 3\nsize 1 2 3\nend\n");
    EXPECT_EQ(obj(0).base_color, 0);
    EXPECT_EQ(obj(0).size[2], 3);
    EXPECT_EQ(count_of(m.output, "\nmissing, parse error\n"), 1);
}

TEST(Properties, TheLastLineIsReadWithoutALineEnd)
{
    load_text("box\nname b1\nname b2");
    ASSERT_EQ(doc.last, 0);
    // The second name replaces the first, which also proves that the last line was read although
    // no line end follows it.
    EXPECT_EQ(obj(0).name, "b2");
    EXPECT_EQ(obj(0).name_from_map, 1);

    load_text("zone\nflag abc");
    ASSERT_EQ(doc.last, 0);
    EXPECT_EQ(obj(0).flag, "abc");
    EXPECT_EQ(obj(0).has_flag, 1);
}

TEST(Properties, BlockTheEditorDoesNotModelIsKeptWholeNotABox)
{
    loaded_map m = load_text("material\nname m1\ntexture stone.png\nend\nbox\nend\n");
    ASSERT_EQ(doc.last, 1);
    const map_object &o = obj(0);
    EXPECT_EQ(o.type, OBJ_MATERIAL);
    // The name line is only kept as text here, so the object does not count as named by the map.
    EXPECT_EQ(o.name_from_map, 0);
    // The kept lines include the block's own keyword and its end.
    EXPECT_EQ(lines_of(o),
              (std::vector<std::string>{"material", "name m1", "texture stone.png", "end"}));
    // The box after it is still a block of its own, so the kept text stopped at the right end.
    EXPECT_EQ(doc.n_boxes, 1);
    EXPECT_EQ(obj(1).type, OBJ_BOX);
    // Lines kept as text are not looked up as properties. The texture keyword, which logs a parse
    // error in a box, is silent here.
    EXPECT_EQ(count_of(m.output, "\nmissing, parse error\n"), 0);
}

TEST(Teams, NumbersUpToTheLineEnd)
{
    // Teams run from 0 to 4 and index their flags directly, while safety numbers run from 1 to 4
    // and use the slot one lower: safety 2 sets safety[1]. A number out of range is logged but
    // sets neither a slot nor the has_ flag, as in safety 0 5. A word that is no number is passed
    // over alone, so team 1 red 2 sets both teams, unlike position, where it ends the line.
    const struct {
        const char *line;
        std::vector<int> team;    // the five team flags
        std::vector<int> safety;  // the four safety flags
        int has_team, has_safety;
        const char *log;          // the team and safety log lines, in order
    } table[] = {
        {"team 0 3\nsafety 2", {1, 0, 0, 1, 0}, {0, 1, 0, 0}, 1, 1,
         "team color 0 team color 3 safety zone 2 "},
        {"team\nsafety", {0, 0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, ""},
        {"team \nsafety  ", {0, 0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, ""},
        {"team 7 4 -1", {0, 0, 0, 0, 1}, {0, 0, 0, 0}, 1, 0,
         "team color 7 team color 4 team color -1 "},
        {"safety 0 5", {0, 0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, "safety zone 0 safety zone 5 "},
        {"safety 1 4 ", {0, 0, 0, 0, 0}, {1, 0, 0, 1}, 0, 1, "safety zone 1 safety zone 4 "},
        {"team 1 red 2", {0, 1, 0, 0, 0}, {0, 0, 0, 0}, 1, 0, "team color 1 team color 2 "},
        {"team 2\r", {0, 0, 1, 0, 0}, {0, 0, 0, 0}, 1, 0, "team color 2 "},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.line);
        loaded_map m = load_text(std::string("zone\n") + row.line + "\nposition 5 6 7\nend\n");
        ASSERT_EQ(doc.last, 0);
        const map_object &o = obj(0);
        // Copied into vectors so that all flags are compared at once and a failure prints the full
        // set.
        EXPECT_EQ(std::vector<int>(o.team, o.team + 5), row.team);
        EXPECT_EQ(std::vector<int>(o.safety, o.safety + 4), row.safety);
        EXPECT_EQ(o.has_team, row.has_team);
        EXPECT_EQ(o.has_safety, row.has_safety);
        // The keyword on the next line is read as usual.
        EXPECT_EQ(o.pos[2], 7);

        EXPECT_EQ(team_log(m.output), row.log);
    }
}

TEST(Teleporters, AreNumberedInFileOrder)
{
    load_text("teleporter\nend\nbox\nend\nteleporter\nend\nlink\nend\nteleporter\nend\n");
    ASSERT_EQ(doc.last, 4);
    EXPECT_EQ(obj(0).tele_num, 1);
    // The box and the link between the teleporters get 0 and use up no number, so the next
    // teleporter is 2.
    EXPECT_EQ(obj(1).tele_num, 0);
    EXPECT_EQ(obj(2).tele_num, 2);
    EXPECT_EQ(obj(3).tele_num, 0);
    EXPECT_EQ(obj(4).tele_num, 3);
    EXPECT_EQ(doc.n_teleporters, 3);
}

TEST(Options, LinesFillSlotsCountedOverTheWholeMap)
{
    // The first block fills slots 0 and 1, so the second starts at slot 2 even though it is
    // another object; its own slots 0 and 1 stay unused. The indented END in capitals closes the
    // block.
    load_text("options\n-a 1\n-b\nend\nbox\nend\noptions -c\n  -d x\nendless\n  END\n");
    ASSERT_EQ(doc.last, 2);
    const map_object &first = obj(0), &second = obj(2);
    EXPECT_EQ(first.type, OBJ_OPTIONS);
    EXPECT_EQ(first.option[0], "-a 1");
    EXPECT_EQ(first.option[1], "-b");
    EXPECT_TRUE(option_used(first, 0));
    EXPECT_TRUE(option_used(first, 1));
    EXPECT_FALSE(option_used(first, 2));
    EXPECT_FALSE(option_used(second, 0));
    EXPECT_FALSE(option_used(second, 1));
    EXPECT_EQ(second.option[2], "-c");  // the rest of the keyword's own line
    // Leading blanks belong to the option and are kept.
    EXPECT_EQ(second.option[3], "  -d x");
    EXPECT_EQ(second.option[4], "endless");  // only the word end ends the block
    EXPECT_FALSE(option_used(second, 5));
    // Two lines from the first block and three from the second. The end lines are not counted.
    EXPECT_EQ(doc.n_options, 5);
}

TEST(Options, TheBlockEndsAtTheWordEndInAnyCaseAndIndentation)
{
    // A comment on the end line stays, as a comment line among the options.
    const struct {
        // The ends column tells whether the line closes the block, and comment is the text after
        // the end word that has to survive as an option. A comment must be set off by a blank: end
        // # closing ends the block, while end#x is an ordinary option.
        const char *end_line;
        bool ends;
        const char *comment;
    } table[] = {
        {"end", true, ""},       {"END", true, ""},      {"  End", true, ""},
        {"\tend  ", true, ""},   {"end # closing", true, "# closing"}, {"end#x", false, ""},
        {"  end of nothing", false, ""}, {"endless", false, ""}, {"-end", false, ""},
        {"ends", false, ""},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.end_line);
        load_text(std::string("options\n-j\n") + row.end_line + "\nbox\nname after\nend\n");
        if (row.ends) {
            ASSERT_EQ(doc.last, 1);
            // The option -j always takes one slot, and a comment kept from the end line takes a
            // second.
            EXPECT_EQ(doc.n_options, *row.comment ? 2 : 1);
            if (*row.comment) {
                EXPECT_EQ(obj(0).option[1], row.comment);
            }
            EXPECT_EQ(obj(1).name, "after");
        } else {
            // The line is an option, and the block runs on to the next end.
            ASSERT_EQ(doc.last, 0);
            EXPECT_EQ(obj(0).option[1], row.end_line);
        }
    }
}

TEST(Options, BlockCutOffByTheEndOfTheFileKeepsItsLines)
{
    load_text("options\n-a\n-b");
    ASSERT_EQ(doc.last, 0);
    EXPECT_EQ(obj(0).option[0], "-a");
    // The last line has no line end and takes no slot here, so the count stays at 1. A name or
    // flag in the same place is stored.
    EXPECT_FALSE(option_used(obj(0), 1));
    EXPECT_EQ(doc.n_options, 1);
}

TEST(Options, LongBlocksAreReadWhole)
{
    std::string text = "options\n";
    for (int i = 0; i < 605; i++)
        text += "-opt" + std::to_string(i) + "\n";
    text += "end\nbox\nname after\nend\n";
    loaded_map m = load_text(text);
    // No line may be dropped or merged: the count, the last slot and the number of log lines must
    // all agree on 605.
    EXPECT_EQ(doc.n_options, 605);
    EXPECT_EQ(obj(0).option[604], "-opt604");
    EXPECT_EQ(count_of(m.output, "\noption: "), 605);
    EXPECT_TRUE(doc.load_warnings.empty());
    ASSERT_EQ(doc.last, 1);
    // The block after the long one must still be read as a box, not taken as further options.
    EXPECT_EQ(obj(1).name, "after");
}

TEST(ReadObject, BlocksKnowTheirLineAndThatTheyCameFromTheFile)
{
    loaded_map m = load_text("# head\n\nbox\nend\n  world\r\nsize 5\nend\nmesh\nend\nlink from 1 to 2 end\n");
    ASSERT_TRUE(m.ok);
    ASSERT_EQ(doc.last, 3);
    const int lines[] = {3, 5, 8, 10};
    for (int i = 0; i <= doc.last; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.objs[i]->line, lines[i]);
        EXPECT_EQ(doc.objs[i]->from_file, 1);
    }
    // An object made in the editor is added after the loaded ones, so doc.last now points at it.
    new_object();
    EXPECT_EQ(doc.objs[doc.last]->from_file, 0);
    // A new object counts its size as present from the start, whereas a loaded one does so only if
    // its block had a size line: the first box had none and the world did.
    EXPECT_TRUE(field_present(*doc.objs[doc.last], TOK_SIZE));
    EXPECT_FALSE(field_present(*doc.objs[0], TOK_SIZE));
    EXPECT_TRUE(field_present(*doc.objs[1], TOK_SIZE));
}

TEST(Links, AnEndNamesAFaceOfATeleporterByNumberOrName)
{
    // Both objects are built by hand, without a load, so the matching is tested apart from the
    // reader. The name counts as given by the map only because name_from_map is set as well.
    map_object tele, link;
    tele.type = OBJ_TELEPORTER;
    tele.tele_num = 2;  // faces 2 and 3
    tele.name = "gate";
    tele.name_from_map = 1;
    link.type = OBJ_LINK;
    // Teleporter n owns the faces 2n - 2 and 2n - 1, so number 2 has 2 and 3, and a match at
    // either end of the link is enough. In the rows with from 9 neither number fits and the name
    // decides: it must be the whole part before the colon, so gatex:f does not match gate. A
    // comment after the name is ignored.
    const struct {
        int from, to;
        const char *from_text;
        bool uses;
    } table[] = {
        {0, 1, "", false}, {2, 0, "", true}, {0, 3, "", true}, {4, 5, "", false},
        {-1, 0, "", false}, {9, 0, "gate:b", true}, {9, 0, "gate:*", true},
        {9, 0, "other:f", false}, {9, 0, "gatex:f", false}, {9, 0, "gate:f # north", true},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(std::to_string(row.from) + " " + row.from_text);
        // The same link serves every row, so all three fields are set again each time.
        link.from = row.from;
        link.to = row.to;
        link.from_text = row.from_text;
        EXPECT_EQ(link_uses_teleporter(link, tele), row.uses);
    }

    // A name on the block line may stand after blanks and before a comment.
    load_text("teleporter   gate # the north gate\nend\nlink\nfrom gate:f\nto 0\nend\n");
    // The name stops at the blank before the comment, and the extra blanks in front of it are
    // dropped.
    EXPECT_EQ(obj(0).name, "gate");
    EXPECT_TRUE(link_uses_teleporter(obj(1), obj(0)));

    // The word after the keyword is the name, even a lone '#'.
    load_text("teleporter # east gate\nend\n");
    EXPECT_EQ(obj(0).name, "#");
}
