// The base of the editor's dialogs over data: cBoundDialog (bindings and
// handlers declared in one table, the enable rules after every change) and
// cRecordDialog<T> (a modal dialog over a working copy of one record: OK
// writes it back and ends with 1, Cancel and the close box end with 0 and
// leave the record as it was).
//
// How a new dialog is made. It takes three things, and should take little
// more; if it does, mend this base rather than the dialog.
//
// 1. Its resource: a DIALOGEX in the resource script of its subsystem
//    (resources/Editor*.rc) with the dialog's own ids and labels, OK as
//    IDC_OK (1000, the default button) and Cancel as IDC_CANCEL (1001).
//    The script includes the dialog's id list and writes names, never
//    numbers.
// 2. Its id list: a header "<Dialog>Ids.h" of #defines (the resource
//    compiler reads nothing else), IDD_ for the dialog, IDC_ for its
//    controls, including "editor/framework/DialogIds.h". It is the only
//    place where the numbers are written.
// 3. Its class: derived from cRecordDialog<T> (T the record it edits). It
//    names its own template (kTemplate) and takes the opening its opener
//    hands over (Open: where, and over which record) whole; its constructor
//    binds every control to a field of the working copy m_Work and names
//    the handlers:
//
//        class cWaitDialog : public cRecordDialog<cEdCommand> {
//        public:
//            static constexpr WORD kTemplate = IDD_WAIT_COMMAND;
//            explicit cWaitDialog(const Open& open);
//        };
//
//        cWaitDialog::cWaitDialog(const Open& open) : cRecordDialog(kTemplate, open)
//        {
//            BindCheck(IDC_CMD_PARALLEL, &m_Work.m_bParallel);
//            BindValue(IDC_CMD_TIME, &m_Work.m_sTime, 1, 9999, IDC_CMD_TIME_SPIN);
//            BindCombo(IDC_CMD_SOUND, &m_Work.m_sSound, &m_SoundNames, 0);
//            OnClick(IDC_CMD_PLAY, [this] { PlaySound(); });
//        }
//
//    The base attaches the bindings when the window is made, in the order
//    declared, shows the values and runs UpdateCtrls (the dialog's enable
//    rules, a virtual it overrides when it has any); after that every change
//    of a bound control runs its handler, if it has one, and then
//    UpdateCtrls (OnCtrlChanged), so the rules follow a handled change too.
//    OK stores every control into m_Work and m_Work into the record; a
//    dialog that must check or do more on OK overrides OnOK (Store() does
//    the writing). The record lists open their edit dialogs with an opening
//    (cListCtrl::EditSel), the kind tables with ContextOpen; a dialog over
//    any other object passes the record first, beside its template.
//
//    Also: defaults of a new record (m_Context.m_bNew) are written into
//    m_Work in the constructor, before the bindings show them; a list's
//    selection or double click is handled by its code, Handle(IDC_..,
//    LBN_SELCHANGE, ...), and the cut, copy, paste ... commands of a bound
//    record list reach it without a handler, nor does its popup menu need
//    more than OnListPopup; an owner-drawn preview is BindPreview (the
//    dialog draws into the picture's back buffer) or OnDrawItem; a handler
//    that must tell the author's edits from values being shown asks
//    IsShowing(); a chooser that opens the dialog
//    of the record's current kind sends itself that button's click after
//    cRecordDialog::OnInitDialog and ends with the kind dialog's result. The
//    Escape key (IDCANCEL) is Cancel.
//
// Finally one line in the table of tests/editor/shell/win32/RecordDialogs_test.cpp
// opens the dialog, finds every bound id in its template and checks that OK
// stores and that Cancel and the close box leave the record byte for byte.
//
// A bound id that the template lacks is a defect of the dialog: it is
// reported when the window is made (ReportMissingCtrl: a box, the logs, and
// the editor offered to close) and listed in MissingIDs.
//
// A property-sheet page is made the same way, derived from its sheet's page
// base (itself a cBoundDialog: the same bindings, handlers, previews and
// popups, without OK and Cancel of its own, SheetPage.h), whose
// constructor it gives its template and its sheet; what it binds to its
// sheet's header says. Every sheet stores by one rule (PropSheet.h): its
// apply (OK or the apply button) stores the working copy once, Cancel and
// the close box store nothing; the page is a line of the same table.
// Window thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "WinTypes.h"
#include "common/util/String.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/EditCtrl.h"
#include "common/window/win32/PictureCtrl.h"
#include "editor/framework/DialogIds.h"
#include "editor/framework/win32/ComboCtrl.h"
#include "editor/framework/win32/EdControls.h"
#include "editor/framework/win32/EditValCtrl.h"
#include "editor/framework/win32/ListCtrl.h"
#include "editor/framework/win32/SliderCtrl.h"

// What the record lists hand the edit dialogs of their records with an
// edit context (cListCtrl::EditSel with a context): the record
// (inside the opener's working copy), whether it was just inserted, and
// words agreed between the opener and its dialog. A context with more
// members derives from it; the dialog keeps a copy.
template <class T>
struct cEditContext {
    T* m_lpRecord = nullptr;
    int32_t m_bNew = 0;
    int32_t m_nWord[4] = {};
};

class cBoundDialog : public cDialogBase {
public:
    using cDialogBase::cDialogBase;
    ~cBoundDialog() override;

    // --- the bindings, declared in the constructor ---
    // A value edit (with its up-down, 0 none) over an integer or a double,
    // held to min .. max.
    template <class V>
    cEditValCtrl<V>* BindValue(WORD wID, V* lpValue, std::common_type_t<V> min, std::common_type_t<V> max,
                               WORD wSpinID = 0, std::common_type_t<V> step = V(1))
    {
        auto& item = BindItem<cEditValItem<V>>();
        item.m_Param.Set(wID, lpValue, min, max, wSpinID, step);
        return &item.m_Ctrl;
    }
    // A one-line text edit of at most n bytes (n characters with bWide).
    cEditCtrl* BindText(WORD wID, cString* lpText, int32_t n, int32_t bWide);
    // A check box storing 0 or 1.
    template <class V>
    cCheckCtrl<V>* BindCheck(WORD wID, V* lpValue)
    {
        auto& item = BindItem<cCheckItem<V>>();
        item.m_Param.Set(wID, lpValue);
        return &item.m_Ctrl;
    }
    // A drop-down list over a string table (ended by an empty string) or a
    // vector of strings; the value stored is the position plus nMin.
    template <class V, class Names>
    cComboCtrl<V>* BindCombo(WORD wID, V* lpValue, Names names, int32_t nMin)
    {
        auto& item = BindItem<cComboItem<V>>();
        item.m_Param.Set(wID, lpValue, names, nMin);
        return &item.m_Ctrl;
    }
    // A trackbar over an int, shown in the value edit wEditID (0 none).
    cSliderCtrl* BindSlider(WORD wID, int32_t* lpValue, int32_t nMin, int32_t nMax, WORD wEditID, int32_t nStep);
    // A record list with its binding (the list helpers fill cListParam).
    template <class R>
    cListCtrl<R>* BindList(const cListParam<R>& param)
    {
        auto& item = BindItem<cListItem<R>>();
        item.m_Param = param;
        return &item.m_Ctrl;
    }
    // A picture of nWidth x nHeight pixels over owner-drawn item wID: the
    // dialog draws into its back buffer (m_Surface[1]), which is copied onto
    // the item whenever the item is drawn (ShowSurface copies it at once).
    cPictureCtrl* BindPreview(WORD wID, int32_t nWidth, int32_t nHeight);
    // A button (its click counts as a change, see Handle) and a label.
    cButtonCtrl* BindButton(WORD wID);
    cLabelCtrl* BindLabel(WORD wID);
    // Any other item (a control and its binding record); its binding is set
    // by the caller.
    template <class Item>
    Item& BindItem()
    {
        auto* b = new cBindingOf<Item>;
        m_Bindings.emplace_back(b);
        return b->m_Item;
    }

    // --- the handlers, declared beside the bindings ---
    // Runs when the bound control wID reports a change of its value (a
    // button's click, an edit's typing, a tick, a combo's choice: the one
    // rule of cCtrlBase::IsChangeNotify). The first entry that matches runs;
    // a change is then followed by OnCtrlChanged as an unhandled one is.
    void Handle(WORD wID, std::function<void()> handler);
    // Runs on exactly that notification of wID (a list's LBN_SELCHANGE or
    // LBN_DBLCLK, a menu or accelerator command with code 0 or 1).
    void Handle(WORD wID, WORD wCode, std::function<void()> handler);
    // A button and what its click does.
    void OnClick(WORD wID, std::function<void()> handler);
    // Draws owner-drawn item wID when the system asks (WM_DRAWITEM); the
    // message is then answered as handled.
    void OnDrawItem(WORD wID, std::function<void(const DRAWITEMSTRUCT&)> draw);
    // A right click on a row of the bound record list wID (0: of any bound
    // record list; once initialised, while the list is enabled): the row
    // under the point is selected, picked runs with the list (what choosing
    // that row does, if anything), then the list's popup menu opens there. A
    // click beside the rows is left to the dialog. With bKeys the keyboard's
    // request on the list (Shift+F10, the menu key) opens it too: at the
    // caret row, selected first, below its left corner, or at the list's
    // corner when it has no rows.
    void OnListPopup(WORD wID, std::function<void(cListCtrlBase&)> picked = nullptr, bool bKeys = false);
    // A right click anywhere on the bound record list wID: its popup menu
    // there, the selection as it is.
    void OnListMenu(WORD wID);
    // Runs, in declaration order, the handlers of the first form (a change
    // of a bound control) whose control is not a button, leaving wExcept's
    // out: what a page does after showing new values, so that the ranges,
    // enables and pictures that depend on them follow.
    void RunValueHandlers(WORD wExcept = 0);

    // --- reached by id once the window is made ---
    // The bound control of wID as a Ctrl; null when none is bound (reported,
    // ReportMissingCtrl) or it is of another kind.
    template <class Ctrl>
    Ctrl* CtrlOf(WORD wID)
    {
        return dynamic_cast<Ctrl*>(FindBound(wID));
    }
    // Enables (a value edit with its up-down) or shows the bound control.
    void EnableItem(WORD wID, int32_t bEnable);
    void ShowItem(WORD wID, int32_t bShow);
    // Every dialog item id the bindings name (an up-down or a slider's edit
    // too), in declaration order; and those the window lacked when it was made.
    std::vector<WORD> BoundIDs() const;
    const std::vector<WORD>& MissingIDs() const { return m_Missing; }

    // The enable rules: run once the values are shown and after every change
    // of a bound control (after its handler, if any). Nothing here.
    virtual void UpdateCtrls() {}

    // Base set-up; every binding attached in order (a missing item
    // reported); values shown; UpdateCtrls; then initialised. A derived
    // dialog's own set-up follows its call of this one.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The framework's routing, then (once initialised) the ending commands,
    // the handlers, UpdateCtrls, and the cut, copy, paste ... commands of
    // the bound record lists (the list that took one refills, the other
    // controls show the edit record again); the lists redrawn.
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The owner-drawn items and list popups declared; WM_CLOSE (the close
    // box) ends with 0; the dialog keeps the focus that its set-up gave a
    // control, else the system focuses the first one.
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether values are being shown (ShowData and the like): a control's
    // echo of a value shown is no edit of the author's.
    bool IsShowing() const { return m_nShowing > 0; }
    void BeginShow() override { ++m_nShowing; }
    void EndShow() override { --m_nShowing; }

    int32_t m_bInitialised = 0;   // 1 from the end of the base set-up

protected:
    // A command that ends the dialog (OK, Cancel); true when taken. None here.
    virtual bool OnEndCommand(WORD wID, WORD wCode) { return false; }
    // A bound control changed its value (its handler, if any, has run and
    // has not ended the dialog): UpdateCtrls.
    virtual void OnCtrlChanged(WORD wID) { UpdateCtrls(); }

private:
    // One binding: the item held by the table, attached with the dialog.
    struct cBinding {
        virtual ~cBinding() = default;
        virtual cCtrlBase& Ctrl() = 0;
        virtual WORD ID() const = 0;
        virtual void Attach(cDialogBase* lpOwner) = 0;
        virtual void AddIDs(std::vector<WORD>& ids) const = 0;
    };
    template <class Item>
    struct cBindingOf : cBinding {
        Item m_Item;
        cCtrlBase& Ctrl() override { return m_Item.m_Ctrl; }
        WORD ID() const override { return static_cast<WORD>(m_Item.m_Param.m_wID); }
        void Attach(cDialogBase* lpOwner) override { m_Item.m_Ctrl.Attach(lpOwner, m_Item.m_Param); }
        void AddIDs(std::vector<WORD>& ids) const override { ItemIDs(m_Item.m_Param, ids); }
    };
    struct cHandler {
        WORD m_wID = 0;
        int32_t m_nCode = -1;   // -1: any change of the bound control
        std::function<void()> m_Run;
    };
    struct cDrawer {
        WORD m_wID = 0;
        std::function<void(const DRAWITEMSTRUCT&)> m_Draw;
    };
    struct cPopup {
        WORD m_wID = 0;
        bool m_bRow = true;   // only on a row, which is selected first
        bool m_bKeys = false; // the keyboard's request too
        std::function<void(cListCtrlBase&)> m_Picked;
    };

    // The ids a binding names: its control's, and an up-down or an edit.
    template <class Param>
    static void ItemIDs(const Param& param, std::vector<WORD>& ids)
    {
        ids.push_back(static_cast<WORD>(param.m_wID));
    }
    template <class V>
    static void ItemIDs(const cEditValParam<V>& param, std::vector<WORD>& ids)
    {
        ids.push_back(param.m_wID);
        if (param.m_wSpinID)
            ids.push_back(param.m_wSpinID);
    }
    static void ItemIDs(const cSliderParam& param, std::vector<WORD>& ids);

    cCtrlBase* FindBound(WORD wID);
    // The same without the report (null when none is bound).
    cCtrlBase* FindBoundQuiet(WORD wID);
    void RunCommand(WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<cBinding>> m_Bindings;
    std::vector<cHandler> m_Handlers;
    std::vector<cDrawer> m_Drawers;
    std::vector<cPopup> m_Popups;
    std::vector<WORD> m_Missing;
    int32_t m_nShowing = 0;
};

// Where the edit dialog of a record opens and over which record, as its
// opener hands it over (cListCtrl::EditSel, the kind tables' makers): a
// dialog takes it whole and passes it on to its base beside the template it
// names itself.
template <class T>
struct cRecordOpen {
    cWindowBase* m_lpParent = nullptr;
    int32_t m_nKind = 0;                           // the window kind (1: a modal edit dialog)
    cDlgManager* m_lpManager = nullptr;
    cCtrlBase* m_lpAnchor = nullptr;               // placed on it, centred with m_bCenter; null: its default place
    int32_t m_bCenter = 0;
    cListCtrl<T>* m_lpList = nullptr;              // a record list: the record is its current one
    const cEditContext<T>* m_lpContext = nullptr;  // else an edit context: its record, the context copied
};

// The opening over an edit context's record, placed on lpAnchor (centred
// with bCenter; none: the dialog's default place), as window kind nKind.
template <class T>
cRecordOpen<T> ContextOpen(const cEditContext<T>* lpContext, cWindowBase* lpParent, cDlgManager* lpManager,
                           cCtrlBase* lpAnchor, int32_t bCenter, int32_t nKind = 1)
{
    cRecordOpen<T> open;
    open.m_lpParent = lpParent;
    open.m_nKind = nKind;
    open.m_lpManager = lpManager;
    open.m_lpAnchor = lpAnchor;
    open.m_bCenter = bCenter;
    open.m_lpContext = lpContext;
    return open;
}

template <class T>
class cRecordDialog : public cBoundDialog {
public:
    using Open = cRecordOpen<T>;

    // The edit dialog of template wResID over the record the opening names:
    // a record list's current record (opened centred on the list, or at its
    // default place without one: then it has no record and OK ends with 0),
    // or the record of an edit context (placed on the anchor, centred with
    // bCenter).
    cRecordDialog(WORD wResID, const Open& open)
        : cBoundDialog(wResID, open.m_lpParent, open.m_nKind, open.m_lpManager, open.m_lpAnchor, open.m_bCenter),
          m_lpRecord(open.m_lpContext ? open.m_lpContext->m_lpRecord : CurrentRecord(open.m_lpList))
    {
        if (open.m_lpContext)
            m_Context = *open.m_lpContext;
        Load();
    }
    // Any other record, given directly (owned by the caller, kept while the
    // dialog runs).
    cRecordDialog(T* lpRecord, WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager, cCtrlBase* lpAnchor,
                  int32_t bCenter)
        : cBoundDialog(wResID, lpParent, 0, lpManager, lpAnchor, bCenter), m_lpRecord(lpRecord)
    {
        Load();
    }

    T* m_lpRecord;              // the record edited; null: none (OK ends with 0)
    T m_Work{};                 // its working copy, which the controls are bound to
    cEditContext<T> m_Context;  // the context's copy (an opening with a context)

protected:
    // OK: Store, then end with 1 (0 without a record).
    virtual void OnOK() { End(Store() ? 1 : 0); }
    // Every bound control into the working copy, the working copy into the
    // record; false, the record untouched, without one.
    bool Store()
    {
        AllCtrlToData();
        if (!m_lpRecord)
            return false;
        *m_lpRecord = m_Work;
        return true;
    }
    // OK (IDC_OK) and Cancel (IDC_CANCEL; also IDCANCEL, which the system
    // sends for the Escape key, as it does for the close box).
    bool OnEndCommand(WORD wID, WORD wCode) override
    {
        if (wCode != BN_CLICKED)
            return false;
        if (wID == IDC_OK) {
            OnOK();
            return true;
        }
        if (wID == IDC_CANCEL || wID == IDCANCEL) {
            End(0);
            return true;
        }
        return false;
    }

private:
    void Load()
    {
        if (m_lpRecord)
            m_Work = *m_lpRecord;
    }
    static T* CurrentRecord(cListCtrl<T>* lpList)
    {
        if (!lpList || !lpList->m_lpWork)
            return nullptr;
        const int32_t i = lpList->GetCurIndex();
        return lpList->m_lpWork->InRange(i) ? &lpList->m_lpWork->At(i) : nullptr;
    }
};
