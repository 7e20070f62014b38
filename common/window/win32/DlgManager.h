// cDlgManager: the window manager. It lists the framework windows that run
// modeless (registered by their dialog initialisation) and other windows the
// program registers (the editor's property sheets); a modal run can hide or
// disable all of them meanwhile.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "WinTypes.h"

class cWindowBase;

// What the window manager needs of a modeless property sheet: the deleting
// destructor, its modeless flag and its window (0 until created).
// m_bClosedByAuthor is set by the message loop just before it destroys a
// sheet the author closed (OK, Cancel, close box); a sheet destroyed any
// other way (its owner going first as the application closes) has it clear,
// so closing callbacks that would act on a dying editor can be left out.
class cModelessSheet {
public:
    virtual ~cModelessSheet() = default;
    int32_t m_bModeless = 0;
    HWND m_hWnd = nullptr;
    bool m_bClosedByAuthor = false;
};

class cDlgManager {
public:
    // One open modeless sheet and the variable of its owner that holds it.
    struct cSheetEntry {
        cModelessSheet* m_lpSheet = nullptr;
        void* m_lpOwnerVar = nullptr;
        void (*m_lpRelease)(void* lpOwnerVar) = nullptr;  // deletes *var, then nulls it
        int32_t m_nHold = 0;   // the windows it keeps disabled (HoldForSheet), 0 none
    };

    // Registers a sheet held by *lppOwnerVar (a derived sheet's constructor
    // does this); once the user has closed it, the message loop deletes it
    // through that variable and sets the variable to null.
    template <class Sheet>
    void RegisterSheet(Sheet** lppOwnerVar)
    {
        RegisterSheet(*lppOwnerVar, lppOwnerVar);
    }
    // The same from the sheet's own constructor, before the owner's variable
    // holds it.
    template <class Sheet>
    void RegisterSheet(Sheet* lpSheet, Sheet** lppOwnerVar)
    {
        cSheetEntry e;
        e.m_lpSheet = lpSheet;
        e.m_lpOwnerVar = lppOwnerVar;
        e.m_lpRelease = [](void* var) {
            Sheet** p = static_cast<Sheet**>(var);
            Sheet* sheet = *p;
            delete sheet;
            *p = nullptr;
        };
        m_Sheets.push_back(e);
    }
    // Removes the sheet's entry (the sheet's destructor), giving back its
    // hold; false when it has none.
    bool UnregisterSheet(const cModelessSheet* lpSheet);
    // A registered sheet that behaves as a modal window: every registered
    // window disabled (HoldDisabled) for as long as the sheet is open. The
    // hold is given back before a closed sheet's window is destroyed, so that
    // the system activates its owner and not some other program's window,
    // and when the sheet is unregistered or replaced; false (nothing
    // disabled) for a sheet that is not registered. A second hold for the
    // same sheet replaces the first.
    bool HoldForSheet(const cModelessSheet* lpSheet);
    // The sheet's hold given back now (its windows enabled, what other holds
    // keep stays disabled); nothing when it has none.
    void GiveBackSheet(const cModelessSheet* lpSheet);
    // The window of a modeless sheet that has one is destroyed and its
    // handle cleared; nothing otherwise.
    void DestroyEntry(cModelessSheet* lpSheet);

    // The message loop's step before TranslateMessage and DispatchMessage:
    // accelerators of the active window or current page while it is
    // enabled (a child control's table only while that control has the
    // focus), the reaping of at most
    // one closed modeless sheet (or one whose window went with its owner;
    // the message itself goes on), then the dialog keys of modeless windows
    // and sheets. 1 when the message was consumed.
    int32_t PreTranslate(MSG* lpMsg);

    // Appends the window unless it is listed already.
    void Register(cWindowBase* lpWindow);
    // Removes the first entry equal to it; true when one was found.
    bool Unregister(cWindowBase* lpWindow);
    // Another window, known by the address of its handle (which may change).
    void RegisterOther(HWND* lphWnd);
    bool UnregisterOther(HWND* lphWnd);

    // ShowWindow SW_SHOW (non-zero) or SW_HIDE on every registered window.
    void ShowAll(int32_t bShow);
    // Disabling gives back only what it took. Zero: sets WS_DISABLED in the
    // style of every registered window that is enabled now, and keeps them as
    // the newest hold; a window already disabled by something else (the
    // owner of a message box or of a modal dialog) is left to that. Non-zero:
    // gives back the newest hold's windows; nothing while none is kept.
    void EnableAll(int32_t bEnable);
    // The same with a hold of the caller's own: the number to give back
    // (never 0), and its windows enabled again. A window that several holds
    // keep is enabled again with the last of them, in whatever order they
    // are given back; a window gone meanwhile is passed over.
    int32_t HoldDisabled();
    void GiveBack(int32_t nHold);
    // Whether a hold keeps the window disabled.
    bool IsHeld(HWND hWnd) const;

    std::vector<cWindowBase*> m_Windows;
    std::vector<HWND*> m_Others;
    std::vector<cSheetEntry> m_Sheets;

private:
    struct cHold {
        int32_t m_nId = 0;
        std::vector<HWND> m_Windows;
    };
    // One more hold on the window (disabling it with the first).
    void Hold(HWND hWnd, cWindowBase* lpWindow, cHold& hold);
    // One hold less (enabling it with the last).
    void Unhold(HWND hWnd);

    std::vector<cHold> m_Holds;                    // in the order they were taken
    std::vector<std::pair<HWND, int32_t>> m_Held;  // each held window and its number of holds
    std::vector<int32_t> m_EnableAllHolds;         // EnableAll's holds, newest last
    int32_t m_nNextHold = 1;

    // The window (a page: its sheet's current page) is the active one.
    static bool IsWindowActive(const cWindowBase* lpWindow, HWND hActive);
};
