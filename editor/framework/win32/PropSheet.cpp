#include "editor/framework/win32/PropSheet.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"

namespace {
// Where the font of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) with
// DS_SETFONT lies in its memory.
struct cTemplateFont {
    WORD* m_lpPoint = nullptr;
    BYTE* m_lpWeight = nullptr;   // DLGTEMPLATEEX: weight (WORD), italic, charset; else null
    WCHAR* m_lpFace = nullptr;
    size_t m_nFaceLen = 0;
};

const WORD* SkipString(const WORD* p)
{
    while (*p)
        ++p;
    return p + 1;
}

// A menu or class field: none, an ordinal or a string.
const WORD* SkipNameOrOrdinal(const WORD* p)
{
    if (*p == 0)
        return p + 1;
    if (*p == 0xFFFF)
        return p + 2;
    return SkipString(p);
}

bool FindTemplateFont(const void* lpTemplate, cTemplateFont& font)
{
    if (!lpTemplate)
        return false;
    const WORD* w = static_cast<const WORD*>(lpTemplate);
    const bool ex = w[0] == 1 && w[1] == 0xFFFF;
    DWORD style = 0;
    std::memcpy(&style, reinterpret_cast<const BYTE*>(lpTemplate) + (ex ? 12 : 0), sizeof style);
    if (!(style & DS_SETFONT))
        return false;
    const WORD* p = w + (ex ? 13 : 9);   // past the fixed header
    p = SkipNameOrOrdinal(p);           // menu
    p = SkipNameOrOrdinal(p);           // class
    p = SkipString(p);                  // title
    font.m_lpPoint = const_cast<WORD*>(p++);
    font.m_lpWeight = ex ? reinterpret_cast<BYTE*>(const_cast<WORD*>(p)) : nullptr;
    if (ex)
        p += 2;
    font.m_lpFace = reinterpret_cast<WCHAR*>(const_cast<WORD*>(p));
    font.m_nFaceLen = 0;
    while (p[font.m_nFaceLen])
        ++font.m_nFaceLen;
    return true;
}

// The font of the first page of the sheet being made, for the callback
// (which is told nothing of its sheet). Window thread only.
struct cPageFont {
    bool m_bValid = false;
    WORD m_wPoint = 0;
    bool m_bEx = false;
    BYTE m_Weight[4] = {};
    std::wstring m_Face;
};
cPageFont g_PageFont;

void LoadPageFont(HINSTANCE hInst, WORD wResID)
{
    g_PageFont = cPageFont();
    HRSRC res = FindResourceW(hInst, MAKEINTRESOURCEW(wResID), MAKEINTRESOURCEW(5));   // RT_DIALOG
    HGLOBAL data = res ? LoadResource(hInst, res) : nullptr;
    cTemplateFont font;
    if (!data || !FindTemplateFont(LockResource(data), font))
        return;
    g_PageFont.m_bValid = true;
    g_PageFont.m_wPoint = *font.m_lpPoint;
    g_PageFont.m_bEx = font.m_lpWeight != nullptr;
    if (font.m_lpWeight)
        std::memcpy(g_PageFont.m_Weight, font.m_lpWeight, sizeof g_PageFont.m_Weight);
    g_PageFont.m_Face.assign(font.m_lpFace, font.m_nFaceLen);
}

// The system sizes the pages in the dialog units of the sheet's own font:
// where that is smaller than the pages' font the pages are cut off. The
// sheet's template (a copy the callback may change) takes the pages' font
// where the face names are of one length (the template cannot grow here;
// the system's "MS Shell Dlg" and the pages' "MS UI Gothic" are).
void GivePageFont(void* lpTemplate)
{
    // Older common controls handed over the resource itself, which is read-only.
    MEMORY_BASIC_INFORMATION mem = {};
    const DWORD writable = PAGE_READWRITE | PAGE_EXECUTE_READWRITE;
    if (!lpTemplate || !VirtualQuery(lpTemplate, &mem, sizeof mem) || !(mem.Protect & writable))
        return;
    cTemplateFont font;
    if (!g_PageFont.m_bValid || !FindTemplateFont(lpTemplate, font) || font.m_nFaceLen != g_PageFont.m_Face.size())
        return;
    *font.m_lpPoint = g_PageFont.m_wPoint;
    if (font.m_lpWeight && g_PageFont.m_bEx)
        std::memcpy(font.m_lpWeight, g_PageFont.m_Weight, sizeof g_PageFont.m_Weight);
    std::memcpy(font.m_lpFace, g_PageFont.m_Face.data(), font.m_nFaceLen * sizeof(WCHAR));
}

// The property sheet's "適用" button.
constexpr int kApplyButton = 0x3021;

// The sheet is open (a current page; a sheet the author closed has none
// until the loop takes it away) and its "適用" is enabled.
bool HasUnappliedEdits(HWND hSheet)
{
    if (!hSheet || !IsWindow(hSheet) || !SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0))
        return false;
    HWND apply = GetDlgItem(hSheet, kApplyButton);
    return apply && IsWindowEnabled(apply);
}

// A page finds its object through the page record's value at WM_INITDIALOG,
// then through the dialog procedure's property.
INT_PTR CALLBACK PageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const PROPSHEETPAGEW* psp = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        lParam = psp ? psp->lParam : 0;
    }
    return cDialogBase::DialogProc(hWnd, message, wParam, lParam);
}
} // namespace

cPropSheet::cPropSheet(int32_t bModeless, cWindowBase* lpOwner, cDlgManager* lpManager)
    : m_hOwner(lpOwner ? lpOwner->m_hWnd : nullptr), m_lpOwner(lpOwner), m_lpManager(lpManager)
{
    m_bModeless = bModeless;
}

cPropSheet::cPropSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                       std::function<void()> fnClosed)
    : cPropSheet(1, lpOwner, lpManager)
{
    m_fnClosed = std::move(fnClosed);
    m_lpKey = this;
    if (lpManager && lppSlot)
        lpManager->RegisterSheet(this, lppSlot);
}

void cPropSheet::DiscardPages()
{
    if (m_hWnd && IsWindow(m_hWnd)) {
        // Its owner goes first (the editor closes): nothing is to be told.
        m_bDiscarding = true;
        DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
    for (cDialogBase* page : m_Pages)
        delete page;
    m_Pages.clear();
}

bool cPropSheet::CreatePages(const char* lpCaption)
{
    if (!Create())
        return false;
    SetWindowTextW(m_hWnd, SjisToWide(lpCaption ? lpCaption : "").c_str());
    return true;
}

int32_t cPropSheet::PageIndex(const cDialogBase* lpPage) const
{
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (m_Pages[i] == lpPage)
            return static_cast<int32_t>(i);
    return -1;
}

cDialogBase* cPropSheet::PageAt(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_Pages.size()))
        return nullptr;
    return m_Pages[static_cast<size_t>(index)];
}

void cPropSheet::OnPageGone(const cDialogBase* lpPage)
{
    // Only a sheet the author closed tells its owner: one destroyed with its
    // owner (owned windows go before the owner's WM_DESTROY as the editor
    // closes) would run the callback on a dying editor.
    if (PageIndex(lpPage) != 0 || m_bDiscarding || !m_bClosedByAuthor || !m_fnClosed)
        return;
    // Once: the callback may open windows that outlive this sheet.
    std::function<void()> closed = std::move(m_fnClosed);
    m_fnClosed = nullptr;
    closed();
}

cPropSheet::~cPropSheet()
{
    if (!m_lpManager || !m_lpManager->UnregisterSheet(this))
        ErrBoxF("ウインドウの破棄に失敗！");
}

bool AskToApplySheets(cDlgManager* lpManager, bool bCancelStops)
{
    if (!lpManager)
        return true;
    // A copy: an apply may open or close windows.
    const std::vector<cDlgManager::cSheetEntry> sheets = lpManager->m_Sheets;
    bool settled = true;
    for (auto it = sheets.rbegin(); it != sheets.rend() && (settled || !bCancelStops); ++it) {
        HWND sheet = it->m_lpSheet ? it->m_lpSheet->m_hWnd : nullptr;
        if (!HasUnappliedEdits(sheet))
            continue;
        wchar_t caption[128] = {};
        GetWindowTextW(sheet, caption, 128);
        cString text;
        text.Format("「%s」の変更が適用されていません。\n適用しますか？", WideToSjis(caption).c_str());
        switch (SysMessageBox(text.c_str(), "適用確認", MB_YESNOCANCEL)) {
        case IDYES:
            // As a click of its "適用" button, which the sheet carries out
            // before this returns: the pages store and save; a page that
            // refuses (a file that could not be written) keeps the button on.
            SendMessageW(sheet, WM_COMMAND, MAKEWPARAM(kApplyButton, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(sheet, kApplyButton)));
            if (HasUnappliedEdits(sheet))
                settled = false;
            break;
        case IDNO:
            break;
        default:
            settled = false;
            break;
        }
    }
    return settled;
}

int CALLBACK PropSheetCallback(HWND hWnd, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE)
        GivePageFont(reinterpret_cast<void*>(lParam));
    if (message == PSCB_INITIALIZED)
        SetWindowLongPtrW(hWnd, GWL_EXSTYLE, GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_CONTEXTHELP));
    return 0;
}

bool cPropSheet::Create()
{
    m_bModeless = 1;
    for (cDialogBase* page : m_Pages) {
        page->m_bModeless = 1;
        page->m_lpSheet = this;
        page->m_lpParentClass = m_lpOwner;
    }
    HINSTANCE inst = m_hOwner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(m_hOwner, GWLP_HINSTANCE))
                              : GetModuleHandleW(nullptr);
    try {
        m_hPages.assign(m_Pages.size(), nullptr);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
        return false;
    }
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        PROPSHEETPAGEW psp = {};
        psp.dwSize = sizeof psp;
        psp.hInstance = inst;
        psp.pszTemplate = MAKEINTRESOURCEW(m_Pages[i]->m_wResID);
        psp.pfnDlgProc = PageProc;
        psp.lParam = reinterpret_cast<LPARAM>(m_Pages[i]);
        m_hPages[i] = CreatePropertySheetPageW(&psp);
        if (!m_hPages[i]) {
            // A null page handle makes the sheet's creation read through it:
            // the sheet is not made, and the pages made so far are freed.
            for (size_t j = 0; j < i; ++j)
                DestroyPropertySheetPage(m_hPages[j]);
            m_hPages.clear();
            return CreationFailed();
        }
    }
    PROPSHEETHEADERW psh = {};
    psh.dwSize = sizeof psh;
    psh.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
    psh.hwndParent = m_hOwner;
    psh.hInstance = inst;
    psh.nPages = static_cast<UINT>(m_hPages.size());
    psh.nStartPage = 0;
    psh.phpage = m_hPages.data();
    psh.pfnCallback = PropSheetCallback;
    // A modeless sheet that fails comes back as null, or as -1 when the
    // common controls' own sheet template could not be had.
    if (!m_Pages.empty())
        LoadPageFont(inst, m_Pages[0]->m_wResID);
    const INT_PTR sheet = PropertySheetW(&psh);
    g_PageFont = cPageFont();
    if (sheet == 0 || sheet == -1)
        return CreationFailed();
    m_hWnd = reinterpret_cast<HWND>(sheet);
    for (cDialogBase* page : m_Pages)
        page->m_hSheet = m_hWnd;
    return true;
}

bool cPropSheet::CreationFailed()
{
    ErrBox("ウインドウの生成に失敗！");
    if (m_hOwner)
        PostMessageW(m_hOwner, WM_CLOSE, 0, 0);
    return false;
}

void cPropSheet::SetCurPage(int32_t nIndex)
{
    // By index: a page handle given beside it takes precedence, and -1 is no
    // page of this sheet.
    if (m_hWnd)
        SendMessageW(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
}

int32_t cPropSheet::GetCurPage() const
{
    if (!m_hWnd)
        return -1;
    HWND tab = reinterpret_cast<HWND>(SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));
    return tab ? static_cast<int32_t>(SendMessageW(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

void cPropSheet::PaintCurPage()
{
    int32_t i = GetCurPage();
    if (i >= 0 && static_cast<size_t>(i) < m_Pages.size())
        m_Pages[static_cast<size_t>(i)]->OnPaint();
}
