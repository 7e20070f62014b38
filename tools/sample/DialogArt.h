// The pictures in the top-left corner of the game's two dialogs, drawn by
// the generator over the game's palette with the sample's own characters, as
// 8-bit BMP files for the game's resource script: the start dialog's banner
// ("resources/StartPicture.bmp": the title, the hero and a slime on the
// meadow) and the name dialog's crown ("resources/NamePicture.bmp"). The
// files under resources/ are these bytes: the sample's test holds them to it
// and writes them again with TW_GOLDEN_UPDATE=1. No pixel is the palette's
// transparent colour: a dialog shows every pixel.
#pragma once
#include <cstdint>
#include <vector>

namespace sample_game {

std::vector<uint8_t> StartDialogPicture();
std::vector<uint8_t> NameDialogPicture();

} // namespace sample_game
