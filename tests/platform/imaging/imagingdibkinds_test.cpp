// Every kind of valid DIB decodes to the colours it was written with: no size or format check
// of the decoder refuses a picture that Windows shows.

#include "dibpictures.h"

#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingerror.h"

#include <gtest/gtest.h>

TEST(ImagingDibKinds, EveryValidKindShowsItsColours)
{
    for (const testpictures::DibKind& kind : testpictures::ValidDibKinds()) {
        SCOPED_TRACE(kind.what);
        QImage image;
        try {
            image = ImgFromDIB(kind.dib);
        } catch (const XImagingError& e) {
            ADD_FAILURE() << "refused: " << e.what();
            continue;
        }
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(image.pixel(x, 0), kind.top[static_cast<std::size_t>(x)]) << x;
            EXPECT_EQ(image.pixel(x, 1), kind.bottom[static_cast<std::size_t>(x)]) << x;
        }
    }
}

// The largest pictures within the caps are read: a bilevel page of 2^28 pixels. A true-colour
// bitmap at its cap of 2^26 pixels is refused only for its missing rows, one above the cap for
// its size, before its rows are looked at.
TEST(ImagingDibKinds, PicturesAtTheCapsAreRead)
{
    using testpictures::dibdetail::Put16;
    using testpictures::dibdetail::Put32;
    const auto header = [](int width, int height, int bits, std::size_t rowBytes) {
        std::vector<std::uint8_t> b;
        Put32(b, 40);
        Put32(b, static_cast<std::uint32_t>(width));
        Put32(b, static_cast<std::uint32_t>(height));
        Put16(b, 1);
        Put16(b, static_cast<std::uint32_t>(bits));
        for (int i = 0; i < 6; ++i)
            Put32(b, 0);
        if (bits == 1) {
            Put32(b, 0xFFFFFF);
            Put32(b, 0);
        }
        b.resize(b.size() + rowBytes * static_cast<std::size_t>(height), 0);
        return b;
    };
    const QImage page = ImgFromDIB(header(16384, 16384, 1, 16384 / 8));
    EXPECT_EQ(page.size(), QSize(16384, 16384));
    EXPECT_EQ(page.pixel(16383, 16383), qRgb(255, 255, 255));

    const auto refusal = [&header](int width, int height) {
        try {
            ImgFromDIB(header(width, height, 24, 0));
        } catch (const XImagingError& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    const std::string atCap = refusal(8192, 8192);
    const std::string aboveCap = refusal(8193, 8192);
    EXPECT_EQ(aboveCap, "The picture has more pixels than can be held.");
    EXPECT_NE(atCap, aboveCap);
    EXPECT_NE(atCap, "read");
}
