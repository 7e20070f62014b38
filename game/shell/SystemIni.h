// "System.ini": the player's display settings, key=value lines read over the
// defaults that the made game's author stored in the System record. The key
// names are the author's (the System record's nine System.ini items).
#pragma once
#include "common/util/CheckedVector.h"
#include "game/data/records/EdIniItem.h"
#include "game/shell/ShellState.h"

// Values 0 to 7 from the items' numbers, value 8 from item 8's text.
void SetIniDefaults(cIniValues& values, const cCheckedVector<cEdIniItem>& items);
// Reads the file over the values: false when it cannot be opened or ends
// (in a key or a value) before a line "Exit" or a NUL byte. Spaces, TABs and
// CRs inside keys are dropped; a value ends at a space, TAB, "/", LF or NUL
// and the rest of its line is read as the next key; items 0 to 7 take atoi of
// the value, item 8 a value of 2 to 259 characters. At most 10000 keys.
bool ReadSystemIni(const char* path, cIniValues& values, const cCheckedVector<cEdIniItem>& items);
