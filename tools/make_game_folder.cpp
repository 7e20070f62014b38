// Writes the sample game (tools/sample) into a folder, with the editor's
// settings that open its first stage:
//   make_game_folder <folder> [--title TITLE] [--song-wave FILE]
// TITLE is taken as Shift-JIS bytes. --song-wave also writes the title song as a WAVE file (a path of the host,
// outside the folder), which the build encodes as "bgm\\Title.ogg". Existing
// files are replaced; nothing else in the folder is touched.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <filesystem>
#include <vector>

#include <iconv.h>
#include <unistd.h>

#include "tools/sample/SampleGame.h"

namespace {

bool IsUtf8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

// The generator names files in Shift-JIS, as the game does; a Linux folder
// that Wine shows to the game holds UTF-8 names, so the tool renames every
// name with a double-byte character (names already in UTF-8, left by an
// earlier run, stay). True when all were renamed.
bool RenameToUtf8(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!IsUtf8(e.path().filename().string()))
            names.push_back(e.path());
    }
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return names.empty();
    bool ok = true;
    // Deepest first, so a renamed folder does not move the names inside it.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        std::string in = it->filename().string();
        std::vector<char> out(in.size() * 3 + 1);
        char* src = &in[0];
        char* dst = out.data();
        size_t inLeft = in.size(), outLeft = out.size() - 1;
        if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
            ok = false;
            continue;
        }
        std::error_code ec;
        fs::rename(*it, it->parent_path() / std::string(out.data(), dst), ec);
        ok = ok && !ec;
    }
    iconv_close(cd);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_game_folder <folder> [--title TITLE] [--song-wave FILE]\n");
        return 2;
    }
    // The title as Shift-JIS bytes (the source is compiled to them).
    std::string title = "タルンウィック・アドベンチャー";
    std::string wave;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--title") == 0) {
            title = argv[i + 1];
        } else if (std::strcmp(argv[i], "--song-wave") == 0) {
            // Made absolute before the folder becomes the working folder.
            char* full = realpath(".", nullptr);
            wave = argv[i + 1][0] == '/' ? argv[i + 1] : std::string(full ? full : ".") + "/" + argv[i + 1];
            std::free(full);
        } else {
            std::fprintf(stderr, "make_game_folder: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    if (!sample_game::WriteSampleGame(title.c_str(), wave.empty() ? nullptr : wave.c_str()) ||
        !sample_game::WriteEditorSettings()) {
        std::fprintf(stderr, "make_game_folder: writing %s failed\n", argv[1]);
        return 1;
    }
    if (!RenameToUtf8(".")) {
        std::fprintf(stderr, "make_game_folder: renaming the Shift-JIS file names in %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
