// The object record and the table of objects: what every part of the editor
// reads and writes, from the reader and the writer to the windows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/rare_list.h"
#include "world/rare_text.h"

// A flag is one byte that only ever holds 0 or 1.
typedef uint8_t flag_t;

// ---------------------------------------------------------------- world/object.cpp

enum {
    OBJ_ARC, OBJ_BASE, OBJ_BOX, OBJ_COLOR, OBJ_CONE, OBJ_DEFINE, OBJ_DYNAMICCOLOR,
    OBJ_GROUP, OBJ_LINK, OBJ_MATERIAL, OBJ_MESH, OBJ_MESHBOX, OBJ_MESHPYR, OBJ_OPTIONS,
    OBJ_PHYSICS, OBJ_PYRAMID, OBJ_SPHERE, OBJ_TELEPORTER, OBJ_TEXTUREMATRIX,
    OBJ_WATERLEVEL, OBJ_WEAPON, OBJ_WORLD, OBJ_ZONE,
    // Kept as written like the "(Disabled)" types, after the others so that
    // the codes before it keep their places.
    OBJ_TETRA,
    OBJ_TYPE_COUNT
};

// The most objects a map is read into: the rest of a longer map is kept as
// written, and saved unchanged after everything else.
constexpr int MAX_READ_OBJECTS = 50000;
// The slots of the object table. Deleted objects keep their slots (undo brings
// them back and a save leaves them out), so the table holds far more than a
// full read: room for the objects made, duplicated and pasted after it.
constexpr int MAX_OBJECTS = 1000000;

// A run of a map's text: the lines of one block, or the top-level lines
// before it. It holds a share of the text it lies in, so that a map read from
// a file, and every copy of a record (undo steps, duplicates), holds that
// text once; an edit gives the block a text of its own.
struct text_piece {
    std::shared_ptr<const std::string> source;
    uint32_t at = 0, size = 0;
    // Set anew whenever the text is: what was worked out from one text (a
    // drawing's geometry) serves every piece with its stamp.
    uint64_t stamp = 0;

    std::string_view view() const
    {
        return source ? std::string_view(*source).substr(at, size) : std::string_view();
    }
    bool empty() const { return size == 0; }
};
// A piece of source, at to at + size.
text_piece piece_of(const std::shared_ptr<const std::string> &source, size_t at, size_t size);
// A piece that holds text alone.
text_piece own_piece(std::string text);

// The text an edit gives a value, for the rewrite of its line: a value typed
// is written as typed, a moved one as its move worked it out. index counts
// the values of the field's line from 0.
struct value_hint {
    uint8_t code;
    uint8_t index;
    std::string text;
};

// One map object. The member initialisers are the creation defaults of
// new_object. A text counts only while its flag is 1 (name with name_from_map,
// phydrv with has_phydrv, ...); an absent text is empty.
struct map_object {
    // What a save asks of every object first, kept together at the front.
    int type = OBJ_BOX;
    flag_t deleted = 0;
    // The end of the file left the block open: a save closes it with this
    // many closer lines.
    uint8_t unclosed = 0;
    // Read from a map file (a duplicate inherits it): such an object writes
    // only the fields its block had and those an edit gave a value, since the
    // game's value for a missing field is not the editor's start value.
    flag_t from_file = 0;
    // Read from a file that an include line names: 1 + its index in
    // doc.included_files, 0 for the map's own objects. Such an object is shown
    // but never written, and changed only in its own file.
    uint16_t included = 0;
    // The block's lines as its map holds them, from its block line to its
    // closer line with that line's end; empty for an object made in the
    // editor, which a save writes in the block's own format.
    text_piece lines;
    // The top-level lines before the block in its file (blank lines,
    // comments, include lines): a save writes them before it, and leaves
    // them when the object is deleted.
    text_piece before;
    std::string name;
    flag_t name_from_map = 0;
    float size[3] = {10, 10, 10};
    float pos[3] = {0, 0, 0};
    float rot = 0;
    float spin_angle = 0;
    float spin[3] = {0, 0, 0};
    float shift[3] = {0, 0, 0};
    float shear[3] = {0, 0, 0};
    float scale[3] = {0, 0, 0};
    float texsize[4] = {0, 0, 0, 0};
    rare_text phydrv;
    flag_t has_phydrv = 0;
    int divisions = 0;
    int ratio = 0;
    flag_t flatshading = 0;
    flag_t smoothbounce = 0;
    int angle = 0;
    flag_t flipz = 0;
    int base_color = 0;
    rare_text oncap;
    flag_t has_oncap = 0;
    float tint[4] = {0, 0, 0, 0};
    flag_t drivethrough = 0;
    flag_t shootthrough = 0;
    flag_t passable = 0;
    int from = 0;
    int to = 0;
    float border = 0;
    int tele_num = 0;
    float color[4] = {0, 0, 0, 0};
    flag_t has_linear = 0;
    flag_t has_angular = 0;
    flag_t has_slide = 0;
    flag_t has_death = 0;
    float linear[3] = {0, 0, 0};
    float angular[3] = {0, 0, 0};
    float slide = 0;
    rare_text death;
    flag_t has_zoneflag = 0;
    flag_t has_flag = 0;
    flag_t has_team = 0;
    flag_t has_safety = 0;
    flag_t team[5] = {0, 0, 0, 0, 0};
    flag_t safety[4] = {0, 0, 0, 0};
    rare_text flag;
    rare_text zoneflag;
    // Option slots count over the whole map, so an options block may hold any
    // number of them; only options objects use them, and both grow on first
    // use (set_option). Read them through option_used.
    rare_list<flag_t> has_option;
    rare_list<std::string> option;
    float world_size = 0;
    float flagheight = 0;
    rare_text matref;
    flag_t has_matref = 0;
    // Texts for values an edit just set, until the rewrite of the lines
    // takes them.
    rare_list<value_hint> hints;
    // A link end given as a name ("portal:f"), and from or to as the load left
    // it: the name is written back while the number is unchanged.
    rare_text from_text, to_text;
    int from_text_value = 0, to_text_value = 0;
    uint64_t read_keywords[2] = {0, 0};  // one bit per keyword code the block had
    // Read from a file that an include line inside a define names: the
    // define is this many slots before it, and draws it through its groups.
    // 0 for every other object.
    uint32_t define_back = 0;
    int line = 0;  // the line of its block keyword in the file read, from 1
};

// Stores text as option slot n of o and marks the slot used.
void set_option(map_object &o, int n, const std::string &text);

// Whether option slot n of o holds a line.
bool option_used(const map_object &o, int n);

// Whether o's block had the keyword with token code code; marks it.
bool read_keyword(const map_object &o, int code);
void mark_keyword(map_object &o, int code);
// Whether the field of keyword code is written: always for an object made in
// the editor, for one read from a file when its block had it or an edit set it.
bool field_present(const map_object &o, int code);

// Links name teleporter faces: face 2k is the front and 2k + 1 the back of the
// teleporter with tele_num k + 1, or "name:f", "name:b", "name:*" by its name.
// Whether one end of link names a face of the teleporter tele.
bool link_uses_teleporter(const map_object &link, const map_object &tele);
// A link end written as a teleporter's name and face, its comment and the
// blanks around each part left out: "gate:f" is gate's front, "gate:b" its
// back, "gate:*" and "gate" either face; the name may hold the wildcards *
// and ?. face_known is false for any face but f, b or * (in either case).
struct link_end_name {
    std::string name;
    std::string face;
    bool face_known = false;
};
link_end_name read_link_end_name(const std::string &text);
// A text of a map line without the comment after it and the blanks around it:
// the name "  gate # the north gate" is gate.
std::string without_comment(const std::string &text);

// The Object List's word for a type code ("Box", "Mesh Pyr"); "" outside 0..22.
const char *type_word(int type);
// The Object Edit type list's text for a type code ("BOX", "(Disabled)ARC").
const char *type_list_text(int type);

// Whether o was read from an included file: the map shows it, a save leaves
// it out, and the commands that change objects leave it as it is.
inline bool read_only(const map_object &o)
{
    return o.included != 0;
}

// ---------------------------------------------------------------- world/object_equal.cpp

// Whether two records hold the same values, texts and kept lines included.
// Numbers compare bit for bit, so 0 and -0 differ as they do in a saved file.
bool same_object(const map_object &a, const map_object &b);
