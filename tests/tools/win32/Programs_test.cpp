// Every program the build makes starts on a clean Windows 10 or 11: its
// import table names only DLLs that are part of Windows itself (D3DX, the
// compiler's run-time DLLs and the like are not), and it carries the
// application manifest naming the Windows versions it supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "WinTypes.h"
#include "common/platform/win32/Sjis.h"
#include "tests/support/TestSupport.h"

namespace {

// DLLs every Windows 10 and 11 installation has, which the kit may use.
const char* const kWindowsDlls[] = {
    "kernel32.dll", "user32.dll",   "gdi32.dll",   "advapi32.dll", "shell32.dll", "shlwapi.dll",
    "ole32.dll",    "oleaut32.dll", "comdlg32.dll", "comctl32.dll", "winmm.dll",   "d3d9.dll",
    "ddraw.dll",    "dsound.dll",   "imm32.dll",   "msvcrt.dll",   "version.dll", "ws2_32.dll",
};

// The name is taken by value so it can be lowercased in place. The list is written in lowercase
// and compared exactly, so a new entry must be lowercase too or it will not match.
bool IsWindowsDll(std::string name)
{
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // API set names are resolved by the Windows loader, so the family is accepted by prefix.
    // Searching backwards from position 0 tests the start of the name and nowhere else.
    if (name.rfind("api-ms-win-", 0) == 0)
        return true;
    for (const char* d : kWindowsDlls)
        if (name == d)
            return true;
    return false;
}

// Reads a little-endian value at any alignment. A read past the end gives 0, so the parser below
// can follow offsets taken from the file without checking them first: a bad one fails the next
// signature or magic test.
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    if (at + 4 > b.size())
        return 0;
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at)
{
    if (at + 2 > b.size())
        return 0;
    uint16_t v;
    std::memcpy(&v, &b[at], 2);
    return v;
}

// The DLL names of a 64-bit program's import table (its load-time imports);
// false when the file is not such a program.
bool ImportedDlls(const std::vector<uint8_t>& pe, std::vector<std::string>* dlls)
{
    dlls->clear();
    if (pe.size() < 0x40 || pe[0] != 'M' || pe[1] != 'Z')
        return false;
    const size_t nt = U32(pe, 0x3C);
    if (U32(pe, nt) != 0x00004550)  // "PE\0\0"
        return false;
    // The COFF header follows the 4-byte signature and is 20 bytes long, with the section count at
    // 2 and the size of the optional header at 16.
    const size_t coff = nt + 4;
    const uint16_t sections = U16(pe, coff + 2);
    const uint16_t optSize = U16(pe, coff + 16);
    const size_t opt = coff + 20;
    // In PE32+ the data directories start at 112 and take 8 bytes each. Imports are the second
    // entry, bytes 120 to 127, so the header must hold at least 128.
    if (U16(pe, opt) != 0x20B || optSize < 112 + 16)  // PE32+ with an import directory entry
        return false;
    const uint32_t importRva = U32(pe, opt + 112 + 8);
    const size_t secTable = opt + optSize;
    // Turns an address in the loaded image into an offset in the file. With a section at va 0x3000
    // stored at raw 0x1800, rva 0x3010 gives 0x1810.
    auto offsetOf = [&](uint32_t rva) -> size_t {
        for (uint16_t i = 0; i < sections; ++i) {
            const size_t s = secTable + 40u * i;
            const uint32_t vsize = U32(pe, s + 8), va = U32(pe, s + 12), rawSize = U32(pe, s + 16),
                           raw = U32(pe, s + 20);
            // Either size can be the larger: the raw one is rounded up to the file alignment, the
            // virtual one may include zero-filled data that is not stored.
            if (rva >= va && rva < va + std::max(vsize, rawSize))
                return raw + (rva - va);
        }
        return SIZE_MAX;
    };
    // No import directory is still a well-formed program: the answer is true with an empty list,
    // and the caller decides whether that is acceptable.
    if (importRva == 0)
        return true;
    size_t d = offsetOf(importRva);
    // Descriptors are 20 bytes, with the name's address at 12. Success needs the zeroed descriptor
    // that ends the table; running off the file or out of the sections returns false, though names
    // found so far stay in the list.
    for (; d != SIZE_MAX && d + 20 <= pe.size(); d += 20) {
        const uint32_t nameRva = U32(pe, d + 12);
        if (nameRva == 0 && U32(pe, d) == 0 && U32(pe, d + 16) == 0)
            return true;
        const size_t n = offsetOf(nameRva);
        // Also catches SIZE_MAX, the answer for an address in no section.
        if (n >= pe.size())
            return false;
        const uint8_t* p = &pe[n];
        // The length is bounded by the rest of the file, in case the name has no terminator.
        const size_t len = strnlen(reinterpret_cast<const char*>(p), pe.size() - n);
        dlls->push_back(std::string(reinterpret_cast<const char*>(p), len));
    }
    return false;
}

// The build folder: the nearest folder above this program that holds CMakeCache.txt.
std::wstring BuildFolder()
{
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self, n);
    for (;;) {
        // The first round removes the program's own name, later ones a folder each: C:\b\bin\t.exe
        // gives C:\b\bin, then C:\b. With no separator left the result is empty.
        size_t cut = dir.find_last_of(L"\\/");
        if (cut == std::wstring::npos)
            return std::wstring();
        dir.resize(cut);
        if (GetFileAttributesW((dir + L"\\CMakeCache.txt").c_str()) != INVALID_FILE_ATTRIBUTES)
            return dir;
    }
}

// Every .exe under dir, outside CMake's own folders (its compiler checks).
void FindPrograms(const std::wstring& dir, std::vector<std::wstring>* out)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = fd.cFileName;
        // Following these two entries would make the recursion revisit the same folders without
        // end.
        if (name == L"." || name == L"..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name != L"CMakeFiles")
                FindPrograms(dir + L"\\" + name, out);
        } else if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) {
            out->push_back(dir + L"\\" + name);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// Any failure gives an empty vector, which ImportedDlls refuses as too short.
std::vector<uint8_t> ReadWhole(const std::wstring& path)
{
    std::vector<uint8_t> bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size{};
    // The 2 GiB limit keeps the size within the DWORD that a single ReadFile call takes.
    if (GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
            bytes.clear();
    }
    CloseHandle(f);
    return bytes;
}

// The program's application manifest (resource 1 of type RT_MANIFEST); empty when none.
std::string Manifest(const std::wstring& path)
{
    std::string text;
    // Mapped as data, the program is not run and its imports are not resolved, so its manifest can
    // be read even where a DLL is lacking.
    HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!m)
        return text;
    // The resource has no terminator, so its length comes from SizeofResource. The text is copied
    // because the pointer is valid only while the module is loaded.
    if (HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)))
        if (HGLOBAL g = LoadResource(m, r))
            if (const void* p = LockResource(g))
                text.assign(static_cast<const char*>(p), SizeofResource(m, r));
    FreeLibrary(m);
    return text;
}

std::vector<std::wstring> Programs()
{
    std::vector<std::wstring> programs;
    FindPrograms(BuildFolder(), &programs);
    return programs;
}

// Compares the end of the path, ignoring case. Callers pass a leading backslash so that the whole
// file name must match: \editor.exe does not match my_editor.exe.
bool Named(const std::vector<std::wstring>& programs, const wchar_t* name)
{
    return std::any_of(programs.begin(), programs.end(), [&](const std::wstring& p) {
        return p.size() >= wcslen(name) && _wcsicmp(p.c_str() + p.size() - wcslen(name), name) == 0;
    });
}

} // namespace

TEST(Programs, ImportOnlyDllsOfWindowsItself)
{
    const std::vector<std::wstring> programs = Programs();
    // Requiring known programs first keeps the loop from passing because the search found nothing.
    ASSERT_TRUE(Named(programs, L"\\foundation_demo.exe"));
    ASSERT_TRUE(Named(programs, L"\\editor.exe"));
    ASSERT_TRUE(Named(programs, L"\\test_tools_win32.exe"));
    for (const std::wstring& p : programs) {
        std::vector<std::string> dlls;
        ASSERT_TRUE(ImportedDlls(ReadWhole(p), &dlls)) << WideToSjis(p.c_str());
        EXPECT_FALSE(dlls.empty()) << WideToSjis(p.c_str());
        for (const std::string& d : dlls)
            EXPECT_TRUE(IsWindowsDll(d)) << WideToSjis(p.c_str()) << " imports " << d;
    }
}

TEST(Programs, ImportTableReaderFindsWhatIsThere)
{
    // The demo draws through both renderers and writes files.
    std::vector<std::wstring> programs = Programs();
    // The 20 is the length of the name with its backslash; change both together.
    auto demo = std::find_if(programs.begin(), programs.end(), [](const std::wstring& p) {
        return p.size() > 20 && _wcsicmp(p.c_str() + p.size() - 20, L"\\foundation_demo.exe") == 0;
    });
    ASSERT_NE(demo, programs.end());
    std::vector<std::string> dlls;
    ASSERT_TRUE(ImportedDlls(ReadWhole(*demo), &dlls));
    auto has = [&](const char* want) {
        return std::any_of(dlls.begin(), dlls.end(), [&](const std::string& d) { return _stricmp(d.c_str(), want) == 0; });
    };
    EXPECT_TRUE(has("kernel32.dll"));
    EXPECT_TRUE(has("d3d9.dll"));
    EXPECT_TRUE(has("ddraw.dll"));
    EXPECT_FALSE(IsWindowsDll("d3dx9_43.dll"));
    EXPECT_FALSE(IsWindowsDll("libstdc++-6.dll"));
    EXPECT_TRUE(IsWindowsDll("KERNEL32.dll"));
    // Not a program.
    EXPECT_FALSE(ImportedDlls(std::vector<uint8_t>{'M', 'Z', 0, 0}, &dlls));
    // The four bytes above fail on size; these 100 are long enough but lack the MZ mark.
    EXPECT_FALSE(ImportedDlls(std::vector<uint8_t>(100, 0), &dlls));
}

TEST(Programs, EachCarriesTheManifestNamingWindows10And11)
{
    const std::vector<std::wstring> programs = Programs();
    ASSERT_FALSE(programs.empty());
    for (const std::wstring& p : programs) {
        const std::string m = Manifest(p);
        // A program without a manifest yields an empty string, so both searches fail and report
        // its path.
        EXPECT_NE(m.find("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"), std::string::npos) << WideToSjis(p.c_str());
        EXPECT_NE(m.find("1f676c76-80e1-4239-95bb-83d0f6d0da78"), std::string::npos) << WideToSjis(p.c_str());
    }
}
