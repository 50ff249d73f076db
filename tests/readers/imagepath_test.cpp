/*
 * Checks how a picture's name from a transcript becomes a path below the transcript's folder, or
 * no path at all. ResolveImageReference gets the folder and the raw reference and returns an
 * optional, so a refusal cannot be taken for a path.
 */
#include "readers/imagepath.h"

#include <gtest/gtest.h>

#include <string>

TEST(ResolveImageReference, StaysInsideTheTranscriptFolder)
{
    // A ".." behind a named part refuses the whole reference, even in "img/..", which would only
    // lead back to the folder itself.
    const struct {
        const char* reference;
        const char* resolved; // null: refused
    } cases[] = {
        {"image1.tif", "/data/run/image1.tif"},
        {"  image1.tif \r", "/data/run/image1.tif"},
        {"img\\p0001.gif", "/data/run/img/p0001.gif"},
        {"img/./p0001.gif", "/data/run/img/p0001.gif"},
        {".\\p.gif", "/data/run/p.gif"},
        {"img//p.gif", "/data/run/img/p.gif"},
        {"Caf\xe9.png", "/data/run/Caf\xe9.png"},
        // Leading ".." parts are dropped: the name resolves inside the folder.
        {"..\\secret.gif", "/data/run/secret.gif"},
        {"..\\..\\img\\p.gif", "/data/run/img/p.gif"},
        {"img/../../etc/passwd", nullptr},
        {"img/..", nullptr},
        {"..", nullptr},
        // Paths of the machine that made the transcript: the bare name beside it.
        {"/etc/passwd", "/data/run/passwd"},
        {"\\Windows\\win.ini", "/data/run/win.ini"},
        {"C:\\images\\p.gif", "/data/run/p.gif"},
        {"c:p.gif", "/data/run/p.gif"},
        {"D:\\", nullptr},
        // Network paths, URLs and streams are never opened.
        {"\\\\server\\share\\p.gif", nullptr},
        {"//server/share/p.gif", nullptr},
        {"file:///etc/passwd", nullptr},
        {"http://host/p.gif", nullptr},
        {"p.gif:stream", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {".", nullptr},
        {"./", nullptr},
    };
    for (const auto& c : cases) {
        const auto resolved = ResolveImageReference("/data/run", c.reference);
        if (c.resolved) {
            ASSERT_TRUE(resolved.has_value()) << c.reference;
            EXPECT_EQ(resolved->string(), c.resolved) << c.reference;
        } else {
            // The message is built only when the check fails, so the path is read only if there is
            // one.
            EXPECT_FALSE(resolved.has_value()) << c.reference << " -> " << resolved->string();
        }
    }
}

TEST(ResolveImageReference, RefusesNulBytesAndAMissingFolder)
{
    // The length 11 keeps the bytes behind the NUL; without it the string would end at "p.gif", an
    // acceptable name.
    EXPECT_FALSE(ResolveImageReference("/data/run", std::string("p.gif\0/../x", 11)));
    EXPECT_FALSE(ResolveImageReference("", "p.gif"));
}
