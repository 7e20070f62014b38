// The two animation pages of the database window: "基本アニメセット" (the
// animation sets: three frame offsets and four animation slots, whose
// patterns "編集" opens) and "アニメ" (the animations, whose patterns
// "パターンの編集" opens). Both show a sample graphic ("サンプル", its number
// and start frame, ranged by the graphic kind) and a 32 x 32 preview that
// plays the shown patterns one tick per idle pass. Window thread only.
#pragma once
#include <cstdint>

#include "common/window/win32/PictureCtrl.h"
#include "editor/database/win32/DbPage.h"
#include "editor/database/win32/DbPatternDialogs.h"
#include "game/data/records/DbAnime.h"
#include "game/data/records/DbAnimeSet.h"

// What both pages share: the sample graphic bound to lpSample (the edit
// record's; slot 0 of an animation set), its ranges, the resync of values a
// range clamped while a record was shown, and the preview.
template <class T>
class cDbAnimePageBase : public cDbTablePage<T> {
public:
    using cDbTablePage<T>::cDbTablePage;

    // The ranges of the kind shown; a stored value the controls do not show
    // (clamped by the ranges in force when the record was shown) is marked
    // for the resync.
    void UpdateGraphicCtrls();
    // The preview: colour 0, the sample graphic at the shown number and
    // frame, plus the page's shift and the player's value (advanced one tick
    // first when nStep is not 0).
    void DrawPreview(int32_t nStep);
    // The player rebuilt from the patterns the page shows.
    void SetAnimePreview();
    // The resync (values a range had clamped shown again, once) and, while
    // the page is current, one tick of the preview.
    void OnIdle() override;

    // Set while a resync is due.
    bool ResyncPending() const { return m_bResync; }
    // The preview's drawing (its back buffer); null before the window.
    cPictureCtrl* Preview() const { return m_lpPreview; }

protected:
    void BindSample(cDbAnime* lpSample);
    // The stored sample of the working copy's current record; null without one.
    virtual const cDbAnime* StoredSample() = 0;
    // The animation whose patterns the preview plays.
    virtual const cDbAnime* PreviewAnime() = 0;
    // Frames added to the shown start frame.
    virtual int32_t PreviewShift() { return 0; }

    void FollowCommand() override { UpdateGraphicCtrls(); }
    void AfterCommand() override { SetAnimePreview(); }

    cComboCtrl<int8_t>* m_lpKind = nullptr;
    cEditValCtrl<int16_t>* m_lpNumber = nullptr;
    cEditValCtrl<int16_t>* m_lpCell = nullptr;
    cPictureCtrl* m_lpPreview = nullptr;
    bool m_bResync = false;
};

class cDbAnimeSetPage : public cDbAnimePageBase<cDbAnimeSet> {
public:
    explicit cDbAnimeSetPage(cDatabaseSheet* lpSheet);

    // The four-slot copy the list works on into the project table.
    void Commit() override;

    // "編集" (or a double click on a slot): the sample graphic copied into
    // the current slot, whose patterns the pattern dialog then edits.
    void EditSlot();

    cListCtrl<cDbAnime>* m_lpSlots = nullptr;
    cDbAnimePatternDialog* m_lpPatternDialog = nullptr;   // while it runs

protected:
    const cDbAnime* StoredSample() override;
    const cDbAnime* PreviewAnime() override;

private:
    cCheckedVector<cDbAnimeSet> m_Four;   // the table with four slots a set, bound to the list
    int32_t PreviewShift() override;
    void AfterCommand() override;
};

class cDbAnimePage : public cDbAnimePageBase<cDbAnime> {
public:
    explicit cDbAnimePage(cDatabaseSheet* lpSheet);

    // "パターンの編集": the current animation's patterns in the pattern
    // dialog, the other windows disabled meanwhile.
    void EditPatterns();

    cDbAnimePatternDialog* m_lpPatternDialog = nullptr;   // while it runs

protected:
    const cDbAnime* StoredSample() override;
    const cDbAnime* PreviewAnime() override { return &m_Edit; }
};
