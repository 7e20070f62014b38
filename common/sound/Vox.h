// cVox: the Ogg players of the music manager, objects of the outside library
// "Vox.dll" (VoxPlayer.h). One player per channel; only one plays at a time
// (starting one stops the previous). Called on the window thread only.
#pragma once
#include <cstdint>

#include "common/sound/VoxPlayer.h"

class cVox {
public:
    cVox() = default;
    cVox(const cVox&) = delete;
    cVox& operator=(const cVox&) = delete;
    ~cVox() { Release(); }

    // Loads the library and finds "CreateVox"; without it shows the error box
    // "oggの初期化に失敗！" and returns false (no player can be made).
    bool Init();
    // Replaces the players by n new ones. False without the library (no
    // players), or when one cannot be made ("メモリが不足しています！" and
    // the program closes in order).
    bool Create(int n);
    // Plays the file on player `index`, endlessly when loop is set, else
    // once; stops the player that played before. False, nothing playing, when
    // the path is empty, the player does not exist or cannot open the file.
    bool Play(int index, const char* lpPath, int bLoop);
    // Stops the playing player, if any.
    void Stop();
    // Destroys every player and frees the library.
    void Release();

    int Count() const { return m_nCount; }
    cVoxPlayer* Player(int i) const { return (m_lplpPlayers && i >= 0 && i < m_nCount) ? m_lplpPlayers[i] : nullptr; }
    int PlayingIndex() const { return m_nPlaying; }
    bool HasLibrary() const { return m_lpCreateVox != nullptr; }

private:
    void DestroyPlayers();

    cVoxPlayer** m_lplpPlayers = nullptr;   // owned array of m_nCount players
    int32_t m_nCount = 0;
    int32_t m_nPlaying = -1;                // the one playing, -1 none
    void* m_hLibrary = nullptr;
    CreateVoxFn m_lpCreateVox = nullptr;
};
