/*
 * Checks the machine description in the report log, from the single figures to the finished seven
 * lines. Calculations and formatting are fed fixed values, so their results can be compared
 * exactly. Calls that ask the running machine are held only to relations and to the shape of the
 * text, because their values differ from one machine to the next. The tests that write lines first
 * create a report log in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "common/log/Log.h"
#include "common/log/SystemReport.h"
#include "tests/support/TestSupport.h"

using tw_test::ReadFileText;

namespace {
cOSVersionInfo Version(uint32_t platform, uint32_t major, uint32_t minor, uint32_t build, const char* csd)
{
    cOSVersionInfo v;
    v.m_dwPlatformId = platform;
    v.m_dwMajorVersion = major;
    v.m_dwMinorVersion = minor;
    v.m_dwBuildNumber = build;
    std::strcpy(v.m_szCSDVersion, csd);
    return v;
}
}

TEST(SystemReport, OperatingSystemNamesByTheTable)
{
    struct Case {
        // On platforms 0 and 1 the reported major is 1, not the one passed in: {1, 4, 10} gives 1
        // and 10. Platform 2 passes both numbers through, even for a version without a name, while
        // the platform 3 row gives 5 and 1 for 10.0.
        uint32_t platform, major, minor;
        const char* name;
        int outMajor, outMinor;
    } cases[] = {
        {0, 3, 11, "Windows 3.1", 1, 0},
        {1, 4, 0, "Windows 95", 1, 0},
        {1, 4, 10, "Windows 98", 1, 10},
        {1, 4, 90, "Windows Me", 1, 90},
        {1, 4, 50, "", 1, 50},
        {2, 3, 51, "Windows NT 3.51", 3, 51},
        {2, 4, 0, "Windows NT 4.0", 4, 0},
        {2, 5, 0, "Windows 2000", 5, 0},
        {2, 5, 1, "Windows XP", 5, 1},
        {2, 5, 2, "Windows XP Professional x64 Edition ?", 5, 2},
        {2, 6, 0, "Windows Vista", 6, 0},
        {2, 6, 1, "Windows 7", 6, 1},
        {2, 6, 2, "", 6, 2},
        {2, 10, 0, "", 10, 0},
        {3, 10, 0, "", 5, 1},
    };
    for (const auto& c : cases) {
        cString name;
        // No row expects -1, so an out value that was never written fails the comparison.
        int major = -1, minor = -1;
        MakeOSName(Version(c.platform, c.major, c.minor, 7601, "Service Pack 1"), &name, &major, &minor);
        cString expect;
        // A version without a name leaves that part empty, and the text then begins with the space
        // before "Service Pack 1".
        expect.Format("%s Service Pack 1 PID %d Build 7601", c.name, static_cast<int>(c.platform));
        EXPECT_EQ(expect, name) << c.platform << " " << c.major << "." << c.minor;
        EXPECT_EQ(c.outMajor, major) << c.name;
        EXPECT_EQ(c.outMinor, minor) << c.name;
    }
    // Every out value may be absent.
    MakeOSName(Version(2, 6, 1, 1, ""), nullptr, nullptr, nullptr);
}

TEST(SystemReport, VersionCheckAgreesWithTheReportedVersion)
{
    cString name;
    int major = 0, minor = 0;
    GetOSName(&name, &major, &minor);
    EXPECT_NE(std::string::npos, name.Str().find(" PID "));
    EXPECT_TRUE(IsOSVersionAtLeast(major, minor));
    EXPECT_TRUE(IsOSVersionAtLeast(major, 0));
    // The major number decides first: on 6.1 a demand for 5.99 is met, while 6.2 and 7.0 are not.
    EXPECT_TRUE(IsOSVersionAtLeast(major - 1, 99));
    EXPECT_FALSE(IsOSVersionAtLeast(major, minor + 1));
    EXPECT_FALSE(IsOSVersionAtLeast(major + 1, 0));
}

TEST(SystemReport, DiskFreeBytesAreCappedAt31Bits)
{
    EXPECT_EQ(0, DiskFreeBytesToInt(-1));
    EXPECT_EQ(0, DiskFreeBytesToInt(0));
    EXPECT_EQ(12345, DiskFreeBytesToInt(12345));
    EXPECT_EQ(2147483647, DiskFreeBytesToInt(2147483647LL));
    // One byte more than a signed 32-bit value can hold. The next case, 5 << 40, has only zeros in
    // its low 32 bits, so plain truncation would report a full disk.
    EXPECT_EQ(2147483647, DiskFreeBytesToInt(2147483648LL));
    EXPECT_EQ(2147483647, DiskFreeBytesToInt(5LL << 40));
    EXPECT_GE(GetDiskFreeBytes(nullptr), 0);
}

TEST(SystemReport, ClockIsTheCounterIntervalLessOneRead)
{
    // Reads cost 10 ticks; 1,000,010 ticks of a 1 MHz counter after them is one
    // second; 3e9 time-stamp ticks in it.
    EXPECT_DOUBLE_EQ(3e9, CPUClockFromCounters(100, 110, 1000120, 1000000, 5, 3000000005ULL));
    EXPECT_EQ(0, CPUClockFromCounters(0, 0, 0, 1000000, 0, 100));
    // The interval 2 - 1 less the read cost 1 is zero, and so is the frequency. Both would be
    // divisors, so the answer is 0.
    EXPECT_EQ(0, CPUClockFromCounters(0, 1, 2, 0, 0, 100));
}

TEST(SystemReport, DescriptionLinesFromInjectedFacts)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    cMachineFacts f;
    f.m_strOSName = "Windows 7 Service Pack 1 PID 2 Build 7601";
    std::strcpy(f.m_CPU.m_szVendor, "GenuineIntel");
    std::strcpy(f.m_CPU.m_szBrand, "Intel(R) Core(TM) i7 CPU");
    // Printed as 2992: the clock is cut to whole MHz, as rounding 2992.512 would give 2993.
    f.m_CPU.m_dClock = 2992512345.0;
    f.m_Memory.m_ullTotalPhys = 8ULL << 30;
    f.m_Memory.m_ullAvailPhys = 3ULL << 29;          // 1536 MB
    f.m_Memory.m_ullTotalVirtual = (2ULL << 30) + 1048576 / 2;
    // The free sizes are printed without decimals and padded to three places, so 2.25 MB becomes "
    // 2MB".
    f.m_Memory.m_ullAvailVirtual = 1048576 * 9 / 4;  // 2.25 MB
    // 50 GB is capped at 2147483647 bytes, just under 2048 MB. The expected 2048 shows that this
    // size is rounded, not cut.
    f.m_nDiskFreeBytes = DiskFreeBytesToInt(50LL << 30);
    EXPECT_TRUE(WriteMachineDescription(f));
    EXPECT_EQ("OS : Windows 7 Service Pack 1 PID 2 Build 7601\r\n"
              "CPU : GenuineIntel Intel(R) Core(TM) i7 CPU 2992\r\n"
              "Mem Total : 8192.000MB\r\n"
              "Mem Free : 1536MB\r\n"
              "Vir Total : 2048.500MB\r\n"
              "Vir Free :   2MB\r\n"
              "HD Free : 2048MB\r\n",
              ReadFileText("Report_Test.txt"));
}

TEST(SystemReport, ReportSystemAppendsTheSevenLines)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    ReportLog("App : ver %s", "666");
    EXPECT_TRUE(ReportSystem());
    std::string text = ReadFileText("Report_Test.txt");
    std::regex shape("App : ver 666\r\n"
                     "OS : [^\r\n]* PID \\d+ Build \\d+\r\n"
                     "CPU : [^\r\n]* \\d+\r\n"
                     "Mem Total : \\d+\\.\\d{3}MB\r\n"
                     "Mem Free : +\\d+MB\r\n"
                     "Vir Total : \\d+\\.\\d{3}MB\r\n"
                     "Vir Free : +\\d+MB\r\n"
                     "HD Free : +\\d+MB\r\n");
    // regex_match must cover the whole text, so a missing, additional or reordered line fails. The
    // text is printed on failure because it depends on the machine.
    EXPECT_TRUE(std::regex_match(text, shape)) << text;

    // No report log, no description.
    EXPECT_FALSE(CreateReportLog(""));
    // The failed creation has put the earlier log out of use, so ReportSystem has nowhere to
    // write.
    EXPECT_FALSE(ReportSystem());
}
