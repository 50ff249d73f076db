#pragma once
// The picture windows on a real chart, opened the way the program opens them: a chart file
// written through the section writers as an import writes one (title, accession number and
// drawing columns; rows with their records and front-page pictures, a row the user added, a
// hidden row, a row whose stored picture is damaged), opened by the application's document
// opener in the main frame (offscreen), and a recorder of what the chart's document is told.
//
// The rows (model index: title, record key, picture):
//   0 "Door hinge with damper"  key 1, picture 1 (120 x 80)
//   1 "Drawer slide"            key 2, none
//   2 "Note of the searcher"    a user row (no record)
//   3 "Lid stay"                key 3, picture 2 (600 x 300)
//   4 "Hidden hinge"            key 4, picture 1, hidden
//   5 "Cabinet catch"           key 5, picture 3, its stored bytes damaged
// Displayed rows: 0, 1, 2, 3, 5 (the hidden row is not shown).

#include "app/files/chartdocumentopener.h"
#include "app/frame/commandtable.h"
#include "app/frame/gxmainframe.h"
#include "app/imageview/chartimageviews.h"
#include "app/imageview/publisherimageview.h"
#include "app/imageview/scrollingpicture.h"
#include "app/imageview/singleimageview.h"
#include "chart/document/chartdoc.h"
#include "chart/file/chartfilecopy.h"
#include "chart/model/chartmodelhost.h"
#include "chart/samplechart.h"
#include "platform/headlessui.h"
#include "platform/imagingpictures.h"
#include "records/document/recordstreamables.h"
#include "records/files/filehelpers.h"
#include "testfolder.h"
#include "view/chartview/chartview.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/chartviewwindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// What the chart's document tells its views, in order.
class RecordingDocView : public ChartDocView {
public:
    struct Event {
        int event;
        long value;
        bool operator==(const Event&) const = default;
    };
    void DocumentNotify(int event, long value) override { events.push_back({event, value}); }
    std::vector<Event> events;
};

struct ImageChartShape {
    bool twoDatabases = false;
    bool damagePicture = true;
};

class ImageViewTest : public testing::Test {
protected:
    static constexpr int kDrawingColumn = 2;
    static constexpr const char* kChartTitle = "Hinges and slides";

    void SetUp() override
    {
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        frame_ = std::make_unique<GxMainFrame>(QStringLiteral("Grallix"), commands_, std::string{});
        frame_->resize(1100, 800);
        frame_->show();
        opener_ = std::make_unique<ChartDocumentOpener>([this] { return frame_.get(); });
    }

    void TearDown() override
    {
        if (recorder_ && opener_ && opener_->DocumentCount() > 0)
            Document().DetachView(recorder_.get());
        opener_.reset();
        QApplication::processEvents();
        frame_.reset();
    }

    void OpenChart(const ImageChartShape& shape = {})
    {
        const std::string path = folder_.File("hinges.chp");
        ASSERT_TRUE(WriteChart(path, shape));
        ASSERT_TRUE(opener_->OpenChart(path));
        QApplication::processEvents();
        Document().SetChartTitle(kChartTitle);
        recorder_ = std::make_unique<RecordingDocView>();
        Document().AttachView(recorder_.get());
    }

    ChartViewWindow& Chart() { return *opener_->Windows().front(); }
    ChartDoc& Document() { return Chart().Document(); }
    ChartImageViews& Views() { return ChartImageViews::Of(Chart()); }

    // Puts the chart's current cell on displayed row and column and runs command there, as
    // the menu would with the chart window active.
    void RunAt(int displayRow, int column, int command)
    {
        Chart().GoToGridCell(displayRow, column);
        frame_->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Chart().parentWidget()));
        ASSERT_TRUE(frame_->Dispatch(command)) << "command " << command;
        QApplication::processEvents();
    }

    // Runs the waiting events, the deletions of closed windows among them.
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    std::vector<RecordingDocView::Event> EventsSeen(int event) const
    {
        std::vector<RecordingDocView::Event> seen;
        for (const auto& e : recorder_->events)
            if (e.event == event)
                seen.push_back(e);
        return seen;
    }

    static QImage Shown(const ImageViewWindow& view) { return view.Picture().Picture(); }

    // The stored picture number at its zoom, as the image store renders it.
    QImage Stored(int number, int zoom)
    {
        ImageReference* image = Document().GetImage(number);
        if (!image)
            return {};
        return image->GetDibAtZoom(zoom).value_or(QImage());
    }

    static bool SamePixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size() || a.isNull())
            return false;
        const QImage x = a.convertToFormat(QImage::Format_RGB32);
        const QImage y = b.convertToFormat(QImage::Format_RGB32);
        return x == y;
    }

    void SaveScreenshot(const char* name)
    {
        QApplication::processEvents();
        frame_->grab().save(QString("/tmp/gx_imageviews_%1.png").arg(name));
    }

    static bool WriteChart(const std::string& path, const ImageChartShape& shape)
    {
        SampleChart chart(0, 0);
        chart.databases.GetAt(0)->SetDBCode("PATBASE");
        chart.databases.GetAt(0)->SetDBName("PatBase");
        chart.databases.GetAt(0)->SetDBAbbr("PB");
        if (shape.twoDatabases) {
            DBInformation* second = chart.databases.AddNew();
            second->SetDBCode("WPIDS");
            second->SetDBName("Patent index");
            second->SetDBAbbr("WPI");
        }
        const char* titles[] = {"Title", "Accession Number", "Drawing"};
        const char* tags[] = {"TI", "AN", "IMG"};
        for (int c = 0; c < 3; ++c) {
            ColumnSpec spec;
            spec.tag = tags[c];
            spec.title = titles[c];
            spec.width = c == 2 ? 140 : 220;
            spec.displayKind = c == 2 ? 3 : 0;
            chart.columns.AddColumn(std::make_unique<Column>(spec, c, c));
        }
        AddPicture(chart, 120, 80, 1);
        AddPicture(chart, 600, 300, 2);
        AddPicture(chart, 200, 160, 3);
        struct RowSpec { const char* title; int key; int picture; bool visible; int database; };
        const RowSpec rows[] = {
            {"Door hinge with damper", 1, 1, true, 0}, {"Drawer slide", 2, 0, true, 1},
            {"Note of the searcher", 0, 0, true, -1},  {"Lid stay", 3, 2, true, 0},
            {"Hidden hinge", 4, 1, false, 0},          {"Cabinet catch", 5, 3, true, 1},
        };
        for (const RowSpec& spec : rows) {
            auto row = std::make_unique<Row>();
            row->SetRecordKey(spec.key);
            row->SetDatabaseIndex(shape.twoDatabases || spec.database < 0 ? spec.database : 0);
            row->AddTextCell(spec.title);
            row->AddTextCell(spec.key > 0 ? ("AN-" + std::to_string(spec.key)).c_str() : "");
            if (spec.picture > 0)
                row->AddImageCell(chart.images.GetImage(spec.picture));
            else
                row->AddTextCell("");
            row->SetImageNumber(spec.picture);
            row->SetVisible(spec.visible);
            chart.rows.AddRow(std::move(row));
            if (spec.key > 0) {
                auto record = std::make_unique<TagDoc>();
                record->SetAccession(("AN-" + std::to_string(spec.key)).c_str());
                record->AddItem(std::make_unique<TagItem>("TI", spec.title));
                chart.records.push_back(std::move(record));
            }
        }
        std::string workingCopy;
        bool ok = true;
        {
            ChartDocHeader header;
            ok = chart.WriteAll(header);
            chart.owner.file = nullptr;
            workingCopy = header.Path();
        }
        ok = CopyChartFile(workingCopy.c_str(), path.c_str(), false) && ok;
        RemoveFile(workingCopy.c_str());
        if (ok && shape.damagePicture)
            ok = DamageThirdPicture(path);
        return ok;
    }

    static void AddPicture(SampleChart& chart, int width, int height, unsigned seed)
    {
        ImageReference* image = chart.images.AddNew();
        image->LoadFromMemory(testpictures::FileBytes(testpictures::Pattern(width, height, seed), "PNG"), "PNG");
    }

    // The third stored TIFF gets a first directory far past the end of the file, as a cut or
    // overwritten file would have it.
    static bool DamageThirdPicture(const std::string& path)
    {
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::string tiff("II\x2A\x00", 4);
        std::size_t at = 0;
        for (int n = 0; n < 3; ++n) {
            at = bytes.find(tiff, n == 0 ? 0 : at + 1);
            if (at == std::string::npos)
                return false;
        }
        for (int i = 4; i < 8; ++i)
            bytes[at + i] = '\x7F';
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

    TestFolder folder_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    CommandTable commands_;
    std::unique_ptr<GxMainFrame> frame_;
    std::unique_ptr<ChartDocumentOpener> opener_;
    std::unique_ptr<RecordingDocView> recorder_;
};
