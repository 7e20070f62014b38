#include "editor/database/win32/DatabaseSheet.h"

#include <new>
#include <utility>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "editor/data/EdDatabase.h"
#include "editor/database/win32/DbAnimePages.h"
#include "editor/database/win32/DbCharaPages.h"
#include "editor/database/win32/DbEffectPages.h"
#include "editor/database/win32/DbMediaPages.h"
#include "editor/database/win32/DbPage.h"
#include "editor/framework/MciPlayer.h"
#include "editor/shell/win32/EditorApp.h"
#include "game/data/GameGlobals.h"

cAnimePlayer DbPreviewPlayer;

namespace {

cDatabaseSheet* g_lpOpen = nullptr;

} // namespace

cDatabaseSheet::cDatabaseSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                               std::function<void()> fnClosed)
    : cPropSheet(1, lpOwner, lpManager), m_fnClosed(std::move(fnClosed))
{
    m_lpKey = this;
    if (lpManager && lppSlot)
        lpManager->RegisterSheet(static_cast<cPropSheet*>(this), lppSlot);
    g_lpOpen = this;
}

cDatabaseSheet::~cDatabaseSheet()
{
    if (m_hWnd && IsWindow(m_hWnd)) {
        // Its owner goes first (the editor closes): nothing is to be told.
        m_bDiscarding = true;
        DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
    for (cDbPage*& page : m_lpPages) {
        delete page;
        page = nullptr;
    }
    m_Pages.clear();
    if (g_lpOpen == this) {
        g_lpOpen = nullptr;
        IdlePreviewFrames = 0;
    }
}

cDatabaseSheet* cDatabaseSheet::Open() { return g_lpOpen; }

bool cDatabaseSheet::CreatePages()
{
    m_lpPages[kDbPageAnimeSet] = new (std::nothrow) cDbAnimeSetPage(this);
    m_lpPages[kDbPageAnime] = new (std::nothrow) cDbAnimePage(this);
    m_lpPages[kDbPageCharaExcBmp] = new (std::nothrow) cDbCharaExcBmpPage(this);
    m_lpPages[kDbPageSwordType] = new (std::nothrow) cDbSwordTypePage(this);
    m_lpPages[kDbPageEffect] = new (std::nothrow) cDbEffectPage(this);
    m_lpPages[kDbPageCharaEffect] = new (std::nothrow) cDbCharaEffectPage(this);
    m_lpPages[kDbPageScrEffect] = new (std::nothrow) cDbScrEffectPage(this);
    m_lpPages[kDbPagePicture] = new (std::nothrow) cDbPicturePage(this);
    m_lpPages[kDbPageSound] = new (std::nothrow) cDbSoundPage(this);
    m_lpPages[kDbPageBgm] = new (std::nothrow) cDbBgmPage(this);
    for (cDbPage* page : m_lpPages) {
        if (!page) {
            OutOfMemory();
            return false;
        }
        m_Pages.push_back(page);
    }
    if (!Create())
        return false;
    SetWindowTextW(m_hWnd, SjisToWide("データベース").c_str());
    return true;
}

bool cDatabaseSheet::SaveAll()
{
    for (int pass = 0; pass < 2; ++pass)
        for (cDbPage* page : m_lpPages)
            if (page)
                page->Commit();
    return ::SaveAll(Database);
}

cDbPage* cDatabaseSheet::Page(int32_t index) const
{
    if (index < 0 || index >= kDbPageCount)
        return nullptr;
    return m_lpPages[static_cast<size_t>(index)];
}

int32_t cDatabaseSheet::PageIndex(const cDbPage* lpPage) const
{
    for (int32_t i = 0; i < kDbPageCount; ++i)
        if (m_lpPages[static_cast<size_t>(i)] == lpPage)
            return i;
    return -1;
}

void cDatabaseSheet::OnPageActive(cDbPage* lpPage)
{
    // The idle pass runs at 60 a second only while an animated preview shows.
    const int32_t i = PageIndex(lpPage);
    IdlePreviewFrames = i == kDbPageAnimeSet || i == kDbPageAnime ? 1 : 0;
}

void cDatabaseSheet::OnPageDestroyed(cDbPage* lpPage)
{
    if (PageIndex(lpPage) != 0)
        return;
    IdlePreviewFrames = 0;
    // The sound page's preview (a long wave or a MIDI effect) would play on,
    // and its end notice would go to a window that is gone.
    BgmManager.Stop();
    Stop(&EditorPreviewPlayer(), 0);
    // A sheet destroyed along with its owner (the application closing) was
    // not closed by the author: the editor behind it is going too, and its
    // owned windows go before its own WM_DESTROY.
    if (m_bDiscarding || !m_bClosedByAuthor || !m_fnClosed)
        return;
    // Once: the callback may open windows that outlive this sheet.
    std::function<void()> closed = std::move(m_fnClosed);
    m_fnClosed = nullptr;
    closed();
}

bool OpenDatabaseSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                       std::function<void()> fnClosed)
{
    if (!lppSlot)
        return false;
    if (lpManager) {
        lpManager->ShowAll(0);
        lpManager->EnableAll(0);
    }
    cPropSheet* earlier = *lppSlot;
    *lppSlot = nullptr;
    delete earlier;
    // Without a sheet the windows hidden and disabled for it come back.
    const auto giveBack = [lpManager] {
        if (lpManager) {
            lpManager->EnableAll(1);
            lpManager->ShowAll(1);
        }
    };
    auto* sheet = new (std::nothrow) cDatabaseSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed));
    if (!sheet) {
        giveBack();
        OutOfMemory();
        return false;
    }
    *lppSlot = sheet;
    if (!sheet->CreatePages()) {
        *lppSlot = nullptr;
        delete sheet;
        giveBack();
        return false;
    }
    return true;
}
