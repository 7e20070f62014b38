// The frame of the data sheets, the windows in which the author edits one
// block, chara or item: a placed element, a stage or common palette entry,
// or one of the project's default records (the editing context of the edit
// state, cSheetRecord). A sheet is a modeless property sheet whose pages
// are bound dialogs over one shared working copy of the record:
//
// - the pages bind their controls to the fields of Work(); a page that is
//   left reads its controls into it (OnKillActive) and the page shown next
//   shows it again (OnSetActive), so every page sees what the others
//   changed;
// - "←" / "→" (IDC_SHEET_PREV / NEXT, contexts 1 and 2) read the page and
//   move the working copy to the previous or next entry of the sheet's copy
//   of the palette list; "No.%d" names the entry;
// - apply (OK or the apply button) writes back through the context: an
//   undo step and the cell, the whole list (every entry visited) with the
//   inheritance over the stage applied again, or the default record; cancel
//   writes nothing;
// - an inherit box ("継承→", BindInheritBox) greys its group of controls
//   while ticked; ticking it shows the parent's values (the working copy
//   inherits at once); the inherit source and parent combos
//   (BindInheritSource) choose where from;
// - the page that was current when a sheet was applied or cancelled is where
//   the next sheet of that kind starts;
// - the appearance-condition list (BindConditions) shares the editor-wide
//   condition clipboard and edits through the condition kind chooser
//   (ConditionKindChooser.h), whose dialogs take the current page as parent.
//
// While a sheet is open every other editor window is disabled (a hold of
// the sheet's own in the window manager, OpenDataSheet.h); it records
// itself in the edit state (m_nOpenSheetKind, and its current page as
// m_lpOpenSheet: the parent of the condition and command dialogs opened
// from it). The window manager gives the windows back, then deletes a
// closed sheet through its owner's slot; the first page's WM_DESTROY runs
// the opener's closing callback.
//
// A sheet of a kind derives from cDataSheet<T>, makes its pages (derived
// from cDataSheetPageOf<T>) and appends them to m_Pages in tab order; a page
// binds its controls in its constructor as any bound dialog does, and names
// its handlers. Window thread only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "editor/framework/NameList.h"
#include "editor/framework/win32/PropSheet.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/framework/win32/SheetPage.h"
#include "editor/objects/sheets/SheetRecord.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/DataSheetIds.h"

class cDataSheetPage;
class cGdiSurface;

class cDataSheetBase : public cPropSheet {
public:
    // A sheet of kind (kDataSheetBlock ..) owned by lpOwner, registered with the
    // manager through *lppSlot, the owner's variable that holds it (the
    // manager clears it when it deletes the closed sheet); it is the open
    // data sheet from now on. fnClosed runs when the author has closed it,
    // not when its owner deletes it.
    cDataSheetBase(int32_t kind, cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                   std::function<void()> fnClosed);
    // A sheet whose window still exists (its owner goes first) is destroyed
    // without the closing callback; the pages are deleted; the edit state
    // no longer names it.
    ~cDataSheetBase() override;

    int32_t Kind() const { return m_nKind; }
    // The editing context and the palette index shown ("No.%d").
    virtual int32_t Context() const = 0;
    virtual int32_t Index() const = 0;
    // The record of the edit state's context; false when it names none.
    virtual bool OpenRecord() = 0;
    // The sheet's apply: the current page's controls into the working copy,
    // then the write-back of the context and the windows behind repainted.
    bool ApplySheet(bool bClosing) override = 0;
    // "←" / "→" in the working copy (the list copy keeps the entry left).
    virtual void StepRecord(int32_t step) = 0;

    // The sheet window over m_Pages with its caption, on the page remembered
    // for its kind. False (and the sheet unusable) when it cannot be made.
    bool CreatePages(const char* lpCaption);
    // The pages made for the sheet (in tab order) appended to m_Pages, then
    // CreatePages; a page that could not be made (null) deletes them all and
    // gives false after OutOfMemory.
    bool AdoptPages(std::initializer_list<cDataSheetPage*> pages, const char* lpCaption);
    cDataSheetPage* Page(int32_t index) const;

    // From the pages: a page became current; a page's window goes.
    void OnPageActive(cDataSheetPage* lpPage);
    void OnPageDestroyed(cDataSheetPage* lpPage);

private:
    int32_t m_nKind;
};

template <class T>
class cDataSheet : public cDataSheetBase {
public:
    cDataSheet(int32_t kind, cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
               std::function<void()> fnClosed)
        : cDataSheetBase(kind, lpOwner, lpManager, lppSlot, std::move(fnClosed))
    {
    }

    int32_t Context() const override { return m_Record.Context(); }
    int32_t Index() const override { return m_Record.Index(); }
    bool OpenRecord() override { return m_Record.Open(); }
    bool ApplySheet(bool bClosing) override;
    void StepRecord(int32_t step) override { m_Record.Step(step); }

    cSheetRecord<T> m_Record;
};

// The undo step of a placed element's layer before it is written (the stage
// editor's, which also updates its buttons); the stage editor and the
// palettes repainted after a write-back; the page's controls read into the
// working copy (for the sheet's Apply).
void SheetPushUndo(int32_t mask);
void SheetRepaintWindows();
void SheetReadPage(cDataSheetPage* lpPage);

template <class T>
bool cDataSheet<T>::ApplySheet(bool)
{
    if (cDataSheetPage* page = Page(GetCurPage()))
        SheetReadPage(page);
    m_Record.Apply(SheetPushUndo);
    SheetRepaintWindows();
    return true;
}

class cDataSheetPage : public cSheetPage {
public:
    cDataSheetPage(WORD wResID, cDataSheetBase* lpSheet);
    // A page run alone as a modal dialog over lpParent (no sheet: no "←" /
    // "→", no write-back of its own; Context() is kContextDefault).
    cDataSheetPage(WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager);

    // --- declared in a page's constructor ---
    // "←", "→" and "No.%d".
    void BindNavigation();
    // An inherit box over flag nFlag of the record's inherit flags and the
    // controls it greys while ticked.
    void BindInheritBox(WORD wBox, int32_t nFlag, std::initializer_list<WORD> group);
    // The appearance-condition list over lpConditions (the working copy's),
    // with its insert, edit and delete buttons; bRefuseDistance: a clipboard
    // holding a distance condition is not pasted ("「距離条件」の貼り付けは
    // できません！").
    void BindConditions(cCheckedVector<cEdCondition>* lpConditions, bool bRefuseDistance);
    // A 32 x 32 picture (an owner-drawn static) that shows its back buffer;
    // DrawPictures fills the buffers.
    cPictureCtrl* BindPicture(WORD wID);
    // The handlers of a graphic group whose controls the page bound: the
    // kind combo wKind ranges the number edit wNumber and the frame (or
    // shift) edit wFrame by the kind within limits and offers the "一覧"
    // button wList, which picks the number among the kind's chips. A kind
    // with no number to choose shows the number empty, and ReadAll then
    // keeps *lpNumber (the working copy's field) as it was.
    void HandleGraphicChoice(WORD wKind, WORD wNumber, WORD wList, WORD wFrame, int16_t* lpNumber,
                             const cFrameLimits& limits);
    // The handlers of a mark group: the display combo wDisplay offers the
    // mark edit wMark and its "一覧" button wList while the mark shows; the
    // button picks the mark.
    void HandleMarkChoice(WORD wDisplay, WORD wMark, WORD wList);

    // --- the frame's operations ---
    // Every control shows the working copy (the inherit boxes too).
    void ShowAll();
    // Every control into the working copy (the inherit boxes too); the
    // graphic number shown as an empty choice (HandleGraphicChoice) is kept
    // as the working copy has it; a page may keep more fields whose controls
    // show no value to choose.
    virtual void ReadAll();
    // The value handlers (cBoundDialog::RunValueHandlers) run again after the
    // values were shown, once at a time (a handler that runs them too is
    // inside this run already).
    void RunHandlersAgain(WORD wExcept = 0);
    // Each inherit box's group enabled unless the box is ticked; on a page
    // without the inherit source combo the boxes are offered only while the
    // working copy inherits from somewhere.
    void UpdateInheritGroups();
    // "No.%d" of the entry shown.
    void SetNoLabel();
    // "←" / "→": the page read, the working copy moved, everything shown.
    void Step(int32_t step);

    int32_t Context() const { return m_lpDataSheet ? m_lpDataSheet->Context() : kContextDefault; }
    cDataSheetBase* DataSheet() const { return m_lpDataSheet; }
    // The appearance-condition list (null on a page without one).
    cListCtrl<cEdCondition>* ConditionList() const { return m_lpConditions; }
    // Set once the frame's own set-up has run to its end.
    int32_t m_bPageReady = 0;

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The pictures of the page drawn again.
    void OnPaint() override;

protected:
    // Shown: the sheet told; a page set up shows the record again.
    void OnSetActive() override;
    // Left: its controls into the record.
    void OnKillActive() override;
    // The page remembered; the first page applies the sheet.
    bool OnApply(bool bClosing) override;
    // Cancel or the close box: the page remembered.
    void OnReset() override;

    struct cInheritBox {
        WORD m_wBox;
        int32_t m_nFlag;
        std::vector<WORD> m_Group;
    };

    // What depends on the record's class.
    virtual void LoadInheritFlags() = 0;   // the working copy's flags into m_Flags
    virtual void StoreInheritFlags() = 0;  // m_Flags into the working copy's flags
    virtual void ApplyWorkInherit() = 0;   // the working copy inherits from its parent
    virtual int32_t WorkInheritSource() = 0;
    // After "←" / "→" (the block page forgets its previous action).
    virtual void OnStepped() {}
    // After the page became current again and showed the working copy.
    virtual void OnShownAgain() {}
    // The page's pictures, when it is ready and they can be drawn.
    virtual void DrawPictures() {}
    // The inherit source combo (1268) was changed: bUser by the author, else
    // run again after the values were shown.
    virtual void OnInheritSource(bool bUser) {}

    void BeginShow() override;
    // A click on an inherit box (the other changes: UpdateCtrls).
    void OnCtrlChanged(WORD wID) override;

    // A value edit given the range a handler worked out: an author's change
    // clamps what the edit shows; run again after a show, the edit shows the
    // stored value in the new range (the show clamped it to the old one).
    template <class V>
    void Rerange(cEditValCtrl<V>* lpEdit, int32_t nMin, int32_t nMax)
    {
        lpEdit->SetRange(static_cast<V>(nMin), static_cast<V>(nMax));
        if (m_bRerun)
            lpEdit->DataToCtrl();
        else
            lpEdit->OnKillFocus();
    }
    // An inherit box was clicked.
    void OnInheritBox(const cInheritBox& box);
    // Every inherit box unticked and greyed (or enabled), every group enabled.
    void ReleaseInheritBoxes(bool bEnableBoxes);
    // Enables a control of an inherit group.
    void EnableGroupItem(WORD wID, bool bEnable);
    // The graphic and mark fields of look from what their controls show
    // (not yet stored): the kind and mark display combos, the number, frame
    // and mark edits; false when one of them is missing.
    template <class T>
    bool ChipLook(T& look, WORD wKind, WORD wNumber, WORD wFrame, WORD wDisplay, WORD wMark)
    {
        auto* kind = CtrlOf<cComboCtrl<int8_t>>(wKind);
        auto* number = CtrlOf<cEditValCtrl<int16_t>>(wNumber);
        auto* frame = CtrlOf<cEditValCtrl<int16_t>>(wFrame);
        auto* display = CtrlOf<cComboCtrl<int8_t>>(wDisplay);
        auto* mark = CtrlOf<cEditValCtrl<int16_t>>(wMark);
        if (!kind || !number || !frame || !display || !mark)
            return false;
        look.m_byGraphicSource = kind->GetCurData();
        look.m_sGraphic = number->GetValue();
        look.m_sFrame = frame->GetValue();
        look.m_byMarkDisplay = display->GetCurData();
        look.m_sMark = mark->GetValue();
        return true;
    }
    // Each picture's back buffer cleared to the editor's background and
    // handed to fnDraw (only those that can be drawn into).
    void DrawEachPicture(const std::function<void(cGdiSurface*)>& fnDraw);
    // The condition list's commands.
    void InsertCondition();
    void EditCondition();
    void DeleteCondition();
    // A paste command of the condition list; true when it was refused.
    bool RefusePaste(WORD wID, WORD wCode);

    cDataSheetBase* m_lpDataSheet;
    std::vector<cInheritBox> m_Boxes;
    std::array<int8_t, 64> m_Flags{};   // the boxes' values by flag
    bool m_bSourceBound = false;
    bool m_bNavBound = false;
    cListCtrl<cEdCondition>* m_lpConditions = nullptr;
    std::vector<cPictureCtrl*> m_Pictures;
    bool m_bRefuseDistance = false;
    int32_t m_nRunning = 0;   // inside RunHandlersAgain
    bool m_bRerun = false;    // a handler runs again after a show, not for an edit
    bool m_bNoGraphicChoice = false;      // the graphic number shows an empty choice
    int16_t* m_lpGraphicNumber = nullptr; // the field that empty choice leaves alone

private:
    void OnGraphicKind(WORD wKind, WORD wNumber, WORD wList, WORD wFrame, const cFrameLimits& limits);
    void OnMarkDisplay(WORD wDisplay, WORD wMark, WORD wList);
    void PickGraphic(WORD wKind, WORD wNumber, WORD wList);
    void PickMark(WORD wMark, WORD wList);
};

template <class T>
class cDataSheetPageOf : public cDataSheetPage {
public:
    cDataSheetPageOf(WORD wResID, cDataSheet<T>* lpSheet)
        : cDataSheetPage(wResID, lpSheet), m_lpRecord(&lpSheet->m_Record)
    {
    }
    // A page run alone (see cDataSheetPage) over a record of its own.
    cDataSheetPageOf(WORD wResID, cSheetRecord<T>* lpRecord, cWindowBase* lpParent, cDlgManager* lpManager)
        : cDataSheetPage(wResID, lpParent, lpManager), m_lpRecord(lpRecord)
    {
    }

    T& Work() { return m_lpRecord->Work(); }

    // The inherit source combo (choices by context) and the parent combo
    // (entries 1 .. count - 1 of the chosen palette's list of T).
    void BindInheritSource()
    {
        m_bSourceBound = true;
        BindCombo(IDC_SHEET_INHERIT_SOURCE, &Work().m_byInheritKind, InheritSourceChoices(Context()), 0);
        BindCombo(IDC_SHEET_INHERIT_PARENT, &Work().m_sParentIndex, &m_ParentNames, 1);
        Handle(IDC_SHEET_INHERIT_SOURCE, [this] { OnInheritSource(!m_bRerun); });
        Handle(IDC_SHEET_INHERIT_PARENT, [this] {
            // Run again after a show, the source's handler has done it.
            if (m_bRerun)
                return;
            Inherit();
            RunHandlersAgain(IDC_SHEET_INHERIT_PARENT);
        });
    }

protected:
    static constexpr int32_t kGroups = palette_kinds::Kind<T>::kGroups;
    void LoadInheritFlags() override
    {
        const auto& flags = Work().m_InheritFlags;
        for (const cInheritBox& b : m_Boxes)
            m_Flags[static_cast<size_t>(b.m_nFlag)] = flags.InRange(b.m_nFlag) ? flags.At(b.m_nFlag) : 0;
    }
    void StoreInheritFlags() override
    {
        auto& flags = Work().m_InheritFlags;
        // A record that kept fewer flags than its class has gets them all.
        if (flags.Count() < kGroups)
            flags.resize(static_cast<size_t>(kGroups), 0);
        for (const cInheritBox& b : m_Boxes)
            if (flags.InRange(b.m_nFlag))
                flags.At(b.m_nFlag) = m_Flags[static_cast<size_t>(b.m_nFlag)];
    }
    void ApplyWorkInherit() override { Work().ApplyInherit(); }
    int32_t WorkInheritSource() override { return Work().m_byInheritKind; }

    // Read, inherit, show: the parent's values appear in the greyed groups.
    void Inherit()
    {
        ReadAll();
        ApplyWorkInherit();
        ShowAll();
    }

    void OnInheritSource(bool bUser) override
    {
        auto* source = CtrlOf<cComboCtrl<int8_t>>(IDC_SHEET_INHERIT_SOURCE);
        auto* parent = CtrlOf<cComboCtrl<int16_t>>(IDC_SHEET_INHERIT_PARENT);
        if (!source || !parent)
            return;
        const cCheckedVector<T>* list = PaletteListOf<T>(source->GetCurData());
        if (!list) {
            EnableItem(IDC_SHEET_INHERIT_PARENT, 0);
            ReleaseInheritBoxes(false);
            OnInheritReleased();
        } else {
            const bool editable = InheritSourceEditable(Context());
            EnableItem(IDC_SHEET_INHERIT_PARENT, editable ? 1 : 0);
            for (const cInheritBox& b : m_Boxes)
                EnableItem(b.m_wBox, 1);
            MakeNameList(m_ParentNames, *list);
            // An author's new palette keeps the parent where it has one and
            // else takes its first entry; shown again, the stored parent is
            // shown as it is (an entry the palette lacks shows nothing).
            parent->SetStrings(&m_ParentNames);
            if (!bUser)
                parent->DataToCtrl();
        }
        if (bUser) {
            Inherit();
            RunHandlersAgain(IDC_SHEET_INHERIT_SOURCE);
        } else {
            // Run again after a show, the controls hold the working copy
            // already (some through ranges the other handlers are yet to
            // set): it is not read back.
            StoreInheritFlags();
            ApplyWorkInherit();
            ShowAll();
        }
    }
    // Source "継承しない": chara page 1 also clears the flags of the other pages.
    virtual void OnInheritReleased() {}

    cSheetRecord<T>* m_lpRecord;
    cCheckedVector<cString> m_ParentNames;
};
