// The item data sheet ("アイテムデータ"): two pages over one item definition
// on the data sheet frame (DataSheet.h). Page 1 (dialog 202): inheritance,
// name, appearance conditions, start offsets, graphic, Z, transparency and
// mark (the graphic and mark groups handled as on the block page);
// page 2 (dialog 203): giant size, take type, the over-head display, the
// sound played when taken and the list of effects that run when the item is
// taken, edited through the item effect chooser (ItemEffectChooser.h). The
// effect list keeps a clipboard of its own between the sheets. Window thread
// only.
#pragma once
#include <cstdint>

#include "editor/objects/sheets/win32/DataSheet.h"
#include "editor/objects/sheets/win32/ItemDataSheetIds.h"
#include "editor/objects/sheets/win32/ItemEffectChooser.h"
#include "game/data/records/EdItem.h"

class cItemDataPage1 : public cDataSheetPageOf<cEdItem> {
public:
    explicit cItemDataPage1(cDataSheet<cEdItem>* lpSheet);

protected:
    // Both previews: the item as the map view draws it, from the values of
    // the graphic kind, number, frame, mark display and mark now shown.
    void DrawPictures() override;
};

class cItemDataPage2 : public cDataSheetPageOf<cEdItem> {
public:
    explicit cItemDataPage2(cDataSheet<cEdItem>* lpSheet);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    cListCtrl<cEdCommand>* m_lpEffects = nullptr;
    cItemEffectChooser* m_lpChooser = nullptr;   // while the effect chooser runs

protected:
    void OnStepped() override;
    void EndShow() override;
    // The preview: the working copy as the map view draws it.
    void DrawPictures() override;

private:
    void InsertEffect();
    void EditEffect();
    void PasteEffects();

    cListParam<cEdCommand> m_EffectParam;
    cCheckedVector<cString> m_SoundNames;
};

class cItemDataSheet : public cDataSheet<cEdItem> {
public:
    using cDataSheet::cDataSheet;
    // The record of the edit state's context, the two pages and the window
    // ("アイテムデータ"); false when there is no record or no window.
    bool Build();
};

// The effect list's clipboard, kept between the item sheets.
extern cCheckedVector<cEdCommand> ItemEffectClipboard;
