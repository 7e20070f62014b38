// The frame of the settings sheets (the system settings and the project
// options): a modeless property sheet whose pages are bound dialogs over the
// global settings record itself. A page's controls hold the author's edits
// until the sheet is applied (OK or the apply button): then every page that
// has a window stores its controls, in page order and once more, and the
// record is written to its file (through a new file that replaces the old
// one only when whole; a failed write is reported). Cancel and the close
// box store nothing. A page never shown has no controls and stores nothing.
//
// While a sheet is open the editor's other windows are hidden and disabled
// (the opener does it); when the author closes it the closing callback runs
// once, from the first page's WM_DESTROY. A sheet destroyed with its owner,
// or deleted while its window still exists, runs no callback.
// The frame is one of the manager's other windows (RegisterOther), so a hold
// taken for a window opened over the sheet disables its buttons and tabs too.
// Every command a page handles marks the sheet changed (PSM_CHANGED). Window
// thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "editor/framework/win32/PropSheet.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/framework/win32/SheetPage.h"

class cSettingsPage;

class cSettingsSheet : public cPropSheet {
public:
    // Owned by lpOwner and registered with the manager through *lppSlot, the
    // owner's variable that holds it (cleared when the manager deletes the
    // closed sheet). fnClosed runs when the author has closed it.
    cSettingsSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot, std::function<void()> fnClosed);
    ~cSettingsSheet() override;

    // Every page with a window stores its controls, in page order, twice;
    // then Save. False when the save failed (already reported): the record
    // is then as it was before (Keep, Restore) and the pages keep the
    // author's edits for another try.
    bool ApplySheet(bool bClosing = false) override;
    // After the pages have stored, before Save: what the record needs to
    // hold them (after Keep, so Restore undoes it).
    virtual void Complete() {}
    // Writes the record to its file; false (after telling the author) when
    // it could not be written.
    virtual bool Save() = 0;
    // A copy of the record before the pages store into it; put back.
    virtual void Keep() = 0;
    virtual void Restore() = 0;
    cSettingsPage* Page(int32_t index) const;

    // Closes the sheet as Cancel does (a page that cannot work).
    void Close();
};

class cSettingsPage : public cSheetPage {
public:
    cSettingsPage(WORD wResID, cSettingsSheet* lpSheet);

    // Every bound control into the record (nothing before the page's window
    // was made).
    void Commit();
    cSettingsSheet* Sheet() const { return m_lpSettings; }
    int32_t m_bPageReady = 0;   // the page's own set-up has run

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Shown again: the enable rules.
    void OnSetActive() override;
    // The page's window goes (the sheet closes); after the frame's part.
    virtual void OnPageDestroy() {}

    cSettingsSheet* m_lpSettings;
};

// The longest path a settings page keeps: paths are 260-byte buffers (the
// system's path limit), whose last byte is the terminating NUL, so an edit
// takes 259 bytes.
constexpr int32_t kSettingsPathBytes = 259;
