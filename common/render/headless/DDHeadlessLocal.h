// What the headless renderer's files share.
#pragma once

// The angles of the screen fades (out: 90 between fades, in: 0).
extern double g_dHeadlessFadeOut;
extern double g_dHeadlessFadeIn;
