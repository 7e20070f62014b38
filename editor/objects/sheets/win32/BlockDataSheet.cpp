/*
 * Ties the controls of the block page to the fields of the working record and keeps the dependent
 * ones in step. The constructor makes the bindings first and then registers the handlers, which
 * run on a change and again after a show. The action handler sets the limits of X, the item
 * palette handler refills the item names, and the previews are drawn from what the controls show.
 * Build makes the page and then its window.
 */
#include "editor/objects/sheets/win32/BlockDataSheet.h"

#include <new>

#include "common/util/MesBox.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/PaletteNames.h"

cBlockDataPage1::cBlockDataPage1(cDataSheet<cEdBlock>* lpSheet) : cDataSheetPageOf(IDD_BLOCK_DATA, lpSheet)
{
    // The bindings below take the addresses of this record's fields, so it must stay in place
    // while the page lives. A step assigns a new value to the working copy and does not replace
    // the object.
    cEdBlock& w = Work();
    BindNavigation();
    BindInheritSource();
    // In each call the number is the inherit flag and the list names the controls that belong to
    // the box. A control added to a group must be listed here too, or the box does not govern it.
    BindInheritBox(IDC_BLOCK_INHERIT_NAME, 0, {IDC_BLOCK_NAME});
    BindInheritBox(IDC_BLOCK_INHERIT_APPEARANCE, 1,
                   {IDC_SHEET_CONDITIONS, IDC_SHEET_COND_INSERT, IDC_SHEET_COND_EDIT, IDC_SHEET_COND_DELETE,
                    IDC_BLOCK_JUDGE, IDC_BLOCK_ONCE});
    BindInheritBox(IDC_BLOCK_INHERIT_GRAPHIC, 2,
                   {IDC_BLOCK_GRAPHIC_KIND, IDC_BLOCK_GRAPHIC, IDC_BLOCK_GRAPHIC_LIST, IDC_BLOCK_FRAME});
    BindInheritBox(IDC_BLOCK_INHERIT_FRONT, 3, {IDC_BLOCK_FRONT});
    BindInheritBox(IDC_BLOCK_INHERIT_TRANSPARENT, 4, {IDC_BLOCK_TRANSPARENT});
    BindInheritBox(IDC_BLOCK_INHERIT_MARK, 5, {IDC_BLOCK_MARK_DISPLAY, IDC_BLOCK_MARK, IDC_BLOCK_MARK_LIST});
    BindInheritBox(IDC_BLOCK_INHERIT_TYPE, 6, {IDC_BLOCK_TYPE});
    BindInheritBox(IDC_BLOCK_INHERIT_FACTION, 7, {IDC_BLOCK_FACTION});
    BindInheritBox(IDC_BLOCK_INHERIT_ACTION, 8, {IDC_BLOCK_ACTION, IDC_BLOCK_ACTION_X});
    BindInheritBox(IDC_BLOCK_INHERIT_ITEM, 9, {IDC_BLOCK_ITEM_PALETTE, IDC_BLOCK_ITEM});
    BindInheritBox(IDC_BLOCK_INHERIT_SUMMON, 10, {IDC_BLOCK_SUMMON_LOCK});

    BindText(IDC_BLOCK_NAME, &w.m_strName, 20, 0);
    BindConditions(&w.m_Conditions, true);
    BindCombo(IDC_BLOCK_JUDGE, &w.m_byConditionMode, ConditionModeNames, 0);
    BindCheck(IDC_BLOCK_ONCE, &w.m_bConditionOnce);
    BindCombo(IDC_BLOCK_GRAPHIC_KIND, &w.m_byGraphicSource, GraphicSourceNames, 0);
    BindValue(IDC_BLOCK_GRAPHIC, &w.m_sGraphic, 1, 999, IDC_BLOCK_GRAPHIC_SPIN);
    BindPicture(IDC_BLOCK_PREVIEW);
    BindValue(IDC_BLOCK_FRAME, &w.m_sFrame, 0, 999, IDC_BLOCK_FRAME_SPIN);
    BindCheck(IDC_BLOCK_FRONT, &w.m_bFront);
    BindCombo(IDC_BLOCK_TRANSPARENT, &w.m_bTransparent, SwitchNames, 0);
    BindCombo(IDC_BLOCK_MARK_DISPLAY, &w.m_byMarkDisplay, DisplayNames, 0);
    BindValue(IDC_BLOCK_MARK, &w.m_sMark, 0, 119, IDC_BLOCK_MARK_SPIN);
    BindCombo(IDC_BLOCK_TYPE, &w.m_byBlockType, BlockTypeNames, 0);
    BindCombo(IDC_BLOCK_FACTION, &w.m_byExemptFaction, ExemptFactionNames, -1);
    BindCombo(IDC_BLOCK_ACTION, &w.m_byAction, BlockActionNames, 0);
    // This wide range is only the starting one; OnAction narrows it to the row of the chosen
    // action.
    BindValue(IDC_BLOCK_ACTION_X, &w.m_nActionValue, -999, 999, IDC_BLOCK_ACTION_X_SPIN);
    // The choices are picked once, which is enough because a step to another entry never changes
    // the context.
    BindCombo(IDC_BLOCK_ITEM_PALETTE, &w.m_byItemPalette, ItemPaletteChoices(Context()), 0);
    // m_ItemNames is still empty here; OnItemPalette fills it when the handlers run.
    BindCombo(IDC_BLOCK_ITEM, &w.m_sItemIndex, &m_ItemNames, 1);
    BindCheck(IDC_BLOCK_SUMMON_LOCK, &w.m_bSummonLock);
    BindPicture(IDC_BLOCK_PREVIEW_TOP);

    // The handlers after the frame's ("←", "→", the inherit source and
    // parent), in the order they run again after a show.
    auto redraw = [this] { OnPaint(); };
    // With these limits a block's frame runs from 0 to 39 for graphic kind 1 and from 0 to 239 for
    // kind 4.
    HandleGraphicChoice(IDC_BLOCK_GRAPHIC_KIND, IDC_BLOCK_GRAPHIC, IDC_BLOCK_GRAPHIC_LIST, IDC_BLOCK_FRAME,
                        &w.m_sGraphic, kBlockFrameLimits);
    Handle(IDC_BLOCK_GRAPHIC, redraw);
    Handle(IDC_BLOCK_FRAME, redraw);
    Handle(IDC_BLOCK_MARK, redraw);
    HandleMarkChoice(IDC_BLOCK_MARK_DISPLAY, IDC_BLOCK_MARK, IDC_BLOCK_MARK_LIST);
    Handle(IDC_BLOCK_ACTION, [this] { OnAction(); });
    Handle(IDC_BLOCK_ITEM_PALETTE, [this] { OnItemPalette(); });
    Handle(IDC_BLOCK_ITEM, [] {});
}

void cBlockDataPage1::OnAction()
{
    auto* action = CtrlOf<cComboCtrl<int8_t>>(IDC_BLOCK_ACTION);
    auto* x = CtrlOf<cEditValCtrl<int32_t>>(IDC_BLOCK_ACTION_X);
    // While the action combo is greyed, X and m_nPrevAction are left as they are.
    if (!action || !x || !action->IsEnabled())
        return;
    const int32_t v = action->GetCurData();
    const cBlockAction& row = BlockActionRow(v);
    EnableItem(IDC_BLOCK_ACTION_X, row.XEnabled() ? 1 : 0);
    // Only a real change of action loads the default: going from 1 to 3 gives X the range 0 to 500
    // and the value 200. The range is set first, since 200 lies outside the old 1 to 20. After
    // opening or a step m_nPrevAction is -1, so the record's own X is not replaced by the default;
    // a rerun with the same action takes that branch too.
    if (m_nPrevAction >= 0 && m_nPrevAction != v) {
        x->SetRange(row.m_nMin, row.m_nMax);
        x->SetValue(row.m_nDefault);
    } else {
        Rerange(x, row.m_nMin, row.m_nMax);
    }
    m_nPrevAction = v;
}

void cBlockDataPage1::OnItemPalette()
{
    auto* palette = CtrlOf<cComboCtrl<int8_t>>(IDC_BLOCK_ITEM_PALETTE);
    auto* item = CtrlOf<cComboCtrl<int16_t>>(IDC_BLOCK_ITEM);
    if (!palette || !item)
        return;
    const cCheckedVector<cEdItem>* list = PaletteListOf<cEdItem>(palette->GetCurData());
    // The names follow the palette even while the group is inherited, so
    // that the inherited item shows.
    if (list) {
        MakeNameList(m_ItemNames, *list);
        // The combo is handed the names again because the list behind it was just rebuilt. In a
        // rerun the stored item is then loaded back into it.
        item->SetStrings(&m_ItemNames);
        if (m_bRerun)
            item->DataToCtrl();
    }
    // Without this test an inherited group, whose palette combo is greyed, would get its item
    // combo enabled again. A palette choice without a list leaves no item to choose.
    if (palette->IsEnabled())
        EnableItem(IDC_BLOCK_ITEM, list ? 1 : 0);
}

void cBlockDataPage1::DrawPictures()
{
    // What the controls show, not yet stored: a number past the tables
    // draws nothing (the map view's own checks).
    cEdBlock look;
    if (!ChipLook(look, IDC_BLOCK_GRAPHIC_KIND, IDC_BLOCK_GRAPHIC, IDC_BLOCK_FRAME, IDC_BLOCK_MARK_DISPLAY,
                  IDC_BLOCK_MARK))
        return;
    // The lambda refers to the local look, so it must not be kept after this call.
    DrawEachPicture([&](cGdiSurface* s) { DrawBlockChip(s, 0, 0, look, 0); });
}

bool cBlockDataSheet::Build()
{
    // The nothrow form returns null when memory runs out, which the test below relies on.
    cBlockDataPage1* page = new (std::nothrow) cBlockDataPage1(this);
    if (!page) {
        OutOfMemory();
        return false;
    }
    // The page has to be in m_Pages before CreatePages, which is passed nothing but the title.
    m_Pages.push_back(page);
    return CreatePages("ブロックデータ");
}
