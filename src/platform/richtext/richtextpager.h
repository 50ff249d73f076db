#pragma once
// Pages of a record's text for the record printout: each call paints one page of the
// document into a painter's page rectangle, starting at a character position, and tells
// where the next page starts, so that a record continues on the next page where the
// previous one stopped. Lines are never cut through: a line that does not fit whole starts
// the next page, as does a paragraph after a page break.

#include <QRectF>

class QPainter;
class QTextDocument;

class RichTextPager {
public:
    // document is not owned; its layout width becomes the page's width.
    explicit RichTextPager(QTextDocument& document);

    // Paints from position start into page (null painter: measures only); returns the
    // position where the next page starts, or 0 when the text is finished.
    int PrintPage(QPainter* painter, const QRectF& page, int start);

private:
    QTextDocument& document_;
};
