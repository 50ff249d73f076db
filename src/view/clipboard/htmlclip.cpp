/*
 * Reads clipboard HTML in one forward pass and gathers two results side by side: the laid-out
 * cells of the first table and the visible text of the document. Scanner splits the input into
 * markup and text runs; Handle and Text pass them on to the document's text and, inside the first
 * table, to the open cell of TableBuilder. TableBuilder turns the order of tags and their spans
 * into rows with empty fillers and counts them against kMaxCells. Whether the table stood alone is
 * known only at the end, so Run decides after the scan and otherwise drops the cells.
 */
#include "view/clipboard/htmlclip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// --- Characters

void AppendUtf8(std::string& out, char32_t c)
{
    // The length follows from the value: 0x20AC lies below 0x10000 and becomes the three bytes E2
    // 82 AC. DecodeText has replaced surrogates and values beyond Unicode before they get here.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// The Latin-1 names, for 160 to 255 in order.
constexpr std::array<const char*, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// The Greek letters, from 913 (Alpha) and from 945 (alpha); empty where none is defined.
constexpr std::array<const char*, 25> kGreekUpper = {
    "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu", "Nu",
    "Xi",    "Omicron", "Pi", "Rho",   "",        "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi", "Omega"};
// Entry 17 is the final sigma, 962, where the upper-case list has its gap; so one index serves
// both lists.
constexpr std::array<const char*, 25> kGreekLower = {
    "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa", "lambda", "mu", "nu",
    "xi",    "omicron", "pi", "rho",   "sigmaf",  "sigma", "tau", "upsilon", "phi", "chi", "psi", "omega"};

struct NamedCharacter {
    const char* name;
    char32_t code;
};

// Names are told apart by case: "dagger" and "Dagger" are two characters.
constexpr NamedCharacter kOtherNames[] = {
    {"amp", '&'},         {"lt", '<'},          {"gt", '>'},          {"quot", '"'},        {"apos", '\''},
    {"euro", 0x20AC},     {"sbquo", 0x201A},    {"fnof", 0x0192},     {"bdquo", 0x201E},    {"hellip", 0x2026},
    {"dagger", 0x2020},   {"Dagger", 0x2021},   {"circ", 0x02C6},     {"permil", 0x2030},   {"Scaron", 0x0160},
    {"lsaquo", 0x2039},   {"OElig", 0x0152},    {"lsquo", 0x2018},    {"rsquo", 0x2019},    {"ldquo", 0x201C},
    {"rdquo", 0x201D},    {"bull", 0x2022},     {"ndash", 0x2013},    {"mdash", 0x2014},    {"tilde", 0x02DC},
    {"trade", 0x2122},    {"scaron", 0x0161},   {"rsaquo", 0x203A},   {"oelig", 0x0153},    {"Yuml", 0x0178},
    {"ensp", 0x2002},     {"emsp", 0x2003},     {"thinsp", 0x2009},   {"zwnj", 0x200C},     {"zwj", 0x200D},
    {"lrm", 0x200E},      {"rlm", 0x200F},      {"prime", 0x2032},    {"Prime", 0x2033},    {"minus", 0x2212},
    {"le", 0x2264},       {"ge", 0x2265},       {"ne", 0x2260},       {"asymp", 0x2248},    {"infin", 0x221E},
    {"larr", 0x2190},     {"rarr", 0x2192},     {"uarr", 0x2191},     {"darr", 0x2193},     {"harr", 0x2194},
};

std::optional<char32_t> NamedCode(std::string_view name)
{
    // The index is the distance from 160: "eacute" is entry 73 and gives 233, or 0xE9. A changed
    // order in the list would change the characters.
    for (std::size_t i = 0; i < kLatin1Names.size(); ++i)
        if (name == kLatin1Names[i])
            return static_cast<char32_t>(0xA0 + i);
    for (std::size_t i = 0; i < kGreekUpper.size(); ++i) {
        // The empty entry is passed over, so that no name can yield the undefined code 930.
        if (*kGreekUpper[i] && name == kGreekUpper[i])
            return static_cast<char32_t>(913 + i);
        if (name == kGreekLower[i])
            return static_cast<char32_t>(945 + i);
    }
    for (const NamedCharacter& named : kOtherNames)
        if (name == named.name)
            return named.code;
    return std::nullopt;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
// Changes ASCII letters only and does not depend on the locale, so the bytes of a UTF-8 sequence
// pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Text with its character references replaced (UTF-8 in, UTF-8 out). A reference that is not
// well formed, or a name not known, stays as written.
std::string DecodeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        std::size_t j = i + 1;
        std::optional<char32_t> code;
        if (j < text.size() && text[j] == '#') {
            ++j;
            const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
            if (hex)
                ++j;
            const std::size_t digits = j;
            std::uint32_t value = 0;
            // Eight digits at most keep the value within 32 bits, FFFFFFFF being the largest. A
            // ninth digit stays behind as ordinary text.
            while (j < text.size() && (hex ? IsHexDigit(text[j]) : IsAsciiDigit(text[j])) && j - digits < 8) {
                const char c = text[j];
                const std::uint32_t d = IsAsciiDigit(c) ? static_cast<std::uint32_t>(c - '0')
                                                        : static_cast<std::uint32_t>(Lower(c) - 'a' + 10);
                value = value * (hex ? 16u : 10u) + d;
                ++j;
            }
            if (j > digits) {
                // No character, a surrogate or beyond Unicode: the replacement character.
                const bool valid = value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
                code = valid ? static_cast<char32_t>(value) : kReplacement;
            }
        } else {
            // j - i is one more than the characters taken so far, so a name ends after ten of
            // them. The limit also keeps the look ahead from a stray '&' short.
            while (j < text.size() && (IsAsciiLetter(text[j]) || IsAsciiDigit(text[j])) && j - i <= 10)
                ++j;
            if (j > i + 1)
                code = NamedCode(text.substr(i + 1, j - i - 1));
        }
        // Only the '&' is copied here; what follows is read again as ordinary text, so "R&D" comes
        // out unchanged.
        if (!code) {
            out += text[i++];
            continue;
        }
        AppendUtf8(out, *code);
        // The semicolon is taken along if there is one but is not required: "&amp b" gives "& b".
        i = j < text.size() && text[j] == ';' ? j + 1 : j;
    }
    return out;
}

// --- Text as the page shows it

// Appends text with its white space runs as one blank; none at the start of a line.
void AppendCollapsed(std::string& out, std::string_view text)
{
    for (char c : text) {
        if (IsHtmlSpace(c)) {
            // The test looks at what out already ends with, so a run split over several calls, for
            // example by a tag in its middle, still gives one blank. Non-breaking spaces are not
            // white space here and stay.
            if (!out.empty() && out.back() != ' ' && out.back() != '\n')
                out += ' ';
        } else {
            out += c;
        }
    }
}

void AppendBreak(std::string& out)
{
    // Blanks before a line end would not be seen. Unlike a block break, each call adds a line end,
    // so two in a row leave an empty line.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    out += '\n';
}

// A block begins: a new line unless the text is at one already.
void AppendBlockBreak(std::string& out)
{
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (!out.empty() && out.back() != '\n')
        out += '\n';
}

// Without blanks and line breaks at its ends; a text of nothing but non-breaking spaces (a
// placeholder of an empty cell) is empty.
std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\n'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\n'))
        --end;
    std::string out = text.substr(begin, end - begin);
    // A non-breaking space is the byte pair C2 A0 in UTF-8, hence the steps of two. Any other
    // pair, or a single byte left over, makes the text count as real and keeps it whole.
    bool onlySpaces = true;
    for (std::size_t i = 0; i < out.size() && onlySpaces; i += 2)
        onlySpaces = i + 1 < out.size() && out[i] == '\xC2' && out[i + 1] == '\xA0';
    return onlySpaces ? std::string() : out;
}

bool IsBlockTag(std::string_view name)
{
    static constexpr std::string_view kBlocks[] = {"p",  "div", "li", "h1", "h2", "h3",         "h4", "h5",
                                                   "h6", "ul",  "ol", "dl", "dt", "dd", "blockquote", "pre", "hr"};
    return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

// Tags whose content is not text.
bool IsHiddenTag(std::string_view name)
{
    return name == "script" || name == "style" || name == "head" || name == "title" || name == "template";
}

// The value of a span attribute (colspan, rowspan) in a tag's attribute text, 1 without one.
int SpanOf(std::string_view attributes, std::string_view name)
{
    std::string lower(attributes);
    for (char& c : lower)
        c = Lower(c);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // The name counts only at the start or after white space, so "data-colspan" is no hit. The
        // search position moves behind the hit before any continue; otherwise the same place would
        // be found forever.
        const bool starts = at == 0 || IsHtmlSpace(lower[at - 1]);
        std::size_t i = at + name.size();
        at = i;
        if (!starts)
            continue;
        while (i < lower.size() && IsHtmlSpace(lower[i]))
            ++i;
        if (i >= lower.size() || lower[i] != '=')
            continue;
        ++i;
        // Skips blanks and an opening quote alike, so colspan=3 and colspan="3" read the same.
        while (i < lower.size() && (IsHtmlSpace(lower[i]) || lower[i] == '"' || lower[i] == '\''))
            ++i;
        long value = 0;
        // Reading stops once the value exceeds kMaxSpan, which rules out an overflow: for 99999 it
        // ends at 9999 and the clamp makes that 1000. A zero or a missing number becomes 1.
        while (i < lower.size() && IsAsciiDigit(lower[i]) && value <= kMaxSpan)
            value = value * 10 + (lower[i++] - '0');
        return static_cast<int>(std::clamp<long>(value, 1, kMaxSpan));
    }
    return 1;
}

struct Tag {
    std::string name; // lower case
    bool end = false;
    // A view into the scanned HTML, valid only as long as that is.
    std::string_view attributes;
};

// The table standing alone, made as its tags come.
class TableBuilder {
public:
    void StartRow()
    {
        // HTML allows the end tag of a row to be left out, so a new row closes the one before.
        EndRow();
        if (++cells_ > kMaxCells) // a row costs like a cell, however empty
            return;
        rows_.emplace_back();
        column_ = 0;
        rowOpen_ = true;
    }
    void StartCell(int colspan, int rowspan)
    {
        EndCell();
        // A cell outside any row opens one for itself.
        if (!rowOpen_)
            StartRow();
        // Columns still covered by a cell of a row above.
        while (column_ < spans_.size() && spans_[column_] > 0) {
            // Each covered column gets an empty filler and uses up one row of the span above.
            // Below a cell with rowspan 2 in column 0, the next row's first cell thus lands in
            // column 1.
            Uncover(column_);
            Put(std::string());
            ++column_;
        }
        colspan_ = colspan;
        rowspan_ = rowspan;
        cellOpen_ = true;
        cell_.clear();
    }
    void EndCell()
    {
        if (!cellOpen_)
            return;
        cellOpen_ = false;
        Put(Trimmed(cell_));
        // The text goes into the first column of the span and the others stay empty: colspan 3
        // around "x" gives "x" and two empty values.
        for (int k = 1; k < colspan_; ++k)
            Put(std::string());
        // Cover indexes spans_ without a check of its own, so the list must reach past the cell's
        // last column first.
        if (spans_.size() < column_ + static_cast<std::size_t>(colspan_))
            spans_.resize(column_ + static_cast<std::size_t>(colspan_), 0);
        // The cell's own row is the current one, so rowspan 3 leaves two rows below covered, and
        // rowspan 1 none.
        for (int k = 0; k < colspan_; ++k)
            Cover(column_ + static_cast<std::size_t>(k), rowspan_ - 1);
        column_ += static_cast<std::size_t>(colspan_);
    }
    void EndRow()
    {
        // The cell must be closed while the row is still open: its values belong to this row, and
        // it moves column_, where the filling below starts.
        EndCell();
        if (!rowOpen_)
            return;
        rowOpen_ = false;
        // Covered columns after the row's last cell (looked for only while a span is open).
        for (std::size_t k = column_; covered_ > 0 && k < spans_.size(); ++k) {
            if (spans_[k] <= 0)
                continue;
            Uncover(k);
            // Fills the gap so that the next value lands in column k itself. The limit has to end
            // this loop, because beyond it Put stores nothing and the row would never reach k.
            while (rows_.back().size() < k && !TooLarge())
                Put(std::string());
            Put(std::string());
        }
    }
    bool InCell() const { return cellOpen_; }
    std::string& Cell() { return cell_; }
    bool TooLarge() const { return cells_ > kMaxCells; }
    TextGrid Take()
    {
        // The HTML may end inside a row or a cell; closing them here keeps their content.
        EndRow();
        return std::move(rows_);
    }

private:
    void Cover(std::size_t column, int rows)
    {
        // A wide cell can reach over a column that is still covered from above. The new span
        // replaces the old one, which is taken off the count first so that the column is not
        // counted twice.
        if (spans_[column] > 0)
            --covered_;
        spans_[column] = rows;
        if (rows > 0)
            ++covered_;
    }
    void Uncover(std::size_t column)
    {
        // Callers make sure the column's span is above zero; from zero it would go negative and
        // covered_ would no longer match.
        if (--spans_[column] == 0)
            --covered_;
    }
    void Put(std::string value)
    {
        // The count rises even when nothing is stored, so a table once too large stays so. The
        // check must come before rows_.back(), since StartRow adds no row beyond the limit and
        // there may be none at all.
        if (++cells_ > kMaxCells)
            return;
        rows_.back().push_back(std::move(value));
    }

    TextGrid rows_;
    std::vector<int> spans_; // per column: the rows below still covered by a cell above
    std::size_t column_ = 0;
    // Rows count as well as values, and so do those turned away beyond the limit.
    std::size_t cells_ = 0;
    std::size_t covered_ = 0; // columns whose span is still open
    bool rowOpen_ = false;
    bool cellOpen_ = false;
    int colspan_ = 1;
    int rowspan_ = 1;
    std::string cell_;
};

class Scanner {
public:
    explicit Scanner(std::string_view html) : html_(html)
    {
        // A UTF-8 byte order mark would otherwise be taken for text outside the table, and the
        // table would not stand alone.
        if (html_.substr(0, 3) == "\xEF\xBB\xBF")
            i_ = 3;
    }

    HtmlClip Run()
    {
        while (i_ < html_.size()) {
            if (html_[i_] == '<' && ReadMarkup())
                continue;
            // The search starts one past i_, so a '<' that begins no markup goes into the text and
            // each turn moves on by at least one byte.
            const std::size_t next = html_.find('<', i_ + 1);
            const std::size_t end = next == std::string_view::npos ? html_.size() : next;
            Text(DecodeText(html_.substr(i_, end - i_)));
            i_ = end;
        }
        HtmlClip clip;
        // tables_ counts outermost tables: one nested in a cell leaves it at 1, while two in
        // succession make it 2 and only the text remains.
        const bool alone = tables_ == 1 && !outsideText_ && !table_.TooLarge();
        clip.cells = table_.Take();
        clip.isTable = alone;
        if (!alone)
            clip.cells.clear();
        clip.text = Trimmed(text_);
        return clip;
    }

private:
    // A comment, a declaration or a tag at i_; false when the '<' begins none (it is text).
    bool ReadMarkup()
    {
        const std::string_view rest = html_.substr(i_);
        // Comments are tried before other declarations because they may contain '>' and end only
        // at their own mark. An unclosed one takes the rest of the input.
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t end = html_.find("-->", i_ + 4);
            i_ = end == std::string_view::npos ? html_.size() : end + 3;
            return true;
        }
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            const std::size_t end = html_.find('>', i_);
            i_ = end == std::string_view::npos ? html_.size() : end + 1;
            return true;
        }
        std::size_t j = i_ + 1;
        Tag tag;
        if (j < html_.size() && html_[j] == '/') {
            tag.end = true;
            ++j;
        }
        // In "a < b" no letter follows, so the '<' is text. i_ has not moved up to here, which
        // lets Run read it again as such.
        if (j >= html_.size() || !IsAsciiLetter(html_[j]))
            return false;
        // The name ends at the first character that is neither letter nor digit, so "<br/>" is
        // "br" with the slash left among the attributes.
        while (j < html_.size() && (IsAsciiLetter(html_[j]) || IsAsciiDigit(html_[j])))
            tag.name += Lower(html_[j++]);
        // The attributes run to the first '>' outside a quoted value.
        const std::size_t attributes = j;
        // Holds the quote character that is open, or 0. In title="a>b" the '>' does not end the
        // tag; a quote that is never closed runs to the end of the input.
        char quote = 0;
        while (j < html_.size() && (quote || html_[j] != '>')) {
            if (quote && html_[j] == quote)
                quote = 0;
            else if (!quote && (html_[j] == '"' || html_[j] == '\''))
                quote = html_[j];
            ++j;
        }
        tag.attributes = html_.substr(attributes, j - attributes);
        i_ = j < html_.size() ? j + 1 : html_.size();
        if (!tag.end && IsHiddenTag(tag.name)) {
            SkipContent(tag.name);
            return true;
        }
        Handle(tag);
        return true;
    }

    // Passes over a hidden element's content up to its end tag.
    void SkipContent(const std::string& name)
    {
        const std::string close = "</" + name;
        std::size_t j = i_;
        while (j < html_.size()) {
            const std::size_t at = html_.find("</", j);
            if (at == std::string_view::npos)
                break;
            // The length is checked first, so the comparison never reads past the end of the
            // input.
            bool match = at + close.size() <= html_.size();
            for (std::size_t k = 0; match && k < close.size(); ++k)
                match = Lower(html_[at + k]) == close[k];
            const std::size_t after = at + close.size();
            // A letter right after the name makes it a longer one: "</headers>" does not close
            // "head".
            if (match && (after >= html_.size() || !IsAsciiLetter(html_[after]))) {
                const std::size_t end = html_.find('>', after);
                i_ = end == std::string_view::npos ? html_.size() : end + 1;
                return;
            }
            j = at + 2;
        }
        // Without an end tag all the rest counts as hidden.
        i_ = html_.size();
    }

    void Handle(const Tag& tag)
    {
        const std::string& name = tag.name;
        if (name == "table") {
            if (!tag.end) {
                // Nested tables raise the depth but not the count, so their text still goes to the
                // cell around them.
                ++depth_;
                if (depth_ == 1)
                    ++tables_;
                else if (table_.InCell())
                    AppendBlockBreak(table_.Cell());
            } else if (depth_ > 0) {
                // Reached only while a table is open, so a stray end tag cannot take the depth
                // below zero.
                --depth_;
                // End tags of the last row and cell may be missing, so the end of the table closes
                // both.
                if (depth_ == 0 && tables_ == 1)
                    table_.EndRow();
            }
            AppendBlockBreak(text_);
            return;
        }
        if (name == "br") {
            AppendBreak(text_);
            if (InFirstTable() && table_.InCell())
                AppendBreak(table_.Cell());
            return;
        }
        if (name == "tr" || name == "td" || name == "th") {
            // In the document's text a row is a line and a tab parts the cells. The tab is written
            // only when the line already holds something, so the first cell gets none.
            if (name == "tr")
                AppendBlockBreak(text_);
            else if (!tag.end && !text_.empty() && text_.back() != '\n')
                text_ += '\t';
            // From here on only the table is concerned. The lines and tabs above are also needed
            // for later tables and for one that has grown too large.
            if (!InFirstTable() || table_.TooLarge())
                return;
            if (depth_ > 1) {
                // A table inside a cell: its rows are lines of the cell, its cells words.
                if (table_.InCell() && !tag.end)
                    name == "tr" ? AppendBlockBreak(table_.Cell()) : AppendCollapsed(table_.Cell(), " ");
                return;
            }
            if (name == "tr")
                tag.end ? table_.EndRow() : table_.StartRow();
            else
                tag.end ? table_.EndCell() : table_.StartCell(SpanOf(tag.attributes, "colspan"),
                                                                SpanOf(tag.attributes, "rowspan"));
            return;
        }
        // Only depth 1 counts, because the caption of a table inside a cell is part of that cell's
        // text.
        if (name == "caption" && !tag.end && depth_ == 1)
            outsideText_ = true; // a caption is text the cells would lose
        // Start and end tags both ask for a break, yet "<p>a</p><p>b</p>" has one line end between
        // a and b, as a block break adds none where the line is already new.
        if (IsBlockTag(name)) {
            AppendBlockBreak(text_);
            if (InFirstTable() && table_.InCell())
                AppendBlockBreak(table_.Cell());
        }
    }

    bool InFirstTable() const { return depth_ > 0 && tables_ == 1; }

    void Text(const std::string& text)
    {
        // The document's text takes each run, whether or not a cell takes it too, because it is
        // what remains if the table does not stand alone.
        AppendCollapsed(text_, text);
        const bool blank = std::all_of(text.begin(), text.end(), IsHtmlSpace);
        if (blank)
            return;
        if (InFirstTable() && table_.InCell())
            AppendCollapsed(table_.Cell(), text);
        else
            outsideText_ = true; // before, between or after the tables, or between their cells
    }

    std::string_view html_;
    std::size_t i_ = 0;
    int depth_ = 0;
    int tables_ = 0;
    // Once set it stays set: a single word outside the cells is enough to make the result plain
    // text.
    bool outsideText_ = false;
    TableBuilder table_;
    std::string text_;
};

} // namespace

HtmlClip ReadHtmlClip(std::string_view html)
{
    return Scanner(html).Run();
}
