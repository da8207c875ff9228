// The one table of the format's words, as each reader of map text sees it:
// every block word opens the same block for the map check as for the reader,
// in any case, and the writer, the list and the console echo agree with it.
#include <gtest/gtest.h>

#include "map_support.h"
#include "world/block_fields.h"
#include "world/format.h"
#include "world/world.h"

namespace {

// Shifts only the ASCII letters a to z, whatever the locale; digits and other characters pass
// through unchanged.
std::string upper(std::string word)
{
    for (char &c : word)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return word;
}

// The problems the check finds on line 1 of text.
std::vector<std::string> first_line_problems(const std::string &text)
{
    std::vector<std::string> out;
    for (const map_problem &p : scan_map_text(text, ".").problems)
        if (p.line == 1)
            out.push_back(p.message);
    return out;
}

}  // namespace

TEST(FormatWords, EveryTopLevelBlockWordReadsAsTheCheckSeesIt)
{
    for (int k = 0; k < B_UNKNOWN; k++) {
        const block_rule &rule = block_rule_of(block_kind(k));
        if (rule.opens_in != 0)
            continue;
        for (const std::string &word : {std::string(rule.word), upper(rule.word)}) {
            SCOPED_TRACE(word);
            std::string text = word + "\n" + rule.closer + "\n";
            load_text(text);
            // A block of no object type (a named transform) stays as lines
            // between the objects.
            ASSERT_EQ(doc.last, rule.type < 0 ? -1 : 0);
            if (rule.type >= 0) {
                EXPECT_EQ(doc.objs[0]->type, rule.type);
                EXPECT_EQ(type_kept_as_text(doc.objs[0]->type), rule.kept);
            }
            EXPECT_EQ(format_map(), text);
            map_scan scan = scan_map_text(text, ".");
            ASSERT_EQ(scan.blocks.size(), 1u);
            EXPECT_EQ(scan.blocks[0].keyword, rule.word);
            // A group without the name of a define places nothing: the check says so.
            std::vector<std::string> expected;
            if (k == B_GROUP)
                expected.push_back(word + " '' names no define: the game places nothing");
            EXPECT_EQ(first_line_problems(text), expected);
            EXPECT_EQ(scan.problems.size(), expected.size());
        }
    }
}

TEST(FormatWords, WordsThatOpenNoBlockAreKeptAndReported)
{
    for (const char *word : {"boxes", "box#1", "face", "drawinfo", "lod", "endface", "pos"}) {
        SCOPED_TRACE(word);
        std::string text = std::string(word) + "\nend\n";
        load_text(text);
        EXPECT_EQ(doc.last, -1);
        EXPECT_FALSE(first_line_problems(text).empty());
    }
}

TEST(FormatWords, TypesKeptAsTextAreTheListsDisabledTypes)
{
    for (int type = 0; type < OBJ_TYPE_COUNT; type++) {
        SCOPED_TRACE(type_word(type));
        EXPECT_EQ(type_kept_as_text(type), type_list_text(type)[0] == '(');
        const char *word = modelled_block_word(type);
        EXPECT_EQ(word == nullptr, type_kept_as_text(type));
        if (word) {
            EXPECT_EQ(block_kind_of_type(type), block_opened(word, B_KIND_COUNT));
        }
    }
}

TEST(FormatWords, EveryWordHasOneKeywordCodeWhereverItStands)
{
    for (int k = 0; k < B_KIND_COUNT; k++) {
        const block_rule &rule = block_rule_of(block_kind(k));
        SCOPED_TRACE(rule.word);
        if (rule.code) {
            EXPECT_EQ(keyword_code(upper(rule.word)), rule.code);
        }
        for (const char *word : {"position", "size", "color", "team", "shift", "spin", "name"}) {
            // The rule is looked up per block and is null where none applies, while keyword_code
            // sees just the word, so all blocks must share one code.
            const property_rule *p = find_property_rule(word, block_kind(k));
            if (p) {
                EXPECT_EQ(p->code, keyword_code(word)) << word;
            }
        }
    }
    EXPECT_EQ(keyword_code("END"), TOK_END);
    // Code 0 means no keyword: neither a shortened word nor a lengthened one may match.
    EXPECT_EQ(keyword_code("pos"), 0);
    EXPECT_EQ(keyword_code("rot"), 0);
    EXPECT_EQ(keyword_code("boxes"), 0);
}

// The keyword codes the console echo prints for a word ("symble Number 5"
// for box): whole words in any case; any other word gives none, and the
// echo prints the code of the last keyword before it.
TEST(KeywordCodes, WholeWordsInAnyCase)
{
    const struct {
        const char *word;
        int code;
    } table[] = {
        {"box", 5}, {"position", 11}, {"rotation", 13}, {"size", 15}, {"end", 7},
        {"border", 4}, {"angle", 29}, {"base", 24}, {"color", 25}, {"delay", 22},
        {"divisions", 27}, {"drivethrough", 6}, {"flagheight", 26}, {"flatshading", 28},
        {"from", 8}, {"initdelay", 21}, {"link", 9}, {"name", 10}, {"passable", 19},
        {"pyramid", 12}, {"ratio", 30}, {"scale", 32}, {"shear", 33}, {"shift", 31},
        {"shootthrough", 14}, {"smoothbounce", 34}, {"flipz", 73}, {"teleporter", 16},
        {"to", 17}, {"type", 23}, {"weapon", 20}, {"world", 3}, {"spin", 36},
        {"meshbox", 37}, {"meshpyr", 38}, {"material", 39}, {"physics", 40},
        {"zoneflag", 60}, {"zone", 41}, {"phydrv", 42}, {"matref", 43}, {"linear", 44},
        {"angular", 45}, {"slide", 46}, {"death", 47}, {"texture", 48},
        {"addtexture", 49}, {"notexture", 50}, {"notexcolor", 51}, {"notexalpha", 52},
        {"texmat", 53}, {"dyncol", 54}, {"ambient", 55}, {"diffuse", 56},
        {"specular", 57}, {"emission", 58}, {"shininess", 59}, {"flag", 61},
        {"team", 62}, {"safety", 63}, {"texturematrix", 64}, {"center", 65},
        {"fixedscale", 66}, {"fixedspin", 67}, {"fixedshift", 68}, {"cone", 69},
        {"sphere", 70}, {"radius", 71}, {"options", 72}, {"oncap", 74},
        {"Box", 5}, {"BOX", 5}, {"ZONEFLAG", 60}, {"boxes", 0}, {"top", 0}, {"ZoneFlagX", 0},
        {"foo", 0}, {"bo", 0}, {"t", 0}, {"_end", 0}, {"end_of", 0}, {"flags", 0},
        {"endside", 0}, {"drivethroughs", 0}, {"pos", 0}, {"", 0},
    };
    for (const auto &row : table)
        EXPECT_EQ(keyword_code(row.word), row.code) << row.word;
}

namespace {

// The values a line of rule's field gives, and the field as a text to
// compare: the reader's store seen through the field's own accessors.
std::string values_for(const property_rule &rule)
{
    switch (rule.field.kind) {
    case NUMBER_VALUES: return std::string(" 1.5 2 3 4").substr(0, size_t(2 + 2 * rule.takes.max));
    case WHOLE_VALUE: return " 3";
    case TEXT_VALUE: return " t1";
    case TEAM_NUMBERS: return " 1 3";
    case LINK_END: return " 5";
    default: return "";
    }
}

std::string field_as_text(const map_object &o, int code)
{
    std::string out = "flag " + std::to_string(flag_of(o, code)) + " int " +
                      std::to_string(field_int(o, code)) + " text [" +
                      std::string(field_text(o, code)) + "] numbers";
    numbers_of n = field_numbers(o, code);
    for (int k = 0; k < n.n; k++)
        out += " " + std::to_string(n.v[k]);
    return out;
}

}  // namespace

// Every field the editor models, from the one table: a block's line of it is
// read into the field, passes the check, and the line the writer makes of
// the field reads back the same; a word the game reads in lower case only is
// neither read nor let pass in another case.
TEST(PropertyTable, EachFieldIsReadWrittenAndCheckedAlike)
{
    int fields = 0;
    for (int type = 0; type < OBJ_TYPE_COUNT; type++) {
        const char *block = modelled_block_word(type);
        if (!block || type == OBJ_OPTIONS)
            continue;
        for (const block_field &f : block_fields(type)) {
            const property_rule *rule = field_rule(type, f.code);
            if (!rule || !find_property_rule(rule->word, block_kind_of_type(type)))
                continue;
            SCOPED_TRACE(std::string(block) + " " + rule->word);
            fields++;
            // The material and the physics driver a matref and a phydrv name.
            const std::string names = "material\nname t1\nend\nphysics\nname t1\nend\n";
            const std::string text =
                names + block + "\n" + rule->word + values_for(*rule) + "\nend\n";
            map_document read;
            read_map_text(read, text, false);
            ASSERT_EQ(read.last, 2);
            const map_object &o = *read.objs[2];
            EXPECT_TRUE(read_keyword(o, f.code));
            EXPECT_EQ(flag_of(o, f.code) != 0, true);
            EXPECT_TRUE(scan_map_text(text, ".").problems.empty());
            EXPECT_STREQ(field_word(f.code, false), rule->word);

            // The writer's line of the field, in an object made in the editor.
            map_document made;
            made.objs[0] = std::make_unique<map_object>(o);
            made.objs[0]->lines = text_piece();
            made.objs[0]->from_file = 0;
            made.last = 0;
            map_document again;
            read_map_text(again, joined(format_document(made).parts), false);
            EXPECT_EQ(field_as_text(*again.objs[0], f.code), field_as_text(o, f.code));

            if (rule->letter_case == LOWER_CASE) {
                std::string shouted = upper(text);
                read_map_text(read, shouted, false);
                EXPECT_FALSE(read_keyword(*read.objs[2], f.code));
                EXPECT_FALSE(scan_map_text(shouted, ".").problems.empty());
            }
        }
    }
    EXPECT_GT(fields, 50);
}
