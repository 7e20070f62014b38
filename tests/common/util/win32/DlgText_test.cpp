/*
 * Puts Shift-JIS text into a real edit control and reads it back through the dialog text helpers,
 * on a fresh pair of windows for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/platform/win32/Sjis.h"
#include "common/util/win32/DlgText.h"

namespace {
// A window holding an edit control with id 100, as a dialog would.
class EditHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hParent = CreateWindowExW(0, L"STATIC", L"dlg", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hParent);
        // For a child window the menu argument is its control id, so lookups by 100 work though
        // the parent is no dialog.
        m_hEdit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 200, 20, m_hParent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), GetModuleHandleW(nullptr),
                                  nullptr);
        ASSERT_NE(nullptr, m_hEdit);
    }
    // Destroying the parent destroys the edit with it.
    void TearDown() override { DestroyWindow(m_hParent); }
    HWND m_hParent = nullptr;
    HWND m_hEdit = nullptr;
};
}

TEST_F(EditHost, TextRoundTripsInShiftJis)
{
    SetDlgItemString(m_hParent, 100, cString("ソード表示"));
    // Read as wide text, past the helpers, so two conversion errors that cancel out would still
    // show.
    wchar_t w[64] = {};
    GetWindowTextW(m_hEdit, w, 64);
    EXPECT_EQ(SjisToWide("ソード表示"), std::wstring(w));
    cString s;
    GetDlgItemString(m_hParent, 100, s, 5120);
    EXPECT_EQ(cString("ソード表示"), s);
}

TEST_F(EditHost, ReadIsLimitedWithoutSplittingACharacter)
{
    SetDlgItemString(m_hParent, 100, cString("ソード"));
    cString s;
    // The limit counts the terminator: of the text's 6 bytes, 5 leaves room for two double-byte
    // characters.
    GetDlgItemString(m_hParent, 100, s, 5);  // 4 bytes fit
    EXPECT_EQ(cString("ソー"), s);
    GetDlgItemString(m_hParent, 100, s, 4);  // 3 bytes: one character
    EXPECT_EQ(cString("ソ"), s);
    GetDlgItemString(m_hParent, 100, s, 1);
    EXPECT_EQ(cString(""), s);
    std::string big(6000, 'x');
    SetDlgItemString(m_hParent, 100, cString(big));
    GetDlgItemString(m_hParent, 100, s, 100000);  // never past the 5120-byte buffer
    EXPECT_EQ(5119, s.GetLength());
}

TEST_F(EditHost, EmptyAndMissingControls)
{
    SetDlgItemString(m_hParent, 100, cString("x"));
    SetDlgItemString(m_hParent, 100, cString());
    EXPECT_EQ(0, GetWindowTextLengthW(m_hEdit));
    // Filled beforehand, so an empty result proves that a missing control clears the string.
    cString s("old");
    GetDlgItemString(m_hParent, 999, s, 5120);
    EXPECT_EQ(cString(""), s);
}
