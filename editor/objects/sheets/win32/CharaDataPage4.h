// The flow page: page 4 of the chara data sheet (dialog 201, tab "4") over
// the chara's flows, and the same page run alone as a modal dialog for an
// item's flow change (item mode: a flow list handed in, its own "OK" and
// "ｷｬﾝｾﾙ").
//
// The flows list (1 to 999 rows: the last flow cannot be deleted) loads the
// flow of its current row into the page's current flow; the trigger, ID,
// group, test-play flag, judge type, once flag, input ease and repeat
// controls bind to it, and so do the three sub-lists (start conditions, key
// conditions, commands), each with its insert, edit and delete buttons, its
// accelerators, its popup menu and a clipboard of its own kept between the
// windows. Every change is stored back into the flow's row at once. A flow
// whose trigger is not "常時" has no group; the note under the trigger tells
// what a death or stage-start flow may run. Pasted flows and commands are
// checked against the palettes: a reference to an entry the palettes lack
// is cleared. Window thread only.
#pragma once
#include <cstdint>

#include "editor/flows/win32/CommandChooser.h"
#include "editor/objects/sheets/win32/CharaDataSheet.h"
#include "game/data/records/EdFlow.h"

class cCharaDataPage4 : public cCharaPage {
public:
    // Chara mode: the sheet's page over its working chara.
    explicit cCharaDataPage4(cDataSheet<cEdChara>* lpSheet);
    // Item mode: over a copy of *lpTarget (one default flow when it is
    // empty), written back by "OK"; with nOperation 1 the ID of every flow
    // edited is nId and cannot be changed.
    cCharaDataPage4(cCheckedVector<cEdFlow>* lpTarget, int32_t nOperation, int32_t nId, cWindowBase* lpParent,
                    cDlgManager* lpManager);

    bool ItemMode() const { return m_lpTarget != nullptr; }
    // The controls into the current flow, the current flow into its row, the
    // rows into the working chara.
    void ReadAll() override;

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    cListCtrl<cEdFlow>* m_lpFlows = nullptr;
    cListCtrl<cEdCondition>* m_lpConds = nullptr;
    cListCtrl<cEdKeyCond>* m_lpKeys = nullptr;
    cListCtrl<cEdCommand>* m_lpCommands = nullptr;
    cEdFlow m_CurFlow;   // the flow of the flows list's current row
    cCommandChooser* m_lpChooser = nullptr;   // while the command chooser runs

protected:
    void OnStepped() override;
    void OnShownAgain() override;
    void EndShow() override;
    void DrawPictures() override { DrawChara(Work()); }

private:
    void Bind();
    // The current flow changed: the sub-lists over it from their first row,
    // every control but the flows list showing it.
    void FlowChanged();
    // The current flow into its row of the flows list.
    void StoreFlow();
    void InsertFlow();
    void PasteFlows();
    void PasteCommands();
    void OnTrigger();

    cSheetRecord<cEdChara> m_OwnRecord;   // item mode's working chara
    cCheckedVector<cEdFlow>* m_lpTarget = nullptr;
    int32_t m_nOperation = 0;
    int32_t m_nId = 0;
    cCheckedVector<cEdFlow> m_WorkFlows;   // the flows list's rows
    cListParam<cEdCondition> m_CondParam;
    cListParam<cEdKeyCond> m_KeyParam;
    cListParam<cEdCommand> m_CommandParam;
};

// The flow-change effect's run of the flow page: the target flow list (null
// while none runs), its operation and ID.
struct cFlowChangeRun {
    cCheckedVector<cEdFlow>* m_lpTarget = nullptr;
    int32_t m_nOperation = 0;
    int32_t m_nId = 0;
};
extern cFlowChangeRun FlowChangeRun;

// The flow page in item mode over *lpFlows, modal over lpParent (disabled
// meanwhile): 1 when "OK" wrote the flows back, 0 when it was cancelled (the
// list as it was). An empty list is shown with one default flow.
int32_t RunItemFlowPage(cCheckedVector<cEdFlow>* lpFlows, int32_t nOperation, int32_t nId, cWindowBase* lpParent,
                        cDlgManager* lpManager);

// The row text of a flow: "×%d %s %s" of the command count, the group and
// the ID.
void FlowRow(cString& out, int32_t nIndex, const cEdFlow* lpFlow);

// The clipboards of the flow page's four lists, kept between its windows
// (apart from the appearance conditions' clipboard).
extern cCheckedVector<cEdFlow> FlowClipboard;
extern cCheckedVector<cEdCondition> FlowConditionClipboard;
extern cCheckedVector<cEdKeyCond> KeyCondClipboard;
extern cCheckedVector<cEdCommand> CommandClipboard;
