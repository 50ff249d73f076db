/*
 * Checks how ShowHelpFile ends in three situations: a help file in the application's folder, none
 * there, and no application object at all. Each test swaps in two recorders, a URL handler for
 * file addresses and a headless interface. A success therefore shows as one opened URL and no
 * message, a failure as one message and no URL.
 */
#include "platform/ui/helpfile.h"

#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "testfolder.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Takes the place of the desktop's viewer: notes what it was asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

namespace {

class HelpFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt calls the handler by the slot's name, so Open has to stay a slot that takes one QUrl.
        QDesktopServices::setUrlHandler("file", &catcher_, "Open");
        auto ui = std::make_unique<HeadlessUi>();
        // Taken before the move, because services_ owns the object afterwards.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    // The handler is registered for the whole process, while catcher_ lives only as long as one
    // test.
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    TestFolder folder_;
    UrlCatcher catcher_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
};

TEST_F(HelpFileTest, TheInstalledHelpFileIsOpened)
{
    gxApp app(folder_.Path().string());
    const std::string help = folder_.Write(app.GetIdentity().HelpFileName(), "help");
    EXPECT_TRUE(ShowHelpFile(nullptr, 17));
    ASSERT_EQ(catcher_.opened.size(), 1u);
    EXPECT_EQ(catcher_.opened[0], QUrl::fromLocalFile(QString::fromStdString(help)));
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(HelpFileTest, WithoutAHelpFileAMessageSaysSo)
{
    gxApp app(folder_.Path().string());
    EXPECT_FALSE(ShowHelpFile(nullptr, 17));
    EXPECT_TRUE(catcher_.opened.empty());
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "No help file is installed.");
}

TEST_F(HelpFileTest, WithoutAnApplicationNothingIsOpened)
{
    EXPECT_FALSE(ShowHelpFile(nullptr, 0));
    EXPECT_TRUE(catcher_.opened.empty());
    EXPECT_EQ(ui_->Messages().size(), 1u);
}

} // namespace

#include "helpfile_test.moc"
