#include "editor/database/win32/DbAnimePages.h"

#include "editor/database/DbPageRules.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/database/win32/DbAnimePreview.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/PaletteNames.h"

// ---------------------------------------------------------------- shared

template <class T>
void cDbAnimePageBase<T>::BindSample(cDbAnime* s)
{
    m_lpKind = this->BindCombo(IDC_DB_SAMPLE_KIND, &s->m_bySampleKind, GraphicSourceNames, 0);
    m_lpNumber = this->BindValue(IDC_DB_SAMPLE_NO, &s->m_wSampleNo, 1, 119, IDC_DB_SAMPLE_NO_SPIN);
    m_lpCell = this->BindValue(IDC_DB_SAMPLE_CELL, &s->m_wSampleCell, 0, 19, IDC_DB_SAMPLE_CELL_SPIN);
    this->OnClick(IDC_DB_SAMPLE_PICK, [this] {
        int16_t v = m_lpNumber->GetValue();
        if (PickGraphicChip(&v, m_lpKind->GetCurSel(), this, this->template CtrlOf<cButtonCtrl>(IDC_DB_SAMPLE_PICK)))
            m_lpNumber->SetValueEx(v, true);
    });
    m_lpPreview = BindDbAnimePreview(*this, IDC_DB_PREVIEW);
}

template <class T>
void cDbAnimePageBase<T>::UpdateGraphicCtrls()
{
    if (!m_lpKind || !m_lpKind->m_hWnd)
        return;
    // A kind no entry stands for (a stale number) gets the ranges of kind 0.
    const cDbGraphicRange r = DbGraphicRangeOf(m_lpKind->GetCurSel(), Database.m_CharaExcBmps.Count());
    // The clamping rewrites the edits: an echo, not an edit of the record.
    this->BeginShow();
    m_lpNumber->SetRange(static_cast<int16_t>(r.m_nNumberMin), static_cast<int16_t>(r.m_nNumberMax));
    m_lpNumber->OnKillFocus();
    m_lpCell->SetRange(0, static_cast<int16_t>(r.m_nCellMax));
    m_lpCell->OnKillFocus();
    this->EndShow();
    this->EnableItem(IDC_DB_SAMPLE_CELL, r.m_bCell ? 1 : 0);
    this->EnableItem(IDC_DB_SAMPLE_PICK, r.m_bPick ? 1 : 0);
    if (const cDbAnime* stored = StoredSample())
        if (stored->m_wSampleNo != m_lpNumber->GetValue() || stored->m_wSampleCell != m_lpCell->GetValue())
            m_bResync = true;
}

template <class T>
void cDbAnimePageBase<T>::OnIdle()
{
    if (!this->m_bInitialised || !this->m_hWnd)
        return;
    const cDbAnime* stored = StoredSample();
    if (m_bResync && stored) {
        // Once: a value the range still clamps is shown clamped and not
        // written again on the next pass.
        m_bResync = false;
        this->BeginShow();
        if (stored->m_wSampleNo != m_lpNumber->GetValue())
            m_lpNumber->SetValueEx(stored->m_wSampleNo, true);
        if (stored->m_wSampleCell != m_lpCell->GetValue())
            m_lpCell->SetValueEx(stored->m_wSampleCell, true);
        this->EndShow();
    }
    if (this->m_lpDbSheet && this->m_lpDbSheet->CurrentPage() == this)
        DrawPreview(1);
}

template <class T>
void cDbAnimePageBase<T>::SetAnimePreview()
{
    cCheckedVector<cAnimeSequence> seqs;
    if (const cDbAnime* a = PreviewAnime())
        seqs.push_back(DbAnimePreviewFrames(*a));
    DbPreviewPlayer.SetSequences(seqs);
}

template <class T>
void cDbAnimePageBase<T>::DrawPreview(int32_t nStep)
{
    if (!this->m_bInitialised || !m_lpPreview || !m_lpPreview->m_hWnd || !m_lpPreview->m_Surface[1].m_hDC)
        return;
    int32_t frame = m_lpCell->GetValue() + PreviewShift();
    if (DbPreviewPlayer.SequenceCount() > 0) {
        if (nStep)
            DbPreviewPlayer.Update();
        frame += DbPreviewPlayer.GetValue();
    }
    DrawDbAnimePreview(m_lpPreview, m_lpKind->GetCurSel(), m_lpNumber->GetValue(), frame);
}

template class cDbAnimePageBase<cDbAnimeSet>;
template class cDbAnimePageBase<cDbAnime>;

// ---------------------------------------------------------------- animation sets

cDbAnimeSetPage::cDbAnimeSetPage(cDatabaseSheet* lpSheet)
    : cDbAnimePageBase(IDD_DB_ANIMESET_PAGE, lpSheet, &Database.m_AnimeSets, IDC_DB_ANIMESET_LIST, 0, 1, 999)
{
    BindValue(IDC_DB_FLY_SHIFT, &m_Edit.m_nFlyShift, 0, 999, IDC_DB_FLY_SHIFT_SPIN);
    BindValue(IDC_DB_INVINCIBLE_SHIFT, &m_Edit.m_nInvincibleShift, 0, 999, IDC_DB_INVINCIBLE_SHIFT_SPIN);
    BindValue(IDC_DB_BLOCK_SHIFT, &m_Edit.m_nBlockShift, 0, 999, IDC_DB_BLOCK_SHIFT_SPIN);
    cListParam<cDbAnime> slots;
    SetDbAnimeSlotListParam(slots, &m_Edit.m_Slots);
    m_lpSlots = BindList(slots);
    Handle(IDC_DB_ANIME_LIST, LBN_SELCHANGE, [this] { m_lpSlots->ReadSel(); });
    Handle(IDC_DB_ANIME_LIST, LBN_DBLCLK, [this] { EditSlot(); });
    OnClick(IDC_DB_SLOT_EDIT, [this] { EditSlot(); });
    // The sample is bound to slot 0 of the edit record: the list works on
    // a copy of the table whose every set has exactly four slots (as the
    // record makes them), so copying a record in never moves the slot
    // storage the bindings point at. A file's set may hold more or none;
    // the project table keeps them until an apply.
    m_Four = *m_lpTable;
    for (int32_t i = 0; i < m_Four.Count(); ++i)
        m_Four.At(i).MakeFourSlots();
    m_lpListItem->m_Param.m_lpBound = &m_Four;
    m_Work = m_Four;
    m_Edit.MakeFourSlots();
    BindSample(&m_Edit.m_Slots.At(0));
}

void cDbAnimeSetPage::Commit()
{
    if (!m_bWindowMade)
        return;
    m_lpList->CtrlToData();
    *m_lpTable = m_Four;
}

void cDbAnimeSetPage::EditSlot()
{
    const int32_t row = m_lpSlots->GetCurIndex();
    if (!m_Edit.m_Slots.InRange(row) || m_lpList->GetCurIndex() < 0)
        return;
    // Cancel leaves the set as it was: the controls' values (clamped to
    // their ranges) and the sample taken into the slot are kept only on OK.
    const cDbAnimeSet before = m_Edit;
    // The sample graphic as shown goes with the slot into the dialog.
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i)
        if (m_Ctrls.At(i)->m_nType != kCtrlList)
            m_Ctrls.At(i)->CtrlToData();
    cDbAnime& slot = m_Edit.m_Slots.At(row);
    const cDbAnime& sample = m_Edit.m_Slots.At(0);
    slot.m_bySampleKind = sample.m_bySampleKind;
    slot.m_wSampleNo = sample.m_wSampleNo;
    slot.m_wSampleCell = sample.m_wSampleCell;
    // The set always has four slots: copying a set back reuses their storage,
    // which the slot list and its dialog point into.
    if (!m_lpSlots->EditSel(m_lpPatternDialog, m_lpManager, 0, 1)) {
        m_Edit = before;
        return;
    }
    m_lpList->StoreEdit();
}

const cDbAnime* cDbAnimeSetPage::StoredSample()
{
    const int32_t i = m_lpList ? m_lpList->GetCurIndex() : -1;
    if (!m_Work.InRange(i) || !m_Work.At(i).m_Slots.InRange(0))
        return nullptr;
    return &m_Work.At(i).m_Slots.At(0);
}

const cDbAnime* cDbAnimeSetPage::PreviewAnime()
{
    const int32_t row = m_lpSlots ? m_lpSlots->GetCurIndex() : -1;
    return m_Edit.m_Slots.InRange(row) ? &m_Edit.m_Slots.At(row) : nullptr;
}

int32_t cDbAnimeSetPage::PreviewShift()
{
    // The flying slots ("飛行", "飛行移動") show the flying offset.
    const int32_t row = m_lpSlots ? m_lpSlots->GetCurIndex() : -1;
    auto* fly = CtrlOf<cEditValCtrl<int32_t>>(IDC_DB_FLY_SHIFT);
    return (row == 2 || row == 3) && fly ? fly->GetValue() : 0;
}

void cDbAnimeSetPage::AfterCommand()
{
    SetAnimePreview();
    DrawPreview(0);
}

// ---------------------------------------------------------------- animations

cDbAnimePage::cDbAnimePage(cDatabaseSheet* lpSheet)
    : cDbAnimePageBase(IDD_DB_ANIME_PAGE, lpSheet, &Database.m_Animes, IDC_DB_ANIME_LIST, 1, 2, 999)
{
    OnClick(IDC_DB_PATTERN_EDIT, [this] { EditPatterns(); });
    BindSample(&m_Edit);
}

void cDbAnimePage::EditPatterns()
{
    if (m_lpList->GetCurIndex() < 0)
        return;
    // The dialog edits the working copy's record: the controls' values go
    // there first, and the edit record takes the result back.
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i)
        if (m_Ctrls.At(i)->m_nType != kCtrlList)
            m_Ctrls.At(i)->CtrlToData();
    m_lpList->StoreEdit();
    m_lpList->EditSel(m_lpPatternDialog, m_lpManager, 2, 1);
    m_lpList->LoadEdit();
}

const cDbAnime* cDbAnimePage::StoredSample()
{
    const int32_t i = m_lpList ? m_lpList->GetCurIndex() : -1;
    return m_Work.InRange(i) ? &m_Work.At(i) : nullptr;
}
