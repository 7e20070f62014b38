// Helpers shared by the tests: a temporary working folder, byte builders, a
// counter of close requests, the sizes of the database tables, and waiting
// for a condition.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace tw_test {

// Makes a fresh empty folder, makes it the working folder for the life of the
// object, and removes it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }
private:
    std::string m_path;
    std::string m_old;
};

// Little-endian byte builder for hand-made files.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) { b.push_back(v); return *this; }
    Bytes& u16(uint16_t v) { u8(v & 0xFF); return u8(v >> 8); }
    Bytes& u32(uint32_t v) { u16(v & 0xFFFF); return u16(v >> 16); }
    Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes& f64(double v);
    Bytes& str(const std::string& s);  // record string: L, bytes, NUL
    Bytes& raw(const std::vector<uint8_t>& v) { b.insert(b.end(), v.begin(), v.end()); return *this; }
};

// Writes bytes to a file (Windows-style relative path allowed); true on success.
bool WriteFileBytes(const char* path, const std::vector<uint8_t>& bytes);
// An 8-bit mono PCM WAVE file at 22050 Hz holding the samples.
std::vector<uint8_t> PcmWave8(const std::vector<uint8_t>& samples);
// Reads a whole file; empty when missing.
std::vector<uint8_t> ReadFileBytes(const char* path);
std::string ReadFileText(const char* path);
// Everything under a folder by its path below it ("a.dat", "sub\\",
// "sub\\b.dat"): a file's bytes, nothing for a folder (its name ends in a
// backslash). Empty when the folder is missing or empty.
using FileTree = std::map<std::string, std::vector<uint8_t>>;
FileTree ReadTree(const char* folder);

// Counts close requests while alive (installs a close handler).
class CloseCounter {
public:
    CloseCounter();
    ~CloseCounter();
    int Count() const;
};

// Hex dump for readable failures.
std::string Hex(const std::vector<uint8_t>& b);

// Every table of the global database n records long (default records added
// or the last ones dropped), so that the numbers a test's records hold name
// existing entries.
void SetDatabaseTableSizes(size_t n);

// Asks cond every 5 ms until it holds; false when it still does not after
// ms milliseconds (a thread or the sound device that a test waits for).
template <class F>
bool WaitUntil(F cond, unsigned ms = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end)
            return cond();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace tw_test
