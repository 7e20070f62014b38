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
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/GameGlobals.h"

cAnimePlayer DbPreviewPlayer;

namespace {

cDatabaseSheet* g_lpOpen = nullptr;

} // namespace

cDatabaseSheet::cDatabaseSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                               std::function<void()> fnClosed)
    : cPropSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed))
{
    g_lpOpen = this;
}

cDatabaseSheet::~cDatabaseSheet()
{
    DiscardPages();
    if (g_lpOpen == this) {
        g_lpOpen = nullptr;
        IdlePreviewFrames = 0;
    }
}

cDatabaseSheet* cDatabaseSheet::Open() { return g_lpOpen; }

bool cDatabaseSheet::CreatePages()
{
    cDbPage* pages[] = {new (std::nothrow) cDbAnimeSetPage(this),  new (std::nothrow) cDbAnimePage(this),
                        new (std::nothrow) cDbCharaExcBmpPage(this), new (std::nothrow) cDbSwordTypePage(this),
                        new (std::nothrow) cDbEffectPage(this),     new (std::nothrow) cDbCharaEffectPage(this),
                        new (std::nothrow) cDbScrEffectPage(this),  new (std::nothrow) cDbPicturePage(this),
                        new (std::nothrow) cDbSoundPage(this),      new (std::nothrow) cDbBgmPage(this)};
    static_assert(sizeof pages / sizeof pages[0] == kDbPageCount, "a page per table");
    bool made = true;
    for (cDbPage* page : pages) {
        // The frame deletes every page made.
        if (page)
            m_Pages.push_back(page);
        made = made && page;
    }
    if (!made) {
        OutOfMemory();
        return false;
    }
    return cPropSheet::CreatePages("データベース");
}

bool cDatabaseSheet::ApplySheet(bool)
{
    // A save that failed (each file named in its box) keeps the sheet open
    // for another try.
    for (int pass = 0; pass < 2; ++pass)
        for (cDialogBase* page : m_Pages)
            static_cast<cDbPage*>(page)->Commit();
    return ::SaveAll(Database);
}

cDbPage* cDatabaseSheet::Page(int32_t index) const
{
    return static_cast<cDbPage*>(PageAt(index));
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
