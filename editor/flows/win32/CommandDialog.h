// The frame of the command edit dialogs: cCommandDialog, the base of the
// edit dialog of every command kind, and the table of each kind's dialog.
// The command chooser (CommandChooser.h) opens them for a flow's
// commands; the item effect chooser opens them directly for item effects.
//
// A command dialog is a record dialog (editor/framework/win32/RecordDialog.h,
// read its header first) over the command an edit context names: its
// controls are bound to the working copy m_Work; OK writes the copy back
// (1), Cancel, Escape and the close box leave the command byte for byte
// (0). Opening it makes the copy's parameters as many as the kind keeps
// (SizeCommandParams); only OK stores that, so a cancelled dialog leaves even
// a parameter list of another length as it was.
//
// How to add the dialog of a command kind (about 36 are built this way):
//
// 1. Its id list: editor/flows/win32/<Kind>DialogIds.h with IDD_<KIND>_COMMAND
//    (the dialog number of the kind) and the ids of its own controls; it
//    includes CommandDialogIds.h, which holds OK, Cancel and the shared time
//    fields (IDC_CMD_PARALLEL 1117, IDC_CMD_TIME 1113/1114,
//    IDC_CMD_TIME_CLONE 1115/1116).
// 2. Its resource: a DIALOGEX captioned with the kind's name, in
//    resources/EditorCommands.rc or in a script of its own named
//    resources/EditorCommands<Group>.rc: the editor and the dialog tests
//    take every such script without further listing.
// 3. Its class, <Kind>Dialog.h/.cpp beside this file, derived from
//    cCommandDialog, naming its template and taking its opening whole:
//
//        static constexpr WORD kTemplate = IDD_WAIT_COMMAND;   // in the class
//        explicit cWaitDialog(const Open& open);
//
//        cWaitDialog::cWaitDialog(const Open& open) : cCommandDialog(kTemplate, open)
//        {
//            if (IsNew())
//                m_Work.m_sTime = 1;        // the new command's defaults
//            BindTimeControls();            // 1117, 1113/1114, 1115/1116
//        }
//
//    The defaults of a new command (IsNew()) are written into m_Work in the
//    constructor, before the bindings; a kind with a move or shot record
//    binds WorkMove() / WorkShot(), which create the record in the copy when
//    the command has none (a new command, or one from damaged data). The
//    enable rules go into UpdateCtrls; checks on OK into OnOK (call Store(),
//    then End).
// 4. Its registration: one line in CommandDialogTable.cpp,
//    CommandDialogOf<its class>(the kind), and the #include of its header
//    there.
// 5. Its test: one line in the table of
//    tests/editor/shell/win32/RecordDialogs_test.cpp,
//        CommandRow("<kind name>", kCmdKind<Kind>, <a preset command>),
//    which opens it through its registration on an existing command of the
//    kind, finds every bound id in the template and checks that OK stores
//    and that Cancel, Escape and the close box leave the command byte for
//    byte; plus tests of its own for the new command's defaults and its
//    enable rules (tests/editor/flows/win32/, opened from a command list as
//    CommandChooser_test.cpp does).
//
// Window thread only.
#pragma once
#include <cstdint>
#include <new>

#include "WinTypes.h"
#include "editor/flows/CommandKinds.h"
#include "editor/flows/win32/CommandDialogIds.h"
#include "editor/framework/win32/RecordDialog.h"
#include "game/data/records/EdCommand.h"

class cEdMove;
class cEdShot;

// What the openers hand the command dialogs: the command (inside the
// opener's working copy), 1 when it was just inserted (it then takes the
// kind's defaults), and four words carried along.
using cCommandEditContext = cEditContext<cEdCommand>;

class cCommandDialog : public cRecordDialog<cEdCommand> {
public:
    // The frame's constructor: the command's working copy, its parameters
    // sized to the kind (item flag 0: CommandKindTable, 1: ItemEffectTable).
    cCommandDialog(WORD wResID, const Open& open);

protected:
    // The command was just inserted: write the kind's defaults.
    bool IsNew() const { return m_Context.m_bNew != 0; }
    // The shared time fields: 1117 "並列実行", 1113 (spin 1114) the run time
    // 1..9999, 1115 (spin 1116) its per-clone term -500..500.
    void BindTimeControls();
    // The working copy's move (shot) record, made with the record's defaults
    // when the copy has none.
    cEdMove& WorkMove();
    cEdShot& WorkShot();
};

// Makes kind dialog D for one modal run (null without memory).
using CommandDialogMaker = cCommandDialog* (*)(const cCommandDialog::Open& open);
template <class D>
cCommandDialog* MakeCommandDialog(const cCommandDialog::Open& open)
{
    return new (std::nothrow) D(open);
}

// One kind's edit dialog: the flow command kind, its resource and its maker.
struct cCommandDialogEntry {
    int32_t m_nKind;
    WORD m_wDialogID;
    CommandDialogMaker m_fnMake;
};
// The entry of kind nKind whose dialog is D (the template D names).
template <class D>
constexpr cCommandDialogEntry CommandDialogOf(int32_t nKind)
{
    return {nKind, D::kTemplate, &MakeCommandDialog<D>};
}

// The edit dialog of flow kind nKind; null for a number that is no kind.
const cCommandDialogEntry* FindCommandDialog(int32_t nKind);

// Runs the edit dialog of flow kind nKind modally on the context's command
// (an item effect 2..21 passes the flow kind it runs), centred on lpAnchor;
// *lppHolder points to the dialog while it runs. Its result: 1 OK, 0
// otherwise, and 0 with nothing opened for a number that is no kind. Out of
// memory: OutOfMemory and 0.
int32_t RunCommandDialog(int32_t nKind, cWindowBase* lpParent, cCommandEditContext* lpContext,
                         cDlgManager* lpManager, cCtrlBase* lpAnchor, cCommandDialog** lppHolder = nullptr);
