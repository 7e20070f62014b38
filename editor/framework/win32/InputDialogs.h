// The editor's generic small dialogs: a number (IDD_VALUE_INPUT), a
// one-line text (IDD_STRING_INPUT), each run modally for one call, and the
// modeless progress window (IDD_PROGRESS) shown while a stage is opened,
// saved, created or resized (ids: InputDialogIds.h; resources:
// resources/EditorShell.rc). They sit with the dialog framework because the
// shell, the palettes and the flow editors all ask through them. At most one
// of each kind exists at a time: making a new one deletes the previous one
// first. Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/String.h"
#include "common/window/win32/DialogBase.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/framework/win32/InputDialogIds.h"

// What the value and text dialogs add to the record dialog: the caption,
// an optional screen position, and the one edit focused with its text
// selected when the dialog opens, so that typing replaces it.
template <class T>
class cInputDialog : public cRecordDialog<T> {
public:
    cInputDialog(T* lpRecord, WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager, cCtrlBase* lpAnchor,
                 int32_t bCenter, const char* lpCaption)
        : cRecordDialog<T>(lpRecord, wResID, lpParent, lpManager, lpAnchor, bCenter)
    {
        m_strCaption = lpCaption;
    }
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    cString m_strCaption;
    int32_t m_nX = kNoPosition, m_nY = kNoPosition;   // top-left on the screen, when given
};

class cValueInputDialog : public cInputDialog<int32_t> {
public:
    cValueInputDialog(cWindowBase* lpParent, cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter,
                      int32_t* lpValue, int32_t nMin, int32_t nMax, const char* lpCaption);
};

class cStringInputDialog : public cInputDialog<cString> {
public:
    cStringInputDialog(cWindowBase* lpParent, cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter,
                       cString* lpText, int32_t nMaxLength, int32_t bWide, const char* lpCaption);
};

class cProgressDialog : public cDialogBase {
public:
    cProgressDialog(cWindowBase* lpParent, cDlgManager* lpManager, cWindowBase* lpPlace, int32_t bCenter,
                    const char* lpMessage, const char* lpTitle);
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    cString m_strMessage;
    cString m_strTitle;
};

// Asks for a number between nMin and nMax, placed on lpAnchor (centred with
// bCenter; none: the dialog's default place). 1 when OK stored it into
// *lpValue, 0 when cancelled or closed (the value untouched). A value typed
// outside the range is stored held to it.
int32_t InputValue(cWindowBase* lpParent, cDlgManager* lpManager, int32_t* lpValue, int32_t nMin, int32_t nMax,
                   const char* lpCaption, cCtrlBase* lpAnchor, int32_t bCenter);
// The same with the dialog's top-left at the screen position (x, y).
int32_t InputValueAt(cWindowBase* lpParent, cDlgManager* lpManager, int32_t* lpValue, int32_t nMin, int32_t nMax,
                     const char* lpCaption, int32_t x, int32_t y);
// Asks for a one-line text of at most nMaxLength bytes (characters with
// bWide); 1 when OK stored it into *lpText, 0 otherwise.
int32_t InputString(cWindowBase* lpParent, cDlgManager* lpManager, cString* lpText, int32_t nMaxLength,
                    int32_t bWide, const char* lpCaption, cCtrlBase* lpAnchor, int32_t bCenter);
// Opens the progress window with the message under the title, placed on
// lpPlace (centred with bCenter); the other registered windows are disabled
// while it is open; with bWaitCursor the wait cursor is shown. A window still
// open is replaced.
void ShowProgress(cWindowBase* lpParent, cDlgManager* lpManager, const char* lpMessage, const char* lpTitle,
                  cWindowBase* lpPlace, int32_t bCenter, int32_t bWaitCursor);
// Closes the progress window (the other windows enabled again) and shows
// the arrow cursor.
void CloseProgress();

// The open dialogs (tests drive them through their windows); null when none.
cValueInputDialog* CurrentValueDialog();
cStringInputDialog* CurrentStringDialog();
cProgressDialog* CurrentProgressDialog();
