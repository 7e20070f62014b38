/*
 * Edits one key condition through controls bound straight to the fields of a working copy. The
 * constructor first brings the copy into range, because the controls keep pointers into it, and
 * UpdateCtrls then holds the longest press time at or above the shortest while the user types.
 * Editing and inserting share one runner that opens the dialog on the list's current row and
 * differ only in the flag for a new row.
 */
#include "editor/flows/win32/KeyCondDialog.h"

#include "game/data/records/FlowVocabulary.h"

const WORD KeyCondKeyIDs[kKeyStateCount] = {
    IDC_KEYCOND_NEUTRAL,   IDC_KEYCOND_LEFT,      IDC_KEYCOND_RIGHT,      IDC_KEYCOND_UP,
    IDC_KEYCOND_DOWN,      IDC_KEYCOND_LEFT_UP,   IDC_KEYCOND_LEFT_DOWN,  IDC_KEYCOND_RIGHT_UP,
    IDC_KEYCOND_RIGHT_DOWN, IDC_KEYCOND_ANY_DIRECTION, IDC_KEYCOND_ACTION_NEUTRAL, IDC_KEYCOND_Z,
    IDC_KEYCOND_X,         IDC_KEYCOND_C,         IDC_KEYCOND_V,          IDC_KEYCOND_A,
    IDC_KEYCOND_S,         IDC_KEYCOND_D,         IDC_KEYCOND_F,
};

namespace {

constexpr int16_t kTimeMin = 1, kTimeMax = 999;

template <class T>
void KeepKeyIn(T& v, int32_t lo, int32_t hi)
{
    // Limits are inclusive: with 1 to 999, 0 becomes 1, 1500 becomes 999 and 40 stays. The casts
    // keep the value because the limits passed here fit the field's type.
    if (v < lo)
        v = static_cast<T>(lo);
    else if (v > hi)
        v = static_cast<T>(hi);
}

} // namespace

cKeyCondDialog::cKeyCondDialog(const Open& open)
    : cRecordDialog(kTemplate, open)
{
    cEdKeyCond& w = m_Work;
    // A short record from an older or damaged file gets the keys it lacks
    // as "--"; the controls point into the states from here on.
    if (w.m_KeyStates.Count() < kKeyStateCount)
        w.m_KeyStates.resize(kKeyStateCount, 0);
    const int32_t lastState = CountNames(KeyStateNames) - 1;
    for (int32_t i = 0; i < kKeyStateCount; ++i) {
        KeepKeyIn(w.m_KeyStates.At(i), 0, lastState);
        BindCombo(KeyCondKeyIDs[i], &w.m_KeyStates.At(i), KeyStateNames, 0);
    }
    KeepKeyIn(w.m_sPressMin, kTimeMin, kTimeMax);
    // The least is settled first because it is the lower limit here: a stored pair of 1200 and 50
    // becomes 999 and then 999.
    KeepKeyIn(w.m_sPressMax, w.m_sPressMin, kTimeMax);
    KeepKeyIn(w.m_byMode, 0, CountNames(KeyCondModeNames) - 1);
    BindCheck(IDC_KEYCOND_FRONT_BACK, &w.m_bFacingRelative);
    m_lpTimeMin = BindValue(IDC_KEYCOND_TIME_MIN, &w.m_sPressMin, kTimeMin, kTimeMax, IDC_KEYCOND_TIME_MIN_SPIN);
    m_lpTimeMax = BindValue(IDC_KEYCOND_TIME_MAX, &w.m_sPressMax, w.m_sPressMin, kTimeMax, IDC_KEYCOND_TIME_MAX_SPIN);
    m_lpAnyTime = BindCheck(IDC_KEYCOND_ANY_TIME, &w.m_bPressAnyLength);
    BindCombo(IDC_KEYCOND_MATCH, &w.m_byMode, KeyCondModeNames, 0);
}

void cKeyCondDialog::UpdateCtrls()
{
    // Moving the most shows it again, which comes back here.
    if (m_bUpdating)
        return;
    m_bUpdating = 1;
    int16_t least = m_lpTimeMin->GetValue();
    KeepKeyIn(least, kTimeMin, kTimeMax);
    // The range moves before the most is read and corrected. If the least becomes 30 while the
    // most is 20, the range is 30 to 999 and the most is raised to 30.
    m_lpTimeMax->SetRange(least, kTimeMax);
    int16_t most = m_lpTimeMax->GetValue();
    if (most < least || most > kTimeMax) {
        KeepKeyIn(most, least, kTimeMax);
        m_lpTimeMax->SetValue(most);
    }
    const int32_t timed = !m_lpAnyTime->GetCheck();
    EnableItem(IDC_KEYCOND_TIME_MIN, timed);
    EnableItem(IDC_KEYCOND_TIME_MAX, timed);
    m_bUpdating = 0;
}

namespace {

int32_t RunKeyCondDialog(cListCtrl<cEdKeyCond>& list, cDlgManager* lpManager, int32_t bNew)
{
    const int32_t i = list.GetCurIndex();
    if (!list.m_lpWork || !list.m_lpWork->InRange(i))
        return 0;
    cKeyCondEditContext context;
    // The context points at the row inside the list's own storage, so that row must stay in place
    // while the dialog uses it.
    context.m_lpRecord = &list.m_lpWork->At(i);
    context.m_bNew = bNew;
    cKeyCondDialog* dialog = nullptr;
    // A new row's dialog opens on the list; an edited row's at its own place.
    return list.EditSelCore(dialog, &context, lpManager, 0, bNew, bNew ? &list : nullptr);
}

} // namespace

int32_t EditKeyCond(cListCtrl<cEdKeyCond>& list, cDlgManager* lpManager)
{
    list.m_nLastOp = kListOpEdit;
    return RunKeyCondDialog(list, lpManager, 0);
}

int32_t InsertKeyCond(cListCtrl<cEdKeyCond>& list, cDlgManager* lpManager)
{
    // The runner takes the current row, so the new row must already be current when this callback
    // runs.
    return list.InsertEditWith([&] { return RunKeyCondDialog(list, lpManager, 1); });
}
