/*
 * Turns an HTML fragment into a rectangular grid of cell texts in two passes. Reader scans the
 * characters once and gathers the rows of the first outermost table that has a cell, with each
 * cell's text and spans as written. html_table_cells then lays those cells out, giving merged ones
 * their room and filling the rest with empty texts. Limits on the fragment's size and on the
 * grid's places turn into refusals instead of a result.
 */
#include "html_table.hpp"

#include <algorithm>
#include <cstdint>
#include <map>

#include "ascii.hpp"
#include "utf8.hpp"

namespace vultero::presentation {
namespace {

// A cell as the fragment writes it, before the table is laid out.
struct WrittenCell {
    // Blanks are already collapsed and references replaced here; both spans are at least 1, which
    // the layout's clamp relies on.
    std::string text;
    std::size_t colspan = 1, rowspan = 1;
};
using WrittenRow = std::vector<WrittenCell>;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Tags whose end, inside a cell, parts its text as a line would.
bool parts_text(std::string_view tag) {
    static constexpr std::string_view block[] = {"address", "blockquote", "br", "center", "dd",  "div", "dl",
                                                 "dt",      "h1",         "h2", "h3",     "h4",  "h5",  "h6",
                                                 "hr",      "li",         "ol", "p",      "pre", "ul"};
    return std::find(std::begin(block), std::end(block), tag) != std::end(block);
}

// Tags whose content is no text of the page.
bool hides_content(std::string_view tag) {
    return tag == "script" || tag == "style" || tag == "title" || tag == "textarea";
}

// A span's value as a browser reads it: digits after any blanks, 1 for
// anything else or for 0.
std::size_t span_value(std::string_view value) {
    // "12px" gives 12, while "0", "-3" and an empty value give 1.
    std::size_t at = 0;
    while (at < value.size() && blank(value[at])) ++at;
    if (at < value.size() && value[at] == '+') ++at;
    std::size_t n = 0;
    for (; at < value.size() && ascii_digit(value[at]); ++at) {
        n = n * 10 + static_cast<std::size_t>(value[at] - '0');
        if (n > max_pasted_cells) n = max_pasted_cells;  // bounded long before it could overflow
    }
    return std::max<std::size_t>(n, 1);
}

// A scanner with one position, `at_`, that only moves forward. read() hands each '<' to tag(),
// which moves past the whole tag and lets open() or close() change the state; other characters go
// to the open cell's text. Missing end tags are made up for by the next cell, row, section or
// table end. The object serves one read(), which moves the table out, and it keeps a view of the
// fragment and a reference to the names, so both must outlive it.
class Reader {
public:
    Reader(std::string_view html, const EntityNames& names) : html_(html), names_(names) {}

    // The first outermost table with a cell, as written.
    std::vector<WrittenRow> read() {
        while (at_ < html_.size() && !done_) {
            const char c = html_[at_];
            // tag() moves `at_` itself when it takes something. On false it has not moved, and the
            // '<' goes on below as text.
            if (c == '<' && tag()) continue;
            // Stepped over before the character is handled, because reference() expects to start
            // after the '&'.
            ++at_;
            if (!collecting()) continue;
            if (blank(c)) space();
            else if (c == '&') reference();
            else text_ += c;
        }
        // Also closes a table that the fragment leaves open at its end, so its last cell is kept.
        end_table();
        return std::move(table_);
    }

private:
    // The outer cell stays open while a nested table is read, so the nested text joins that cell;
    // text between cells or outside a table is dropped.
    bool collecting() const { return depth_ >= 1 && cell_open_; }

    // Blanks collapse, as a browser shows them.
    void space() {
        // A blank is never put first, and close_cell drops a last one, so a cell's text has no
        // blanks at its ends.
        if (!text_.empty() && text_.back() != ' ') text_ += ' ';
    }

    // "&name;", "&#115;", "&#x73;": what it stands for; anything else as written.
    void reference() {
        const std::size_t start = at_;  // after the '&'
        std::size_t end = start;
        // The scan is bounded, so a long run of letters after an '&' is not read through as a
        // name.
        while (end < html_.size() && end - start <= longest_name &&
               (ascii_letter(html_[end]) || ascii_digit(html_[end]) || html_[end] == '#'))
            ++end;
        if (end == start || end >= html_.size() || html_[end] != ';') {
            // `at_` stays just after the '&', here and at the other early returns, so the main
            // loop reads the following characters as plain text: "AT&T" comes out unchanged.
            text_ += '&';
            return;
        }
        const std::string_view name = html_.substr(start, end - start);
        if (name[0] == '#') {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            std::uint32_t code = 0;
            bool any = false;
            for (std::size_t i = hex ? 2 : 1; i < name.size(); ++i) {
                const char d = ascii_lower(name[i]);
                // Letters count as digits only in the hexadecimal form: "&#x4a;" is 0x4A, while
                // "&#4a;" gives -1 and stays as written.
                const int value = ascii_digit(d) ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
                if (value < 0) {
                    text_ += '&';
                    return;
                }
                // Held at one past the last code point, so that many digits cannot overflow and
                // the result is still recognised below as no character.
                code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value),
                                               0x110000);
                any = true;
            }
            // "&#;" and "&#x;" have no digit and stay as written.
            if (!any) {
                text_ += '&';
                return;
            }
            if (code == 0xA0) space();
            // Only code points of characters are written.
            else if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                append_utf8(text_, U'\uFFFD');
            else append_utf8(text_, char32_t{code});
        } else {
            const std::optional<std::string>* known = named(name);
            if (!known || !*known) {
                text_ += '&';
                return;
            }
            // Goes through space() so that it collapses with the blanks around it.
            if (**known == " ") space();
            else text_ += **known;
        }
        at_ = end + 1;
    }

    // What a name stands for, asked once a name; a fragment of ever new names
    // is not asked past a bound, and they stay as written.
    const std::optional<std::string>* named(std::string_view name) {
        const auto found = entities_.find(name);
        if (found != entities_.end()) return &found->second;
        // Null, like an empty answer, makes the caller write the '&' as it stands.
        if (entities_.size() >= names_asked || !names_) return nullptr;
        std::optional<std::string> said = names_(name);
        // A no-break space parts a cell's words as a blank does.
        if (said && *said == "\xC2\xA0") said = " ";
        // An empty answer is kept too, so an unknown name is not asked again. The pointer stays
        // good because a map does not move its elements when others are added.
        return &entities_.emplace(std::string(name), std::move(said)).first->second;
    }

    // At a '<': a tag, a comment or a declaration, taken whole; false for a
    // '<' that starts none, which is text.
    bool tag() {
        const std::string_view rest = html_.substr(at_);
        // Tested before the other declarations, because a comment may hold a '>' and ends only at
        // "-->". One that never ends takes the rest of the fragment.
        if (rest.starts_with("<!--")) {
            const std::size_t end = html_.find("-->", at_ + 4);
            at_ = end == std::string_view::npos ? html_.size() : end + 3;
            return true;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            const std::size_t end = html_.find('>', at_);
            at_ = end == std::string_view::npos ? html_.size() : end + 1;
            return true;
        }
        const bool closing = rest.starts_with("</");
        std::size_t from = at_ + (closing ? 2 : 1);
        // In "a < 5" no letter follows, so the '<' is text.
        if (from >= html_.size() || !ascii_letter(html_[from])) return false;
        std::size_t end = from;
        while (end < html_.size() && (ascii_letter(html_[end]) || ascii_digit(html_[end]))) ++end;
        const std::string name = ascii_lower(html_.substr(from, end - from));
        std::size_t colspan = 1, rowspan = 1;
        // Moved past the tag before open() runs, since skip_to_close searches from `at_`.
        at_ = attributes(end, colspan, rowspan);
        if (closing) close(name);
        else open(name, colspan, rowspan);
        return true;
    }

    // Reads a tag's attributes from `from` to past its '>'; a quoted value
    // may hold a '>'.
    std::size_t attributes(std::size_t from, std::size_t& colspan, std::size_t& rowspan) const {
        // Each round moves `at` on, even at a stray '=': the name is then empty and the '=' is
        // stepped over as the start of a value.
        std::size_t at = from;
        while (at < html_.size()) {
            const char c = html_[at];
            if (c == '>') return at + 1;
            if (blank(c) || c == '/') {
                ++at;
                continue;
            }
            const std::size_t name_from = at;
            while (at < html_.size() && !blank(html_[at]) && html_[at] != '=' && html_[at] != '>' &&
                   html_[at] != '/')
                ++at;
            const std::string key = ascii_lower(html_.substr(name_from, at - name_from));
            while (at < html_.size() && blank(html_[at])) ++at;
            // An attribute without a value, such as "nowrap"; the character reached is looked at
            // again by the loop.
            if (at >= html_.size() || html_[at] != '=') continue;
            ++at;
            while (at < html_.size() && blank(html_[at])) ++at;
            std::size_t value_from = at, value_end;
            if (at < html_.size() && (html_[at] == '"' || html_[at] == '\'')) {
                const std::size_t close = html_.find(html_[at], at + 1);
                value_from = at + 1;
                // Without its closing quote a value runs to the end of the fragment, and the tag
                // with it.
                value_end = close == std::string_view::npos ? html_.size() : close;
                at = close == std::string_view::npos ? html_.size() : close + 1;
            } else {
                while (at < html_.size() && !blank(html_[at]) && html_[at] != '>') ++at;
                value_end = at;
            }
            const std::string_view value = html_.substr(value_from, value_end - value_from);
            if (key == "colspan") colspan = span_value(value);
            else if (key == "rowspan") rowspan = span_value(value);
        }
        return html_.size();
    }

    // What a start tag does depends on the depth: outside a table only "table" and the hidden
    // contents count, in the outermost one rows and cells are built, and in a nested one tags
    // merely part the outer cell's text.
    void open(const std::string& name, std::size_t colspan, std::size_t rowspan) {
        // Skipped at any depth and before all else, because a script may hold "<td>" or "</table>"
        // as mere text.
        if (hides_content(name)) {
            skip_to_close(name);
            return;
        }
        if (name == "table") {
            if (depth_ >= 1) space();
            ++depth_;
        } else if (depth_ > 1) {
            if (name == "tr" || name == "td" || name == "th" || parts_text(name)) space();
        } else if (depth_ == 1) {
            if (name == "tr") {
                close_cell();
                table_.emplace_back();
                row_open_ = true;
            } else if (name == "td" || name == "th") {
                // A new cell ends the one before it, so "<td>a<td>b" gives two cells.
                close_cell();
                // A cell without a "tr" before it starts a row of its own, so table_ has a last
                // row whenever a cell is open.
                if (!row_open_) table_.emplace_back();
                row_open_ = true;
                cell_open_ = true;
                colspan_ = colspan;
                rowspan_ = rowspan;
            } else if (name == "caption" || name == "thead" || name == "tbody" || name == "tfoot") {
                close_cell();
                // A section ends the row, and a cell that follows directly starts a new one; a
                // caption leaves the row as it was. A caption's text falls outside the cells and
                // is dropped.
                row_open_ = row_open_ && name == "caption";
            } else if (parts_text(name)) {
                space();
            }
        }
    }

    // The mirror of open(): a nested table's end only steps the depth down, and the end of the
    // outermost one may finish the reading. An end tag outside a table does nothing.
    void close(const std::string& name) {
        if (name == "table") {
            if (depth_ > 1) {
                --depth_;
                space();
            } else if (depth_ == 1) {
                end_table();
            }
        } else if (depth_ > 1) {
            if (parts_text(name)) space();
        } else if (depth_ == 1) {
            if (name == "td" || name == "th") close_cell();
            else if (name == "tr" || name == "thead" || name == "tbody" || name == "tfoot") {
                close_cell();
                row_open_ = false;
            } else if (parts_text(name)) space();
        }
    }

    // Past the end of a script, a style or a title: their text is no cell's.
    void skip_to_close(const std::string& name) {
        const std::string end = "</" + name;
        for (std::size_t from = at_;;) {
            const std::size_t found = html_.find("</", from);
            if (found == std::string_view::npos) {
                at_ = html_.size();
                return;
            }
            // Compared in lower case, as `name` already is, so "</SCRIPT>" ends a "script".
            if (ascii_lower(html_.substr(found, end.size())) == end) {
                const std::size_t close = html_.find('>', found);
                at_ = close == std::string_view::npos ? html_.size() : close + 1;
                return;
            }
            from = found + 2;
        }
    }

    void close_cell() {
        // Callers need not know whether a cell is open; a second call adds nothing.
        if (!cell_open_) return;
        cell_open_ = false;
        while (!text_.empty() && text_.back() == ' ') text_.pop_back();
        table_.back().push_back({std::move(text_), colspan_, rowspan_});
        // A moved-from string has no certain content, so it is cleared for the next cell.
        text_.clear();
    }

    // The outermost table is over: the reading is done when it had a cell,
    // else the next one is looked for.
    void end_table() {
        close_cell();
        depth_ = 0;
        row_open_ = false;
        const bool any =
            std::any_of(table_.begin(), table_.end(), [](const WrittenRow& r) { return !r.empty(); });
        // Rows without a cell are thrown away with their table, so read() returns either nothing
        // or at least one cell.
        if (any) done_ = true;
        else table_.clear();
    }

    static constexpr std::size_t longest_name = 32;
    static constexpr std::size_t names_asked = 4096;

    std::string_view html_;
    const EntityNames& names_;
    // Answers by name; std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::optional<std::string>, std::less<>> entities_;
    std::size_t at_ = 0;
    // 0 outside a table, 1 in the outermost, more in nested ones.
    int depth_ = 0;
    bool row_open_ = false, cell_open_ = false, done_ = false;
    std::string text_;
    std::size_t colspan_ = 1, rowspan_ = 1;
    std::vector<WrittenRow> table_;
};

}  // namespace

// Reads the fragment and lays it out. With A spanning two rows beside B, and C alone in the next
// row, C finds place 0 held and goes to place 1: the grid is A, B, then an empty text, C.
std::variant<Cells, NoHtmlTable, PasteRefusal> html_table_cells(std::string_view html,
                                                                const EntityNames& names) {
    if (html.size() > max_html_bytes) return TooMuchText{html.size(), max_html_bytes};
    std::vector<WrittenRow> written = Reader(html, names).read();
    if (written.empty()) return NoHtmlTable{};
    // Counts cells as written, not their spans, so that an exaggerated colspan cannot widen the
    // grid by itself.
    std::size_t widest = 0;
    for (const WrittenRow& row : written) widest = std::max(widest, row.size());
    const std::size_t rows = written.size();

    // Laid out as a browser does, each cell at the first place the merged
    // cells above leave free. `taken[c]` counts the rows below still held.
    Cells cells(rows);
    std::vector<std::size_t> taken;
    std::size_t width = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<std::string>& row = cells[r];
        std::size_t place = 0;
        for (WrittenCell& cell : written[r]) {
            while (place < taken.size() && taken[place] > 0) ++place;
            // The colspan, cut to the room left up to the widest row but at least 1: with widest 3
            // and place 1, a colspan of 5 becomes 2.
            const std::size_t across =
                std::clamp<std::size_t>(widest > place ? widest - place : 1, 1, cell.colspan);
            // A rowspan cannot reach below the last row.
            const std::size_t down = std::min(cell.rowspan, rows - r);
            if (place + across > taken.size()) taken.resize(place + across, 0);
            // Tested for the full rectangle, all rows at this width, and before the row grows to
            // it.
            if ((place + across) * rows > max_pasted_cells) return TooManyCells{max_pasted_cells};
            if (row.size() < place + across) row.resize(place + across);
            // Only the first place of a merged cell gets its text; the others stay empty.
            row[place] = std::move(cell.text);
            // `down` counts this row as well, and the loop after the row takes it off again: a
            // rowspan of 2 leaves 1, which holds the place for just the next row.
            for (std::size_t c = place; c < place + across; ++c) taken[c] = down;
            place += across;
        }
        // taken.size() counts the places held from above too, which a short row may not reach
        // itself.
        width = std::max({width, place, taken.size()});
        for (std::size_t& held : taken)
            if (held > 0) --held;
    }
    // Makes the rows equally long; one without cells becomes a row of empty texts.
    for (std::vector<std::string>& row : cells) row.resize(width);
    return cells;
}

}  // namespace vultero::presentation
