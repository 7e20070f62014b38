/*
 * Runs Ogg players made by a library loaded at run time. Init finds the creating function, Create
 * fills the player array with it, and Play and Stop share one index that tells which player is
 * sounding. Create fails until Init has succeeded, and players are destroyed before the library is
 * freed, because their code lives in it.
 */
#include "common/sound/Vox.h"

#include <new>

#include "common/platform/Sys.h"
#include "common/sound/VoxLibrary.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"

bool cVox::Init()
{
    Release();
    m_hLibrary = VoxLoadLibrary();
    m_lpCreateVox = VoxGetCreateVox(m_hLibrary);
    if (!m_lpCreateVox) {
        ErrBox("oggの初期化に失敗！");
        return false;
    }
    return true;
}

void cVox::DestroyPlayers()
{
    if (m_lplpPlayers) {
        for (int32_t i = 0; i < m_nCount; ++i) {
            if (m_lplpPlayers[i])
                m_lplpPlayers[i]->Destroy();
        }
        // Frees only the array of pointers; the objects went back through Destroy above.
        delete[] m_lplpPlayers;
    }
    m_lplpPlayers = nullptr;
    m_nCount = 0;
    m_nPlaying = -1;
}

bool cVox::Create(int n)
{
    DestroyPlayers();
    if (!m_lpCreateVox)
        return false;
    if (n <= 0)
        return true;
    // The trailing () nulls every entry, so a failure at player 2 of 4 leaves entries 2 and 3 null
    // for DestroyPlayers to skip.
    m_lplpPlayers = new (std::nothrow) cVoxPlayer*[n]();
    if (!m_lplpPlayers) {
        OutOfMemory();
        return false;
    }
    m_nCount = n;
    for (int i = 0; i < n; ++i) {
        m_lplpPlayers[i] = m_lpCreateVox();
        if (!m_lplpPlayers[i]) {
            OutOfMemory();
            return false;
        }
    }
    return true;
}

bool cVox::Play(int index, const char* lpPath, int bLoop)
{
    // Song files are named by data files: the player library is never handed
    // a path outside the game's folder.
    if (!lpPath || !*lpPath || !CheckDataPath(lpPath))
        return false;
    // From here on the old song is lost even if the new one fails; a path refused above leaves it
    // playing.
    Stop();
    cVoxPlayer* player = Player(index);
    if (!player) {
        m_nPlaying = -1;
        return false;
    }
    player->Close();
    // The library opens what it is given as it stands: the working folder's
    // file, wherever the current folder is.
    if (!player->Load(SysWorkPath(lpPath).c_str())) {
        m_nPlaying = -1;
        return false;
    }
    player->SetLoop(bLoop ? kVoxLoopForever : 0);
    player->Play();
    m_nPlaying = index;
    return true;
}

void cVox::Stop()
{
    if (cVoxPlayer* player = Player(m_nPlaying))
        player->Stop();
    m_nPlaying = -1;
}

void cVox::Release()
{
    DestroyPlayers();
    if (m_hLibrary)
        VoxFreeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
    m_lpCreateVox = nullptr;
}
