// The database window "データベース": a modeless property sheet with one page
// per table of the project database, in the tables' order. Each page edits a
// working copy of its table; apply (OK or the apply button) commits every
// page in tab order, the whole pass twice, into the project database, then
// saves the ten table files. A file that cannot be written is named and
// keeps the sheet open, but the commit has been made and the other files
// are written: a Cancel after it leaves the project database and those
// files changed. Cancel and the close box write nothing themselves (records
// a page appended to a table that held too few stay in memory). While it is
// open the other editor windows are hidden and disabled; its first page's
// window going runs the opener's closing callback when the author closed
// the sheet (the message loop marks it so before destroying it). Window
// thread only; one at a time.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "common/util/AnimePlayer.h"
#include "editor/framework/win32/PropSheet.h"

class cDbPage;

// The pages by tab index.
enum eDbPage : int32_t {
    kDbPageAnimeSet,
    kDbPageAnime,
    kDbPageCharaExcBmp,
    kDbPageSwordType,
    kDbPageEffect,
    kDbPageCharaEffect,
    kDbPageScrEffect,
    kDbPagePicture,
    kDbPageSound,
    kDbPageBgm,
    kDbPageCount
};

class cDatabaseSheet : public cPropSheet {
public:
    // Owned by lpOwner, registered with the manager through *lppSlot (the
    // owner's variable that holds it, cleared when the manager deletes the
    // closed sheet). fnClosed runs once when the author has closed it.
    cDatabaseSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                   std::function<void()> fnClosed);
    // A window still there (the owner goes first) is destroyed without the
    // closing callback; the pages are deleted.
    ~cDatabaseSheet() override;

    // The ten pages (each appends the records its table lacks to the
    // project table at once), the sheet window and its caption. False when
    // the window cannot be made (told, and WM_CLOSE posted to the owner).
    bool CreatePages();
    // Apply: every page's Commit in tab order, twice, then the ten files.
    // False when a file could not be written (each is named in a box); the
    // tables are committed and the other files written all the same.
    bool ApplySheet(bool bClosing = false) override;

    cDbPage* Page(int32_t index) const;
    cDbPage* CurrentPage() const { return Page(GetCurPage()); }

    // From the pages.
    void OnPageActive(cDbPage* lpPage);
    void OnPageDestroyed(cDbPage* lpPage);

    // The open database window; null while none is open.
    static cDatabaseSheet* Open();
};

// The animation preview's player: one frame list, rebuilt from the patterns
// of the animation a page shows, one tick per idle pass.
extern cAnimePlayer DbPreviewPlayer;

// Opens the database window over the project database: every window of the
// manager hidden and disabled, the sheet *lppSlot holds deleted, the new one
// made there. fnClosed runs when the author has closed it (it gives the
// windows back). False, with the windows given back, when it cannot be made.
bool OpenDatabaseSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                       std::function<void()> fnClosed);
