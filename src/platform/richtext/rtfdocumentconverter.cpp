/*
 * Reads RTF bytes in one forward pass and builds a QTextDocument from them. Run looks at the next
 * character: a backslash goes to ControlWord, which parses a word and its number for Word; braces
 * save and restore state_; other characters go to Text, which routes them by the group's
 * destination. Body text gathers in pending_ until FlushText makes a formatted run of it, so a
 * change of character format has to flush first. Runs go straight into the document, or into cell_
 * and row_ while in a table, until EndRow writes the row out.
 */
#include "platform/richtext/rtfdocumentconverter.h"

#include "platform/text.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Decides what Text does with a character and which control words Word obeys. It is part of the
// saved state, so a group nested in a skipped one starts out skipped too.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

// The properties that a brace group scopes: Run pushes a copy at an opening brace and EndGroup
// brings it back at the closing one. A property that must outlive its group needs handling there,
// as inTable has.
struct State {
    Destination destination = Destination::Text;
    int font = 0;
    // 24 half-points are 12 points, the size that \plain and a bare \fs go back to.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    int raise = 0; // \up (above 0) or \dn (below 0)
    int colour = 0;
    int unicodeSkip = 1;
    bool inTable = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    int firstIndent = 0; // twips, against the left indent
};

// One piece of content with a single look. A non-null picture takes precedence over the text, and
// inside a cell a text of just "\n" stands for a paragraph break. Converter has a method of the
// same name, so the type is written ::Run there.
struct Run {
    QString text;
    QTextCharFormat format;
    QImage picture;
};

class Converter {
public:
    Converter(std::string_view rtf, QTextDocument& document)
        : rtf_(rtf), document_(document), cursor_(&document)
    {
    }

    void Run();

private:
    void ControlWord();
    void Word(const std::string& name, bool hasNumber, long number);
    void Text(char c);
    void EndGroup();
    void Paragraph();
    void FlushText();
    void Insert(::Run run);
    void ApplyAlignment();
    void AddPicture();
    void EndCell();
    void EndRow();
    QTextCharFormat Format() const;

    std::string_view rtf_;
    std::size_t at_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;
    State state_;
    std::vector<State> stack_;
    int flatDepth_ = 0; // groups beyond kMaxDepth, read as part of their parent
    std::string pending_; // Windows-1252 bytes of the current run
    int skipCharacters_ = 0;
    std::map<int, QString> fonts_;
    std::vector<QColor> colours_{QColor()};
    std::string fontName_;
    int fontNumber_ = 0;
    QColor colourBeingRead_;
    std::string pictureHex_;
    bool pictureKnown_ = false;
    bool pictureIsDib_ = false;
    bool breakBeforeNext_ = false;
    // Finished cells of the current row; cell_ holds the runs of the cell still being read.
    // Nothing of a row reaches the document before EndRow, because the column count is known only
    // then.
    std::vector<std::vector<::Run>> row_;
    std::vector<::Run> cell_;
    // Non-null while the body ends in a table that the next row may join; body text or a paragraph
    // sets it back to null. The document owns the table.
    QTextTable* table_ = nullptr;
    // Set by \* and used up by the next control word, which decides whether the group is skipped.
    bool ignorableNext_ = false;
};

// A packed device-independent bitmap, as \dibitmap holds it, with the file header that
// makes it a BMP file: the pixels start after the header and the colour table.
QByteArray WithBitmapFileHeader(const QByteArray& dib)
{
    // Reads a little-endian 32-bit value. The size check below must come before the first call:
    // the last byte read is at offset 35.
    const auto u32 = [&dib](int at) {
        return static_cast<quint32>(static_cast<unsigned char>(dib[at])) |
               static_cast<quint32>(static_cast<unsigned char>(dib[at + 1])) << 8 |
               static_cast<quint32>(static_cast<unsigned char>(dib[at + 2])) << 16 |
               static_cast<quint32>(static_cast<unsigned char>(dib[at + 3])) << 24;
    };
    if (dib.size() < 40)
        return {};
    const quint32 headerSize = u32(0);
    const int bits = static_cast<unsigned char>(dib[14]) | static_cast<unsigned char>(dib[15]) << 8;
    quint64 colours = u32(32);
    // A colour count of 0 stands for the full palette at up to 8 bits a pixel, and for no palette
    // above that. An 8-bit bitmap with a 40-byte header has its pixels at 14 + 40 + 4 * 256 =
    // 1078, a 24-bit one at 54.
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    // Worked out in 64 bits, so that a huge header size or colour count from the data cannot wrap
    // round and pass the check against total.
    const quint64 offset = 14 + static_cast<quint64>(headerSize) + 4 * colours;
    const quint64 total = 14 + static_cast<quint64>(dib.size());
    if (headerSize < 40 || offset > total)
        return {};
    QByteArray file("BM", 2);
    // "BM" and three 4-byte little-endian values, the file size, a reserved zero and the pixel
    // offset, make up the 14 bytes counted above.
    for (quint64 value : {total, quint64{0}, offset})
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    return file + dib;
}

// Builds the character format from state_ as it is at the moment of the call. A font number
// without an entry in fonts_ leaves the family unset, so the document's default applies.
QTextCharFormat Converter::Format() const
{
    QTextCharFormat format;
    if (const auto it = fonts_.find(state_.font); it != fonts_.end())
        format.setFontFamilies({it->second});
    // Keeps the size within 1 to 1000 points: \fs0 gives 1 point, \fs25 gives 12.5.
    format.setFontPointSize(std::clamp(state_.halfPoints, 2, 2000) / 2.0);
    format.setFontWeight(state_.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state_.italic);
    format.setFontUnderline(state_.underline);
    if (state_.raise != 0)
        format.setVerticalAlignment(state_.raise > 0 ? QTextCharFormat::AlignSuperScript
                                                     : QTextCharFormat::AlignSubScript);
    if (state_.colour > 0 && static_cast<std::size_t>(state_.colour) < colours_.size())
        format.setForeground(colours_[static_cast<std::size_t>(state_.colour)]);
    return format;
}

// Must run before font, size, colour or style changes, or the text already gathered would take on
// the new look. With nothing pending it inserts no empty run.
void Converter::FlushText()
{
    if (pending_.empty())
        return;
    const QString text = Cp1252ToQString(pending_);
    pending_.clear();
    Insert({text, Format(), {}});
}

// Takes finished content to its place: the open cell while in a table, otherwise the end of the
// body.
void Converter::Insert(::Run run)
{
    if (state_.inTable) {
        cell_.push_back(std::move(run));
        return;
    }
    if (table_) {
        // Text after the table's last row goes below the table.
        cursor_.movePosition(QTextCursor::End);
        table_ = nullptr;
    }
    // Repeated for each body run, so the last run of a paragraph that has no closing \par still
    // gets its alignment and indents.
    ApplyAlignment();
    if (!run.picture.isNull())
        cursor_.insertImage(run.picture);
    else
        cursor_.insertText(run.text, run.format);
}

void Converter::ApplyAlignment()
{
    // A paragraph takes the alignment in force at its end, as RTF has it.
    constexpr double kTwipsPerPixel = 15.0; // at 96 pixels an inch
    QTextBlockFormat block = cursor_.blockFormat();
    block.setAlignment(state_.alignment);
    block.setLeftMargin(std::max(0, state_.leftIndent) / kTwipsPerPixel);
    block.setTextIndent(state_.firstIndent / kTwipsPerPixel);
    // The flag serves one block. The policy then lives in that block's format, which later calls
    // for the same block start from, so it is not lost.
    if (breakBeforeNext_) {
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        breakBeforeNext_ = false;
    }
    if (block != cursor_.blockFormat())
        cursor_.setBlockFormat(block);
}

void Converter::Text(char c)
{
    if (skipCharacters_ > 0) {
        --skipCharacters_;
        return;
    }
    switch (state_.destination) {
    case Destination::Text:
        if (!state_.hidden)
            pending_ += c;
        break;
    case Destination::FontTable:
        // A semicolon ends the name, which is filed under the number of the last \f that Word saw
        // in the table.
        if (c == ';') {
            fonts_[fontNumber_] = Cp1252ToQString(fontName_);
            fontName_.clear();
        } else {
            fontName_ += c;
        }
        break;
    case Destination::ColorTable:
        if (c == ';') {
            colours_.push_back(colourBeingRead_);
            colourBeingRead_ = QColor(0, 0, 0);
        }
        break;
    case Destination::Picture:
        // Two hex digits make one byte, hence the doubled limit. Line breaks and blanks among the
        // digits are left out, and digits past the limit are dropped.
        if (pictureHex_.size() < 2 * RtfDocumentConverter::kMaxPictureBytes &&
            std::isxdigit(static_cast<unsigned char>(c)))
            pictureHex_ += c;
        break;
    case Destination::Skip: break;
    }
}

void Converter::Paragraph()
{
    // The pending text belongs to the paragraph that ends here, so it goes in before the break.
    FlushText();
    if (state_.inTable) {
        cell_.push_back({QStringLiteral("\n"), Format(), {}});
        return;
    }
    if (table_) {
        // The paragraph after a table goes below it.
        cursor_.movePosition(QTextCursor::End);
        table_ = nullptr;
    }
    ApplyAlignment();
    // Starts from an empty block format, so a page break before the old paragraph is not repeated
    // on the new one. ApplyAlignment sets the rest from state_ later.
    cursor_.insertBlock(QTextBlockFormat(), Format());
}

// Closes the current cell, even an empty one, so that the cells after it keep their columns.
void Converter::EndCell()
{
    FlushText();
    row_.push_back(std::move(cell_));
    cell_.clear();
}

// Writes row_ as one table row. The first row creates the table and the following ones extend it,
// as long as table_ is still set.
void Converter::EndRow()
{
    FlushText();
    // Content after the last \cell still counts as a cell of its own.
    if (!cell_.empty())
        EndCell();
    if (row_.empty())
        return;
    // At most 63 columns are written: of 70 cells, the last 7 are left out.
    const int columns = static_cast<int>(std::min<std::size_t>(row_.size(), 63));
    if (!table_) {
        QTextTableFormat format;
        format.setBorder(1);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        table_ = cursor_.insertTable(1, columns, format);
    } else {
        // A wider row widens the whole table: two cells followed by a row of three leave the first
        // row's third cell empty. A narrower row leaves its own last cells empty.
        if (table_->columns() < columns)
            table_->appendColumns(columns - table_->columns());
        table_->appendRows(1);
    }
    const int rowIndex = table_->rows() - 1;
    for (int c = 0; c < columns; ++c) {
        QTextCursor cellCursor = table_->cellAt(rowIndex, c).firstCursorPosition();
        for (const ::Run& run : row_[static_cast<std::size_t>(c)]) {
            if (!run.picture.isNull())
                cellCursor.insertImage(run.picture);
            else if (run.text == QStringLiteral("\n"))
                cellCursor.insertBlock();
            else
                cellCursor.insertText(run.text, run.format);
        }
    }
    row_.clear();
}

// Decodes the gathered hex digits and inserts the image. Data of a kind that Word did not
// recognise, or that QImage cannot load, adds nothing to the document.
void Converter::AddPicture()
{
    QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(pictureHex_));
    pictureHex_.clear();
    if (pictureIsDib_)
        bytes = WithBitmapFileHeader(bytes);
    QImage image;
    if (pictureKnown_)
        image.loadFromData(bytes);
    if (image.isNull())
        return;
    Insert({{}, {}, image});
}

// Finishes the group's text with the group's own format, then goes back to the state saved at its
// opening brace.
void Converter::EndGroup()
{
    // Flat groups were opened last, so they close first. With 203 open groups, 200 are saved and
    // the first 3 closing braces just count down.
    if (flatDepth_ > 0) {
        --flatDepth_;
        return;
    }
    // A closing brace without an opening one is ignored.
    if (stack_.empty())
        return;
    FlushText();
    const Destination ending = state_.destination;
    // Keeps the name of a font entry that ends at the brace without a semicolon.
    if (ending == Destination::FontTable && !fontName_.empty()) {
        fonts_[fontNumber_] = Cp1252ToQString(fontName_);
        fontName_.clear();
    }
    State outer = stack_.back();
    stack_.pop_back();
    // The picture is complete once the group that leaves the Picture destination closes. The outer
    // state is restored first, so that Insert uses the table state and alignment around the
    // picture.
    if (ending == Destination::Picture && outer.destination != Destination::Picture) {
        state_ = outer;
        AddPicture();
        return;
    }
    // Table state lasts to the paragraph's end, not the group's.
    outer.inTable = outer.inTable || state_.inTable;
    state_ = outer;
}

// Acts on one control word according to the destination. Words it does not know change nothing,
// and their group's text is still read.
void Converter::Word(const std::string& name, bool hasNumber, long number)
{
    const int n = static_cast<int>(std::clamp<long>(number, -100000, 100000));
    // A bare \b switches on just as \b1 does; \b0 switches off.
    const bool on = !hasNumber || number != 0;
    // A group marked \* is skipped unless it holds a picture. \shppict has no action of its own,
    // but letting it through lets the \pict inside it be reached.
    if (ignorableNext_) {
        ignorableNext_ = false;
        if (name != "pict" && name != "shppict") {
            FlushText();
            state_.destination = Destination::Skip;
            return;
        }
    }
    // In the font table \f names the entry being defined; in body text it selects a font.
    if (state_.destination == Destination::FontTable && name == "f") {
        fontNumber_ = n;
        return;
    }
    if (state_.destination == Destination::ColorTable) {
        if (name == "red") colourBeingRead_.setRed(std::clamp(n, 0, 255));
        if (name == "green") colourBeingRead_.setGreen(std::clamp(n, 0, 255));
        if (name == "blue") colourBeingRead_.setBlue(std::clamp(n, 0, 255));
        return;
    }
    if (state_.destination == Destination::Picture) {
        if (name == "pngblip" || name == "jpegblip" || name == "dibitmap")
            pictureKnown_ = true;
        if (name == "dibitmap")
            pictureIsDib_ = true;
        return;
    }
    if (state_.destination == Destination::Skip)
        return;
    // Words that change the character format or the destination flush first. Alignment and indents
    // need no flush, as they belong to the paragraph and are read when a run or paragraph is
    // placed. \row must clear inTable after EndRow, whose flush would otherwise put the last text
    // in the body.
    if (name == "fonttbl") { FlushText(); state_.destination = Destination::FontTable; }
    else if (name == "colortbl") { FlushText(); state_.destination = Destination::ColorTable; colourBeingRead_ = QColor(0, 0, 0); }
    else if (name == "pict") { FlushText(); state_.destination = Destination::Picture; pictureKnown_ = false; pictureIsDib_ = false; pictureHex_.clear(); }
    else if (name == "stylesheet" || name == "info" || name == "header" || name == "footer" ||
             name == "fldinst" || name == "nonshppict" || name == "tc" || name == "themedata" || name == "xmlnstbl")
    { FlushText(); state_.destination = Destination::Skip; }
    else if (name == "par" || name == "line") Paragraph();
    else if (name == "page") { Paragraph(); breakBeforeNext_ = true; }
    else if (name == "v") { FlushText(); state_.hidden = on; }
    else if (name == "up") { FlushText(); state_.raise = hasNumber ? (number != 0 ? 1 : 0) : 1; }
    else if (name == "dn") { FlushText(); state_.raise = hasNumber ? (number != 0 ? -1 : 0) : -1; }
    else if (name == "li") state_.leftIndent = n;
    else if (name == "fi") state_.firstIndent = n;
    else if (name == "tab") pending_ += '\t';
    else if (name == "pard") { FlushText(); state_.alignment = Qt::AlignLeft; state_.inTable = false; state_.leftIndent = state_.firstIndent = 0; }
    else if (name == "plain") { FlushText(); state_.bold = state_.italic = state_.underline = false; state_.halfPoints = 24; state_.font = 0; state_.colour = 0; }
    else if (name == "b") { FlushText(); state_.bold = on; }
    else if (name == "i") { FlushText(); state_.italic = on; }
    else if (name == "ul") { FlushText(); state_.underline = on; }
    else if (name == "ulnone") { FlushText(); state_.underline = false; }
    else if (name == "f") { FlushText(); state_.font = n; }
    else if (name == "fs") { FlushText(); state_.halfPoints = hasNumber ? n : 24; }
    else if (name == "cf") { FlushText(); state_.colour = n; }
    else if (name == "ql") state_.alignment = Qt::AlignLeft;
    else if (name == "qr") state_.alignment = Qt::AlignRight;
    else if (name == "qc") state_.alignment = Qt::AlignHCenter;
    else if (name == "qj") state_.alignment = Qt::AlignJustify;
    else if (name == "intbl") { FlushText(); state_.inTable = true; }
    else if (name == "cell") EndCell();
    else if (name == "row") { EndRow(); state_.inTable = false; }
    else if (name == "uc") state_.unicodeSkip = std::clamp(n, 0, 10);
    else if (name == "u") {
        // pending_ holds Windows-1252 bytes and cannot take a UTF-16 unit, so the unit becomes a
        // run of its own after the text before it.
        FlushText();
        const char16_t unit = static_cast<char16_t>(number < 0 ? number + 65536 : number);
        Insert({QString(QChar{unit}), Format(), {}});
        skipCharacters_ = state_.unicodeSkip;
    }
}

// Parses what follows a backslash and leaves at_ just behind it. A symbol is handled here; a word
// made of letters goes to Word with its number.
void Converter::ControlWord()
{
    ++at_; // the backslash
    if (at_ >= rtf_.size())
        return;
    const char first = rtf_[at_];
    if (!std::isalpha(static_cast<unsigned char>(first))) {
        ++at_;
        switch (first) {
        case '\'': {
            // The two digits are one Windows-1252 byte, so \'e9 gives 0xE9. At the end of the
            // input substr returns fewer digits.
            const std::string hex(rtf_.substr(at_, 2));
            at_ = std::min(at_ + 2, rtf_.size());
            Text(static_cast<char>(std::strtol(hex.c_str(), nullptr, 16)));
            return;
        }
        case '*': ignorableNext_ = true; return;
        case '~': Text(static_cast<char>(0xA0)); return;
        case '_': Text('-'); return;
        case '\n':
        case '\r': Paragraph(); return;
        case '-': return;
        default: Text(first); return;
        }
    }
    std::string name;
    while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[at_])) && name.size() < 32)
        name += rtf_[at_++];
    bool hasNumber = false;
    bool negative = false;
    long number = 0;
    if (at_ < rtf_.size() && rtf_[at_] == '-') {
        negative = true;
        ++at_;
    }
    // Nine digits fit even a 32-bit long. Further digits are consumed without being added, so they
    // do not turn up as text.
    for (int digits = 0; at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_])); ++at_)
        if (++digits <= 9) {
            number = number * 10 + (rtf_[at_] - '0');
            hasNumber = true;
        }
    if (negative)
        number = -number;
    // One space after a control word is its delimiter, not text; a second space is text.
    if (at_ < rtf_.size() && rtf_[at_] == ' ')
        ++at_;
    Word(name, hasNumber, number);
}

void Converter::Run()
{
    // The document is emptied before the new cursor is made, so writing starts in its single empty
    // block.
    document_.clear();
    cursor_ = QTextCursor(&document_);
    while (at_ < rtf_.size()) {
        const char c = rtf_[at_];
        if (c == '\\') {
            ControlWord();
        } else if (c == '{') {
            ++at_;
            // At the limit no state is saved: what such a group changes stays in force in its
            // parent. EndGroup counts these groups off again.
            if (stack_.size() >= static_cast<std::size_t>(RtfDocumentConverter::kMaxDepth)) {
                ++flatDepth_;
                continue;
            }
            FlushText();
            stack_.push_back(state_);
        } else if (c == '}') {
            ++at_;
            EndGroup();
        } else {
            ++at_;
            // Bare line breaks only lay out the RTF source; paragraphs come from control words.
            if (c != '\r' && c != '\n')
                Text(c);
        }
    }
    FlushText();
    // Writes out a last row that the input ended without a \row.
    if (!cell_.empty() || !row_.empty())
        EndRow();
}

} // namespace

void RtfDocumentConverter::Convert(std::string_view rtf, QTextDocument& document)
{
    Converter converter(rtf, document);
    converter.Run();
}
