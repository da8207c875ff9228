// The lines of a block as the reader notes them in its layout, the option
// lines of an options block, and the transforms the fields cannot show.
#include <algorithm>

#include "world/block_fields.h"
#include "world/format.h"
#include "world/reading.h"
#include "world/world.h"

// ---------------------------------------------------------------- layout

int add_text(map_object &o, std::string text)
{
    o.line_texts.push_back(std::move(text));
    return int(o.line_texts.size()) - 1;
}

void note_line(map_object &o, uint8_t code, bool crlf, uint8_t flags, int text)
{
    layout_line line;
    line.code = code;
    line.flags = uint8_t(flags | (crlf ? LINE_CRLF : 0));
    line.text = text;
    o.layout.push_back(line);
}

std::string as_written(std::string_view line, bool crlf)
{
    std::string text(line);
    if (crlf)
        text.push_back('\r');
    return text;
}

// ---------------------------------------------------------------- options

// Whether an options line ends its block: "end" in any case, indented or
// not, with nothing after it but blanks or a comment. A line such as
// "  end of nothing" is an option like any other.
static bool ends_options(std::string_view line)
{
    size_t begin, end;
    stream_word(line, 0, begin, end);
    if (!same_word(line.substr(begin, end - begin), "end"))
        return false;
    size_t rest = end;
    while (rest < line.size() && is_stream_blank(line[rest]))
        rest++;
    return rest == line.size() || line[rest] == '#';
}

// Reads option lines into o up to the line that ends the block. The slots
// count over the whole map.
void read_options(map_object &o)
{
    for (;;) {
        std::optional<std::string> line = read_line();
        bool crlf = line && g.lex.eol_crlf;
        if (line && ends_options(*line)) {
            // A comment on the end line stays in the block, on a line of its
            // own before the end, as a comment line among the options is kept.
            size_t hash = line->find('#');
            if (hash != std::string::npos)
                set_option(o, doc.n_options++, as_written(line->substr(hash), crlf));
            note_line(o, TOK_END, crlf);
            break;
        }
        if (!line)
            break;
        set_option(o, doc.n_options, as_written(*line, crlf));
        log_printf("\noption: %s", line->c_str());
        doc.n_options++;
    }
    // The end line is read as a keyword: no word or number of the lines
    // before it may be taken for what stands on it.
    g.lex.token = TOK_END;
    g.lex.word_match = WORD_EXACT;
    g.lex.tok_start = g.lex.word_start = g.lex.word_end = -1;
}

// ---------------------------------------------------------------- transforms

// Whether the block's transforms are what its fields can show: at most one
// of each kind, in the order a save writes them, each read whole.
static bool transforms_fit_fields(const map_object &o)
{
    int last_rank = -1;
    for (const layout_line &l : o.layout) {
        int rank = transform_rank(l.code);
        if (rank < 0)
            continue;
        if (rank <= last_rank || (l.flags & LINE_AS_WRITTEN))
            return false;
        last_rank = rank;
    }
    return true;
}

// The game applies every transform in the order written: when the fields
// cannot show them, each line is kept as written.
void settle_transforms(map_object &o, const std::vector<std::string> &transform_lines)
{
    if (transforms_fit_fields(o))
        return;
    o.transforms_as_written = 1;
    size_t next = 0;
    for (size_t k = 0; k < o.layout.size(); k++) {
        layout_line &l = o.layout[k];
        if (transform_rank(l.code) < 0)
            continue;
        const std::string &text = transform_lines[next++];
        if (l.flags & LINE_AS_WRITTEN)
            continue;
        l.flags = uint8_t((l.flags & LINE_CRLF) | LINE_AS_WRITTEN);
        if (l.text >= 0)
            o.line_texts[size_t(l.text)] = text;
        else
            l.text = add_text(o, text);
    }
}

