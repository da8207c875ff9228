/*
 * Builds maps in memory, saves them to real files and checks both the exact text and what the save
 * does to the file system around it. The tests fill the global doc with append_object and save
 * through save_to, which pairs write_map's result with what it printed; saved_text goes on to read
 * the file back. The later tests look at old contents, folder listings, modes and links. As doc is
 * shared, each map starts from empty_map, and a test that changes the umask, a limit or a signal
 * handler puts it back.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "map_support.h"
#include "world/world.h"

namespace {

// With doc.last at -1 the map has no slots at all, and a save of it writes an empty file.
void empty_map()
{
    reset_world();
    doc.last = -1;
}

// log is all that the save printed, so a comparison with it also shows any message too many.
struct save_result {
    bool ok;
    std::string log;
};

// ok is set inside the lambda while standard output is being captured, so both members come from
// the same call.
save_result save_to(const std::string &path)
{
    save_result r;
    r.log = capture_stdout([&] { r.ok = write_map(path); });
    return r;
}

// The map as a save writes it.
std::string saved_text()
{
    std::string path = temp_dir() + "/map.wsm";
    save_result r = save_to(path);
    // EXPECT and not ASSERT, since an ASSERT can only stand in a function that returns void. After
    // a failed save the comparison of the text goes on and reports as well.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "saved\n");
    return read_file(path);
}

// A folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> files_in(const std::string &dir)
{
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    // With a null d the condition is null at once and the loop does not run.
    while (dirent *e = d ? readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    if (d)
        closedir(d);
    // readdir promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows symbolic links, so for a link this is the mode of the file it leads to. The mask
// drops the file type; 0 stands for a path that has no file.
mode_t mode_of(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Each block closes with end and two empty lines, also the last one in the file.
const char *const END = "end\n\n\n";

}  // namespace

// Each row builds its objects in an empty map and names the whole file expected, so an extra line
// fails as surely as a missing one.
TEST(BlockFormats, EachTypeExactly)
{
    using setup = std::function<void()>;
    const struct {
        const char *what;
        setup make;
        std::string text;
    } table[] = {
        {"named box with a flag",
         [] {
             map_object &o = append_object(OBJ_BOX);
             // name_from_map decides whether there is a name line. The next row has a name too,
             // but with the flag at 0, and gets none.
             o.name = "b1"; o.name_from_map = 1;
             o.pos[0] = 1; o.pos[1] = 2; o.pos[2] = 3;
             o.size[0] = 4; o.size[1] = 5; o.size[2] = 6;
             o.rot = 45; o.drivethrough = 1;
         },
         std::string("box\nname b1\nposition 1.00 2.00 3.00\nsize 4.00 5.00 6.00\nrotation 45.00\n"
                     "drivethrough\n") + END},
        {"box with every flag and a name not from the map",
         [] {
             map_object &o = append_object(OBJ_BOX);
             o.name = "Box"; o.name_from_map = 0;
             o.drivethrough = o.shootthrough = o.passable = o.flipz = 1;
         },
         std::string("box\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n"
                     "drivethrough\nshootthrough\npassable\nflipz\n") + END},
        {"box with edited fields its format leaves out",
         [] {
             // These lines follow the box's usual ones. Their numbers are short, 5 and 0.1, where
             // position and size have two decimals.
             map_object &o = append_object(OBJ_BOX);
             o.spin[0] = 5; o.spin_angle = 0.1f; o.scale[0] = 2; o.flatshading = 1;
         },
         std::string("box\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n"
                     "spin 5 0 0 0.1\nscale 2 0 0\nflatshading\n") + END},
        {"pyramid",
         [] {
             map_object &o = append_object(OBJ_PYRAMID);
             // Negative zero keeps its sign and its two decimals, as printf would write it.
             o.pos[0] = -0.0f; o.pos[1] = -1.005f; o.rot = 12.345f; o.flipz = 1;
         },
         // "%.2f" would change these values: they are written exactly instead.
         std::string("pyramid\nposition -0.00 -1.005 0.00\nsize 10.00 10.00 10.00\n"
                     "rotation 12.345\nflipz\n") + END},
        {"base",
         [] {
             map_object &o = append_object(OBJ_BASE);
             o.base_color = 2; o.drivethrough = 1;  // after the lines of its format
         },
         std::string("base\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n"
                     "color 2\ndrivethrough\n") + END},
        {"mesh box with its texts",
         [] {
             map_object &o = append_object(OBJ_MESHBOX);
             // The text and its has_ flag go together: the flag makes the line appear and the text
             // fills it.
             o.phydrv = "belt"; o.has_phydrv = 1; o.matref = "wood"; o.has_matref = 1;
             o.passable = 1;
         },
         std::string("meshbox\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n"
                     "phydrv belt\nmatref wood\npassable\n") + END},
        {"mesh pyramid whose texts are not used",
         [] {
             map_object &o = append_object(OBJ_MESHPYR);
             o.phydrv = "None"; o.matref = "None";
         },
         std::string("meshpyr\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n") +
             END},
        {"teleporter",
         [] {
             map_object &o = append_object(OBJ_TELEPORTER);
             // tele_num has no line of its own in the file.
             o.border = 1.25f; o.tele_num = 4;
         },
         std::string("teleporter\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\n"
                     "rotation 0.00\nborder 1.25\n") + END},
        {"zone with texts, teams and safety",
         [] {
             map_object &o = append_object(OBJ_ZONE);
             o.zoneflag = "XY 2"; o.has_zoneflag = 1; o.flag = "AB"; o.has_flag = 1;
             // Teams are written by index, so slots 1 and 3 give "team 1 3". Safety is written one
             // higher, so the same slots give "safety 2 4".
             o.has_team = 1; o.team[1] = o.team[3] = 1;
             o.has_safety = 1; o.safety[1] = o.safety[3] = 1;
         },
         std::string("zone\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n"
                     "zoneflag XY 2\nflag AB\nteam 1 3\nsafety 2 4\n") + END},
        {"zone with bare team and safety lines",
         [] {
             map_object &o = append_object(OBJ_ZONE);
             // The flag alone brings the line, even when no team is set: the bare word is written.
             o.has_team = 1; o.has_safety = 1;
         },
         std::string("zone\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n"
                     "team\nsafety\n") + END},
        {"zone with teams but no team line",
         [] {
             map_object &o = append_object(OBJ_ZONE);
             // The reverse of the row before: values without their has_ flags write nothing.
             o.team[0] = o.team[4] = 1; o.safety[0] = 1; o.flag = "unused";
         },
         std::string("zone\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n") +
             END},
        {"zone of every team",
         [] {
             map_object &o = append_object(OBJ_ZONE);
             o.has_team = 1;
             for (flag_t &t : o.team) t = 1;
         },
         std::string("zone\nposition 0.00 0.00 0.00\nsize 10.00 10.00 10.00\nrotation 0.00\n"
                     "team 0 1 2 3 4\n") + END},
        {"link",
         [] {
             map_object &o = append_object(OBJ_LINK);
             // There is no teleporter in this map, so 2 and -1 belong to none and are written as
             // they stand.
             o.name = "back"; o.name_from_map = 1; o.from = 2; o.to = -1;
         },
         std::string("link\nname back\nfrom 2\nto -1\n") + END},
        {"world with a size",
         [] {
             map_object &o = append_object(OBJ_WORLD);
             // The world's size appears without decimals when it is whole, unlike the sizes of
             // boxes.
             o.name = "yard"; o.name_from_map = 1; o.world_size = 400;
         },
         std::string("world\nname yard\nsize 400\n") + END},
        {"physics with every line",
         [] {
             map_object &o = append_object(OBJ_PHYSICS);
             o.name = "belt"; o.name_from_map = 1;
             o.linear[0] = 1.5f; o.linear[2] = -2; o.has_linear = 1;
             o.angular[1] = 0.25f; o.has_angular = 1;
             o.slide = 3; o.has_slide = 1;
             o.death = "fell off"; o.has_death = 1;
         },
         std::string("physics\nname belt\nlinear 1.50 0.00 -2.00\nangular 0.00 0.25 0.00\n"
                     "slide 3.00\ndeath fell off\n") + END},
        {"physics with no line used",
         [] {
             map_object &o = append_object(OBJ_PHYSICS);
             // linear holds a value here, but has_linear is not set, so the block has nothing
             // between its word and end.
             o.linear[0] = 9; o.death = "None";
         },
         std::string("physics\n") + END},
        {"options",
         [] {
             map_object &o = append_object(OBJ_OPTIONS);
             set_option(o, 0, "-a 1");
             set_option(o, 1, "-b");
             // set_option fills slots, while the save goes by this count, so a test that builds
             // options has to set it by hand.
             doc.n_options = 2;
         },
         std::string("options\n-a 1\n-b\n") + END},
        {"types that are never saved",
         [] {
             // These objects were made here and not read from a file. A material block that was
             // read does come back, as the tests for unchanged saves expect.
             for (int type : {OBJ_CONE, OBJ_ARC, OBJ_MATERIAL, OBJ_WEAPON})
                 append_object(type);
         },
         ""},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        // The rows share doc, so without this each row's file would also hold the objects of the
        // rows before it.
        empty_map();
        row.make();
        EXPECT_EQ(saved_text(), row.text);
    }
}

// The objects are appended in an order that no pass follows, so the expected list can only come
// from the passes. Within a pass, slot order holds: box, zone, pyramid.
TEST(Passes, OptionsWorldPhysicsThenGeometryThenLinks)
{
    empty_map();
    append_object(OBJ_LINK).from = 1;
    append_object(OBJ_BOX).name = "first box";
    append_object(OBJ_OPTIONS);
    // The filter below lets the word teleporter through, so a deleted one would show up in the
    // list if it were written.
    append_object(OBJ_TELEPORTER).deleted = 1;
    append_object(OBJ_ZONE);
    append_object(OBJ_CONE);
    append_object(OBJ_WORLD);
    append_object(OBJ_PHYSICS);
    append_object(OBJ_BOX).deleted = 1;
    append_object(OBJ_LINK).from = 2;
    append_object(OBJ_PYRAMID);
    std::string text = saved_text();
    std::vector<std::string> keywords;
    for (size_t at = 0; at < text.size();) {
        size_t nl = text.find('\n', at);
        // Relies on the text ending in a newline, as each block does; the last step then sets at
        // to the text's size and ends the loop.
        std::string line = text.substr(at, nl - at);
        if (line == "options" || line == "world" || line == "physics" || line == "box" ||
            line == "zone" || line == "pyramid" || line == "teleporter" || line == "link" ||
            line.rfind("from", 0) == 0)
            keywords.push_back(line);
        at = nl + 1;
    }
    EXPECT_EQ(keywords, (std::vector<std::string>{"options", "world", "physics", "box", "zone",
                                                  "pyramid", "link", "from 1", "link", "from 2"}));
}

// One deleted object for each of three passes: geometry, options and links.
TEST(Passes, DeletedObjectsAreNotWritten)
{
    empty_map();
    append_object(OBJ_BOX).deleted = 1;
    append_object(OBJ_OPTIONS).deleted = 1;
    append_object(OBJ_LINK).deleted = 1;
    EXPECT_EQ(saved_text(), "");

    empty_map();
    EXPECT_EQ(saved_text(), "");
}

// Option slots are numbered over the whole map. Each object writes those it owns, a the slots 0
// and 1 and b the slots 2 and 3.
TEST(Passes, TwoOptionsObjectsWriteTheirOwnSlots)
{
    empty_map();
    map_object &a = append_object(OBJ_OPTIONS);
    append_object(OBJ_BOX);
    map_object &b = append_object(OBJ_OPTIONS);
    set_option(a, 0, "-a");
    set_option(a, 1, "-b");
    set_option(b, 2, "-c");
    set_option(b, 3, "-d");
    // Slot 4 belongs to b but is not below n_options, which is 4, so it must not be written.
    set_option(b, 4, "-beyond the map's count");
    doc.n_options = 4;
    std::string text = saved_text();
    // Cut before the box, to compare the options blocks alone.
    EXPECT_EQ(text.substr(0, text.find("box")),
              std::string("options\n-a\n-b\n") + END + "options\n-c\n-d\n" + END);
}

TEST(Failures, FolderMissingOrUnwritable)
{
    empty_map();
    append_object(OBJ_BOX);
    const std::string dir = shared_temp_dir();
    save_result r = save_to(dir + "/no/such/folder/map.wsm");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, "failed to open file " + dir + "/no/such/folder/map.wsm\n");

    // The path is the folder itself, which exists but is not a file that can be written.
    r = save_to(dir);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, "failed to open file " + dir + "\n");

    const std::string locked = dir + "/locked";
    mkdir(locked.c_str(), 0555);
    // mkdir's mode is reduced by the umask, so chmod sets the exact one: readable and open to
    // everyone, writable to no one.
    chmod(locked.c_str(), 0555);
    // Root is not held back by the missing write permission, so the save has to run as another
    // user.
    bool ran = as_plain_user([&] { r = save_to(locked + "/map.wsm"); });
    // If the save did not run, r still holds the result of the save before, so the checks below
    // must not be reached.
    if (!ran)
        GTEST_SKIP() << "cannot give up root's rights here";
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, "failed to open file " + locked + "/map.wsm\n");
    EXPECT_TRUE(files_in(locked).empty());
}

// Replacing a file by renaming needs rights on the folder and not on the file, so a save must
// respect the map's own mode by itself.
TEST(Failures, ReadOnlyMapIsLeftAlone)
{
    const std::string dir = shared_temp_dir();
    const std::string path = dir + "/map.wsm";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the mode changes and the save starts.
    std::ofstream(path) << "box\nend\n";
    chmod(path.c_str(), 0444);
    empty_map();
    // A pyramid and not a box, so that a map written after all would differ from the old text.
    append_object(OBJ_PYRAMID);
    save_result r{};
    bool ran = as_plain_user([&] { r = save_to(path); });
    if (!ran)
        GTEST_SKIP() << "cannot give up root's rights here";
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, "failed to open file " + path + "\n");
    EXPECT_EQ(read_file(path), "box\nend\n");
    EXPECT_EQ(files_in(dir), std::vector<std::string>{"map.wsm"});
}

TEST(Failures, WriteErrorKeepsTheOldFile)
{
    // The file size limit makes the writes fail part way, as a full disk would,
    // both inside the map and only when the last bytes are flushed.
    for (int boxes : {2, 200}) {
        SCOPED_TRACE(boxes);
        const std::string dir = temp_dir();
        const std::string path = dir + "/map.wsm";
        std::ofstream(path) << "old map\n";
        empty_map();
        for (int i = 0; i < boxes; i++)
            append_object(OBJ_BOX);

        rlimit old_limit;
        getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit small = old_limit;
        // Only the soft limit is lowered. The hard one stays, so the process may raise it again
        // afterwards.
        small.rlim_cur = 100;
        // By default this signal ends the process. When it is ignored, the write fails instead
        // with the error that the message below names.
        auto old_handler = signal(SIGXFSZ, SIG_IGN);
        save_result r{};
        r.log = capture_stdout([&] {
            // The limit holds for any file the process writes, so it is on for this one call and
            // off again before the checks.
            setrlimit(RLIMIT_FSIZE, &small);
            r.ok = write_map(path);
            setrlimit(RLIMIT_FSIZE, &old_limit);
        });
        signal(SIGXFSZ, old_handler);

        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.log, "failed to write file " + path + ": File too large\n");
        // The old text must still be whole, so a failed save may not have begun to write into the
        // map itself.
        EXPECT_EQ(read_file(path), "old map\n");
        EXPECT_EQ(files_in(dir), std::vector<std::string>{"map.wsm"});
    }
}

// The new map is 23 bytes, much shorter than the old one, so writing over the start of the old
// file would leave its end behind.
TEST(Files, SuccessReplacesTheMapAndLeavesNoTemporaryFile)
{
    const std::string dir = temp_dir();
    const std::string path = dir + "/map.wsm";
    std::ofstream(path) << "a much longer old map that must not leave a tail behind\n";
    empty_map();
    append_object(OBJ_LINK);
    save_result r = save_to(path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "saved\n");
    // A link that was only appended joins face 0 to face 0, and both lines are written.
    EXPECT_EQ(read_file(path), std::string("link\nfrom 0\nto 0\n") + END);
    EXPECT_EQ(files_in(dir), std::vector<std::string>{"map.wsm"});
}

// The name has 250 + 4 = 254 characters, where common file systems allow 255. A temporary file
// named by adding a suffix to it could not be created.
TEST(Files, NameNearTheLengthLimit)
{
    empty_map();
    append_object(OBJ_BOX);
    const std::string dir = temp_dir();
    const std::string name = std::string(250, 'm') + ".wsm";
    save_result r = save_to(dir + "/" + name);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(files_in(dir), std::vector<std::string>{name});
}

TEST(Files, ModesOfNewAndReplacedMaps)
{
    empty_map();
    append_object(OBJ_BOX);
    const std::string dir = temp_dir();

    const std::string kept = dir + "/kept.wsm";
    std::ofstream(kept) << "old\n";
    // A mode that a new file would not get under the usual umask, so finding it afterwards shows
    // that it was carried over.
    chmod(kept.c_str(), 0640);
    EXPECT_TRUE(save_to(kept).ok);
    EXPECT_EQ(mode_of(kept), 0640u);

    for (mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // The mask goes into the name in decimal, 18, 23 and 63, so each round saves to a path
        // that does not exist yet.
        const std::string fresh = dir + "/new" + std::to_string(mask) + ".wsm";
        mode_t old_mask = umask(mask);
        bool ok = save_to(fresh).ok;
        // The umask belongs to the whole process, so it is put back before anything is checked.
        umask(old_mask);
        EXPECT_TRUE(ok);
        // A new map gets 0666 less the umask: 0644, 0640 and 0600 for the three masks.
        EXPECT_EQ(mode_of(fresh), 0666u & ~mask);
    }
}

TEST(Files, SymbolicLinkKeepsPointingAtTheSavedMap)
{
    empty_map();
    append_object(OBJ_WORLD);
    const std::string dir = temp_dir();
    mkdir((dir + "/maps").c_str(), 0755);
    const std::string real = dir + "/maps/real.wsm";
    std::ofstream(real) << "old\n";
    chmod(real.c_str(), 0604);
    const std::string link = dir + "/link.wsm";
    // A relative target counts from the folder of the link and not from the working directory, so
    // the save has to resolve it there.
    ASSERT_EQ(symlink("maps/real.wsm", link.c_str()), 0);

    save_result r = save_to(link);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "saved\n");
    struct stat st;
    // lstat looks at the link itself. Had the save replaced it by a file, this would show a
    // regular file.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read_file(real), std::string("world\n") + END);
    EXPECT_EQ(mode_of(real), 0604u);
    // No temporary file may stay beside the real map either, which is not the folder the path
    // named.
    EXPECT_EQ(files_in(dir + "/maps"), std::vector<std::string>{"real.wsm"});

    // A link to a map not yet saved makes the map where the link points.
    const std::string dangling = dir + "/dangling.wsm";
    ASSERT_EQ(symlink("maps/later.wsm", dangling.c_str()), 0);
    EXPECT_TRUE(save_to(dangling).ok);
    EXPECT_EQ(read_file(dir + "/maps/later.wsm"), std::string("world\n") + END);

    // A loop of links is no file to write.
    const std::string loop = dir + "/loop.wsm";
    // The link points to itself, so following it never reaches a file, and the save must give up
    // with the usual message.
    ASSERT_EQ(symlink("loop.wsm", loop.c_str()), 0);
    r = save_to(loop);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, "failed to open file " + loop + "\n");
}

TEST(Files, OnlyPlainFilesAreReplaced)
{
    empty_map();
    append_object(OBJ_BOX);
    const std::string pipe = temp_dir() + "/pipe.wsm";
    // A rename would put a regular file in the pipe's place, and opening the pipe for writing
    // would normally wait for a reader. The save has to refuse before doing either.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    save_result r = save_to(pipe);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, "failed to open file " + pipe + "\n");
    struct stat st;
    // The pipe must still be there as a pipe after the refusal.
    ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
