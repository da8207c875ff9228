// The line scan of a map check: what the game would not read in a map file,
// found from its text line by line. The reader passes over what it does not
// know without a word; the scan names it with its line. Words are whole
// words, looked up in the format's table (world/format.h) as the game reads
// them, and values are read as the game reads them.
#include <algorithm>

#include "world/check_scan.h"
#include "world/format.h"
#include "world/keyword_codes.h"
#include "world/world.h"

namespace {

// ---------------------------------------------------------------- lines

// One line of the map: its first word as written and in lower case, and the
// text after it, all without the line's comment.
struct scan_line {
    int no = 0;
    std::string_view body;  // the line without its comment, in the map's text
    std::string word;      // its first word, as written
    std::string key;       // that word in lower case
    size_t values_at = 0;  // where the text after the word begins in body
    std::string_view rest;  // that text, trimmed
};

scan_line split_line(int no, std::string_view raw)
{
    map_line m = split_map_line(raw);
    scan_line l;
    l.no = no;
    l.body = m.body;
    l.word = std::string(m.word);
    l.key = lower_word(m.word);
    l.values_at = m.values_at;
    l.rest = text_after_word(m);
    return l;
}

// The first word after the line's own: a name, as a stream reads one.
std::string first_value(const scan_line &l)
{
    size_t begin, end;
    stream_word(l.body, l.values_at, begin, end);
    return std::string(l.body.substr(begin, end - begin));
}

// ---------------------------------------------------------------- tables

const block_rule &rule_of(block_kind kind)
{
    return block_rule_of(kind);
}

bool opens_at_top(const std::string &word)
{
    return block_opened(word, B_KIND_COUNT) != B_UNKNOWN;
}


std::string count_text(int n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string too_few_numbers(const property_rule &p, const scan_line &l, int given)
{
    std::string takes;
    if (p.takes.min == p.takes.max)
        takes = count_text(p.takes.min, "number", "numbers");
    else if (p.takes.max == MANY)
        takes = "at least " + count_text(p.takes.min, "number", "numbers");
    else
        takes = std::to_string(p.takes.min) + " to " + std::to_string(p.takes.max) + " numbers";
    return l.word + " takes " + takes + ", not " + std::to_string(given);
}

// What is wrong with the numbers of l for rule p, read one after another as
// the game reads them; empty when nothing is. Only the numbers the property
// cannot do without are looked at: past them the game takes what reads and
// ignores the rest of the line without a word. Each is read as a float,
// which reads at least as far as a whole number does ("1.5" where a whole
// number stops at the point), so that no line the game may read is reported.
std::string value_problem(const property_rule &p, const scan_line &l)
{
    size_t at = l.values_at;
    for (int given = 0; given < p.takes.min; given++) {
        float value;
        if (read_stream_float(l.body, at, value))
            continue;
        size_t begin, end;
        stream_word(l.body, at, begin, end);
        if (begin == end)
            return too_few_numbers(p, l, given);
        return l.word + ": '" + std::string(l.body.substr(begin, end - begin)) + "' is not a number";
    }
    return "";
}

// Why the game skips a property line whose word the block does not know.
std::string unknown_property(const scan_line &l, block_kind inside, word_status status)
{
    if (status == WORD_WRONG_CASE)
        return "'" + l.word + "' is read only in lower case";
    if (const char *begun = keyword_begun_by(l.word, inside))
        return "'" + l.word + "' is not a keyword (only begins with '" + begun + "')";
    return "unknown property '" + l.word + "' in " + rule_of(inside).word;
}

// ---------------------------------------------------------------- the scan

struct open_block {
    block_kind kind;
    int line;
    int scanned;  // its entry in map_scan::blocks, or -1 for a block inside another
    std::string word;  // as written
};

struct scan_state {
    include_context &context;
    map_scan out;
    std::vector<open_block> open;
    reference_check references;
};

void report(scan_state &s, int line, problem_severity severity, const std::string &message)
{
    s.out.problems.push_back({line, severity, message});
}

// Closes the open blocks above depth, each reported as not closed. An
// unknown block is reported where it starts, and no more.
void unwind(scan_state &s, size_t depth)
{
    while (s.open.size() > depth) {
        const open_block &b = s.open.back();
        const block_rule &r = rule_of(b.kind);
        if (b.kind != B_UNKNOWN)
            report(s, b.line, PROBLEM_ERROR, std::string(r.word) + " not closed by " + r.closer);
        s.open.pop_back();
    }
}

// How many open blocks hold the blocks that may open now: up to the
// innermost define.
size_t container_depth(const scan_state &s)
{
    for (size_t k = s.open.size(); k > 0; k--)
        if (rule_of(s.open[k - 1].kind).body == BLOCKS)
            return k;
    return 0;
}

void push_block(scan_state &s, block_kind kind, const scan_line &l)
{
    int scanned = -1;
    if (s.open.empty()) {
        scanned_block b;
        b.line = l.no;
        b.keyword = l.key;
        if (kind == B_DEFINE || kind == B_TELEPORTER || kind == B_GROUP) {
            b.name = std::string(l.rest);
            b.name_line = l.no;
        }
        s.out.blocks.push_back(b);
        scanned = int(s.out.blocks.size()) - 1;
    }
    s.open.push_back({kind, l.no, scanned, l.word});
    // Groups find their define wherever it stands, looked up at the end.
    if (kind == B_DEFINE)
        note_definition(s.references, DEFINE_NAME, first_value(l), l.no);
    else if (kind == B_GROUP)
        s.references.groups.push_back({DEFINE_NAME, l.word, first_value(l), l.no});
}

// The scan of the file at path, its own includes followed; nothing for a
// file already being scanned (an include cycle) or past the depth limit.
file_scan scan_included_file(const std::string &path, include_context &context)
{
    std::string real = real_path(path);
    std::string text;
    if (context.open_files.size() >= MAX_INCLUDE_DEPTH ||
        std::find(context.open_files.begin(), context.open_files.end(), real) !=
            context.open_files.end() ||
        !read_whole_file(path, text))
        return {};
    context.open_files.push_back(real);
    file_scan scan = scan_file_text(text, context);
    context.open_files.pop_back();
    return scan;
}

// An include line: the file it names, scanned where the line stands.
void include_file(scan_state &s, const std::string &file, int line)
{
    std::string found = find_include(file, s.context, line, s.out.problems);
    if (!found.empty())
        note_included(s.references, file, found, scan_included_file(found, s.context), line,
                      s.out.problems);
}

void open_top_block(scan_state &s, const scan_line &l)
{
    if (l.key == "include") {
        include_file(s, first_value(l), l.no);
        return;
    }
    block_kind kind = block_opened(l.key, s.open.empty() ? B_KIND_COUNT : s.open.back().kind);
    // A define may hold blocks the table does not know: only the top level is sure.
    if (kind == B_UNKNOWN && s.open.empty())
        report(s, l.no, PROBLEM_WARNING,
               "unknown block '" + l.word + "'; the game reads its lines as blocks of their own");
    push_block(s, kind, l);
}

// The game reads the lines of a block it does not know as block words of
// their own, so the end of such a block at the top level closes nothing and
// the game refuses the map there.
void refuse_unknown_end(scan_state &s, const scan_line &l)
{
    const open_block &b = s.open.front();
    report(s, l.no, PROBLEM_ERROR,
           "'" + l.word + "' closes no block: the game reads the lines of the unknown block '" + b.word +
               "' (line " + std::to_string(b.line) +
               ") as blocks of their own and refuses the map here (a server plugin may define "
               "such a block)");
}

void close_block(scan_state &s, const scan_line &l)
{
    for (size_t k = s.open.size(); k > 0; k--) {
        if (l.key == rule_of(s.open[k - 1].kind).closer) {
            if (k == 1 && s.open[0].kind == B_UNKNOWN)
                refuse_unknown_end(s, l);
            unwind(s, k);
            s.open.pop_back();
            return;
        }
    }
    if (s.open.empty()) {
        report(s, l.no, PROBLEM_ERROR, "'" + l.word + "' closes no block");
        return;
    }
    // The wrong closer for the block open here ("end" for a define): the
    // block ends, and is reported once.
    unwind(s, s.open.size() - 1);
}

// Notes the line of a property of a top-level block, under its long word
// ("pos" as "position").
void note_property(scan_state &s, const open_block &b, const property_rule &p, const scan_line &l)
{
    if (b.scanned < 0)
        return;
    scanned_block &sb = s.out.blocks[size_t(b.scanned)];
    sb.properties.push_back({p.standard ? p.standard : p.word, l.no});
    if (p.code == TOK_NAME) {
        sb.name = std::string(l.rest);
        sb.name_line = l.no;
    }
}

name_kind kind_named_by(int code)
{
    return code == TOK_MATREF ? MATERIAL_NAME : PHYSICS_NAME;
}

// The materials and physics drivers a property line defines or uses. One is
// defined by a name line in a material or physics block, wherever the block
// stands: the game reads a define's blocks where they stand too, so one in a
// define is known from its line on as well. A group's matref and phydrv are
// let be: the game places a define's contents where its groups stand, from
// a define that may stand anywhere, and may look them up then.
void note_names(scan_state &s, block_kind inside, const property_rule &p, const scan_line &l)
{
    std::string name = first_value(l);
    if (name.empty())
        return;
    if (p.code == TOK_NAME && (inside == B_MATERIAL || inside == B_PHYSICS))
        note_definition(s.references, inside == B_MATERIAL ? MATERIAL_NAME : PHYSICS_NAME, name,
                        l.no);
    else if ((p.code == TOK_MATREF || p.code == TOK_PHYDRV) && inside != B_GROUP)
        note_reference(s.references, {kind_named_by(p.code), l.word, name, l.no});
}

void handle_line(scan_state &s, const scan_line &l);

void handle_property(scan_state &s, const scan_line &l)
{
    const open_block b = s.open.back();
    word_status status;
    if (const property_rule *p = find_property_rule(l.word, b.kind, &status)) {
        note_property(s, b, *p, l);
        note_names(s, b.kind, *p, l);
        std::string problem = value_problem(*p, l);
        if (!problem.empty())
            report(s, l.no, PROBLEM_WARNING, problem);
        return;
    }
    if (opens_at_top(l.key)) {
        // A new block where a property should be: the blocks open here lack their end.
        unwind(s, container_depth(s));
        open_top_block(s, l);
        return;
    }
    // A block the table knows only some words of may hold any other; a word
    // it knows in lower case only is skipped in any other case, in any block.
    if (rule_of(b.kind).body == LISTED || status == WORD_WRONG_CASE)
        report(s, l.no, PROBLEM_WARNING, unknown_property(l, b.kind, status));
}

void handle_line(scan_state &s, const scan_line &l)
{
    if (l.key.empty())
        return;
    if (is_block_closer(l.key)) {
        close_block(s, l);
        return;
    }
    if (s.open.empty()) {
        open_top_block(s, l);
        return;
    }
    block_kind inside = s.open.back().kind;
    block_kind nested = block_opened(l.key, inside);
    if (nested != B_UNKNOWN && rule_of(nested).opens_in != 0) {
        push_block(s, nested, l);
        return;
    }
    switch (rule_of(inside).body) {
    case BLOCKS: open_top_block(s, l); break;
    case UNREAD:
        // An unknown block ends where a known one starts.
        if (inside == B_UNKNOWN && opens_at_top(l.key)) {
            s.open.pop_back();
            handle_line(s, l);
        }
        break;
    default: handle_property(s, l); break;
    }
}

} // namespace

file_scan scan_file_text(const std::string &text, include_context &context)
{
    scan_state s{context, {}, {}, {}};
    if (context.known && context.open_files.empty())
        s.references.defined = *context.known;
    for_each_map_line(text, [&](int no, std::string_view raw) { handle_line(s, split_line(no, raw)); });
    unwind(s, 0);
    report_unresolved(s.references, context.open_files.empty(), s.out.problems);
    return {std::move(s.out), std::move(s.references.defined), std::move(s.references.groups)};
}

map_scan scan_map_text(const std::string &text, const std::string &map_folder)
{
    include_context context{map_folder, {}};
    return scan_file_text(text, context).scan;
}

int property_line(const scanned_block &b, const char *keyword)
{
    for (size_t k = b.properties.size(); k > 0; k--)
        if (b.properties[k - 1].first == keyword)
            return b.properties[k - 1].second;
    return b.line;
}
