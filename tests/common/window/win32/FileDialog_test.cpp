// The common file dialogs under Wine, answered from inside their loops by
// the dialog driver, which fills the dialog's name box and presses its
// buttons with window messages; where each dialog opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/FileDialog.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/support/TestSupport.h"

#include <commdlg.h>

using namespace tw_test;

namespace {

// Types the name into the dialog's name box and presses the button.
void Answer(HWND dlg, const std::wstring& name, int button)
{
    if (!name.empty()) {
        for (int id : {0x47c, 0x480}) {  // the name combo (cmb13) or edit (edt1)
            if (HWND c = GetDlgItem(dlg, id))
                SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
    }
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

std::vector<std::string> g_boxes;
int RecordBox(const char* text, const char* caption, UINT)
{
    g_boxes.push_back(text);
    return IDOK;
}

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteFileBytes("表示.txt", {1}));
        ASSERT_TRUE(WriteFileBytes("b.txt", {2}));
        ASSERT_TRUE(SysGetFullPath(".", m_folder));
        g_boxes.clear();
        SysSetMessageBoxHook(RecordBox);
    }
    void TearDown() override { SysSetMessageBoxHook(nullptr); }
    // The name typed into the dialog of the caption, then the button.
    static cDialogStep Answering(const wchar_t* caption, std::wstring name, int button)
    {
        return {caption, [name, button](HWND dlg) { Answer(dlg, name, button); }};
    }
    // The overwrite question (a box with a Yes button), answered.
    static cDialogStep Question(int button, bool* asked = nullptr)
    {
        return {L"",
                [button, asked](HWND box) {
                    if (asked)
                        *asked = true;
                    PostMessageW(box, WM_COMMAND, button, 0);
                },
                [](HWND w) { return GetDlgItem(w, IDYES) != nullptr; }};
    }

    TempDir m_dir;
    std::string m_folder;
    const char* m_filter = "テキスト (*.txt)\0*.txt\0すべて\0*.*\0\0";
};

} // namespace

TEST_F(FileDialogs, OpenReadsAMultipleSelection)
{
    cDialogDriver driver({Answering(L"開く", L"\"表示.txt\" \"b.txt\"", IDOK)});
    char name[1024];
    cCheckedVector<cString> list;
    ASSERT_TRUE(OpenFileDialog(nullptr, name, sizeof name, m_folder.c_str(), "開く", m_filter, "txt", 1, &list));
    std::set<std::string> got;
    for (const cString& s : list)
        got.insert(s.Str());
    EXPECT_EQ((std::set<std::string>{m_folder + "\\表示.txt", m_folder + "\\b.txt"}), got);
    EXPECT_EQ(m_folder, std::string(name));  // the folder comes first
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(FileDialogs, OpenReadsASingleSelectionAndACancel)
{
    char name[MAX_PATH];
    cCheckedVector<cString> list;
    {
        cDialogDriver driver({Answering(L"開く", L"表示.txt", IDOK)});
        ASSERT_TRUE(OpenFileDialog(nullptr, name, sizeof name, m_folder.c_str(), "開く", m_filter, "txt", 1, &list));
    }
    ASSERT_EQ(1, list.Count());
    EXPECT_EQ(m_folder + "\\表示.txt", list.At(0).Str());
    EXPECT_EQ(m_folder + "\\表示.txt", std::string(name));

    cDialogDriver driver({Answering(L"開く", L"", IDCANCEL)});
    list.clear();
    EXPECT_FALSE(OpenFileDialog(nullptr, name, sizeof name, m_folder.c_str(), "開く", m_filter, "txt", 0, &list));
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ('\0', name[0]);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(FileDialogs, SelectionTooLongForTheBufferIsReported)
{
    // Room for the folder and one name, not for both names.
    int32_t len = static_cast<int32_t>(m_folder.size()) + 12;
    cDialogDriver driver({Answering(L"開く", L"\"表示.txt\" \"b.txt\"", IDOK)});
    std::vector<char> name(static_cast<size_t>(len), 'x');
    cCheckedVector<cString> list;
    EXPECT_FALSE(OpenFileDialog(nullptr, name.data(), len, m_folder.c_str(), "開く", m_filter, "txt", 1, &list));
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ('\0', name[0]);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ(std::string(kFileNameTooLongText), g_boxes[0]);
}

namespace {

// The folder a dialog shows and the text of its name box.
void ReadDialog(HWND dlg, std::wstring& folder, std::wstring& name)
{
    wchar_t buf[MAX_PATH] = {};
    SendMessageW(dlg, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(buf));
    folder = buf;
    name.clear();
    for (int id : {0x47c, 0x480}) {
        if (HWND c = GetDlgItem(dlg, id)) {
            wchar_t text[MAX_PATH] = {};
            GetWindowTextW(c, text, MAX_PATH);
            name = text;
            break;
        }
    }
}

} // namespace

TEST_F(FileDialogs, EachDialogOpensInTheFolderGivenWhateverWasBrowsedBefore)
{
    ASSERT_TRUE(SysCreateDirectory("sub"));
    ASSERT_TRUE(SysCreateDirectory("other"));
    ASSERT_TRUE(WriteFileBytes("other\\c.txt", {4}));
    const std::wstring sub = SjisToWide(m_folder + "\\sub");
    // The author browses to another folder and opens a file there.
    {
        cDialogDriver driver({Answering(L"開く", L"other\\c.txt", IDOK)});
        char name[MAX_PATH];
        ASSERT_TRUE(OpenFileDialog(nullptr, name, sizeof name, ".", "開く", m_filter, "txt", 0, nullptr));
        EXPECT_TRUE(driver.Done());
    }

    // The next dialogs open in the folder the program gives (relative to the
    // working folder), the name box empty or holding the proposed name.
    const struct {
        bool save;
        const char* proposed;
        const wchar_t* shown;
    } cases[] = {
        {false, "", L""},
        {true, "", L""},
        {true, "x.dat", L"x.dat"},
    };
    for (const auto& c : cases) {
        std::wstring folder, box;
        cDialogDriver driver({{L"選択", [&](HWND dlg) {
                                   ReadDialog(dlg, folder, box);
                                   Answer(dlg, L"", IDCANCEL);
                               }}});
        char path[MAX_PATH] = {};
        std::strcpy(path, c.proposed);
        if (c.save)
            EXPECT_FALSE(SaveFileDialog(nullptr, path, "sub", "選択", "データ\0*.dat\0\0", "dat", 1));
        else
            EXPECT_FALSE(OpenFileDialog(nullptr, path, sizeof path, "sub", "選択", m_filter, "txt", 0, nullptr));
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(sub, folder) << c.save << " " << c.proposed;
        EXPECT_EQ(std::wstring(c.shown), box) << c.save << " " << c.proposed;
    }
    // The working folder stays where it was.
    std::string now;
    ASSERT_TRUE(SysGetFullPath(".", now));
    EXPECT_EQ(m_folder, now);
}

TEST_F(FileDialogs, SaveNamesANewFile)
{
    cDialogDriver driver({Answering(L"保存", L"新規", IDOK)});
    char name[MAX_PATH] = "old";
    ASSERT_TRUE(SaveFileDialog(nullptr, name, m_folder.c_str(), "保存", "データ\0*.dat\0\0", "dat", 0));
    EXPECT_EQ(m_folder + "\\新規.dat", std::string(name));
}

TEST_F(FileDialogs, SaveAsksBeforeOverwriting)
{
    // Yes: the existing file is the answer.
    char name[MAX_PATH] = "b.txt";
    {
        // The proposed name is kept.
        cDialogDriver driver({Answering(L"保存", L"", IDOK), Question(IDYES)});
        ASSERT_TRUE(SaveFileDialog(nullptr, name, m_folder.c_str(), "保存", m_filter, "txt", 1));
        EXPECT_TRUE(driver.Done());
    }
    EXPECT_EQ(m_folder + "\\b.txt", std::string(name));

    // No: the dialog stays (enabled again once the box is gone); cancelling
    // it saves nothing.
    bool asked = false;
    cDialogDriver driver({Answering(L"保存", L"b.txt", IDOK), Question(IDNO, &asked), Answering(L"保存", L"", IDCANCEL)});
    EXPECT_FALSE(SaveFileDialog(nullptr, name, m_folder.c_str(), "保存", m_filter, "txt", 0));
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(asked);
    EXPECT_EQ('\0', name[0]);
}

TEST_F(FileDialogs, ANameThatShiftJisCannotHoldIsRefused)
{
    // "José.txt" would come back as "Jose.txt", another file.
    ASSERT_TRUE(CreateReportLog((m_folder + "\\Report.txt").c_str()));
    const std::wstring jose = SjisToWide(m_folder + "\\") + L"Jos\u00e9.txt";
    HANDLE f = CreateFileW(jose.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    CloseHandle(f);
    ASSERT_TRUE(WriteFileBytes("Jose.txt", {3}));

    char name[MAX_PATH] = "old";
    cCheckedVector<cString> list;
    {
        cDialogDriver driver({Answering(L"開く", L"Jos\u00e9.txt", IDOK)});
        EXPECT_FALSE(OpenFileDialog(nullptr, name, sizeof name, m_folder.c_str(), "開く", m_filter, "txt", 0, &list));
    }
    EXPECT_EQ('\0', name[0]);
    EXPECT_EQ(0, list.Count());

    cDialogDriver driver({Answering(L"保存", L"Jos\u00e9 2", IDOK)});
    char saved[MAX_PATH] = "old";
    EXPECT_FALSE(SaveFileDialog(nullptr, saved, m_folder.c_str(), "保存", "データ\0*.dat\0\0", "dat", 0));
    EXPECT_EQ('\0', saved[0]);
    EXPECT_TRUE(g_boxes.empty());
    const std::string report = ReadFileText("Report.txt");
    EXPECT_NE(std::string::npos, report.find("Shift-JISで表せない文字を含むパスは使えません: " + m_folder + "\\Jos?.txt"))
        << report;
    EXPECT_NE(std::string::npos, report.find("Shift-JISで表せない文字を含むパスは使えません: " + m_folder + "\\Jos? 2.dat"))
        << report;
}
