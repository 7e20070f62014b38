/*
 * Writes a new command's defaults into the working copy first, then binds the controls to its
 * fields, so the controls start from those values.
 */
#include "editor/flows/win32/ChangeDirectionDialog.h"

#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kAwayFromLastBlock = 5;   // "最後にブロックが当たった方の逆を向く"
}

cChangeDirectionDialog::cChangeDirectionDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew()) {
        m_Work.m_sTime = 1;
        m_Work.m_Params.At(0) = kAwayFromLastBlock;
    }
    BindTimeControls();
    BindCombo(IDC_DIRECTION_FACING, &m_Work.m_Params.At(0), NewFacingNames, 0);
    // The name lists are filled before a combo gets their address, and are members so that they
    // last as long as the dialog.
    MakeNameList(m_AnimeNames, Database.m_Animes, "なし", 0, 2, 0);
    BindCombo(IDC_DIRECTION_ANIME, &m_Work.m_sAnime, &m_AnimeNames, 0);
    MakeNameList(m_SoundNames, Database.m_Sounds, "なし", 0, 2, 0);
    cComboCtrl<int16_t>* sound = BindCombo(IDC_DIRECTION_SOUND, &m_Work.m_sSound, &m_SoundNames, 0);
    Handle(IDC_DIRECTION_SOUND, [this, sound] { PlaySoundEntry(m_hWnd, Database.m_Sounds, sound->GetCurData()); });
}
