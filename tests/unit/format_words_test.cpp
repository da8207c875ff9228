// The one table of the format's words, as each reader of map text sees it:
// every block word opens the same block for the map check as for the reader,
// in any case, and the writer, the list and the tokenizer agree with it.
#include <gtest/gtest.h>

#include "map_support.h"
#include "world/format.h"
#include "world/world.h"

namespace {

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
            ASSERT_EQ(doc.last, 0);
            EXPECT_EQ(doc.objs[0]->type, rule.type);
            EXPECT_EQ(type_kept_as_text(doc.objs[0]->type), rule.kept);
            map_scan scan = scan_map_text(text, ".");
            ASSERT_EQ(scan.blocks.size(), 1u);
            EXPECT_EQ(scan.blocks[0].keyword, rule.word);
            EXPECT_TRUE(first_line_problems(text).empty());
            EXPECT_TRUE(scan.problems.empty());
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
            const property_rule *p = find_property_rule(word, block_kind(k));
            if (p) {
                EXPECT_EQ(p->code, keyword_code(word)) << word;
            }
        }
    }
    EXPECT_EQ(keyword_code("END"), TOK_END);
    EXPECT_EQ(keyword_code("pos"), 0);
    EXPECT_EQ(keyword_code("rot"), 0);
    EXPECT_EQ(keyword_code("boxes"), 0);
}
