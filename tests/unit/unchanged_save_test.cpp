// A save without edits gives back what was read, byte for byte, and every
// object field by field. One row per way a save used to change a map, each
// with what the load must hold, then maps generated with values in every
// form that map makers write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "map_support.h"
#include "object_dump.h"

namespace {

// Every object that a save writes, in slot order (which a save keeps, as
// the file's order), and the lines after the last.
std::vector<std::string> dump_map()
{
    // Null slots and objects marked deleted give no entry, so an entry's index here is its rank
    // among the live objects, not its slot number. The strings are copies, which lets a dump be
    // compared after another map has been loaded into doc.
    std::vector<std::string> out;
    // doc.last is the index of the last slot and not a count, hence the <=. At -1 the loop does
    // not run.
    for (int i = 0; i <= doc.last; i++)
        if (doc.objs[i] && !doc.objs[i]->deleted)
            out.push_back(dump_object(*doc.objs[i]));
    // The tail gets an entry even when it is empty, so the result has one entry more than there
    // are live objects. The brackets make blanks at either end visible in a failure message.
    out.push_back("tail [" + std::string(doc.tail.view()) + "]");
    return out;
}

// Two loads and two saves side by side: read is the dump after loading the text and first is the
// save made from it, while reread and second are the same pair made from first.
struct round_trip {
    std::vector<std::string> read, reread;
    std::string first, second;
};

// Loads text, saves, loads the save and saves again.
round_trip load_save_load(const std::string &text)
{
    // The dump comes before the save, so it shows the objects as the load left them.
    round_trip r;
    load_text(text);
    r.read = dump_map();
    r.first = format_map();
    // The second load takes the save's output and not the original text. A field lost in writing
    // then shows as a difference between read and reread.
    load_text(r.first);
    r.reread = dump_map();
    r.second = format_map();
    return r;
}

// Compares bytes first, then objects. When the bytes differ, the object entries tell which object
// changed and what in it.
void expect_unchanged(const std::string &text, const round_trip &r)
{
    EXPECT_EQ(r.first, text);
    // An ASSERT in a helper leaves only this helper. Here it keeps the loop from indexing past the
    // end of reread when the two loads found different numbers of objects; the calling test goes
    // on.
    ASSERT_EQ(r.reread.size(), r.read.size());
    for (size_t k = 0; k < r.read.size(); k++)
        EXPECT_EQ(r.reread[k], r.read[k]) << "object " << k;
    // Checked even when first already differs from text, which tells a save that settles after one
    // pass from one that changes the map each time.
    EXPECT_EQ(r.second, r.first);
}

// Neither the index nor the pointer is checked. Several rows therefore assert doc.last before they
// look at an object whose slot depends on how the blocks before it were read.
const map_object &obj(int i)
{
    return *doc.objs[i];
}

}  // namespace

// One row per way in which a save without edits used to change the world:
// the map, and what the first load must hold (so that a field the reader
// dropped on both loads cannot pass unseen).
TEST(UnchangedSave, EveryFindingComesBackAsRead)
{
    // The lambdas capture nothing, because obj and doc are reached globally. Each expect reads
    // whatever map is loaded at the moment it runs.
    const struct {
        const char *finding;
        std::string text;
        std::function<void()> expect;
    } table[] = {
        {"numbers keep every decimal",
         "box\nposition 9.6568542495 0.125 0.001\nsize 12.34 7.333 1\nrotation 512.125\nend\n"
         "world\nsize 512.125\nend\n",
         [] {
             // The comparison is exact: the text must read as the float nearest to it, which is
             // what the literal with the f suffix is.
             EXPECT_EQ(obj(0).pos[0], 9.6568542495f);
             EXPECT_EQ(obj(0).pos[1], 0.125f);
             EXPECT_EQ(obj(0).pos[2], 0.001f);
             EXPECT_EQ(obj(0).size[1], 7.333f);
             EXPECT_EQ(obj(0).rot, 512.125f);
             EXPECT_EQ(obj(1).world_size, 512.125f);
             // The object keeps the fraction, while the map's own world_size holds the whole part:
             // 512.125 gives 512.
             EXPECT_EQ(doc.world_size, 512);
         }},
        {"exponents are one number",
         "box\nposition 4.0e+01 1e2 -5.70E+02\nsize 2.5e-1 1E0 3e+0\nend\nworld\nsize 5.70E+02\nend\n"
         "pyramid\nname after\nend\n",
         [] {
             // Three blocks fill slots 0 to 2. The pyramid comes last to show that reading goes on
             // in step after a world size with an exponent.
             ASSERT_EQ(doc.last, 2);
             EXPECT_EQ(obj(0).pos[0], 40);
             EXPECT_EQ(obj(0).pos[1], 100);
             EXPECT_EQ(obj(0).pos[2], -570);
             EXPECT_EQ(obj(0).size[0], 0.25f);
             EXPECT_EQ(obj(1).world_size, 570);
             EXPECT_EQ(obj(2).name, "after");
         }},
        {"fields the block left out stay out",
         "teleporter\nposition 1 2 3\nend\nbox\nrotation 5\nend\nbase\ncolor 2\nend\nlink\nend\n",
         [] {
             // An object has values for fields its block never gave, a box's size being 10 for
             // instance, so a value cannot tell whether the line was there. field_present can.
             EXPECT_FALSE(field_present(obj(0), TOK_SIZE));
             EXPECT_FALSE(field_present(obj(0), TOK_BORDER));
             EXPECT_TRUE(field_present(obj(0), TOK_POSITION));
             EXPECT_FALSE(field_present(obj(1), TOK_SIZE));
             EXPECT_FALSE(field_present(obj(2), TOK_SIZE));
             EXPECT_FALSE(field_present(obj(3), TOK_FROM));
             EXPECT_FALSE(field_present(obj(3), TOK_TO));
         }},
        {"an options block ends at END in any case and indentation",
         "options\n-j\n  -ms 3\n  END\nbox\nname one\nend\noptions\n+r\n\tEnd\nbox\nname two\nend\n",
         [] {
             // Two options blocks and two boxes make slots 0 to 3. Had an indented or capitalised
             // END been missed, the box after it would have been taken for option lines.
             ASSERT_EQ(doc.last, 3);
             // Option lines keep their leading blanks.
             EXPECT_EQ(obj(0).option[1], "  -ms 3");
             EXPECT_EQ(obj(1).name, "one");
             // Option slots are numbered through the whole map and not for each block: the first
             // block took 0 and 1, so the second begins at 2.
             EXPECT_EQ(obj(2).option[2], "+r");
             EXPECT_EQ(obj(3).name, "two");
         }},
        {"long lines and long options blocks are whole",
         "mesh\nvertex 0 0 0\nface\n  vertices" + [] {
             // Builds 3000 vertex numbers of one digit, each with a blank before it, which adds
             // exactly 6000 characters to the line.
             std::string v;
             for (int k = 0; k < 3000; k++)
                 v += " " + std::to_string(k % 3);
             return v;
         }() + "\nendface\nend\noptions\n" + [] {
             std::string lines;
             for (int k = 0; k < 250; k++)
                 lines += "-set _opt" + std::to_string(k) + " 1\n";
             return lines;
         }() + "end\nbox\nname after\nend\n",
         [] {
             // The mesh, the options and the box are slots 0, 1 and 2, so endface must not have
             // closed the mesh.
             ASSERT_EQ(doc.last, 2);
             EXPECT_EQ(lines_of(obj(0))[3].size(), 2 + 8 + 2 * 3000u);
             EXPECT_EQ(doc.n_options, 250);
             EXPECT_EQ(obj(1).option[249], "-set _opt249 1");
             EXPECT_EQ(obj(2).name, "after");
         }},
        {"links keep their faces and names",
         "teleporter a\nend\nteleporter b\nend\nlink\nfrom 0\nto 3\nend\nlink\nfrom a:b\nto b:*\nend\n",
         [] {
             // Plain numbers go to from and to, and names with a face go to from_text and to_text.
             EXPECT_EQ(obj(2).from, 0);
             EXPECT_EQ(obj(2).to, 3);
             EXPECT_EQ(obj(3).from_text, "a:b");
             EXPECT_EQ(obj(3).to_text, "b:*");
         }},
        {"a teleporter name may begin with a digit",
         "teleporter 2nd\nend\nteleporter 7\nend\nlink\nfrom 2nd:f\nto 7:b\nend\n"
         "link\nfrom 1e0\nto -1\nend\n",
         [] {
             // A leading digit does not make a number: 2nd:f and 7:b are kept as text, whereas 1e0
             // below is a number as a whole, so its from_text stays empty and from is 1.
             EXPECT_EQ(obj(2).from_text, "2nd:f");
             EXPECT_EQ(obj(2).to_text, "7:b");
             EXPECT_EQ(obj(3).from_text, "");
             EXPECT_EQ(obj(3).from, 1);
             EXPECT_EQ(obj(3).to, -1);
         }},
        {"a comment on the end line of options stays",
         "options\n-j\n  END # the rest is default\nbox\nend\n",
         [] {
             // The comment behind END takes an option slot of its own, which makes two options out
             // of one option line. The block still ends there, as the box in slot 1 shows.
             ASSERT_EQ(doc.n_options, 2);
             EXPECT_EQ(obj(0).option[0], "-j");
             EXPECT_EQ(obj(0).option[1], "# the rest is default");
             EXPECT_EQ(obj(1).type, OBJ_BOX);
         }},
        {"a physics driver defined after the mesh box that names it stays after it",
         "meshbox\nphydrv belt\nend\nphysics\nname belt\nlinear 1 0 0\nend\n",
         [] {
             // Slot order is file order, so the mesh box stays in slot 0 although the driver it
             // names is only defined in slot 1.
             EXPECT_EQ(obj(0).type, OBJ_MESHBOX);
             EXPECT_EQ(obj(0).phydrv, "belt");
             EXPECT_EQ(obj(1).type, OBJ_PHYSICS);
             EXPECT_EQ(obj(1).linear[0], 1);
         }},
        {"a material defined after its use stays after it; mesh boxes keep their place among meshes",
         "meshbox\nmatref stone\nend\nmesh\nvertex 0 0 0\nend\nmeshbox\nname second\nend\n"
         "material\nname stone\nend\n",
         [] {
             // The name is held as text, so nothing has to be defined yet when matref is read.
             EXPECT_EQ(obj(0).matref, "stone");
             EXPECT_EQ(obj(1).type, OBJ_MESH);
             EXPECT_EQ(obj(2).name, "second");
             EXPECT_EQ(obj(3).type, OBJ_MATERIAL);
         }},
        {"words the game reads only in lower case are not read otherwise, and stay",
         "base\nColor 2\nend\nteleporter\nBorder 1.30\nend\nzone\nTeam 1\nFLAG f\nSafety 2\nend\n"
         "link\nFrom 0\nTO 1\nend\n",
         [] {
             // The values stay at 0 although each line has a value that would otherwise set them.
             // The round trip then checks that the unread lines are still written.
             EXPECT_EQ(obj(0).base_color, 0);
             EXPECT_EQ(obj(1).border, 0);
             EXPECT_EQ(obj(2).has_team, 0);
             EXPECT_EQ(obj(2).has_flag, 0);
             EXPECT_EQ(obj(2).has_safety, 0);
             // field_present must agree with the reader: a From line that was not read does not
             // count as a from field.
             EXPECT_FALSE(field_present(obj(3), TOK_FROM));
             EXPECT_FALSE(field_present(obj(3), TOK_TO));
         }},
        {"pos and rot are position and rotation, each written with its own word",
         "zone\npos 174 332 0\nrot 45\nend\n",
         [] {
             // The short words fill the same pos and rot as the long ones. Which word the line
             // used matters only for the text of the save.
             EXPECT_EQ(obj(0).pos[0], 174);
             EXPECT_EQ(obj(0).pos[1], 332);
             EXPECT_EQ(obj(0).rot, 45);
         }},
        {"words that only begin with a keyword are not that keyword",
         "meshbox\nendside matref m\ntop matref m\ndrivethroughs\nposition 1 2 3\nend\n"
         "box\nname after\nend\n",
         [] {
             // Taking endside for end would close the mesh box early. The position line after it
             // is still read into slot 0, and the box lands in slot 1.
             ASSERT_EQ(doc.last, 1);
             EXPECT_EQ(obj(0).pos[2], 3);
             EXPECT_EQ(obj(0).drivethrough, 0);
             // The matref lines here belong to endside and top, so the mesh box itself has none.
             EXPECT_EQ(obj(0).has_matref, 0);
             EXPECT_EQ(obj(1).name, "after");
         }},
        {"a value that does not read sets nothing, and the line stays",
         "box\nposition - 1 2 3\nend\n",
         [] { EXPECT_EQ(obj(0).pos[0], 0); EXPECT_EQ(obj(0).pos[2], 0); }},
        {"a second property on a line is not read",
         "box\nposition 1 2 3 size 4 5 6\nend\n",
         [] { EXPECT_EQ(obj(0).pos[2], 3); EXPECT_EQ(obj(0).size[0], 10); }},
        {"a property on the block line is not read",
         "box position 1 2 3\nend\n",
         [] { EXPECT_EQ(obj(0).pos[2], 0); }},
        {"too few values set those there are",
         "box\nsize 4 5\nend\n",
         [] { EXPECT_EQ(obj(0).size[0], 4); EXPECT_EQ(obj(0).size[1], 5); EXPECT_EQ(obj(0).size[2], 10); }},
        {"values past those a property takes are passed over",
         "box\nsize 4 5 6 7\nend\n",
         [] { EXPECT_EQ(obj(0).size[0], 4); EXPECT_EQ(obj(0).size[2], 6); }},
        {"numbers stop at a comma, and nan is no number",
         "box\nposition 1,2,3\nend\npyramid\nposition nan 2 3\nend\n",
         [] {
             // Reading stops at the first value that fails, and the rest keep their default of 0.
             // In 1,2,3 the 1 is read and the comma stops it; with nan in front, even the 2 and 3
             // behind it are not taken.
             EXPECT_EQ(obj(0).pos[0], 1);
             EXPECT_EQ(obj(0).pos[1], 0);
             EXPECT_EQ(obj(1).pos[0], 0);
             EXPECT_EQ(obj(1).pos[1], 0);
         }},
        {"what follows end is passed over",
         "box\nname a\nend box\nbox\nname b\nend\n",
         [] { ASSERT_EQ(doc.last, 1); EXPECT_EQ(obj(0).name, "a"); EXPECT_EQ(obj(1).name, "b"); }},
        {"every transform stays, in the order written",
         "meshbox\nshift 1 0 0\nshift 2 0 0\nend\nmeshpyr\nscale 2 2 2\nspin 0 0 1 90\nend\n"
         "meshbox\nspin 1 2 3 4 5\nend\n",
         [] {
             // Repeated shifts and a scale before a spin count as kept. The third block does not,
             // since its spin line has five values where four are taken: the axis 1 2 3 and the
             // angle 4, with the 5 passed over.
             EXPECT_TRUE(transforms_kept_as_written(obj(0)));
             EXPECT_TRUE(transforms_kept_as_written(obj(1)));
             EXPECT_FALSE(transforms_kept_as_written(obj(2)));
             EXPECT_EQ(obj(2).spin[2], 3);
             EXPECT_EQ(obj(2).spin_angle, 4);
         }},
        {"every flag line of a zone stays; the first is shown",
         "zone\nflag a\nflag b\nend\n",
         [] { EXPECT_EQ(obj(0).flag, "a"); EXPECT_EQ(obj(0).has_flag, 1); }},
        {"a comment starts where a word starts; a teleporter's name is the word after its keyword",
         "box\ndrivethrough#note\nend\nteleporter # east gate\nend\n",
         [] {
             // The # stands inside a word here, so drivethrough#note is one unknown word and sets
             // no flag.
             EXPECT_EQ(obj(0).drivethrough, 0);
             // On the teleporter's line the # is the next word, so it becomes the name and does
             // not start a comment.
             EXPECT_EQ(obj(1).name, "#");
         }},
        {"comment lines keep their indentation",
         "box\n   # indented\nend\n  # between blocks\nbox\nend\n",
         [] { EXPECT_EQ(lines_of(obj(0))[1], "   # indented"); }},
        {"a color line outside a base stays",
         "pyramid\ncolor 1\nend\nteleporter\ncolor 2\nend\nzone\ncolor 3\nend\n",
         [] {
             // Neither the pyramid, the teleporter nor the zone takes the color, so base_color
             // stays 0 and only the line itself carries the value.
             for (int i = 0; i < 3; i++)
                 EXPECT_EQ(obj(i).base_color, 0);
         }},
    };
    // An ASSERT that fails inside a row's lambda leaves only the lambda, so the round trip of that
    // row and all later rows still run.
    for (const auto &row : table) {
        SCOPED_TRACE(row.finding);
        // expect needs the map from the first load. load_save_load then loads the same text again,
        // since by its end doc holds the reread save.
        load_text(row.text);
        row.expect();
        expect_unchanged(row.text, load_save_load(row.text));
    }
}

// Several of these forms, such as .5, 5., +5 and 1e2, cannot come out of a number format with
// fixed decimals. They can only come back if the save keeps the text it read.
TEST(UnchangedSave, NumbersAreWrittenAsTheMapWroteThem)
{
    for (const char *number : {"1", "12.5", "-0.75", "0.125", "0.001", "9.6568542495", "1e2",
                               "4.0e+01", "1e-7", "123456789", "0.3", "-2.675", ".5", "0",
                               "0.00001", "23.000001", "+5", "1.0e1", "5."}) {
        SCOPED_TRACE(number);
        const std::string text = std::string("box\nposition ") + number + " 0 0\nend\n";
        load_text(text);
        EXPECT_EQ(format_map(), text);
    }
}

// After a teleporter is deleted, the links that stay still join the same
// faces: the numbers a save writes are those of the saved file.
TEST(UnchangedSave, LinksFollowTheirTeleportersWhenOneBeforeThemGoes)
{
    // Each teleporter has two faces, numbered in file order: t1 has 0 and 1, t2 has 2 and 3, t3
    // has 4 and 5. The teleporters are slots 0 to 2 and the links slots 3 to 6.
    load_text("teleporter t1\nend\nteleporter t2\nend\nteleporter t3\nend\n"
              "link\nfrom 4\nto 1\nend\nlink\nfrom 5\nto 0\nend\nlink\nfrom 3\nto 4\nend\n"
              "link\nfrom 9\nto t3:f\nend\n");
    doc.objs[1]->deleted = 1;  // t2, with its link (faces 2 and 3)
    doc.objs[5]->deleted = 1;
    const std::string saved = format_map();
    // With t2 gone, t3's faces move down by two, so from 4 becomes 2 and, in the next check, from
    // 5 becomes 3. The faces of t1 stay 1 and 0.
    EXPECT_NE(saved.find("link\nfrom 2\nto 1\nend\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("link\nfrom 3\nto 0\nend\n"), std::string::npos) << saved;
    // A face of no teleporter and a name are written as they were.
    EXPECT_NE(saved.find("link\nfrom 9\nto t3:f\nend\n"), std::string::npos) << saved;

    // Saved and read again, the links name the same teleporters by name.
    load_text(saved);
    // The deleted objects are not in the saved text, so the slots close up: t1 and t3 are 0 and 1,
    // and the renumbered links are 2 and 3.
    ASSERT_EQ(doc.n_teleporters, 2);
    EXPECT_EQ(obj(1).name, "t3");
    // Both links start at a face of t3, now 2 and 3, and so must be found to use the teleporter in
    // slot 1.
    EXPECT_TRUE(link_uses_teleporter(obj(2), obj(1)));
    EXPECT_TRUE(link_uses_teleporter(obj(3), obj(1)));
}

// A path that is not a regular file must be refused with the same message as a file that cannot be
// opened.
TEST(UnchangedSave, OnlyPlainFilesAreRead)
{
    const std::string dir = temp_dir();
    // Opening a pipe for reading normally waits until someone opens it for writing. A reader that
    // did so would hang this test and not just fail it.
    const std::string fifo = dir + "/pipe.wsm";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &path : {fifo, std::string("/dev/null"), dir}) {
        SCOPED_TRACE(path);
        reset_world();
        // Starts as true, so the check below passes only if the call really returned false.
        bool ok = true;
        std::string out = capture_stdout([&] { ok = read_map_file(path); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(out, "failed to open file " + path + "\n");
    }
}

namespace {

// A number in one of the forms map makers write, and the float it means.
std::string random_number(std::mt19937 &rng, float &value)
{
    // Both ends of these ranges can come up. Forms 0 to 4 have a case each and 5 falls to the
    // default.
    std::uniform_int_distribution<int> form(0, 5), decimals(1, 9), digits(0, 99999);
    std::uniform_int_distribution<int> exponent(-6, 6);
    std::string sign = rng() % 3 == 0 ? "-" : "";
    std::string text;
    switch (form(rng)) {
    case 0: text = std::to_string(digits(rng) % 1000); break;
    case 1: {
        // At most 99999 * 10000 + 99999 = 1000089999, which still fits an int of 32 bits.
        std::string fraction = std::to_string(digits(rng) * 10000 + digits(rng));
        // Takes up to nine digits and adds one more, so the fraction has 2 to 10 digits. With
        // 154567 and three decimals it is 154 and then, say, a 7: 1547. substr takes what there is
        // when the digits are fewer.
        text = std::to_string(digits(rng) % 500) + "." +
               fraction.substr(0, size_t(decimals(rng))).append(1, '0' + rng() % 10);
        break;
    }
    // Gives texts like 3.14159e-4. A positive exponent has no plus sign here; the next form has
    // one, with a capital E and a leading zero, as in 42E+02.
    case 2: text = std::to_string(digits(rng) % 10) + "." + std::to_string(digits(rng)) + "e" +
                   std::to_string(exponent(rng));
        break;
    case 3: text = std::to_string(digits(rng) % 100) + "E+0" + std::to_string(rng() % 3); break;
    case 4: text = "." + std::to_string(digits(rng)); break;
    default: text = std::to_string(digits(rng) % 100) + ".0"; break;
    }
    text = sign + text;
    // The expected value comes from the finished text, sign included, and is narrowed to float,
    // because that is what the object holds.
    value = float(strtod(text.c_str(), nullptr));
    return text;
}

// A keyword in a letter case chosen at random, indented at random.
std::string random_case(std::mt19937 &rng, std::string word)
{
    // Each letter is decided on its own, so position may become PoSItion.
    for (char &c : word)
        if (rng() % 2)
            c = char(toupper(c));
    static const char *const indents[] = {"", "  ", "\t", "    "};
    return indents[rng() % 4] + word;
}

struct generated_field {
    const char *keyword;
    int values;
    int offset;  // which floats of the object's record
};

// A line the game reads otherwise than the writer writes it: in part, with
// words after its values, a word that only begins with a keyword, a comment.
std::string random_odd_line(std::mt19937 &rng)
{
    // None of these lines begins or ends a block or sets a position. A new one must not either, or
    // the object count and the expected positions of the generated maps would no longer fit.
    static const char *const lines[] = {
        "size 4 5",         "size 4 5 6 7",      "size 1,2,3",     "rotation nan",
        "drivethroughs",    "endside matref m",  "top matref m",   "drivethrough#note",
        "shootthrough # why", "Border 1.30",     "flag x",         "rotation 5 # note",
    };
    return lines[rng() % (sizeof lines / sizeof *lines)];
}

// Transforms of a mesh box, in an order and a count of its own.
std::string random_transforms(std::mt19937 &rng)
{
    // The last line has a fifth value after the angle, so that some transforms cannot be rebuilt
    // from the fields alone.
    static const char *const lines[] = {"shift 1 2 3", "scale 2 2 1", "shear 0.5 0 0",
                                        "spin 0 0 1 45", "spin 1 0 0 90 7"};
    std::string text;
    // Gives 0 to 3 lines, and the same line may come twice. The 5 is the length of the list above
    // and has to change with it.
    for (unsigned k = rng() % 4; k > 0; k--)
        text += std::string(lines[rng() % 5]) + "\n";
    return text;
}

}  // namespace

// Generated maps: geometric blocks with some fields left out and the others
// in every form of number, keywords in mixed case and indentation, short
// words, odd lines, transform sequences, a material defined after its use,
// and LF or CR LF line ends. Each position read must be the float its text
// means, and the map must survive the round trip.
TEST(UnchangedSave, GeneratedMapsComeBackAsRead)
{
    // A fixed seed gives the same maps on each run, so a failure can be repeated by its map
    // number.
    std::mt19937 rng(20261222);
    static const char *const blocks[] = {"box", "pyramid", "base", "teleporter", "zone", "meshbox"};
    for (int map = 0; map < 60; map++) {
        SCOPED_TRACE(map);
        std::string text;
        // One entry per block in slot order; an empty one means that the block has no position
        // line.
        std::vector<std::vector<float>> expected_pos;
        for (int b = 0; b < 12; b++) {
            // The plain lower case word is kept, because the tests for teleporter and meshbox
            // below compare with it while the text gets a random case.
            const char *block = blocks[rng() % 6];
            text += random_case(rng, block) + "\n";
            std::vector<float> pos;
            if (rng() % 4) {
                text += random_case(rng, rng() % 3 ? "position" : "pos");
                for (int k = 0; k < 3; k++) {
                    float v;
                    text += " " + random_number(rng, v);
                    pos.push_back(v);
                }
                text += "\n";
            }
            expected_pos.push_back(pos);
            if (rng() % 2) {
                // This value is thrown away. Only positions are compared with the float they mean;
                // for the other fields the two dumps and the text are compared.
                float v;
                text += random_case(rng, rng() % 3 ? "rotation" : "rot") + " " +
                        random_number(rng, v) + "\n";
            }
            if (rng() % 2) {
                text += random_case(rng, "size");
                for (int k = 0; k < 3; k++) {
                    float v;
                    text += " " + random_number(rng, v);
                }
                text += "\n";
            }
            if (std::string(block) == "teleporter" && rng() % 2) {
                float v;
                text += random_case(rng, "border") + " " + random_number(rng, v) + "\n";
            }
            if (std::string(block) == "meshbox") {
                text += random_transforms(rng);
                if (rng() % 2)
                    text += "matref m\n";
            }
            // Comes after the regular fields, so it may repeat a size or rotation that the block
            // already has.
            if (rng() % 3 == 0)
                text += random_odd_line(rng) + "\n";
            text += random_case(rng, "end") + "\n";
        }
        text += "material\nname m\nend\n";
        // Odd maps have CR LF on all their lines and even maps have LF, never a mixture.
        if (map % 2)
            text = with_crlf(text);
        load_text(text);
        // Twelve blocks and the material fill slots 0 to 12. This has to hold before the loop uses
        // i both as slot and as index into expected_pos.
        ASSERT_EQ(doc.last, 12) << text;
        for (int i = 0; i < 12; i++) {
            const std::vector<float> &pos = expected_pos[i];
            EXPECT_EQ(field_present(obj(i), TOK_POSITION), !pos.empty());
            for (size_t k = 0; k < pos.size(); k++)
                EXPECT_EQ(obj(i).pos[k], pos[k]) << text;
        }
        round_trip r = load_save_load(text);
        expect_unchanged(text, r);
        // Every line read comes back with its own line end.
        EXPECT_EQ(r.first.find(map % 2 ? "\n\n" : "\r"), std::string::npos);
    }
}

// The quick way of writing "%.2f" gives the same text as printf wherever that
// text reads back exactly, and otherwise a text that does.
TEST(UnchangedSave, WrittenNumbersAreTheFormatOrExact)
{
    std::mt19937 rng(7);
    // In hundredths, so these are values from -20000.00 to 20000.00 that a map with two decimals
    // could hold.
    std::uniform_int_distribution<int> cents(-2000000, 2000000);
    std::uniform_real_distribution<float> any(-5000, 5000);
    reset_world();
    // Leaves no slots, so that the appended box is the first block of each save.
    doc.last = -1;
    map_object &o = append_object(OBJ_BOX);
    for (int k = 0; k < 20000; k++) {
        // Odd rounds take a value of whole hundredths, for which two decimals are enough; even
        // rounds take an arbitrary float.
        float v = k % 2 ? float(cents(rng)) / 100 : any(rng);
        // Each seventh value moves to the next float above it, so some lie right beside a
        // hundredth without being the nearest float to it.
        if (k % 7 == 0)
            v = std::nextafter(v, 1e9f);
        o.pos[0] = v;
        const std::string saved = format_map();
        // "box\nposition " is 4 + 9 = 13 characters, so the first coordinate starts at 13 and ends
        // before the next blank.
        const std::string text = saved.substr(13, saved.find(' ', 13) - 13);
        char printed[64];
        snprintf(printed, sizeof printed, "%.2f", double(v));
        // Where two decimals read back as v, no other spelling is accepted. Otherwise only the
        // exact reading below is asked for.
        if (float(strtod(printed, nullptr)) == v) {
            EXPECT_EQ(text, printed) << v;
        }
        EXPECT_EQ(float(strtod(text.c_str(), nullptr)), v) << text;
    }
}
