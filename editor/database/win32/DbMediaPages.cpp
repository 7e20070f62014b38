/*
 * Sets up three pages over file tables, leaving listing, editing and storing to the shared table
 * page. Playback takes the path from the edit record, so a changed path can be heard before
 * Commit.
 */
#include "editor/database/win32/DbMediaPages.h"

#include "editor/database/DbMediaPagesIds.h"
#include "editor/framework/NameList.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"

namespace {

const cDbBrowse kPictureBrowse = {"bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp"};
const cDbBrowse kSoundBrowse = {"wave", "効果音の選択", "WaveFile ( *.wav )", "*.wav", "wav"};
// Browse splits the filter only at '|', so the semicolon keeps both patterns in one filter entry.
const cDbBrowse kBgmBrowse = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )", "*.mid;*.ogg", "mid;ogg"};

} // namespace

// An empty table is filled to 2 records and shown from index 1, so ShownCount starts at 2 - 1 = 1.
cDbPicturePage::cDbPicturePage(cDatabaseSheet* lpSheet)
    : cDbTablePage(IDD_DB_PICTURE_PAGE, lpSheet, &Database.m_Pictures, IDC_DB_PICTURE_LIST, 1, 2, 999)
{
    BindFile(IDC_DB_PATH, IDC_DB_BROWSE, &m_Edit.m_strPath, &m_Edit.m_bSameAsFileName, &kPictureBrowse);
}

cDbSoundPage::cDbSoundPage(cDatabaseSheet* lpSheet)
    : cDbTablePage(IDD_DB_SOUND_PAGE, lpSheet, &Database.m_Sounds, IDC_DB_SOUND_LIST, 1, 2, 999)
{
    BindFile(IDC_DB_PATH, IDC_DB_BROWSE, &m_Edit.m_strPath, &m_Edit.m_bSameAsFileName, &kSoundBrowse);
    // Not bound: a test play changes nothing to store.
    Handle(IDC_DB_PLAY, BN_CLICKED, [this] { Play(); });
}

void cDbSoundPage::Play()
{
    if (!m_Edit.m_strPath.IsEmpty())
        PlayPreviewOrReport(m_hWnd, m_Edit.m_strPath.c_str());
}

cDbBgmPage::cDbBgmPage(cDatabaseSheet* lpSheet)
    : cDbTablePage(IDD_DB_BGM_PAGE, lpSheet, &Database.m_Bgms, IDC_DB_BGM_LIST, 1, 2, 999)
{
    BindFile(IDC_DB_PATH, IDC_DB_BROWSE, &m_Edit.m_strPath, &m_Edit.m_bSameAsFileName, &kBgmBrowse);
}

void cDbBgmPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Play comes last in the condition, so only a click on its button starts the song; success or
    // an empty path continues to the frame, which offers the apply button.
    if (m_bInitialised && LOWORD(wParam) == IDC_DB_PLAY && HIWORD(wParam) == BN_CLICKED && !Play())
        return;
    cDbTablePage::OnCommand(wParam, lParam);
}

bool cDbBgmPage::Play()
{
    if (m_Edit.m_strPath.IsEmpty())
        return true;
    // Forced: the song starts again even while it plays.
    return PlayBgmOrReport(m_Edit.m_strPath.c_str()) != 0;
}
