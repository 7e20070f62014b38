// The chara data sheet ("キャラデータ"): four pages over one chara
// definition on the data sheet frame (DataSheet.h). Page 1 (dialog 140):
// inheritance, name, operation, faction, chara ID, appearance conditions,
// facing, clones and the initial offsets; page 2 (dialog 200): graphic,
// anime set, Z, transparency, the chara effects, mark, facing lock, flying,
// invincibility, block, giant size, auto-scroll and sight; page 3 (dialog
// 143): HP, SP, body attack, defence, stopping, action conditions, group,
// score and item holding; page 4 (dialog 201): the flows (CharaDataPage4.h).
//
// What only a computer-operated chara has (the appearance conditions and
// clones, "ブロック", the action conditions, group, score and item holding)
// is offered only while the operation is "コンピューター"; the sight only
// while it is "プレイヤー". A placed chara and the project's default chara
// keep their operation (its controls and inherit box stay greyed). Window
// thread only.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "editor/objects/sheets/win32/CharaDataSheetIds.h"
#include "editor/objects/sheets/win32/DataSheet.h"
#include "game/data/records/EdChara.h"

// What the chara pages share.
class cCharaPage : public cDataSheetPageOf<cEdChara> {
public:
    using cDataSheetPageOf::cDataSheetPageOf;

protected:
    // The operation the page goes by: the working copy's (page 1: its combo's).
    virtual int32_t Operation() { return Work().m_byOperation; }
    // Whether an inherit box of the page is ticked.
    bool Ticked(WORD wBox);
    // Enables the controls while the operation is "コンピューター" and the
    // group's box is not ticked.
    void EnableForComputer(std::initializer_list<WORD> ids, WORD wBox);
    // Each picture cleared and the chara drawn into it as the map view draws it.
    void DrawChara(const cEdChara& look);
};

class cCharaDataPage1 : public cCharaPage {
public:
    explicit cCharaDataPage1(cDataSheet<cEdChara>* lpSheet);

protected:
    int32_t Operation() override;
    void DrawPictures() override;
    // "継承しない": the inherit flags of every page are cleared.
    void OnInheritReleased() override;

private:
    void OnOperation();
};

class cCharaDataPage2 : public cCharaPage {
public:
    explicit cCharaDataPage2(cDataSheet<cEdChara>* lpSheet);

protected:
    void DrawPictures() override;

private:
    void OnBlock();
    void OnSight();

    cCheckedVector<cString> m_AnimeNames;
    cCheckedVector<cString> m_CharaEffectNames;
    cCheckedVector<cString> m_InvincibleEffectNames;
};

class cCharaDataPage3 : public cCharaPage {
public:
    explicit cCharaDataPage3(cDataSheet<cEdChara>* lpSheet);

protected:
    void DrawPictures() override { DrawChara(Work()); }

private:
    void OnArea();
    void OnHasGroup();
    void OnRewards();

    cCheckedVector<cString> m_EffectNames;
};

class cCharaDataSheet : public cDataSheet<cEdChara> {
public:
    using cDataSheet::cDataSheet;
    // The record of the edit state's context, the four pages and the window
    // ("キャラデータ"); false when there is no record or no window.
    bool Build();
};
