/*
 * Gives tests a throwaway working folder, file access, hand-built byte data and control over two
 * pieces of global state, the close handler and the database. Relative paths passed to the file
 * helpers resolve against the working folder, so a live TempDir keeps those files inside its own
 * folder. Text and tree reading both go through ReadFileBytes, where a file that cannot be opened
 * looks the same as an empty one.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "common/platform/Sys.h"
#include "game/data/records/Database.h"

namespace fs = std::filesystem;

namespace tw_test {

TempDir::TempDir()
{
    m_old = fs::current_path().string();
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("tw_test_" + std::to_string(rd()));
        std::error_code ec;
        // False also when the folder already exists, so a name in use is never shared: the loop
        // draws another number.
        if (fs::create_directory(p, ec)) {
            m_path = p.string();
            break;
        }
    }
    fs::current_path(m_path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Step out first, since Windows does not remove a process's current folder. The error codes
    // keep both calls from throwing in a destructor.
    fs::current_path(m_old, ec);
    fs::remove_all(m_path, ec);
}

Bytes& Bytes::f64(double v)
{
    uint8_t t[8];
    std::memcpy(t, &v, 8);
    b.insert(b.end(), t, t + 8);
    return *this;
}

Bytes& Bytes::str(const std::string& s)
{
    // The count includes the NUL: "abc" writes 4, then four bytes. An empty string writes the
    // count 1 alone.
    u32(static_cast<uint32_t>(s.size() + 1));
    if (!s.empty()) {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    }
    return *this;
}

bool WriteFileBytes(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* fp = SysOpenFile(path, "wb");
    if (!fp)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    std::fclose(fp);
    return ok;
}

std::vector<uint8_t> PcmWave8(const std::vector<uint8_t>& samples)
{
    const uint32_t n = static_cast<uint32_t>(samples.size());
    Bytes b;
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    b.u8('R').u8('I').u8('F').u8('F').u32(36 + n).u8('W').u8('A').u8('V').u8('E');
    b.u8('f').u8('m').u8('t').u8(' ').u32(16).u16(1).u16(1).u32(22050).u32(22050).u16(1).u16(8);
    b.u8('d').u8('a').u8('t').u8('a').u32(n);
    b.raw(samples);
    return b.b;
}

std::vector<uint8_t> ReadFileBytes(const char* path)
{
    std::vector<uint8_t> out;
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return out;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
        out.insert(out.end(), buf, buf + n);
    std::fclose(fp);
    return out;
}

std::string ReadFileText(const char* path)
{
    auto b = ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

namespace {
void ReadTreeInto(const std::string& folder, const std::string& below, FileTree& out)
{
    std::vector<std::string> names;
    if (!SysListDirectory(folder.c_str(), names))
        return;
    for (const std::string& name : names) {
        const std::string path = folder + "\\" + name;
        if (SysIsDirectory(path.c_str())) {
            // Indexing alone inserts the key with no bytes, so even an empty folder shows up.
            out[below + name + "\\"];
            ReadTreeInto(path, below + name + "\\", out);
        } else {
            out[below + name] = ReadFileBytes(path.c_str());
        }
    }
}
} // namespace

FileTree ReadTree(const char* folder)
{
    FileTree out;
    ReadTreeInto(folder, "", out);
    return out;
}

namespace {
std::atomic<int> g_closes{0};
void CountClose() { ++g_closes; }
}

CloseCounter::CloseCounter()
{
    // The count is shared by the whole program, so a new counter also resets one still alive.
    g_closes = 0;
    SysSetCloseHandler(CountClose);
}

CloseCounter::~CloseCounter() { SysSetCloseHandler(nullptr); }

int CloseCounter::Count() const { return g_closes; }

void SetDatabaseTableSizes(size_t n)
{
    cDatabase& d = Database;
    d.m_AnimeSets.resize(n);
    d.m_Animes.resize(n);
    d.m_CharaExcBmps.resize(n);
    d.m_SwordTypes.resize(n);
    d.m_Effects.resize(n);
    d.m_CharaEffects.resize(n);
    d.m_ScrEffects.resize(n);
    d.m_Pictures.resize(n);
    d.m_Sounds.resize(n);
    d.m_Bgms.resize(n);
}

std::string Hex(const std::vector<uint8_t>& b)
{
    std::string s;
    // Two digits, a space and the NUL.
    char t[4];
    for (uint8_t c : b) {
        std::snprintf(t, sizeof t, "%02X ", c);
        s += t;
    }
    return s;
}

} // namespace tw_test
