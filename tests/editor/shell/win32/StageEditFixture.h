// The stage editor window's test fixture: a 20 x 15 stage with a player at
// (1, 1) and a block at (2, 3), a window made on demand and driven by real
// messages, message boxes answered from a list, scripted answers to the
// dialogs a command opens, and a watch on the steps of a stage save.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/editor/data/EdTestSupport.h"

#include <commctrl.h>

using namespace ed_test;
using tw_test::ReadFileBytes;

namespace {

const char kPath[] = "data\\stg4\\s.stg4_666";

std::deque<int> g_answers;             // the buttons the boxes are answered with, in turn
std::vector<std::string> g_boxes;      // their texts

inline int AnswerBox(const char* text, const char*, UINT)
{
    g_boxes.push_back(text);
    if (g_answers.empty())
        return IDOK;
    const int a = g_answers.front();
    g_answers.pop_front();
    return a;
}

// Whether the kept copy existed when the new file's first piece was written,
// and the step at which a save is made to fail (-1: none).
bool g_backupSeen = false;
int g_failStep = -1;
int g_steps = 0;
inline int WatchSave(int step)
{
    ++g_steps;
    if (step == 1)
        g_backupSeen = SysPathExists(StageBackupPath(kPath).c_str());
    return step == g_failStep ? kSaveStepFail : kSaveStepGo;
}

inline void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The steps that answer the dialogs a command opens (the window framework's
// test driver).
using Step = tw_test::cDialogStep;

// A name typed into an open-file dialog's name box, then its Open button.
inline void TypeFileName(HWND files, const std::wstring& name)
{
    for (int id : {0x47c, 0x480})   // the name combo (cmb13) or edit (edt1)
        if (HWND ctrl = GetDlgItem(files, id))
            SendMessageW(ctrl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    PostMessageW(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

class StageEditWindowTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(4);
        m_stage.Swap(Stage);
        ASSERT_TRUE(SysCreateDirectory("data"));
        ASSERT_TRUE(SysCreateDirectory("data\\work"));
        ASSERT_TRUE(SysCreateDirectory("data\\stg4"));
        ASSERT_TRUE(SysCreateDirectory("e_data"));
        EdSetDefault(Stage);
        ASSERT_TRUE(SetSize(Stage, 20, 15, 0, 0));
        Stage.m_nUndoDepth = 3;
        cEdChara& hero = Stage.m_CharaGrid.At(CellIndex(Stage, 1, 1));
        hero.m_sGraphic = 1;
        hero.m_byOperation = 0;
        Stage.m_BlockGrid.At(CellIndex(Stage, 2, 3)).m_sGraphic = 5;
        EditState.Reset();
        EditState.ClearUndo();
        m_config = EditConfig;
        EditConfig = cEditConfig();
        g_answers.clear();
        g_boxes.clear();
        g_backupSeen = false;
        g_failStep = -1;
        g_steps = 0;
        SysSetMessageBoxHook(AnswerBox);
    }
    void TearDown() override
    {
        delete m_window;
        Pump();
        SetStageSaveStepHook(nullptr);
        SetStageLoadHook(nullptr);
        EditState.Reset();
        EditState.ClearUndo();
        EditConfig = m_config;
        Stage.Swap(m_stage);
        EditorDataTest::TearDown();
    }

    // The stage open from kPath (written there first), its history built.
    void OpenStageFile()
    {
        ASSERT_TRUE(SaveStageFile(Stage, kPath));
        EditState.m_bPathSet = 1;
        EditState.m_strStagePath = kPath;
        EditState.SetUndoCount(Stage);
    }
    void Create()
    {
        m_window = new cStageEditWindow(nullptr, &m_manager);
        m_window->CreateModeless(0, 1);
        ASSERT_NE(nullptr, m_window->m_hWnd);
        Pump();
    }
    void Command(WORD id)
    {
        SendMessageW(m_window->m_hWnd, WM_COMMAND, id, 0);
        Pump();
    }
    // The command with the steps that answer the dialogs it opens; false
    // when a step was left waiting for its dialog (or gave up waiting).
    bool CommandWithDialogs(WORD id, std::deque<Step> steps)
    {
        return tw_test::AnswerDialogs(std::move(steps), [&] { Command(id); });
    }
    bool MenuEnabled(UINT id) const
    {
        return !(GetMenuState(m_window->m_hMenu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    }
    bool MenuChecked(UINT id) const { return GetMenuState(m_window->m_hMenu, id, MF_BYCOMMAND) & MF_CHECKED; }
    bool ButtonEnabled(UINT id) const
    {
        return SendMessageW(m_window->m_hToolbar, TB_ISBUTTONENABLED, id, 0) != 0;
    }
    bool ButtonChecked(UINT id) const { return SendMessageW(m_window->m_hToolbar, TB_ISBUTTONCHECKED, id, 0) != 0; }
    int16_t BlockAt(int x, int y) const { return Stage.m_BlockGrid.At(CellIndex(Stage, x, y)).m_sGraphic; }
    // A mouse message at the middle of a cell of the view.
    void Mouse(UINT message, int cellX, int cellY, WPARAM keys)
    {
        const int x = m_window->m_nDrawX + (cellX - m_window->ViewCol()) * 32 + 16;
        const int y = m_window->m_nDrawY + (cellY - m_window->ViewRow()) * 32 + 16;
        SendMessageW(m_window->m_hWnd, message, keys, MAKELPARAM(x, y));
    }
    // A one-element block pen of graphic g.
    void BlockPen(int pen, int16_t g)
    {
        EditState.SetPen(pen);
        EditState.m_BrushBlocks.At(0).m_sGraphic = g;
    }

    tw_test::TempDir m_dir;
    cDlgManager m_manager;
    cStageEditWindow* m_window = nullptr;
    cEdStage m_stage;
    cEditConfig m_config;
};

} // namespace
