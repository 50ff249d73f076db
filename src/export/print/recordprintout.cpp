#include "export/print/recordprintout.h"

#include "chart/document/chartdoc.h"
#include "chart/rows/row.h"
#include "export/recordtext/rtfrecordwriter.h"
#include "platform/embeddedresources.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/richtext/richtextpager.h"
#include "platform/richtext/rtfdocumentconverter.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "records/definitions/childiconlookup.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <new>
#include <sstream>

namespace {

constexpr const char* kPrintedBy = "Printed by Vorlin Grallix";
constexpr const char* kNoCopyright = "Copyright held by information publisher";

bool DuplexRecordsSet()
{
    const gxApp* app = gxApp::Instance();
    return app && GetPrivateProfileInt("Preferences", "DuplexRecords", 0, app->IniPath()) != 0;
}

// The program's own publisher logos are bitmaps under resources/bitmaps/, named by their id.
QImage ProgramLogo(const DBInformation& database)
{
    const char* code = database.GetPubCode();
    const std::unique_ptr<ResourceRef> logo = ChildIconLookup::Instance().GetPublisherBitmap(code ? code : "");
    if (!logo)
        return {};
    const std::string_view bytes = EmbeddedResource("bitmaps/" + std::to_string(logo->id) + ".png");
    QImage image;
    if (!bytes.empty())
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
    return image;
}

class LayoutDevice {
public:
    LayoutDevice(QTextDocument& text, QPaintDevice* device) : text_(text)
    {
        text_.documentLayout()->setPaintDevice(device);
    }
    ~LayoutDevice() { text_.documentLayout()->setPaintDevice(nullptr); }
    LayoutDevice(const LayoutDevice&) = delete;
    LayoutDevice& operator=(const LayoutDevice&) = delete;

private:
    QTextDocument& text_;
};

QFont MergeFont(QPaintDevice* device)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return device ? QFont(font, device) : font;
}

} // namespace

// Where the parts of one page go, in device pixels.
struct RecordPrintout::PageBox {
    QRect header; // the copyright line, and the logo at its right
    QRect logo;   // empty without a logo
    QRect body;   // the record's text
    QRect footer; // record line, printed-by line, page number
};

RecordPrintout::RecordPrintout(ChartDoc& document, std::vector<Row*> rows, int layoutIndex, std::string title)
    : Printout(std::move(title)),
      document_(document),
      rows_(std::move(rows)),
      layoutIndex_(layoutIndex),
      duplex_(DuplexRecordsSet()),
      visibleRows_(document.GetRows().CountVisible()),
      logoLookup_(ProgramLogo),
      text_(std::make_unique<QTextDocument>())
{
}

RecordPrintout::~RecordPrintout() = default;

void RecordPrintout::BeginDocument(int, int, int)
{
    nextRow_ = 0;
    recordNumber_ = 0;
    pageInRecord_ = 0;
    pagesPrinted_ = 0;
    resume_ = 0;
}

bool RecordPrintout::HasPage(int)
{
    // Without memory for a record nothing more can print: the printout ends there instead of
    // handing the loop empty pages for ever.
    return !outOfMemory_ && (nextRow_ < rows_.size() || resume_ > 0);
}

void RecordPrintout::PrintPage(int, const QRect&, int)
{
    if (outOfMemory_)
        return;
    // A record about to start on an even page leaves this page blank, so that every record
    // starts on the front of a sheet.
    if (duplex_ && resume_ == 0 && pagesPrinted_ % 2 == 1) {
        ++pagesPrinted_;
        return;
    }
    if (resume_ == 0 && !StartRecord())
        return;
    QPainter* painter = params_.painter;
    // The record is laid out for the device it prints on (its fonts and pictures at the
    // device's resolution), and forgets the device again with the page: the device may be
    // gone before the printout is.
    LayoutDevice device(*text_, painter ? painter->device() : nullptr);
    const bool withLogo = pageInRecord_ == 1 && !logo_.isNull();
    const PageBox box = LayOutPage(withLogo);
    RichTextPager pager(*text_);
    resume_ = pager.PrintPage(painter, QRectF(box.body), resume_);
    if (painter) {
        DrawMergeTexts(*painter, box);
        if (withLogo)
            painter->drawImage(box.logo, logo_);
    }
    ++pagesPrinted_;
    ++pageInRecord_;
}

bool RecordPrintout::StartRecord()
{
    if (nextRow_ >= rows_.size())
        return false;
    const Row& row = *rows_[nextRow_];
    recordNumber_ = row.GetDisplayNumber();
    try {
        RenderRecord(row);
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
        text_->clear();
        MessageBoxRequest request;
        request.caption = "Out of Memory";
        request.text = "Record Printing Ran Out of Memory.";
        UserInterface().ShowMessageBox(request);
        return false;
    }
    pageInRecord_ = 1;
    ++nextRow_;
    return true;
}

void RecordPrintout::RenderRecord(const Row& row)
{
    std::unique_ptr<TagDoc> record = document_.GetRowRecord(row);
    DBInformation* database = record ? document_.GetDatabase(record->GetDatabaseIndex()) : nullptr;
    std::ostringstream out;
    RtfRecordWriter writer(&document_.GetImages());
    writer.BeginDocument(out);
    if (record && database) {
        const int layout = layoutIndex_ < database->GetRecordDescriptionCount() ? layoutIndex_ : 0;
        writer.WriteRecord(out, *record, *database, true, layout);
    } else {
        // A record that cannot be read (or names no database of the chart) prints as a row
        // without record, never as the text of the record before it.
        writer.WriteNoRecord(out);
    }
    writer.EndDocument(out);
    RtfDocumentConverter::Convert(out.str(), *text_);

    copyright_.clear();
    if (record && record->GetCopyright())
        copyright_ = record->GetCopyright();
    logo_ = QImage();
    if (database) {
        if (copyright_.empty() && database->GetCopyright())
            copyright_ = database->GetCopyright();
        if (logoLookup_)
            logo_ = logoLookup_(*database);
    }
    if (copyright_.empty())
        copyright_ = kNoCopyright;
}

RecordPrintout::PageBox RecordPrintout::LayOutPage(bool withLogo) const
{
    const int dpiX = params_.dpiX > 0 ? params_.dpiX : 96;
    const int dpiY = params_.dpiY > 0 ? params_.dpiY : 96;
    const QSize page = params_.pageSize.isValid() && !params_.pageSize.isEmpty()
        ? params_.pageSize : QSize(dpiX * 17 / 2, dpiY * 11);
    const int marginX = dpiX / 2;
    const int marginY = dpiY / 2;
    const int gap = dpiY / 10;
    const QRect inner(marginX, marginY, std::max(1, page.width() - 2 * marginX),
                      std::max(1, page.height() - 2 * marginY));
    QPaintDevice* device = params_.painter ? params_.painter->device() : nullptr;
    const QFontMetrics metrics(MergeFont(device));

    PageBox box;
    QRect logo;
    if (withLogo) {
        // At most half an inch high and a third of the page wide, in its own proportions.
        const QSize size = logo_.size().scaled(inner.width() / 3, dpiY / 2, Qt::KeepAspectRatio);
        logo = QRect(QPoint(inner.right() - size.width() + 1, inner.top()), size);
        box.logo = logo;
    }
    const int copyrightWidth = std::max(1, inner.width() - (withLogo ? logo.width() + gap : 0));
    const QRect copyright = metrics.boundingRect(QRect(0, 0, copyrightWidth, inner.height() / 4),
                                                 Qt::TextWordWrap, Cp1252ToQString(copyright_));
    const int headerHeight = std::max(copyright.height(), logo.height());
    box.header = QRect(inner.left(), inner.top(), copyrightWidth, headerHeight);
    const int footerHeight = metrics.height();
    box.footer = QRect(inner.left(), inner.bottom() - footerHeight + 1, inner.width(), footerHeight);
    const int bodyTop = box.header.bottom() + 1 + gap;
    const int bodyBottom = box.footer.top() - gap;
    box.body = QRect(inner.left(), bodyTop, inner.width(), std::max(1, bodyBottom - bodyTop));
    return box;
}

void RecordPrintout::DrawMergeTexts(QPainter& painter, const PageBox& box) const
{
    painter.save();
    painter.setFont(MergeFont(painter.device()));
    painter.setPen(Qt::black);
    painter.drawText(box.header, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Cp1252ToQString(copyright_));
    char line[64];
    std::snprintf(line, sizeof line, "Record %d of %d", recordNumber_, visibleRows_);
    painter.drawText(box.footer, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(line));
    painter.drawText(box.footer, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(kPrintedBy));
    std::snprintf(line, sizeof line, "Page %d", pageInRecord_);
    painter.drawText(box.footer, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(line));
    painter.restore();
}
