/*
 * Runs the generator's writers in turn and stops at the first that fails; also supplies the text
 * of System.ini.
 */
#include "tools/sample/SampleGame.h"

#include <vector>

#include "tools/sample/SampleArt.h"
#include "tools/sample/SampleFiles.h"

namespace sample_game {

bool WriteWindowedIni()
{
    static const char text[] = "WindowMode=1\r\nBpp=0\r\nVSync=0\r\nExit\r\n";
    // Minus 1 keeps the literal's closing zero out.
    return WriteBytes("System.ini", std::vector<uint8_t>(text, text + sizeof text - 1));
}

bool WriteSampleGame(const char* title, const char* songWave)
{
    return WriteSampleData(title) && WriteArt() && WriteSampleSounds(songWave) && WriteWindowedIni() &&
           WriteEditorToolbars();
}

} // namespace sample_game
