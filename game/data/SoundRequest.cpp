/*
 * Sends sound numbers to the main window; database sound 1 goes out as 17.
 */
#include "game/data/SoundRequest.h"

#include "common/platform/Sys.h"

void PlaySe(int32_t n)
{
    SysSendMessage(g_hMainWnd, kPlaySoundMessage, static_cast<WPARAM>(n), 0);
}

void PlayDbSe(int16_t n)
{
    if (n == 0)
        return;
    PlaySe(static_cast<int32_t>(n) + kDatabaseSoundBase);
}
