/*
 * Sets up and releases the game's text fonts and draws the frame-rate text. CreateGameFonts
 * completes the font definitions from the System record and the settings, makes the fonts, and
 * then makes the digit strips, which take the finished fonts as input.
 */
#include "game/shell/GameFonts.h"

#include <cstdio>

#include "common/log/Log.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdSystem.h"
#include "game/shell/Game.h"

bool CreateGameFonts(int32_t nCacheSetting)
{
    for (int32_t i = 0; i < kFontCount; ++i) {
        CopyText(FontData[i].szFaceName, sizeof FontData[i].szFaceName, SystemData.FontName());
        // Only mode 2 gives way to the setting; a definition with another mode keeps it.
        if (FontData[i].nCacheMode == 2)
            FontData[i].nCacheMode = nCacheSetting;
    }
    if (!CreateFonts(Fonts, FontData, kFontCount))
        return false;
    Fonts[1].SetSymbol(SystemData.m_bSymbolText);
    Fonts[1].SetCenter(SystemData.m_bEvenSpacing);
    // A false here leaves the fonts made above in place, as this function releases nothing itself.
    return CreateDigitSurfaces(DigitSurfaces, DigitSurfaceInfos, kFontCount, Fonts, FontData);
}

void ReleaseGameFonts()
{
    for (int32_t i = 0; i < kFontCount; ++i) {
        Fonts[i].Release();
        DDReleaseSurface(&DigitSurfaces[i]);
    }
}

void ReportFontCaches()
{
    ReportLog("Font10 : %d", Fonts[0].CachedCharCount());
    ReportLog("Font16 : %d", Fonts[1].CachedCharCount());
}

void DrawFpsText(int32_t nShowFps, int32_t fps, int32_t average)
{
    char text[32];
    FormatFpsText(text, sizeof text, fps, average);
    if (nShowFps == 2)
        Fonts[0].Draw(&BackBuffer, 549, 469, text);
    else
        Fonts[1].DrawBoxText(&BackBuffer, 495, 463, 0, 0, text, 0);
}

bool RestoreSurface(DDSURFACEDATA* lpDigits, cFont* lpFonts, int32_t n)
{
    RestoreDigitSurfaces(lpDigits, n, lpFonts);
    return true;
}
