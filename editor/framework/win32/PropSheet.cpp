#include "editor/framework/win32/PropSheet.h"

#include <new>

#include "common/util/MesBox.h"

namespace {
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

cPropSheet::~cPropSheet()
{
    if (!m_lpManager || !m_lpManager->UnregisterSheet(this))
        ErrBoxF("ウインドウの破棄に失敗！");
}

int CALLBACK PropSheetCallback(HWND hWnd, UINT message, LPARAM)
{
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
    const INT_PTR sheet = PropertySheetW(&psh);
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
