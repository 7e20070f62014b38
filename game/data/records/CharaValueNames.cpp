/*
 * Holds the choice texts of three character fields, each array counting its closing empty text in
 * its declared size.
 */
#include "game/data/records/CharaValueNames.h"

const char* const CharaFlyingNames[5] = {
    "OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)", "",
};

const char* const CharaInvincibleNames[4] = {
    "OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", "",
};

const char* const CharaGiantNames[11] = {
    "しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", "",
};
