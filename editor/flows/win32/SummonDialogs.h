// The edit dialogs of the summon commands: kinds 13 "ブロック召喚"
// (IDD_SUMMON_BLOCK_COMMAND), 14 "キャラ召喚" (IDD_SUMMON_CHARA_COMMAND) and
// 15 "アイテム召喚" (IDD_SUMMON_ITEM_COMMAND). A summon places entries of the
// common or the stage palette in a shot formation; the dialogs edit the
// command's shot record. An entry number that the chosen palette does not
// hold (a damaged file, an entry deleted since, another palette chosen) is
// refused on OK: the command would summon nothing.
#pragma once
#include "editor/flows/win32/ShotCommandDialog.h"
#include "editor/flows/win32/SummonDialogIds.h"

class cSummonDialog : public cShotCommandDialog {
public:
    // The shared defaults of a new summon and the shared controls.
    cSummonDialog(WORD wResID, const Open& open);
    // The formation's parameter edits.
    void UpdateFormationParams();
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    // The palette (1379) and its entries (1385) bound; the list filled
    // from the stored palette.
    void BindPaletteEntry();
    // 1385 refilled from the palette chosen in 1379.
    void RefillEntryList();
    // Whether the command names an entry (a block summon that clears
    // blocks does not).
    virtual bool NamesEntry() { return true; }
    // m_EntryNames and m_nEntryCount from a palette (0 common, 1 stage;
    // empty for another).
    virtual void FillEntries(int32_t palette) = 0;
    void OnOK() override;

    cComboCtrl<int8_t>* m_lpPalette = nullptr;
    cComboCtrl<int16_t>* m_lpEntry = nullptr;
    cCheckedVector<cString> m_EntryNames;
    int32_t m_nEntryCount = 0;   // entries in the chosen palette's list (entry 0 included)

private:
    cComboCtrl<int8_t>* m_lpFormation = nullptr;
    cShotParamEdits m_FormationParams;
};

class cSummonBlockDialog : public cSummonDialog {
public:
    static constexpr WORD kTemplate = IDD_SUMMON_BLOCK_COMMAND;
    explicit cSummonBlockDialog(const Open& open);
    // "ブロックを消す" greys the palette, the block and the failure boxes.
    void UpdateCtrls() override;

protected:
    bool NamesEntry() override;
    void FillEntries(int32_t palette) override;

private:
    cComboCtrl<int8_t>* m_lpAction = nullptr;
};

class cSummonCharaDialog : public cSummonDialog {
public:
    static constexpr WORD kTemplate = IDD_SUMMON_CHARA_COMMAND;
    explicit cSummonCharaDialog(const Open& open);
    // The lifetime edit against its box, the faction number against
    // "番号で指定".
    void UpdateCtrls() override;

protected:
    void FillEntries(int32_t palette) override;

private:
    cComboCtrl<int8_t>* m_lpFactionSource = nullptr;
};

class cSummonItemDialog : public cSummonDialog {
public:
    static constexpr WORD kTemplate = IDD_SUMMON_ITEM_COMMAND;
    explicit cSummonItemDialog(const Open& open);
    void UpdateCtrls() override;

protected:
    void FillEntries(int32_t palette) override;
};
