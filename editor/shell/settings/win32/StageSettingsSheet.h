// The stage settings sheet ("ステージの設定"): a modeless property sheet over
// the open stage (Stage) with three pages, "基本設定" (dialog 144: name,
// size and its anchors, scroll limits, scrolling, time, gravity, guard
// times, music, background layers, stock, text images, ranking items),
// "高度な設定" (241: frame rate, hit level and precision, Z and off-screen
// damage, automatic vanishing) and "高度な設定2" (242: hit boxes and how
// the hero's are shown).
//
// The pages bind the stage's fields directly and store nothing until the
// sheet is applied (OK or "適用"): then every page that has been shown
// stores its controls, in page order, and once more (the editor settings
// file, saved before each pass, then holds the anchors just chosen); a
// changed size is carried out by the first pass. Cancel stores nothing. A
// page never shown stores nothing. Applying marks the stage as changed and
// leaves the undo history alone unless the size changed (its steps are of
// the old size).
//
// While the sheet is open the editor's other windows are hidden and
// disabled; when the author closes it (OK, Cancel, the close box) the first
// page's WM_DESTROY runs the opener's closing callback (the stage editor's
// after-settings step). A sheet destroyed with its owner runs none. The window manager deletes the
// closed sheet through the opener's slot. Window thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "editor/framework/win32/PropSheet.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/framework/win32/SheetPage.h"
#include "editor/shell/win32/BackgroundDialog.h"
#include "editor/shell/settings/win32/StageSettingsSheetIds.h"
#include "game/data/records/EdStage.h"

class cStageSettingsSheet;

// A page of the sheet: its bindings over the stage, the enable rules after
// every change and on every activation, PSM_CHANGED to the sheet after a
// change.
class cStageSettingsPage : public cSheetPage {
public:
    cStageSettingsPage(WORD wResID, cStageSettingsSheet* lpSheet);

    // Every bound control into the stage (nothing from a page never shown);
    // nPass 0 or 1 of the sheet's apply.
    virtual void Commit(int32_t nPass);
    // Every bound control shows the stage again (after an apply).
    void ShowAgain();
    bool Shown() const { return m_hWnd && m_bInitialised; }

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Shown again: the enable rules.
    void OnSetActive() override;

    cStageSettingsSheet* m_lpSettings;
};

class cStageBasicPage : public cStageSettingsPage {
public:
    explicit cStageBasicPage(cStageSettingsSheet* lpSheet);
    ~cStageBasicPage() override;

    // The editor settings saved, the controls stored (the ranking items and
    // the layer list too); in pass 0 a changed size is carried out, or
    // refused with a message when the memory cannot hold it.
    void Commit(int32_t nPass) override;
    void UpdateCtrls() override;
    // The memory note and the hidden widths of the values shown.
    void UpdateNotes();
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    int32_t m_nNewWidth = 0;    // the size chosen, from the stage's
    int32_t m_nNewHeight = 0;
    int32_t m_Ranking[5] = {};  // the ranking items, from the stage's
    cCheckedVector<cEdBackground> m_Layers;   // the layer list's working copy
    cListCtrl<cEdBackground>* m_lpLayers = nullptr;

private:
    void UpdateHiddenWidths();
    void UpdateMemoryNote();
    void PreviewBgm();
    void InsertLayer();
    void EditLayer();

    cCheckedVector<cString> m_BgmNames;
    cComboCtrl<int32_t>* m_lpBgm = nullptr;
    cBackgroundDialog* m_lpLayerDialog = nullptr;   // the layer dialog while it runs
    bool m_bPlayed = false;
};

class cStageAdvancedPage : public cStageSettingsPage {
public:
    explicit cStageAdvancedPage(cStageSettingsSheet* lpSheet);
    // Each margin edit enabled while its side's box is ticked.
    void UpdateCtrls() override;
};

class cStageAdvanced2Page : public cStageSettingsPage {
public:
    explicit cStageAdvanced2Page(cStageSettingsSheet* lpSheet);
    // Each colour combo enabled while its show mode is not "表示しない".
    void UpdateCtrls() override;
    // The row labels get their defaults appended.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

class cStageSettingsSheet : public cPropSheet {
public:
    // Owned by lpOwner (the stage editor window), registered with the
    // manager through *lppSlot, the owner's variable that holds it; fnClosed
    // runs when the author has closed it (not when its owner deletes it).
    cStageSettingsSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                        std::function<void()> fnClosed);
    // A sheet whose window still exists (its owner goes first) is destroyed
    // without the closing callback; the pages are deleted.
    ~cStageSettingsSheet() override;

    // The three pages and the sheet window with its caption; false when the
    // window cannot be made.
    bool CreatePages();
    // Both passes of every page's commit, the pages shown again, the stage
    // marked as changed.
    bool ApplySheet(bool bClosing = false) override;

    cStageBasicPage* m_lpBasic = nullptr;
    cStageAdvancedPage* m_lpAdvanced = nullptr;
    cStageAdvanced2Page* m_lpAdvanced2 = nullptr;
};

// Opens the sheet for the stage editor: the manager's windows disabled and
// the editor's hidden (fnHide), the sheet made in *lppSlot. False, with the
// windows given back (fnShow), when it cannot be made.
bool OpenStageSettings(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                       std::function<void()> fnClosed, const std::function<void(bool)>& fnShowWindows);
