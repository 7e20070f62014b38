// The character special bitmap page "キャラの専用bmp" (its bitmaps are loaded
// again after every apply, as the editor draws characters with them) and the
// sword type page "ソードタイプ" with its list of sword positions, each edited
// in the sword position dialog "ソードの位置". Window thread only.
#pragma once
#include <cstdint>

#include "editor/database/win32/DbPage.h"
#include "game/data/records/DbCharaExcBmp.h"
#include "game/data/records/DbSwordType.h"

class cDbCharaExcBmpPage : public cDbTablePage<cDbCharaExcBmp> {
public:
    explicit cDbCharaExcBmpPage(cDatabaseSheet* lpSheet);

    // The shared commit, then the special bitmaps made again from the
    // project table, also when the page was never shown ("キャラの専用bmpの
    // 生成に失敗しました！" after the failing file's own box; the save goes on).
    void Commit() override;

protected:
    // "ファイル名と同じ"; the cell size is offered only for a giant character.
    void FollowCommand() override;
};

class cDbSwordPosDialog;

class cDbSwordTypePage : public cDbTablePage<cDbSwordType> {
public:
    explicit cDbSwordTypePage(cDatabaseSheet* lpSheet);

    // The frame's, then the position list's popup menu and accelerators.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The position list's "編集" (and double click), "挿入" and "削除"; each
    // ends with the edit record stored.
    void EditPosition();
    void InsertPosition();
    void DeletePositions();

    cListCtrl<cDbSwordPos>* m_lpPositions = nullptr;
    cDbSwordPosDialog* m_lpPosDialog = nullptr;   // while it runs

private:
    // Another sword type became current: its first position is current.
    void FollowRecord();
    int32_t m_nPositionsOf = -1;   // the record whose positions the list shows
};

// "ソードの位置": one position of the sword type being edited, opened by the
// position list (cListCtrl::EditSel) for its current position.
class cDbSwordPosDialog : public cRecordDialog<cDbSwordPos> {
public:
    static constexpr WORD kTemplate = IDD_DB_SWORD_POS;
    explicit cDbSwordPosDialog(const Open& open);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
