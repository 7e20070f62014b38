#include "editor/database/win32/DbCharaPages.h"

#include "common/util/MesBox.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"

namespace {

const cDbBrowse kCharaExcBrowse = {"bmp\\chara_sp\\", "専用bmpの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp"};
const cDbBrowse kSwordBrowse = {"bmp\\sword\\", "ビットマップの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp"};

// A giant character's frame: a square of 2 to 10 cells a side.
const char* const kGiantSizeNames[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const char* const kSwordDirectionNames[] = {"前", "後", "上", "下", ""};

} // namespace

// ---------------------------------------------------------------- special bitmaps

cDbCharaExcBmpPage::cDbCharaExcBmpPage(cDatabaseSheet* lpSheet)
    : cDbTablePage(IDD_DB_CHARAEXCBMP_PAGE, lpSheet, &Database.m_CharaExcBmps, IDC_DB_CHARAEXCBMP_LIST, 1, 2, 999)
{
    BindFile(IDC_DB_PATH, IDC_DB_BROWSE, &m_Edit.m_strPath, &m_Edit.m_bSameAsFileName, &kCharaExcBrowse);
    BindCheck(IDC_DB_GIANT, &m_Edit.m_bGiant);
    BindCombo(IDC_DB_GIANT_SIZE, &m_Edit.m_nGiantSize, kGiantSizeNames, 2);
}

void cDbCharaExcBmpPage::FollowCommand()
{
    cDbPage::FollowCommand();
    if (m_hWnd)
        EnableItem(IDC_DB_GIANT_SIZE, IsDlgButtonChecked(m_hWnd, IDC_DB_GIANT) == BST_CHECKED ? 1 : 0);
}

void cDbCharaExcBmpPage::Commit()
{
    cDbTablePage::Commit();
    if (!LoadCharaExcBitmaps(EditCharaExcSurfaces, Database.m_CharaExcBmps))
        ErrBoxF("キャラの専用bmpの生成に失敗しました！");
}

// ---------------------------------------------------------------- sword types

cDbSwordTypePage::cDbSwordTypePage(cDatabaseSheet* lpSheet)
    : cDbTablePage(IDD_DB_SWORDTYPE_PAGE, lpSheet, &Database.m_SwordTypes, IDC_DB_SWORDTYPE_LIST, 0, 1, 99)
{
    BindFile(IDC_DB_SWORD_LEFT, IDC_DB_SWORD_LEFT_BROWSE, &m_Edit.m_strLeftPath, &m_Edit.m_bSameAsFileName,
             &kSwordBrowse);
    BindText(IDC_DB_SWORD_RIGHT, &m_Edit.m_strRightPath, 260, 0);
    BindBrowse(IDC_DB_SWORD_RIGHT_BROWSE, IDC_DB_SWORD_RIGHT, &kSwordBrowse);
    cListParam<cDbSwordPos> positions;
    SetDbSwordPosListParam(positions, &m_Edit.m_Positions);
    m_lpPositions = BindList(positions);
    Handle(IDC_DB_SWORD_POS_LIST, LBN_SELCHANGE, [this] { m_lpPositions->ReadSel(); });
    Handle(IDC_DB_SWORD_POS_LIST, LBN_DBLCLK, [this] { EditPosition(); });
    Handle(IDC_DB_SWORD_POS_EDIT, BN_CLICKED, [this] { EditPosition(); });
    Handle(IDC_DB_SWORD_POS_INSERT, BN_CLICKED, [this] { InsertPosition(); });
    Handle(IDC_DB_SWORD_POS_DELETE, BN_CLICKED, [this] { DeletePositions(); });
}

void cDbSwordTypePage::EditPosition()
{
    if (m_lpPositions->EditSel(m_lpPosDialog, m_lpManager, 0, 1))
        m_lpList->StoreEdit();
}

void cDbSwordTypePage::InsertPosition()
{
    m_lpPositions->InsertEdit(m_lpPosDialog, m_lpManager, 0, 1);
    m_lpList->StoreEdit();
}

void cDbSwordTypePage::DeletePositions()
{
    m_lpPositions->Delete(-1, 0);
    m_lpList->StoreEdit();
}

LRESULT cDbSwordTypePage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDbTablePage::OnInitDialog(wParam, lParam);
    // The positions are cut, copied, pasted, inserted and deleted as the
    // pattern lists are: right click and Ctrl+X, C, V, I and Delete.
    m_lpPositions->SetMenuAccel(kDbPatternCommands.wAccelTable, kDbPatternCommands.wMenu,
                                kDbPatternCommands.nMode, kDbPatternCommands.nSet);
    m_nPositionsOf = m_lpList->GetCurIndex();
    return 0;
}

void cDbSwordTypePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu or accelerator command on the focused position list: run here,
    // the change kept by the record at once; the record list is not shown
    // again (it would reload the record over the change).
    if (!lParam && m_bInitialised && HIWORD(wParam) <= 1 && m_lpList->GetCurIndex() >= 0 &&
        m_lpPositions->LbHasFocus() &&
        (m_lpPositions->OnAccelCommand(wParam) || m_lpPositions->OnMenuCommand(wParam))) {
        m_lpList->StoreEdit();
        ShowDataExcept(m_lpList->m_wID);
        FollowCommand();
        AfterCommand();
        RedrawList();
        if (m_hSheet)
            SendMessageW(m_hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
        return;
    }
    cDbTablePage::OnCommand(wParam, lParam);
    // A menu or accelerator command: the record list takes it first, else
    // the position list, whose change the record then keeps (after the
    // record list's own, the edit record is its current record already).
    if (!lParam && m_bInitialised && HIWORD(wParam) <= 1 && m_lpList->GetCurIndex() >= 0)
        m_lpList->StoreEdit();
    FollowRecord();
}

void cDbSwordTypePage::FollowRecord()
{
    if (!m_bInitialised || !m_lpPositions->m_hWnd)
        return;
    const int32_t record = m_lpList->GetCurIndex();
    if (record == m_nPositionsOf)
        return;
    // The previous record's row means nothing in this one's positions.
    m_nPositionsOf = record;
    m_lpPositions->SetSelOnly(0, 0);
}

// ---------------------------------------------------------------- sword position

cDbSwordPosDialog::cDbSwordPosDialog(const Open& open)
    : cRecordDialog(kTemplate, open)
{
    BindCombo(IDC_DB_POS_DIRECTION, &m_Work.m_nDirection, kSwordDirectionNames, 0);
    BindValue(IDC_DB_POS_X, &m_Work.m_nOffsetX, -320, 320, IDC_DB_POS_X_SPIN);
    BindCheck(IDC_DB_POS_FLIP_X, &m_Work.m_bFlipX);
    BindValue(IDC_DB_POS_Y, &m_Work.m_nOffsetY, -240, 240, IDC_DB_POS_Y_SPIN);
    BindCheck(IDC_DB_POS_FLIP_Y, &m_Work.m_bFlipY);
    BindValue(IDC_DB_POS_WIDTH, &m_Work.m_nWidth, 0, 640, IDC_DB_POS_WIDTH_SPIN);
    BindValue(IDC_DB_POS_HEIGHT, &m_Work.m_nHeight, 0, 480, IDC_DB_POS_HEIGHT_SPIN);
    BindValue(IDC_DB_POS_SRC_X, &m_Work.m_nSrcX, 0, 639, IDC_DB_POS_SRC_X_SPIN);
    BindValue(IDC_DB_POS_SRC_Y, &m_Work.m_nSrcY, 0, 479, IDC_DB_POS_SRC_Y_SPIN);
    BindValue(IDC_DB_POS_TIME, &m_Work.m_nTime, 0, 999, IDC_DB_POS_TIME_SPIN);
}

LRESULT cDbSwordPosDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    if (HWND corner = GetDlgItem(m_hWnd, IDC_DB_CORNER))
        ShowWindow(corner, SW_HIDE);
    return 0;
}
