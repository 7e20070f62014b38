// "Vox.dll": the Ogg Vorbis player library. Its one export, "CreateVox",
// makes a player object (common/sound/VoxPlayer.h).
#include "vox/VoxOggPlayer.h"

extern "C" __declspec(dllexport) cVoxPlayer* CreateVox() { return cVoxOggPlayer::Create(); }
