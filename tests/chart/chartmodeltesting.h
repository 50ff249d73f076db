#pragma once
// Helpers of the chart model tests: a chart document stand-in (ChartModelHost), the program's
// INI file in a test folder, and the hostile-input runs that every reader goes through.

#include "allocationprobe.h"
#include "chart/model/chartmodelhost.h"
#include "chart/page/pgdata.h"
#include "platform/gxapp.h"
#include "platform/pstream.h"
#include "records/document/tagdoc.h"
#include "records/images/imagereference.h"
#include "storedbytes.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The chart document as the model sees it: images by number, records by key, a page setup.
class FakeChartHost : public ChartModelHost {
public:
    ImageReference* GetImage(int number) override
    {
        if (number < 1 || number > static_cast<int>(images.size()))
            return nullptr;
        return images[static_cast<std::size_t>(number - 1)].get();
    }
    std::unique_ptr<TagDoc> GetRowRecord(const Row&) override
    {
        ++recordReads;
        if (recordUrl.empty())
            return nullptr;
        auto record = std::make_unique<TagDoc>();
        record->SetURL(recordUrl.c_str());
        return record;
    }
    PgData* GetPageSetup() override { return page.get(); }
    void WritePageSetup() override { ++pageWrites; }
    void SetDocumentModified() override { ++documentModified; }

    // A picture of the given size, numbered with its position.
    ImageReference* AddImage(int width, int height)
    {
        auto image = std::make_unique<ImageReference>();
        QImage pixels(width, height, QImage::Format_Mono);
        pixels.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "PNG");
        EXPECT_TRUE(image->LoadFromMemory(std::vector<std::uint8_t>(png.begin(), png.end()), "PNG"));
        images.push_back(std::move(image));
        images.back()->SetNumber(static_cast<int>(images.size()));
        return images.back().get();
    }

    std::vector<std::unique_ptr<ImageReference>> images;
    std::string recordUrl;
    std::unique_ptr<PgData> page;
    int recordReads = 0;
    int pageWrites = 0;
    int documentModified = 0;
};

// A test with the application object reading an INI file of the test's own.
class ChartModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        RegisterChartModelStreamables();
    }
    void TearDown() override { app_.reset(); }

    void WriteIni(const std::string& text) const { WriteFileBytes(ini_, text); }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
};

// The largest single allocation a read of input bytes may make: its bytes and a fixed margin
// for the objects themselves.
inline std::size_t AllocationBound(std::size_t inputSize) { return inputSize + 1024; }

// Runs read on the bytes cut at every length and with every byte changed (to its complement,
// to 0 and to 0xFF): each run must end either normally or with XStreamError, and allocate
// nothing larger than AllocationBound of its input; any other exception (a failed allocation
// among them) fails the test. Returns the number of runs that ended normally.
inline int RunHostileReads(const std::string& bytes, const std::function<void(ipstream&)>& read)
{
    int normal = 0;
    auto once = [&](const std::string& input, const std::string& what) {
        std::istringstream in(input);
        ipstream is(in);
        AllocationProbe probe;
        try {
            read(is);
            ++normal;
        } catch (const XStreamError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << e.what();
        }
        EXPECT_LE(probe.Largest(), AllocationBound(input.size())) << what;
    };
    for (std::size_t len = 0; len < bytes.size(); ++len)
        once(bytes.substr(0, len), "cut at " + std::to_string(len));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (unsigned char value : {static_cast<unsigned char>(~bytes[i]),
                                    static_cast<unsigned char>(0), static_cast<unsigned char>(0xFF)}) {
            std::string changed = bytes;
            changed[i] = static_cast<char>(value);
            once(changed, "byte " + std::to_string(i) + " set to " + std::to_string(value));
        }
    }
    return normal;
}

// The same for an object written by reference into a fresh T.
template <class T, class... Args>
int RunHostileObjectReads(const std::string& bytes, Args... args)
{
    return RunHostileReads(bytes, [&](ipstream& is) {
        T obj(args...);
        is.readObject(obj);
    });
}
