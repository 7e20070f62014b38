/*
 * Edits one item definition through two dialog pages that share a working copy. Each constructor
 * ties controls to fields of that copy and to the inherit flag that governs them, then registers
 * handlers; after that the sheet frame moves the values. Page 1 draws its previews from what its
 * controls show, page 2 from the working copy. Page 2 also runs the effect list, whose insert,
 * edit and paste work directly on the item's command vector, and whose clipboard is carried from
 * one sheet to the next through a global.
 */
#include "editor/objects/sheets/win32/ItemDataSheet.h"

#include <algorithm>
#include <new>

#include "common/util/MesBox.h"
#include "editor/data/EditState.h"
#include "editor/flows/CommandText.h"
#include "editor/framework/ListInstances.h"
#include "editor/framework/NameList.h"
#include "editor/framework/win32/ComboNames.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "game/data/records/CharaValueNames.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/PaletteNames.h"
#include "game/data/records/PaletteContext.h"

// Read when page 2 gets its dialog and written back when that window is destroyed, so effects
// copied in one sheet can be pasted in the next.
cCheckedVector<cEdCommand> ItemEffectClipboard;

namespace {
// Marks the effect chooser as open while an effect is edited: conditions
// then speak of the item's user.
struct cEffectsOpen {
    // A plain flag, not a counter: with two of these alive at once, the inner one's end would
    // clear it for the outer. Clearing in the destructor covers every way out of an edit.
    cEffectsOpen() { EditState.m_bItemEffectsOpen = 1; }
    ~cEffectsOpen() { EditState.m_bItemEffectsOpen = 0; }
    cEffectsOpen(const cEffectsOpen&) = delete;
    cEffectsOpen& operator=(const cEffectsOpen&) = delete;
};
} // namespace

// ---------------------------------------------------------------- page 1

cItemDataPage1::cItemDataPage1(cDataSheet<cEdItem>* lpSheet) : cDataSheetPageOf(IDD_ITEM_DATA1, lpSheet)
{
    // The bindings below take addresses of fields in this working copy, not their values.
    cEdItem& w = Work();
    BindNavigation();
    BindInheritSource();
    // The number is the item's inherit flag, the braces hold the controls it governs. Flags run on
    // across the pages, 0 to 7 here and 8 to 12 on page 2, so a number must not be used twice.
    BindInheritBox(IDC_ITEM1_INHERIT_NAME, 0, {IDC_ITEM1_NAME});
    BindInheritBox(IDC_ITEM1_INHERIT_APPEARANCE, 1,
                   {IDC_SHEET_CONDITIONS, IDC_SHEET_COND_INSERT, IDC_SHEET_COND_EDIT, IDC_SHEET_COND_DELETE,
                    IDC_ITEM1_JUDGE, IDC_ITEM1_ONCE});
    BindInheritBox(IDC_ITEM1_INHERIT_OFFSET_X, 2, {IDC_ITEM1_OFFSET_X});
    BindInheritBox(IDC_ITEM1_INHERIT_OFFSET_Y, 3, {IDC_ITEM1_OFFSET_Y});
    BindInheritBox(IDC_ITEM1_INHERIT_GRAPHIC, 4,
                   {IDC_ITEM1_GRAPHIC_KIND, IDC_ITEM1_GRAPHIC, IDC_ITEM1_GRAPHIC_LIST, IDC_ITEM1_FRAME});
    BindInheritBox(IDC_ITEM1_INHERIT_Z, 5, {IDC_ITEM1_Z});
    BindInheritBox(IDC_ITEM1_INHERIT_TRANSPARENT, 6, {IDC_ITEM1_TRANSPARENT});
    BindInheritBox(IDC_ITEM1_INHERIT_MARK, 7, {IDC_ITEM1_MARK_DISPLAY, IDC_ITEM1_MARK, IDC_ITEM1_MARK_LIST});

    BindText(IDC_ITEM1_NAME, &w.m_strName, 20, 0);
    BindConditions(&w.m_Conditions, true);
    BindCombo(IDC_ITEM1_JUDGE, &w.m_byConditionMode, ConditionModeNames, 0);
    BindCheck(IDC_ITEM1_ONCE, &w.m_bConditionOnce);
    BindValue(IDC_ITEM1_OFFSET_X, &w.m_sOffsetX, -640, 640, IDC_ITEM1_OFFSET_X_SPIN);
    BindValue(IDC_ITEM1_OFFSET_Y, &w.m_sOffsetY, -640, 640, IDC_ITEM1_OFFSET_Y_SPIN);
    BindCombo(IDC_ITEM1_GRAPHIC_KIND, &w.m_byGraphicSource, GraphicSourceNames, 0);
    BindValue(IDC_ITEM1_GRAPHIC, &w.m_sGraphic, 1, 999, IDC_ITEM1_GRAPHIC_SPIN);
    BindPicture(IDC_ITEM1_PREVIEW);
    BindValue(IDC_ITEM1_FRAME, &w.m_sFrame, 0, 999, IDC_ITEM1_FRAME_SPIN);
    BindValue(IDC_ITEM1_Z, &w.m_byZ, 0, 7, IDC_ITEM1_Z_SPIN);
    BindCombo(IDC_ITEM1_TRANSPARENT, &w.m_bTransparent, SwitchNames, 0);
    BindCombo(IDC_ITEM1_MARK_DISPLAY, &w.m_byMarkDisplay, DisplayNames, 0);
    BindValue(IDC_ITEM1_MARK, &w.m_sMark, 0, 119, IDC_ITEM1_MARK_SPIN);
    BindPicture(IDC_ITEM_PREVIEW_TOP);

    // After the frame's handlers ("←", "→", the inherit source and parent),
    // in the order they run again after a show.
    auto redraw = [this] { OnPaint(); };
    HandleGraphicChoice(IDC_ITEM1_GRAPHIC_KIND, IDC_ITEM1_GRAPHIC, IDC_ITEM1_GRAPHIC_LIST, IDC_ITEM1_FRAME,
                        &w.m_sGraphic, kBlockFrameLimits);
    Handle(IDC_ITEM1_GRAPHIC, redraw);
    Handle(IDC_ITEM1_FRAME, redraw);
    Handle(IDC_ITEM1_MARK, redraw);
    HandleMarkChoice(IDC_ITEM1_MARK_DISPLAY, IDC_ITEM1_MARK, IDC_ITEM1_MARK_LIST);
}

void cItemDataPage1::DrawPictures()
{
    // What the controls show, not yet stored: a number past the tables
    // draws nothing (the map view's own checks).
    cEdItem look;
    if (!ChipLook(look, IDC_ITEM1_GRAPHIC_KIND, IDC_ITEM1_GRAPHIC, IDC_ITEM1_FRAME, IDC_ITEM1_MARK_DISPLAY,
                  IDC_ITEM1_MARK))
        return;
    // The callback holds `look` by reference, so it is valid only until this method returns.
    DrawEachPicture([&](cGdiSurface* s) { DrawItemChip(s, 0, 0, look, 0); });
}

// ---------------------------------------------------------------- page 2

cItemDataPage2::cItemDataPage2(cDataSheet<cEdItem>* lpSheet) : cDataSheetPageOf(IDD_ITEM_DATA2, lpSheet)
{
    cEdItem& w = Work();
    // "なし", then the sound records with at least two digits.
    MakeNameList(m_SoundNames, Database.m_Sounds, "なし", 0, 2, 0);

    BindNavigation();
    BindInheritBox(IDC_ITEM2_INHERIT_GIANT, 8, {IDC_ITEM2_GIANT});
    BindInheritBox(IDC_ITEM2_INHERIT_TAKE, 9, {IDC_ITEM2_TAKE});
    BindInheritBox(IDC_ITEM2_INHERIT_OVER_HEAD, 10, {IDC_ITEM2_OVER_HEAD});
    BindInheritBox(IDC_ITEM2_INHERIT_SOUND, 11, {IDC_ITEM2_SOUND});
    BindInheritBox(IDC_ITEM2_INHERIT_EFFECTS, 12,
                   {IDC_ITEM2_EFFECT_INSERT, IDC_ITEM2_EFFECT_EDIT, IDC_ITEM2_EFFECT_DELETE, IDC_ITEM2_EFFECTS});

    // Giant size 1 is "しない": no stored 0 is offered.
    BindCombo(IDC_ITEM2_GIANT, &w.m_byGiant, CharaGiantNames, 1);
    BindCombo(IDC_ITEM2_TAKE, &w.m_byTakeType, TakeTypeNames, 0);
    BindCheck(IDC_ITEM2_OVER_HEAD, &w.m_bShowWhenTaken);
    // The combo is given a pointer to the name list, which is why the list is a member and is
    // filled before this call.
    auto* sound = BindCombo(IDC_ITEM2_SOUND, &w.m_sSound, &m_SoundNames, 0);
    SetCommandListParam(m_EffectParam, &w.m_Commands, CommandListRow);
    m_lpEffects = BindList(m_EffectParam);
    OnListPopup(m_EffectParam.m_wID);
    BindPicture(IDC_ITEM_PREVIEW_TOP);

    // The author's choice of a sound plays it; a show of the values does not.
    Handle(IDC_ITEM2_SOUND, CBN_SELCHANGE,
           [this, sound] { PlaySoundEntry(m_hWnd, Database.m_Sounds, sound->GetCurData()); });
    Handle(IDC_ITEM2_EFFECTS, LBN_SELCHANGE, [this] { m_lpEffects->ReadSel(); });
    Handle(IDC_ITEM2_EFFECTS, LBN_DBLCLK, [this] { EditEffect(); });
    OnClick(IDC_ITEM2_EFFECT_INSERT, [this] { InsertEffect(); });
    // The second argument is the notification code of WM_COMMAND: 0 for a menu choice, 1 for an
    // accelerator key. Paste below therefore needs one entry for each.
    Handle(IDC_ITEM2_EFFECT_INSERT_MENU, 0, [this] { InsertEffect(); });
    OnClick(IDC_ITEM2_EFFECT_EDIT, [this] { EditEffect(); });
    OnClick(IDC_ITEM2_EFFECT_DELETE, [this] {
        // With no current effect the button does nothing.
        if (m_lpEffects->GetCurIndex() >= 0)
            m_lpEffects->Delete(-1, 0);
    });
    Handle(IDC_ITEM2_EFFECT_PASTE_KEY, 1, [this] { PasteEffects(); });
    Handle(IDC_ITEM2_EFFECT_PASTE_MENU, 0, [this] { PasteEffects(); });
}

LRESULT cItemDataPage2::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The frame sets up the page first; the list gets its commands afterwards, and the frame's
    // result is passed on unchanged.
    const LRESULT r = cDataSheetPageOf::OnInitDialog(wParam, lParam);
    m_lpEffects->SetCommands(kItemCommandCommands);
    return r;
}

LRESULT cItemDataPage2::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both copies are made before the frame sees the message: the list has its clipboard before
    // OnInitDialog runs, and it is saved before the frame handles the destruction. With two sheets
    // open, the one destroyed last decides what is kept.
    switch (message) {
    case WM_INITDIALOG:
        m_lpEffects->m_Clip = ItemEffectClipboard;
        break;
    case WM_DESTROY:
        ItemEffectClipboard = m_lpEffects->m_Clip;
        break;
    default:
        break;
    }
    return cDataSheetPageOf::MsgProc(hWnd, message, wParam, lParam);
}

void cItemDataPage2::OnStepped() { m_lpEffects->SetSelOnly(0, 1); }

// Compares the number of selection flags with the number of rows: 3 flags against 5 rows attaches
// the list anew, equal counts leave the selection alone. Nothing is attached while the list has no
// window.
void cItemDataPage2::EndShow()
{
    // A show after the working copy changed underneath (inheritance, a record
    // stepped to) may have left the list's rows and selection apart.
    if (m_lpEffects && m_lpEffects->m_hWnd && m_lpEffects->m_SelFlags.Count() != m_lpEffects->RowCount())
        m_lpEffects->Attach(this, m_EffectParam);
    cDataSheetPageOf::EndShow();
}

void cItemDataPage2::InsertEffect()
{
    // Inserted only at a row of the list (or its separator row).
    if (m_lpEffects->GetCurSel() < 0)
        return;
    // Lives to the end of the method, so the flag stays set for the whole edit, accepted or not.
    cEffectsOpen open;
    m_lpEffects->InsertEditWith([&] {
        // Read inside the callback, once the list has made its new row, because the record pointer
        // must be that of the inserted effect. An index outside the vector ends the insertion with
        // 0.
        const int32_t i = m_lpEffects->GetCurIndex();
        if (!Work().m_Commands.InRange(i))
            return 0;
        cCommandEditContext context;
        context.m_lpRecord = &Work().m_Commands.At(i);
        context.m_bNew = 1;
        return m_lpEffects->EditSelCore(m_lpChooser, &context, m_lpManager, 0, 1, nullptr);
    });
}

void cItemDataPage2::EditEffect()
{
    // The separator row can be selected but has no effect behind it; the range test turns it away.
    const int32_t i = m_lpEffects->GetCurIndex();
    if (!Work().m_Commands.InRange(i))
        return;
    cEffectsOpen open;
    cCommandEditContext context;
    context.m_lpRecord = &Work().m_Commands.At(i);
    context.m_bNew = 0;
    m_lpEffects->EditSel(m_lpChooser, &context, m_lpManager, 0, 1, nullptr);
}

// Pastes at the selected row, then checks just the new effects. With 4 effects and index 1
// selected, pasting 2 gives a count of 6, so n is 2 and indexes 1 and 2 are checked.
void cItemDataPage2::PasteEffects()
{
    cCheckedVector<cEdCommand>& effects = Work().m_Commands;
    const int32_t before = effects.Count();
    // Taken before the paste, which may move the selection. m_nFirst turns the row into an index
    // of the vector.
    const int32_t at = m_lpEffects->m_nFirst + m_lpEffects->GetCurSel();
    if (!m_lpEffects->Paste())
        return;
    // Effects from another item, stage or palette may name entries these
    // palettes lack (also inside a flow change's flows): the pasted ones are
    // checked, none is left dangling.
    const cPaletteLengths lengths = CurrentPalettes().Lengths();
    const int32_t n = effects.Count() - before;
    for (int32_t i = std::max(at, 0); i < at + n && effects.InRange(i); ++i)
        effects.At(i).ValidateLinks(lengths);
    // Renewed after the check, since rows built during the paste could still show the links as
    // they were copied.
    m_lpEffects->UpdateList();
    m_lpEffects->Refresh();
}

void cItemDataPage2::DrawPictures()
{
    DrawEachPicture([this](cGdiSurface* s) { DrawItemChip(s, 0, 0, Work(), 0); });
}

// ---------------------------------------------------------------- the sheet

bool cItemDataSheet::Build()
{
    // A failed allocation arrives as null instead of throwing, and AdoptPages' result is what the
    // caller gets. The order in the braces is the order of the pages.
    return AdoptPages({new (std::nothrow) cItemDataPage1(this), new (std::nothrow) cItemDataPage2(this)},
                      "アイテムデータ");
}
