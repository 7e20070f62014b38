/*
 * On an 8-bit DirectDraw screen, sets palette entry 0 to black when bDialog is set and to its
 * saved colour otherwise; elsewhere it does nothing.
 */
#include "common/render/DDDialogPalette.h"

#include "common/render/win32/DDState.h"

bool DDIsPaletteScreen() { return g_DD.bReady && !lpDTCon && g_DD.nBpp == 8 && g_DD.lpDDPal; }

void DDSetDialogPalette(int bDialog)
{
    if (!DDIsPaletteScreen())
        return;
    PALETTEENTRY e = {};
    if (!bDialog) {
        e.peRed = g_DD.palSaved[0].m_cbRed;
        e.peGreen = g_DD.palSaved[0].m_cbGreen;
        e.peBlue = g_DD.palSaved[0].m_cbBlue;
        e.peFlags = g_DD.palSaved[0].m_cbFlags;
    }
    g_DD.lpDDPal->SetEntries(0, 0, 1, &e);
}
