#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/record/SafeSave.h"
#include "tests/support/TestSupport.h"

namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd', '!'};

// How a save that wrote "new!" ends.
enum class End { Written, Refused, Threw };

TEST(SafeSave, TheOldFileIsReplacedOnlyByANewFileWrittenWhole)
{
    tw_test::TempDir dir;
    const struct {
        End end;
        bool replaced;
    } cases[] = {{End::Written, true}, {End::Refused, false}, {End::Threw, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tw_test::WriteFileBytes("data.dat", kOld));
        auto write = [&c](cDataFile& f) {
            f.Write("new!", 4);
            if (c.end == End::Threw)
                throw std::runtime_error("out of memory");
            return c.end == End::Written;
        };
        bool ok = false;
        bool threw = false;
        try {
            ok = SaveDataFileSafely("data.dat", write);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        const int at = static_cast<int>(c.end);
        EXPECT_EQ(c.end == End::Threw, threw) << at;
        EXPECT_EQ(c.replaced, ok) << at;
        const std::vector<uint8_t> now = tw_test::ReadFileBytes("data.dat");
        if (c.replaced) {
            ASSERT_EQ(8u, now.size()) << at;  // version word, then the bytes written
            EXPECT_EQ(0, std::memcmp(now.data() + 4, "new!", 4)) << at;
        } else {
            EXPECT_EQ(kOld, now) << at;
        }
        // No new file is left beside it, whatever happened (on Windows an
        // open file could not have been removed: a save that threw closed it).
        EXPECT_FALSE(SysPathExists("data.dat.new")) << at;
    }
}

} // namespace
