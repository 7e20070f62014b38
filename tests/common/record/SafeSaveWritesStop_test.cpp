// Saves on a disk that takes no more bytes. writes-stop.sh runs this program
// with the size of the files it writes limited by the kernel (a write past
// the limit fails, as on a full disk; under Wine the Windows program inherits
// the limit, and Wine's C runtime meets it as it meets a full disk) and names
// the limit in TW_FILE_SIZE_LIMIT; without it the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/platform/Sys.h"
#include "common/record/SafeSave.h"
#include "common/record/SerialData.h"
#include "tests/support/TestSupport.h"

namespace {

// Bytes in which a cut or a shifted copy shows.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i * 7 + (i >> 9) + seed);
    return b;
}

enum class Through { Bytes, Record, RecordWithoutThread };

TEST(SafeSaveWritesStop, ASaveCutShortLeavesTheOldFileAndFails)
{
    const char* given = std::getenv("TW_FILE_SIZE_LIMIT");
    const size_t limit = given ? static_cast<size_t>(std::strtoull(given, nullptr, 10)) : 0;
    if (limit == 0)
        GTEST_SKIP() << "run by writes-stop.sh under a file size limit";
    // The record cases pass their first buffer to the writer's thread whole.
    ASSERT_GT(limit, size_t{1} << 20);
    tw_test::TempDir dir;
    const std::vector<uint8_t> old = Pattern(1000, 1);
    // The sizes past the limit by less than a stream buffer leave the
    // stream's last buffer to the close, which Wine's C runtime reports as
    // written though the disk took none of it.
    const struct {
        Through through;
        size_t size;  // the whole new file's
        const char* what;
    } cases[] = {
        {Through::Bytes, limit, "bytes up to the limit"},
        {Through::Bytes, limit + 1, "bytes, the last one past the limit"},
        {Through::Bytes, limit + 1415, "bytes, the last stream buffer past the limit"},
        {Through::Bytes, 2 * limit, "bytes, a write across the limit"},
        {Through::Record, limit, "a record file up to the limit"},
        {Through::Record, limit + 1415, "a record file, the thread's buffer whole, the rest at the close"},
        {Through::Record, 3 * limit, "a record file cut in the thread's buffer"},
        {Through::RecordWithoutThread, limit + 1415, "a record file written without a thread"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(tw_test::WriteFileBytes("save.dat", old));
        std::vector<uint8_t> fresh = Pattern(c.size, 2);
        bool saved = false;
        if (c.through == Through::Bytes) {
            saved = SaveBytesSafely("save.dat", fresh.data(), fresh.size());
        } else {
            // The version word first, as every record file.
            std::memcpy(fresh.data(), &g_nDataVersion, 4);
            SetDataFileWriterThreadsFail(c.through == Through::RecordWithoutThread);
            // 64 KiB at a time, as records are written: each full buffer
            // of the writer then goes to its thread (one write of the
            // whole would leave the thread only the version word).
            saved = SaveDataFileSafely("save.dat", [&fresh](cDataFile& f) {
                for (size_t at = 4; at < fresh.size(); at += 65536)
                    f.Write(fresh.data() + at, std::min<size_t>(65536, fresh.size() - at));
                return true;
            });
            SetDataFileWriterThreadsFail(false);
        }
        const bool fits = c.size <= limit;
        EXPECT_EQ(fits, saved);
        const std::vector<uint8_t> now = tw_test::ReadFileBytes("save.dat");
        // Compared by size and a single verdict: a dump of a megabyte helps no one.
        EXPECT_EQ((fits ? fresh : old).size(), now.size());
        EXPECT_TRUE(now == (fits ? fresh : old)) << (fits ? "not the new file" : "not the old file");
        EXPECT_FALSE(SysPathExists("save.dat.new"));
    }
}

} // namespace
