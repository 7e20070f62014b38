/*
 * Builds the dialogs that choose a sound or a piece of music for a command and let the user hear
 * it. Each constructor fills a new command, lists the records by name and binds controls to fields
 * of m_Work. Playback goes through players shared with the rest of the editor, so both the closing
 * buttons and the destructors stop it.
 */
#include "editor/flows/win32/SoundCommandDialogs.h"

#include "editor/framework/MciPlayer.h"
#include "editor/framework/NameList.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"

namespace {
void NewCommandDefaults(cEdCommand& c)
{
    c.m_sTime = 0;
    c.m_bParallel = 1;
    c.m_Params.At(0) = 1;
}
} // namespace

cPlaySoundDialog::cPlaySoundDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew())
        NewCommandDefaults(m_Work);
    MakeNameList(m_Names, Database.m_Sounds);
    // The first value 1 makes the top entry stand for record 1, so record 0 cannot be chosen.
    auto* sound = BindCombo(IDC_PLAYSOUND_SOUND, &m_Work.m_Params.At(0), &m_Names, 1);
    BindCheck(IDC_PLAYSOUND_ON_SCREEN, &m_Work.m_bSoundOnScreenOnly);
    Handle(IDC_PLAYSOUND_SOUND,
           [this, sound] { PlaySoundEntry(m_hWnd, Database.m_Sounds, static_cast<int32_t>(sound->GetCurData())); });
}

cPlaySoundDialog::~cPlaySoundDialog()
{
    Stop(&EditorPreviewPlayer(), 0);
}

bool cPlaySoundDialog::OnEndCommand(WORD wID, WORD wCode)
{
    // Runs before the base handles the button; the destructor covers an end without one.
    if (wCode == BN_CLICKED && (wID == IDC_OK || wID == IDC_CANCEL || wID == IDCANCEL))
        Stop(&EditorPreviewPlayer(), 0);
    return cCommandDialog::OnEndCommand(wID, wCode);
}

cPlayBgmDialog::cPlayBgmDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew())
        NewCommandDefaults(m_Work);
    MakeNameList(m_Names, Database.m_Bgms, "BGMの停止", 0, 3, 0);
    // First value 0 here: the stop entry is stored as 0.
    m_lpBgm = BindCombo(IDC_PLAYBGM_BGM, &m_Work.m_Params.At(0), &m_Names, 0);
    BindCheck(IDC_PLAYBGM_LOOP, &m_Work.m_Params.At(1));
    OnClick(IDC_PLAYBGM_PLAY, [this] { Preview(); });
}

cPlayBgmDialog::~cPlayBgmDialog()
{
    // Without a preview the music manager is left alone.
    if (m_bPlayed)
        BgmManager.Stop();
}

bool cPlayBgmDialog::OnEndCommand(WORD wID, WORD wCode)
{
    if (wCode == BN_CLICKED && (wID == IDC_OK || wID == IDC_CANCEL || wID == IDCANCEL))
        BgmManager.Stop();
    return cCommandDialog::OnEndCommand(wID, wCode);
}

void cPlayBgmDialog::Preview()
{
    // No selection counts as 0 and plays nothing. With a table count of 5, only 1 to 4 get past
    // the test.
    const int32_t r = m_lpBgm->GetCurSel() < 0 ? 0 : static_cast<int32_t>(m_lpBgm->GetCurData());
    if (r <= 0 || r >= Database.m_Bgms.Count())
        return;
    m_bPlayed = 1;
    PlayBgmOrReport(Database.m_Bgms.At(r).m_strPath.c_str());
}
