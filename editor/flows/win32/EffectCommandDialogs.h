// The edit dialogs of the animation set change, animation, chara effect and
// screen effect commands (kinds 26, 27, 29 and 30; also item effects 11,
// 12, 14 and 15): a database record chosen by name in parameter 0, the two
// effects also a run mode and a loop. No time fields: a new one runs in
// parallel with run time 0, on animation set record 0 or record 1 of the
// other tables.
#pragma once
#include "editor/flows/win32/ChangeAnimeSetDialogIds.h"
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/RunAnimeDialogIds.h"
#include "editor/flows/win32/RunCharaEffectDialogIds.h"
#include "editor/flows/win32/RunScreenEffectDialogIds.h"

class cChangeAnimeSetDialog : public cCommandDialog {
public:
    cChangeAnimeSetDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                          cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
    cCheckedVector<cString> m_Names;
};

class cRunAnimeDialog : public cCommandDialog {
public:
    cRunAnimeDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                    cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
    cCheckedVector<cString> m_Names;
};

class cRunCharaEffectDialog : public cCommandDialog {
public:
    cRunCharaEffectDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                          cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
    cCheckedVector<cString> m_Names;
};

class cRunScreenEffectDialog : public cCommandDialog {
public:
    cRunScreenEffectDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                           cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
    cCheckedVector<cString> m_Names;
};
