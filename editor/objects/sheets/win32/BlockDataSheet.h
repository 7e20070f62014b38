// The block data sheet ("ブロックデータ"): one page (dialog 137) over a block
// definition, on the data sheet frame (DataSheet.h): its name, appearance
// conditions, graphic and mark with their previews and chip pickers, block
// type, disabled faction, action with its parameter, the item it gives and
// the block-summon lock, each group with its "継承→" box. Window thread only.
#pragma once
#include <cstdint>

#include "editor/objects/sheets/win32/BlockDataSheetIds.h"
#include "editor/objects/sheets/win32/DataSheet.h"
#include "game/data/records/EdBlock.h"

class cBlockDataPage1 : public cDataSheetPageOf<cEdBlock> {
public:
    cBlockDataPage1(cDataSheet<cEdBlock>* lpSheet);

protected:
    void OnStepped() override { m_nPrevAction = -1; }
    // Both previews: the block as the map view draws it, from the values of
    // the graphic kind, number, frame, mark display and mark now shown.
    void DrawPictures() override;

private:
    void OnAction();
    void OnItemPalette();

    int32_t m_nPrevAction = -1;   // the action the action handler last saw (-1 none)
    cCheckedVector<cString> m_ItemNames;
};

class cBlockDataSheet : public cDataSheet<cEdBlock> {
public:
    using cDataSheet::cDataSheet;
    // The record of the edit state's context, the page and the window
    // ("ブロックデータ"); false when there is no record or no window.
    bool Build();
};
