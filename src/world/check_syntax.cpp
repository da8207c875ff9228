// The line scan of a map check: what the game would not read in a map file,
// found from its text line by line. The reader passes over what it does not
// know without a word; the scan names it with its line.
#include <climits>
#include <cstdint>

#include "wirestead.h"
#include "world/format.h"

namespace {

// ---------------------------------------------------------------- lines

// One line of the map: its first word as written and in lower case, the
// words after it and the rest of the line after it, trimmed, comments left out.
struct text_line {
    int no = 0;
    std::string word;
    std::string key;
    std::vector<std::string> values;
    std::string rest;
};

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\0' || c == '\v' || c == '\f';
}

std::string lower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

text_line split_line(int no, const std::string &raw)
{
    text_line l;
    l.no = no;
    std::string s = raw.substr(0, raw.find('#'));
    std::vector<std::string> words;
    size_t k = 0;
    while (k < s.size()) {
        while (k < s.size() && is_blank(s[k]))
            k++;
        size_t from = k;
        while (k < s.size() && !is_blank(s[k]))
            k++;
        if (k > from)
            words.push_back(s.substr(from, k - from));
    }
    if (words.empty())
        return l;
    l.word = words[0];
    l.key = lower(l.word);
    l.values.assign(words.begin() + 1, words.end());
    size_t rest = s.find(words[0]) + words[0].size();
    size_t first = rest;
    while (first < s.size() && is_blank(s[first]))
        first++;
    size_t last = s.size();
    while (last > first && is_blank(s[last - 1]))
        last--;
    l.rest = s.substr(first, last - first);
    return l;
}

// A number as the tokenizer reads it whole: a sign, digits with a decimal
// point, and an exponent (1e2, 4.0E+01).
bool is_number(const std::string &s)
{
    size_t i = 0, digits = 0;
    auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        i++;
    for (; digit(i); i++)
        digits++;
    if (i < s.size() && s[i] == '.')
        for (i++; digit(i); i++)
            digits++;
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        i++;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            i++;
        if (!digit(i))
            return false;
        while (digit(i))
            i++;
    }
    return i == s.size();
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

const property_rule *find_property(const std::string &word, block_kind inside)
{
    return find_property_rule(word, inside);
}

bool is_closer(const std::string &word)
{
    return word == "end" || word == "enddef" || word == "endface";
}

std::string count_text(int n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What is wrong with the values of l for rule p; empty when nothing is.
std::string value_problem(const property_rule &p, const text_line &l)
{
    if (p.takes.min < 0)
        return "";
    for (const std::string &v : l.values)
        if (!is_number(v))
            return l.word + ": '" + v + "' is not a number";
    int n = int(l.values.size());
    if (n >= p.takes.min && n <= p.takes.max)
        return "";
    if (p.takes.max == 0)
        return l.word + " takes no value";
    std::string takes;
    if (p.takes.min == p.takes.max)
        takes = count_text(p.takes.min, "number", "numbers");
    else if (p.takes.max == MANY)
        takes = "at least " + count_text(p.takes.min, "number", "numbers");
    else
        takes = std::to_string(p.takes.min) + " to " + std::to_string(p.takes.max) + " numbers";
    return l.word + " takes " + takes + ", not " + std::to_string(n);
}

// ---------------------------------------------------------------- the scan

struct open_block {
    block_kind kind;
    int line;
    int scanned;  // its entry in map_scan::blocks, or -1 for a block inside another
};

struct scan_state {
    map_scan out;
    std::vector<open_block> open;
};

void report(scan_state &s, int line, const std::string &message)
{
    s.out.problems.push_back({line, message});
}

// Closes the open blocks above depth, each reported as not closed. An
// unknown block is reported where it starts, and no more.
void unwind(scan_state &s, size_t depth)
{
    while (s.open.size() > depth) {
        const open_block &b = s.open.back();
        const block_rule &r = rule_of(b.kind);
        if (b.kind != B_UNKNOWN)
            report(s, b.line, std::string(r.word) + " not closed by " + r.closer);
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

void push_block(scan_state &s, block_kind kind, const text_line &l)
{
    int scanned = -1;
    if (s.open.empty()) {
        scanned_block b;
        b.line = l.no;
        b.keyword = l.key;
        if (kind == B_DEFINE || kind == B_TELEPORTER || kind == B_GROUP) {
            b.name = l.rest;
            b.name_line = l.no;
        }
        s.out.blocks.push_back(b);
        scanned = int(s.out.blocks.size()) - 1;
    }
    s.open.push_back({kind, l.no, scanned});
}

void open_top_block(scan_state &s, const text_line &l)
{
    if (l.key == "include")
        return;
    block_kind kind = block_opened(l.key, s.open.empty() ? B_KIND_COUNT : s.open.back().kind);
    if (kind == B_UNKNOWN)
        report(s, l.no, "unknown block '" + l.word + "'");
    push_block(s, kind, l);
}

void close_block(scan_state &s, const text_line &l)
{
    for (size_t k = s.open.size(); k > 0; k--) {
        if (l.key == rule_of(s.open[k - 1].kind).closer) {
            unwind(s, k);
            s.open.pop_back();
            return;
        }
    }
    if (s.open.empty()) {
        report(s, l.no, "'" + l.word + "' closes no block");
        return;
    }
    // The wrong closer for the block open here ("end" for a define): the
    // block ends, and is reported once.
    unwind(s, s.open.size() - 1);
}

void note_property(scan_state &s, const open_block &b, const text_line &l)
{
    if (b.scanned < 0)
        return;
    scanned_block &sb = s.out.blocks[size_t(b.scanned)];
    sb.properties.push_back({l.key, l.no});
    if (l.key == "name") {
        sb.name = l.rest;
        sb.name_line = l.no;
    }
}

void handle_line(scan_state &s, const text_line &l);

void handle_property(scan_state &s, const text_line &l)
{
    const open_block b = s.open.back();
    if (const property_rule *p = find_property(l.key, b.kind)) {
        note_property(s, b, l);
        std::string problem = value_problem(*p, l);
        if (!problem.empty())
            report(s, l.no, problem);
        return;
    }
    if (opens_at_top(l.key)) {
        // A new block where a property should be: the blocks open here lack their end.
        unwind(s, container_depth(s));
        open_top_block(s, l);
        return;
    }
    if (rule_of(b.kind).body == LISTED)
        report(s, l.no, "unknown property '" + l.word + "' in " + rule_of(b.kind).word);
}

void handle_line(scan_state &s, const text_line &l)
{
    if (l.key.empty())
        return;
    if (is_closer(l.key)) {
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

// Calls line for each line of text, numbered from 1. A line ends at a line
// feed, a carriage return, or the pair of them, as for the reader.
template <typename F> void for_each_line(const std::string &text, F line)
{
    int no = 1;
    size_t from = 0;
    for (size_t k = 0; k <= text.size(); k++) {
        if (k < text.size() && text[k] != '\n' && text[k] != '\r')
            continue;
        if (k < text.size() || k > from)
            line(no, text.substr(from, k - from));
        if (k + 1 < text.size() && text[k] == '\r' && text[k + 1] == '\n')
            k++;
        from = k + 1;
        no++;
    }
}

} // namespace

map_scan scan_map_text(const std::string &text)
{
    scan_state s;
    for_each_line(text, [&](int no, const std::string &raw) { handle_line(s, split_line(no, raw)); });
    unwind(s, 0);
    return s.out;
}

int property_line(const scanned_block &b, const char *keyword)
{
    for (size_t k = b.properties.size(); k > 0; k--)
        if (b.properties[k - 1].first == keyword)
            return b.properties[k - 1].second;
    return b.line;
}
