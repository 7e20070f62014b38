// The frame of the condition dialogs: cConditionDialog, the base of the
// dialog of every condition kind, and the table that says which kinds have
// one. The condition kind chooser (ConditionKindChooser.h) opens them over
// its working copy of a condition from any condition list.
//
// A condition dialog is a record dialog (editor/framework/win32/RecordDialog.h,
// read its header first) over the condition an edit context names: its
// controls are bound to the fields of its kind in the working copy m_Work
// and leave the other fields alone; OK writes the copy back (1), Cancel,
// Escape and the close box leave the condition byte for byte (0). Every
// value OK writes is inside its control's range: a number that a file left
// outside a list is moved inside it (KeepIn) in the constructor, before the
// bindings show it. A variable number past a name list shortened since
// (MakeVariableList) shows as itself with the placeholder name instead, so
// that OK keeps it unless the author chooses another.
//
// How to add the dialog of a condition kind:
//
// 1. Its id list: editor/flows/win32/<Kind>CondDialogIds.h with the dialog's
//    IDD_ and the ids of its controls.
// 2. Its resource: a DIALOGEX captioned with the kind's name in
//    resources/EditorConditions.rc.
// 3. Its class, <Kind>CondDialog.h/.cpp beside this file, derived from
//    cConditionDialog with the frame's constructor; the defaults of a new
//    condition (IsNew()) are written into m_Work before the bindings.
// 4. Its registration: one line in ConditionDialogTable.cpp. Until then the
//    chooser greys the kind's button.
// 5. Its test: one line in the table of
//    tests/editor/shell/win32/RecordDialogs_test.cpp (ConditionRow), and
//    tests of its own opened from a condition list
//    (tests/editor/flows/win32/ConditionDialogs_test.cpp).
//
// Window thread only.
#pragma once
#include <cstdint>
#include <new>

#include "WinTypes.h"
#include "common/util/CheckedVector.h"
#include "common/util/String.h"
#include "editor/framework/win32/RecordDialog.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdStageParts.h"
#include "game/data/records/FlowVocabulary.h"

// The condition kinds (the record's kind byte; names: ConditionKindNames).
enum : int32_t {
    kCondKindCommonVar = 1,
    kCondKindStageVar,
    kCondKindCharaVar,
    kCondKindStatus,
    kCondKindStatus2,
    kCondKindStatus3,
    kCondKindDistance,
};

// What a condition list gives the chooser: the condition (inside the list's
// records), whether it was just inserted, and in word kConditionAllowDistance
// whether "距離条件" may be chosen (1 in a flow's start conditions, 0 in
// the appearance conditions). The other words are 0.
using cConditionEditContext = cEditContext<cEdCondition>;
constexpr int32_t kConditionAllowDistance = 0;
cConditionEditContext MakeConditionContext(cEdCondition* lpCond, int32_t bNew, int32_t bAllowDistance);

// A stored number moved inside lo .. hi (its control's entries); an empty
// range (hi < lo) leaves it.
template <class T>
void KeepIn(T& v, int32_t lo, int32_t hi)
{
    if (hi < lo)
        return;
    if (v < lo)
        v = static_cast<T>(lo);
    else if (v > hi)
        v = static_cast<T>(hi);
}
// The value of the last entry of a name table whose first entry stands for lo.
int32_t LastValueOf(const char* const* names, int32_t lo = 0);
// The variable names of a scope: 0 the common names, 1 the open stage's.
cCheckedVector<cEdValInfo>& VariableNamesOf(int32_t scope);
// The rows of a variable combo of a scope ("001 name" ..), with rows
// "NNN ???" up to nStored when the stored number is past the names. A
// number past 32767 (a 32-bit parameter of damaged data) gets no rows: it
// shows nothing chosen and is kept, rather than a list of millions.
void MakeVariableList(cCheckedVector<cString>& out, int32_t scope, int32_t nStored);
// Variable v of names gets the name the author types ("変数名の入力", at
// most 12 characters, placed at the dialog's button wButtonID). No such
// variable (0 or past the names): a beep. 1 when renamed: the caller shows
// the names again. A stage variable's new name marks the stage changed, so
// that it is saved with it; the common names' file is the caller's to write.
int32_t RenameVariableOf(cBoundDialog& dialog, int32_t v, WORD wButtonID, cCheckedVector<cEdValInfo>& names);

class cConditionDialog : public cRecordDialog<cEdCondition> {
public:
    cConditionDialog(WORD wResID, const Open& open);

protected:
    // The condition was just inserted: write the kind's defaults.
    bool IsNew() const { return m_Context.m_bNew != 0; }
    // RenameVariableOf this dialog.
    int32_t RenameVariable(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names,
                           cCheckedVector<cString>& list);
};

// Makes kind dialog D for one modal run (null without memory).
using ConditionDialogMaker = cConditionDialog* (*)(const cConditionDialog::Open& open);
template <class D>
cConditionDialog* MakeConditionDialog(const cConditionDialog::Open& open)
{
    return new (std::nothrow) D(open);
}

// One kind's dialog: the condition kind, its resource and its maker.
struct cConditionDialogEntry {
    int32_t m_nKind;
    WORD m_wDialogID;
    ConditionDialogMaker m_fnMake;
};
// The entry of kind nKind whose dialog is D (the template D names).
template <class D>
constexpr cConditionDialogEntry ConditionDialogOf(int32_t nKind)
{
    return {nKind, D::kTemplate, &MakeConditionDialog<D>};
}

// The dialog of condition kind nKind; null while the kind has none.
const cConditionDialogEntry* FindConditionDialog(int32_t nKind);

// Runs the dialog of condition kind nKind modally on the context's
// condition, centred on lpAnchor; *lppHolder points to the dialog while it
// runs. Its result: 1 OK, 0 otherwise, and 0 with nothing opened for a kind
// without a dialog. Out of memory: OutOfMemory and 0.
int32_t RunConditionDialog(int32_t nKind, cWindowBase* lpParent, cConditionEditContext* lpContext,
                           cDlgManager* lpManager, cCtrlBase* lpAnchor, cConditionDialog** lppHolder = nullptr);
