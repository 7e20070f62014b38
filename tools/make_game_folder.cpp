// Writes the plain game folder (PlainGameFolder.h) into a folder:
//   make_game_folder <folder> [title]
// Existing files are replaced; nothing else in the folder is touched.
#include <cstdio>

#include <unistd.h>

#include "tools/PlainGameFolder.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_game_folder <folder> [title]\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    // The title as Shift-JIS bytes (the source is compiled to them).
    const char* title = argc > 2 ? argv[2] : "Tarnwick";
    if (!plain_game::WritePlainGameFolder(title)) {
        std::fprintf(stderr, "make_game_folder: writing %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
