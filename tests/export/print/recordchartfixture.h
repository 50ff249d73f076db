#pragma once
// A chart with records for the print tests, written as a chart file of the test's own and
// opened as a chart document: the columns "Title 0" and "Title 1" (text or the chart's one
// picture), one database ("WPIDS", tags TI and AB) with the record layouts
// "Full" (title and abstract) and "Image only" (an image layout showing the title), the
// program's INI file in the test folder, and the user-interface services played from a
// script. Rows are added before Open: rows with a record (a title and an abstract of a given
// number of words), user-added rows without one, hidden rows, rows with a row image.

#include "chart/document/chartdoc.h"
#include "chart/file/chartfilecopy.h"
#include "chart/model/chartmodelhost.h"
#include "chart/samplechart.h"
#include "guiapplicationsuite.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagtable.h"
#include "records/document/recordstreamables.h"
#include "records/files/filehelpers.h"
#include "storedbytes.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct PrintRowSpec {
    std::string title;
    int abstractWords = 20; // -1: a user-added row without record
    bool hidden = false;
    int imageNumber = 0;              // the row image
    bool pictureCell = false;         // the "Picture" column holds the chart's picture
    const char* copyright = nullptr; // the record's own
};

class RecordChartTest : public GuiApplicationSuite {
protected:
    void SetUp() override
    {
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        chart_ = std::make_unique<SampleChart>(0, 2);
        chart_->AddPicture(8, 8);
        DBInformation* database = chart_->databases.GetAt(0);
        for (const auto& [tag, name] : {std::pair{"TI", "Title"}, std::pair{"AB", "Abstract"}}) {
            auto entry = std::make_unique<TagEntry>();
            entry->tag = tag;
            entry->name = name;
            database->GetTagTable()->AddEntry(std::move(entry));
        }
        AddLayout("Full", false, {"TI", "AB"});
        AddLayout("Image only", true, {"TI"});
    }
    void TearDown() override
    {
        doc_.reset();
        services_.reset();
        app_.reset();
    }

    void AddLayout(const char* name, bool image, std::initializer_list<const char*> tags)
    {
        DBInformation* database = chart_->databases.GetAt(0);
        RecordDescription* layout = database->AddRecordDescription();
        layout->name = name;
        layout->image = image;
        for (const char* tag : tags) {
            auto item = std::make_unique<RecordDescItem>();
            item->kind = RecordDescItem::kNormal;
            item->tagName = tag;
            item->tagEntry = database->GetTagTable()->FindByTag(tag);
            layout->AddItem(std::move(item));
        }
    }

    // An abstract of words "w<row>x<n>", so that every word tells its record and place.
    static std::string Abstract(std::size_t row, int words)
    {
        std::string text;
        for (int n = 0; n < words; ++n)
            text += "w" + std::to_string(row) + "x" + std::to_string(n) + " ";
        return text;
    }

    void AddRow(const PrintRowSpec& spec)
    {
        auto row = std::make_unique<Row>();
        row->AddTextCell(spec.title.c_str());
        if (spec.pictureCell)
            row->AddImageCell(chart_->images.GetImage(1));
        else
            row->AddTextCell("");
        row->SetVisible(!spec.hidden);
        row->SetImageNumber(spec.imageNumber);
        if (spec.abstractWords >= 0) {
            auto record = std::make_unique<TagDoc>();
            record->AddItem(std::make_unique<TagItem>("TI", spec.title.c_str()));
            record->AddItem(std::make_unique<TagItem>(
                "AB", Abstract(chart_->rows.Count(), spec.abstractWords).c_str()));
            if (spec.copyright)
                record->SetCopyright(spec.copyright);
            chart_->records.push_back(std::move(record));
            row->SetRecordKey(static_cast<int>(chart_->records.size()));
        } else {
            row->SetRecordKey(0);
        }
        chart_->rows.AddRow(std::move(row));
    }

    // Writes the chart and opens it; the rows then carry their display numbers.
    ChartDoc& Open()
    {
        const std::string path = folder_.File("chart.chp");
        std::string workingCopy;
        {
            ChartDocHeader header;
            EXPECT_TRUE(chart_->WriteAll(header));
            chart_->owner.file = nullptr;
            workingCopy = header.Path();
        }
        EXPECT_TRUE(CopyChartFile(workingCopy.c_str(), path.c_str(), false));
        RemoveFile(workingCopy.c_str());
        doc_ = std::make_unique<ChartDoc>();
        EXPECT_TRUE(doc_->Open(0, path.c_str()));
        doc_->GetRows().NumberRows();
        return *doc_;
    }

    void SetIni(const std::string& text) { WriteFileBytes(ini_, text); }
    Row* RowAt(int index) { return doc_->GetRows().GetRow(index); }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::unique_ptr<SampleChart> chart_;
    std::unique_ptr<ChartDoc> doc_;
};
