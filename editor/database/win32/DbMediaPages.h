// The database window's plain file tables: "ピクチャー" (the pictures that
// commands show over the play screen), "効果音" (wave files, "再生" plays the
// path through the editor's sound preview) and "BGM" (Standard MIDI Files or
// Ogg Vorbis songs, "再生" plays the path through the music manager; the song
// plays on until another is asked for or the window closes). Window thread
// only.
#pragma once

#include "editor/database/win32/DbPage.h"
#include "game/data/records/DbFileEntry.h"

class cDbPicturePage : public cDbTablePage<cDbPicture> {
public:
    explicit cDbPicturePage(cDatabaseSheet* lpSheet);
};

class cDbSoundPage : public cDbTablePage<cDbSound> {
public:
    explicit cDbSoundPage(cDatabaseSheet* lpSheet);

    // "再生": the edit record's path in the preview (nothing for an empty
    // path); "読み込み失敗！" when it does not play. The record is untouched.
    void Play();
};

class cDbBgmPage : public cDbTablePage<cDbBgm> {
public:
    explicit cDbBgmPage(cDatabaseSheet* lpSheet);

    // A "再生" that failed ends the command there: nothing stored, the
    // apply button not offered.
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // "再生": the edit record's path as song 0 of the music manager, started
    // from its beginning on channel 0, looping (true for an empty path,
    // nothing done). False, told "読み込み失敗！", when it does not play.
    bool Play();
};
