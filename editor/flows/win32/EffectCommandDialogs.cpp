/*
 * Four dialogs that pick a database record by name for parameter 0. Each gives a new command its
 * defaults, fills m_Names from its table, then binds the controls directly to the working copy's
 * parameters. The combo gets the address of m_Names, so the rows have to live as long as the
 * dialog.
 */
#include "editor/flows/win32/EffectCommandDialogs.h"

#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
// A new command of these kinds runs in parallel and takes no time.
void NewCommandDefaults(cEdCommand& c, int32_t first)
{
    c.m_sTime = 0;
    c.m_bParallel = 1;
    c.m_Params.At(0) = first;
}
} // namespace

cChangeAnimeSetDialog::cChangeAnimeSetDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    // Set 0 can be chosen, so it is the default and the combo's values count from 0.
    if (IsNew())
        NewCommandDefaults(m_Work, 0);
    // Record 0 is a set of its own here, shown as "001".
    MakeNameList(m_Names, Database.m_AnimeSets, nullptr, 0, 3, 1);
    BindCombo(IDC_CHGANIMESET_SET, &m_Work.m_Params.At(0), &m_Names, 0);
}

cRunAnimeDialog::cRunAnimeDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew())
        NewCommandDefaults(m_Work, 1);
    MakeNameList(m_Names, Database.m_Animes);
    // Values count from 1 here: the first row stores 1, the third 3.
    BindCombo(IDC_RUNANIME_ANIME, &m_Work.m_Params.At(0), &m_Names, 1);
}

cRunCharaEffectDialog::cRunCharaEffectDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew())
        NewCommandDefaults(m_Work, 1);
    // The "なし" row takes value 0, which keeps record n on row n; a new command starts on record 1,
    // not on "なし".
    MakeNameList(m_Names, Database.m_CharaEffects, "なし", 0, 3, 0);
    BindCombo(IDC_RUNCHARAEFFECT_EFFECT, &p.At(0), &m_Names, 0);
    BindCombo(IDC_RUNCHARAEFFECT_MODE, &p.At(1), RunModeNames, 0);
    BindCheck(IDC_RUNCHARAEFFECT_LOOP, &p.At(2));
}

cRunScreenEffectDialog::cRunScreenEffectDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew())
        NewCommandDefaults(m_Work, 1);
    MakeNameList(m_Names, Database.m_ScrEffects, "なし", 0, 3, 0);
    BindCombo(IDC_RUNSCREENEFFECT_EFFECT, &p.At(0), &m_Names, 0);
    BindCombo(IDC_RUNSCREENEFFECT_MODE, &p.At(1), RunModeNames, 0);
    BindCheck(IDC_RUNSCREENEFFECT_LOOP, &p.At(2));
}
