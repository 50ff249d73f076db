/*
 * Cuts a document into pages line by line. Each call lays the text out as one tall strip at the
 * page's width, finds the line holding the start position, adds lines while they fit, and paints
 * that band moved onto the page. The caller passes each result as the next start and stops at 0.
 */
#include "platform/richtext/richtextpager.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace {

struct LineSpan {
    int position;
    qreal top;
    qreal bottom;
    bool breakBefore; // the first line of a paragraph that begins a new page
};

// Every laid-out line of the document in document order, with its place on the page.
std::vector<LineSpan> Lines(QTextDocument& document)
{
    std::vector<LineSpan> lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout* text = block.layout();
        for (int i = 0; text && i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const bool breakBefore =
                i == 0 && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            // Line values are relative to their block: textStart 20 in a block at position 100
            // gives 120.
            lines.push_back({block.position() + line.textStart(), rect.top() + line.y(),
                             rect.top() + line.y() + line.height(), breakBefore});
        }
    }
    return lines;
}

} // namespace

RichTextPager::RichTextPager(QTextDocument& document) : document_(document) {}

int RichTextPager::PrintPage(QPainter* painter, const QRectF& page, int start)
{
    // The huge height keeps the layout from breaking pages itself, so line positions run on
    // without gaps.
    document_.setPageSize(QSizeF(page.width(), 1e9));
    document_.setTextWidth(page.width());
    const std::vector<LineSpan> lines = Lines(document_);
    std::size_t first = 0;
    // With lines starting at 0, 40 and 80, start 50 picks the one at 40.
    while (first + 1 < lines.size() && lines[first + 1].position <= start)
        ++first;
    if (lines.empty())
        return 0;
    const qreal top = lines[first].top;
    // Starting after first keeps a line that carries a page break from ending its own page.
    std::size_t next = first + 1;
    // At least one line goes on every page, so that paging always moves on.
    while (next < lines.size() && !lines[next].breakBefore && lines[next].bottom - top <= page.height())
        ++next;
    const qreal bottom = next < lines.size() ? lines[next].top : lines.back().bottom;
    if (painter) {
        painter->save();
        // Set before the translation, while coordinates are still the page's; context.clip below
        // is in document coordinates.
        painter->setClipRect(page);
        painter->translate(page.left(), page.top() - top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, top, page.width(), bottom - top);
        document_.documentLayout()->draw(painter, context);
        painter->restore();
    }
    return next < lines.size() ? lines[next].position : 0;
}
