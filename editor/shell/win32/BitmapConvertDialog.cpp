#include "editor/shell/win32/BitmapConvertDialog.h"

#include <string>
#include <vector>

#include <shellapi.h>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/window/win32/FileDialog.h"
#include "editor/framework/EdSys.h"
#include "editor/framework/ListInstances.h"

namespace {

const char kListFull[] = "リストに追加できるのは1000件までです。入りきらないファイルは追加されませんでした！";
// The open-file dialog's buffer: room for many chosen names at once.
constexpr int32_t kSelectionBytes = 260000;

// The full form of a path: made against the working folder, with ".",
// "..", '/' and doubled separators resolved. Empty when the system cannot
// make one.
std::wstring FullPathOf(const char* lpPath)
{
    const std::wstring wide = WorkPathToWide(lpPath);
    if (wide.empty())
        return {};
    DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (!n)
        return {};
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(wide.c_str(), n, &full[0], nullptr);
    if (!n || n >= full.size())
        return {};
    full.resize(n);
    return full;
}

// A path as listed or made, with its full form worked out once (a run
// compares every output with every listed input).
struct cNamedPath {
    explicit cNamedPath(const cString& path) : m_strPath(path), m_strFull(FullPathOf(path.c_str())) {}
    cString m_strPath;
    std::wstring m_strFull;
};

// Whether two paths name the same file: the listed inputs are relative, the
// output folder is whatever the author typed (absolute, ".\bmp", a trailing
// backslash, other capitals), so both are compared in full, case ignored as
// the file system ignores it (wide, so a double-byte character's trail byte
// is never taken for a letter).
bool SameFile(const cNamedPath& a, const cNamedPath& b)
{
    const std::wstring &fa = a.m_strFull, &fb = b.m_strFull;
    if (fa.empty() || fb.empty())
        return SameConvertPath(a.m_strPath.c_str(), b.m_strPath.c_str());
    return CompareStringOrdinal(fa.c_str(), static_cast<int>(fa.size()), fb.c_str(), static_cast<int>(fb.size()),
                                TRUE) == CSTR_EQUAL;
}

} // namespace

cBitmapConvertDialog::cBitmapConvertDialog(cEditConfig* lpConfig, const uint8_t* lpGamePalette,
                                           const uint8_t* lpEditPalette, cWindowBase* lpParent,
                                           cDlgManager* lpManager)
    : cRecordDialog(lpConfig, IDD_BITMAP_CONVERT, lpParent, lpManager, nullptr, 0),
      m_lpGamePalette(lpGamePalette), m_lpEditPalette(lpEditPalette)
{
    SetConverterListParam(m_ListParam, &m_Files);
    BindList(m_ListParam);
    BindCheck(IDC_CONVERT_USE_TRANS, &m_Work.m_bUseTransparent);
    BindValue(IDC_CONVERT_TRANS_INDEX, &m_Work.m_nTransparentColor, 0, 255, IDC_CONVERT_TRANS_INDEX_SPIN);
    BindCheck(IDC_CONVERT_REPLACE_LINE, &m_Work.m_bReplaceLine);
    BindValue(IDC_CONVERT_LINE_FROM, &m_Work.m_nLineColorIn, 0, 255, IDC_CONVERT_LINE_FROM_SPIN);
    BindValue(IDC_CONVERT_LINE_TO, &m_Work.m_nLineColorOut, 0, 255, IDC_CONVERT_LINE_TO_SPIN);
    BindCheck(IDC_CONVERT_OVERWRITE, &m_Work.m_bOutputSameAsInput);
    BindText(IDC_CONVERT_FOLDER, &m_Work.m_strOutputFolder, static_cast<int32_t>(kPathBufferSize) - 1, 0);
    OnClick(IDC_CONVERT_ADD, [this] { AddByDialog(); });
    OnClick(IDC_CONVERT_CLEAR, [this] { ClearList(); });
    OnClick(IDC_CONVERT_BROWSE, [this] { ChooseFolder(); });
    OnClick(IDC_CONVERT_RUN, [this] { ConvertAll(); });
}

LRESULT cBitmapConvertDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    LRESULT r = cRecordDialog::OnInitDialog(wParam, lParam);
    DragAcceptFiles(m_hWnd, TRUE);
    return r;
}

LRESULT cBitmapConvertDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DROPFILES) {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::string> paths;
        const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            const UINT len = DragQueryFileW(drop, i, nullptr, 0);
            std::wstring w(static_cast<size_t>(len) + 1, L'\0');
            DragQueryFileW(drop, i, &w[0], len + 1);
            w.resize(len);
            // A name Shift-JIS cannot hold would lead to another file: left out.
            std::string path;
            if (SystemPathToSjis(w.c_str(), &path))
                paths.push_back(path);
        }
        DragFinish(drop);
        AddDropped(paths);
        return 0;
    }
    return cRecordDialog::MsgProc(hWnd, message, wParam, lParam);
}

void cBitmapConvertDialog::UpdateCtrls()
{
    EnableItem(IDC_CONVERT_TRANS_INDEX, m_Work.m_bUseTransparent);
    EnableItem(IDC_CONVERT_LINE_FROM, m_Work.m_bReplaceLine);
    EnableItem(IDC_CONVERT_LINE_TO, m_Work.m_bReplaceLine);
    EnableItem(IDC_CONVERT_FOLDER, !m_Work.m_bOutputSameAsInput);
}

void cBitmapConvertDialog::OnCtrlChanged(WORD wID)
{
    StoreOptions();
    cRecordDialog::OnCtrlChanged(wID);
}

void cBitmapConvertDialog::StoreOptions()
{
    AllCtrlToData();
    if (!m_lpRecord)
        return;
    // Only the converter's fields: the rest of the settings are not this
    // dialog's to write back.
    cEditConfig& c = *m_lpRecord;
    c.m_bUseTransparent = m_Work.m_bUseTransparent;
    c.m_nTransparentColor = m_Work.m_nTransparentColor;
    c.m_bReplaceLine = m_Work.m_bReplaceLine;
    c.m_nLineColorIn = m_Work.m_nLineColorIn;
    c.m_nLineColorOut = m_Work.m_nLineColorOut;
    c.m_bOutputSameAsInput = m_Work.m_bOutputSameAsInput;
    c.m_strOutputFolder = m_Work.m_strOutputFolder;
}

void cBitmapConvertDialog::RefillList()
{
    if (auto* list = CtrlOf<cListCtrl<cString>>(IDC_CONVERT_LIST))
        list->AttachData(m_ListParam);
}

void cBitmapConvertDialog::AddDropped(const std::vector<std::string>& paths)
{
    bool fitted = true;
    for (const std::string& p : paths)
        fitted = AddDroppedPath(m_Files, p.c_str()) && fitted;
    RefillList();
    if (!fitted)
        ErrBox(kListFull);
}

void cBitmapConvertDialog::AddByDialog()
{
    std::vector<char> buf(kSelectionBytes, 0);
    std::string filter = "BitmapFile ( *.bmp )";
    filter += '\0';
    filter += "*.bmp";
    filter += '\0';
    cCheckedVector<cString> chosen;
    if (!OpenFileDialog(m_hWnd, buf.data(), kSelectionBytes, "bmp\\", "bmpの選択", filter.c_str(), "bmp", 1,
                        &chosen))
        return;
    bool fitted = true;
    for (int32_t i = 0; i < chosen.Count(); ++i) {
        // Relative where the path allows it, else as chosen.
        cString path = chosen.At(i);
        MakeRelativePath(path);
        if (AddConvertFile(m_Files, path.c_str()) < 0)
            fitted = false;
    }
    RefillList();
    if (!fitted)
        ErrBox(kListFull);
}

void cBitmapConvertDialog::ChooseFolder()
{
    char folder[kPathBufferSize] = "";
    if (!BrowseFolder(m_hWnd, folder, "bmp\\convert\\", "出力先のパス指定") || !MakeRelativePath(folder))
        return;
    m_Work.m_strOutputFolder = folder;
    if (auto* edit = CtrlOf<cEditCtrl>(IDC_CONVERT_FOLDER))
        edit->DataToCtrl();
    StoreOptions();
}

void cBitmapConvertDialog::ClearList()
{
    m_Files.clear();
    RefillList();
}

int32_t cBitmapConvertDialog::ConvertAll()
{
    if (m_bBusy || m_Files.empty())
        return 0;
    m_bBusy = 1;
    StoreOptions();
    cBitmapConvertOptions options;
    options.m_bUseTransparent = m_Work.m_bUseTransparent;
    options.m_nTransparentIndex = m_Work.m_nTransparentColor;
    options.m_bReplaceLine = m_Work.m_bReplaceLine;
    options.m_nLineFrom = m_Work.m_nLineColorIn;
    options.m_nLineTo = m_Work.m_nLineColorOut;
    // The list as it stands: a box shown meanwhile lets no one change it,
    // but the copy keeps the run independent of that.
    const cCheckedVector<cString> files = m_Files;
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    int32_t converted = 0;
    std::vector<cNamedPath> inputs, written;
    if (!m_Work.m_bOutputSameAsInput) {
        for (int32_t i = 0; i < files.Count(); ++i)
            inputs.emplace_back(files.At(i));
    }
    const auto clashes = [](const cNamedPath& out, const std::vector<cNamedPath>& paths) {
        for (const cNamedPath& p : paths)
            if (SameFile(out, p))
                return true;
        return false;
    };
    for (int32_t i = 0; i < files.Count(); ++i) {
        const char* in = files.At(i).c_str();
        const cNamedPath out(
            ConvertOutputPath(in, m_Work.m_bOutputSameAsInput, m_Work.m_strOutputFolder.c_str()));
        // Without overwriting, an output never replaces a listed input or
        // an output this run wrote (two inputs of one name), and never
        // leaves the working folder.
        const bool named = !m_Work.m_bOutputSameAsInput;
        const char* outPath = out.m_strPath.c_str();
        eBitmapConvertResult r;
        if (named && (clashes(out, inputs) || clashes(out, written)))
            r = kConvertSameName;
        else if (named && !IsConvertOutputAllowed(outPath))
            r = kConvertOutsideFolder;
        else
            r = ConvertBitmapFile(in, outPath, options, m_lpGamePalette, m_lpEditPalette);
        if (r == kConvertDone) {
            written.push_back(out);
            ++converted;
        } else {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            ErrBox(ConvertFailureText(r, in, outPath).c_str());
            SetCursor(LoadCursor(nullptr, IDC_WAIT));
            // Every output goes to the same folder: one refusal tells it,
            // not one box for each file of the list.
            if (r == kConvertOutsideFolder)
                break;
        }
    }
    SetCursor(old ? old : LoadCursor(nullptr, IDC_ARROW));
    // Said only when something was converted: each failure has been named.
    if (converted > 0)
        MesBox("変換完了！", "変換完了", MB_OK);
    m_bBusy = 0;
    return converted;
}
