#include <gtest/gtest.h>

#include <cmath>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "tests/support/TestSupport.h"

namespace {

// Every width of field, an array, a dropped field of older files and two strings.
struct cCompared : cSerialData {
    int8_t m_byA = 0;
    int16_t m_sB[3] = {};
    int32_t m_nC = 0;
    double m_dD = 0;
    cString m_strE;
    cString m_strF;
    int32_t m_nUndeclared = 0;

    cCompared() { EnsureDeclared(g_nDataVersion); }
    void DeclareFields(uint32_t version) override
    {
        ClearFields();
        AddField(&m_byA);
        AddField(m_sB, 3);
        if (version < 600)
            AddDropped(4);
        AddField(&m_nC);
        AddField(&m_dD);
        AddString(&m_strE);
        AddString(&m_strF);
    }
};

struct cOther : cCompared {};

} // namespace

TEST(SerialDataCompare, RecordsAreEqualWhenEveryDeclaredValueIs)
{
    cCompared a, b;
    EXPECT_TRUE(cSerialData::IsEqual(a, b));
    EXPECT_TRUE(cSerialData::IsEqual(a, a));

    // A difference anywhere in a field, the third element of an array too.
    struct Change {
        const char* what;
        void (*apply)(cCompared&);
    } changes[] = {
        {"byte", [](cCompared& r) { r.m_byA = -1; }},
        {"third element", [](cCompared& r) { r.m_sB[2] = 1; }},
        {"int", [](cCompared& r) { r.m_nC = 1 << 30; }},
        {"double", [](cCompared& r) { r.m_dD = 1.1; }},
        {"first string", [](cCompared& r) { r.m_strE = "x"; }},
        {"second string", [](cCompared& r) { r.m_strF = "表"; }},
    };
    for (const auto& c : changes) {
        cCompared x;
        c.apply(x);
        EXPECT_FALSE(cSerialData::IsEqual(a, x)) << c.what;
        EXPECT_FALSE(cSerialData::IsEqual(x, a)) << c.what;
        cCompared y = x;
        EXPECT_TRUE(cSerialData::IsEqual(x, y)) << c.what;
    }

    // Only declared members count; doubles compare as numbers.
    b.m_nUndeclared = 5;
    EXPECT_TRUE(cSerialData::IsEqual(a, b));
    a.m_dD = 0.0;
    b.m_dD = -0.0;
    EXPECT_TRUE(cSerialData::IsEqual(a, b));
    // A NaN (a file can hold one) equals its own copy.
    a.m_dD = std::nan("");
    b.m_dD = a.m_dD;
    EXPECT_TRUE(cSerialData::IsEqual(a, b));
    b.m_dD = 0.0;
    EXPECT_FALSE(cSerialData::IsEqual(a, b));
    b.m_dD = a.m_dD = 0.0;
    // A string compares up to its first NUL: an empty text equals one that
    // holds nothing before its NUL.
    a.m_strE = cString("", 0);
    b.m_strE = cString("\0x", 2);
    EXPECT_TRUE(cSerialData::IsEqual(a, b));

    // Records of different classes are never equal.
    cOther o;
    cCompared plain;
    EXPECT_FALSE(cSerialData::IsEqual(plain, o));
}

TEST(SerialDataCompare, LoadNewestFileTakesTheHighestNumber)
{
    tw_test::TempDir dir;
    uint32_t saved = g_nDataVersion;
    cCompared r;
    cCompared loaded;
    EXPECT_FALSE(cSerialData::LoadNewestFile(loaded, "Default.stg4", "stg4"));

    for (int n : {5, 600, 99}) {
        r.m_nC = n;
        char name[64];
        std::snprintf(name, sizeof name, "Default.stg4_%03d", n);
        ASSERT_TRUE(r.SaveFile(name));
    }
    ASSERT_TRUE(cSerialData::LoadNewestFile(loaded, "Default.stg4", "stg4"));
    EXPECT_EQ(600, loaded.m_nC);
    // The extension of the given path is replaced by the one asked for.
    ASSERT_TRUE(cSerialData::LoadNewestFile(loaded, "Default.xyz", "stg4"));
    EXPECT_EQ(600, loaded.m_nC);
    // A damaged newest file is a failed load.
    ASSERT_TRUE(tw_test::WriteFileBytes("Default.stg4_700", {0x9a, 0x02, 0, 0, 9}));
    EXPECT_FALSE(cSerialData::LoadNewestFile(loaded, "Default.stg4", "stg4"));
    g_nDataVersion = saved;
}
