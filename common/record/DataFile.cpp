#include "common/record/DataFile.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"

namespace {
// A file writer's buffer: written out whenever it fills.
constexpr size_t kFileBufferBytes = 1 << 20;
// Set by tests: every writing thread fails to start.
std::atomic<bool> g_bWriterThreadsFail{false};
// Set by tests: the byte of each file at which its writer dies (-1: none).
std::atomic<long long> g_writeCut{-1};

// Writes n bytes that belong at byte `at` of the file; false when not all of
// them reached it. Past the test's cut nothing more is written.
bool WriteOut(FILE* fp, const uint8_t* data, size_t n, size_t at)
{
    const long long cut = g_writeCut.load(std::memory_order_relaxed);
    if (cut >= 0 && static_cast<unsigned long long>(at) + n > static_cast<unsigned long long>(cut)) {
        const size_t keep = static_cast<unsigned long long>(at) >= static_cast<unsigned long long>(cut)
                                ? 0
                                : static_cast<size_t>(cut - static_cast<long long>(at));
        if (keep)
            std::fwrite(data, 1, keep, fp);
        return false;
    }
    return n == 0 || std::fwrite(data, 1, n, fp) == n;
}
} // namespace

namespace {
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

inline uint64_t Rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
inline uint64_t Word64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline uint32_t Word32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint64_t Round(uint64_t acc, uint64_t word) { return Rotl(acc + word * kPrime2, 31) * kPrime1; }
inline uint64_t Merge(uint64_t h, uint64_t lane) { return (h ^ Round(0, lane)) * kPrime1 + kPrime4; }
} // namespace

void cDigest::AddStripes(const uint8_t* p, size_t stripes)
{
    uint64_t a = m_lanes[0], b = m_lanes[1], c = m_lanes[2], d = m_lanes[3];
    for (size_t i = 0; i < stripes; ++i, p += 32) {
        a = Round(a, Word64(p));
        b = Round(b, Word64(p + 8));
        c = Round(c, Word64(p + 16));
        d = Round(d, Word64(p + 24));
    }
    m_lanes[0] = a;
    m_lanes[1] = b;
    m_lanes[2] = c;
    m_lanes[3] = d;
}

void cDigest::Add(const void* data, size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_total += n;
    if (m_stashed) {
        const size_t take = std::min(n, sizeof m_stash - m_stashed);
        std::memcpy(m_stash + m_stashed, p, take);
        m_stashed += take;
        p += take;
        n -= take;
        if (m_stashed < sizeof m_stash)
            return;
        AddStripes(m_stash, 1);
        m_stashed = 0;
    }
    AddStripes(p, n / 32);
    m_stashed = n % 32;
    if (m_stashed)
        std::memcpy(m_stash, p + n - m_stashed, m_stashed);
}

uint64_t cDigest::Value() const
{
    uint64_t h;
    if (m_total >= 32) {
        h = Rotl(m_lanes[0], 1) + Rotl(m_lanes[1], 7) + Rotl(m_lanes[2], 12) + Rotl(m_lanes[3], 18);
        for (uint64_t lane : m_lanes)
            h = Merge(h, lane);
    } else {
        h = kPrime5;
    }
    h += m_total;
    const uint8_t* p = m_stash;
    size_t left = m_stashed;
    for (; left >= 8; left -= 8, p += 8)
        h = Rotl(h ^ Round(0, Word64(p)), 27) * kPrime1 + kPrime4;
    if (left >= 4) {
        h = Rotl(h ^ (static_cast<uint64_t>(Word32(p)) * kPrime1), 23) * kPrime2 + kPrime3;
        left -= 4;
        p += 4;
    }
    for (; left; --left, ++p)
        h = Rotl(h ^ (*p * kPrime5), 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

// Writes one buffer at a time to a file on a thread of its own, in the order
// the buffers are passed on. The thread starts with the first buffer, so a
// small file never starts one.
class cAsyncFileWriter {
public:
    explicit cAsyncFileWriter(FILE* fp) : m_fp(fp), m_thread([this] { Run(); }) {}
    ~cAsyncFileWriter()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    cAsyncFileWriter(const cAsyncFileWriter&) = delete;
    cAsyncFileWriter& operator=(const cAsyncFileWriter&) = delete;

    // Hands over n bytes at data, which stay untouched until the next Pass or
    // Wait returns; waits for the buffer before to be written first.
    void Pass(const uint8_t* data, size_t n)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_wake.wait(hold, [this] { return m_data == nullptr; });
        m_data = data;
        m_size = n;
        hold.unlock();
        m_wake.notify_all();
    }
    // Waits for the buffer passed last; false when any byte was not written.
    bool Wait()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_wake.wait(hold, [this] { return m_data == nullptr; });
        return !m_failed;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            m_wake.wait(hold, [this] { return m_stop || m_data != nullptr; });
            if (!m_data)
                return;
            const uint8_t* data = m_data;
            const size_t n = m_size;
            hold.unlock();
            const bool ok = WriteOut(m_fp, data, n, m_at);
            m_at += n;
            hold.lock();
            m_failed = m_failed || !ok;
            m_data = nullptr;
            m_wake.notify_all();
        }
    }

    FILE* m_fp;
    std::mutex m_lock;
    std::condition_variable m_wake;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    // The file's bytes written before the next buffer (the thread's own).
    size_t m_at = 0;
    bool m_failed = false;
    bool m_stop = false;
    std::thread m_thread;
};

cDataFile::cDataFile() = default;

namespace {
// A writing thread for fp, or null (writeHere set) when the system could not
// start one: the file's buffers are then written on the saving thread, and a
// save goes on rather than ending with an exception.
std::unique_ptr<cAsyncFileWriter> StartWriter(FILE* fp, bool& writeHere)
{
    try {
        if (g_bWriterThreadsFail)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::make_unique<cAsyncFileWriter>(fp);
    } catch (const std::system_error&) {
        writeHere = true;
        return nullptr;
    }
}
} // namespace

void SetDataFileWriterThreadsFail(bool fail)
{
    g_bWriterThreadsFail = fail;
}

void SetDataFileWriteCut(long long byte)
{
    g_writeCut = byte;
}

cDataFile::~cDataFile()
{
    // The writing thread stops (its last buffer written) before the file closes.
    m_async.reset();
    if (m_outFile)
        std::fclose(m_outFile);
    if (m_inFile)
        std::fclose(m_inFile);
    std::free(m_out);
    std::free(m_spare);
    std::free(m_in);
}

cDataFile cDataFile::FromBytes(const void* data, size_t size)
{
    cDataFile f;
    if (size && !f.AppendInput(data, size))
        throw std::bad_alloc();
    return f;
}

bool cDataFile::AppendInput(const void* src, size_t n)
{
    if (n > m_inCapacity - m_inSize) {
        size_t capacity = std::max(m_inCapacity * 2, m_inSize + n);
        void* p = std::realloc(m_in, capacity);
        if (!p)
            return false;
        m_in = static_cast<uint8_t*>(p);
        m_inCapacity = capacity;
    }
    std::memcpy(m_in + m_inSize, src, n);
    m_inSize += n;
    m_inTotal += n;
    m_inRest += n;
    if (!m_damaged)
        m_fastSize = m_inSize;
    return true;
}

bool cDataFile::Need(size_t n)
{
    if (m_damaged || m_writer || n > Remaining()) {
        MarkDamaged();
        return false;
    }
    const size_t held = m_inSize - m_pos;
    if (n <= held)
        return true;
    // Only a file still open has bytes beyond the window (a reader in memory
    // holds all it has, so n > held was refused above).
    if (!m_inFile) {
        MarkDamaged();
        return false;
    }
    // The bytes not yet read move to the window's start, the rest is filled
    // from the file (as far as the window, or a larger read, reaches).
    if (m_pos) {
        if (held)
            std::memmove(m_in, m_in + m_pos, held);
        m_inBase += m_pos;
        m_inRest -= m_pos;
        m_pos = 0;
        m_inSize = held;
        m_fastSize = held;
    }
    if (n > m_inCapacity) {
        // n is at most what the file still holds.
        void* p = std::realloc(m_in, n);
        if (!p) {
            MarkDamaged();
            return false;
        }
        m_in = static_cast<uint8_t*>(p);
        m_inCapacity = n;
    }
    const size_t want = std::min(m_inCapacity, m_inRest) - m_inSize;
    m_inSize += std::fread(m_in + m_inSize, 1, want, m_inFile);
    m_fastSize = m_inSize;
    // A file that ends early (changed since it was opened) or cannot be read.
    if (m_inSize < n) {
        MarkDamaged();
        return false;
    }
    return true;
}

bool cDataFile::ReadBeyondWindow(void* dst, size_t n)
{
    if (!Need(n))
        return false;
    if (n)
        std::memcpy(dst, m_in + m_pos, n);
    m_pos += n;
    return true;
}

bool cDataFile::SkipBeyondWindow(size_t n)
{
    if (m_damaged || m_writer || n > Remaining()) {
        MarkDamaged();
        return false;
    }
    const size_t held = m_inSize - m_pos;
    if (n <= held) {
        m_pos += n;
        return true;
    }
    // Past the window: the file goes on where the skip ends.
    const size_t passed = m_inSize + (n - held);
    m_inBase += passed;
    m_inRest -= passed;
    m_pos = 0;
    m_inSize = 0;
    m_fastSize = 0;
    if (!m_inFile || std::fseek(m_inFile, static_cast<long>(m_inBase), SEEK_SET) != 0) {
        MarkDamaged();
        return false;
    }
    return true;
}

const uint8_t* cDataFile::TakeBeyondWindow(size_t n)
{
    if (!Need(n))
        return nullptr;
    const uint8_t* p = m_in ? m_in + m_pos : nullptr;
    m_pos += n;
    return p;
}

bool cDataFile::ReadLast(void* dst, size_t n)
{
    if (m_writer || n > m_inTotal)
        return false;
    if (m_inBase + m_inSize == m_inTotal && m_inSize >= n) {
        std::memcpy(dst, m_in + m_inSize - n, n);
        return true;
    }
    if (!m_inFile)
        return false;
    // Read aside; the window's reading goes on where it stood.
    const long at = static_cast<long>(m_inBase + m_inSize);
    bool ok = std::fseek(m_inFile, static_cast<long>(m_inTotal - n), SEEK_SET) == 0 &&
              std::fread(dst, 1, n, m_inFile) == n;
    ok = std::fseek(m_inFile, at, SEEK_SET) == 0 && ok;
    if (!ok)
        MarkDamaged();
    return ok;
}

cDataFile cDataFile::ToMemory()
{
    cDataFile f;
    f.m_writer = true;
    return f;
}

cDataFile::cDataFile(cDataFile&& other) noexcept
{
    *this = std::move(other);
}

cDataFile& cDataFile::operator=(cDataFile&& other) noexcept
{
    if (this == &other)
        return *this;
    m_async.reset();
    if (m_outFile)
        std::fclose(m_outFile);
    std::free(m_out);
    std::free(m_spare);
    std::free(m_in);
    if (m_inFile)
        std::fclose(m_inFile);
    m_async = std::move(other.m_async);
    m_spare = std::exchange(other.m_spare, nullptr);
    m_spareCapacity = std::exchange(other.m_spareCapacity, 0);
    m_outFile = std::exchange(other.m_outFile, nullptr);
    m_inFile = std::exchange(other.m_inFile, nullptr);
    m_inBase = std::exchange(other.m_inBase, 0);
    m_inTotal = std::exchange(other.m_inTotal, 0);
    m_inRest = std::exchange(other.m_inRest, 0);
    m_fastSize = std::exchange(other.m_fastSize, 0);
    m_outWritten = std::exchange(other.m_outWritten, 0);
    m_outDigest = std::exchange(other.m_outDigest, cDigest());
    m_outFailed = other.m_outFailed;
    m_writeHere = other.m_writeHere;
    m_in = std::exchange(other.m_in, nullptr);
    m_inSize = std::exchange(other.m_inSize, 0);
    m_inCapacity = std::exchange(other.m_inCapacity, 0);
    m_data = std::move(other.m_data);
    m_out = std::exchange(other.m_out, nullptr);
    m_outSize = std::exchange(other.m_outSize, 0);
    m_outCapacity = std::exchange(other.m_outCapacity, 0);
    m_pos = std::exchange(other.m_pos, 0);
    m_damaged = other.m_damaged;
    m_writer = other.m_writer;
    m_pStop = other.m_pStop;
    m_path = std::move(other.m_path);
    return *this;
}

const std::vector<uint8_t>& cDataFile::Bytes() const
{
    if (m_writer) {
        m_data.assign(m_out, m_out + m_outSize);
    } else if (!m_inFile) {
        m_data.assign(m_in, m_in + m_inSize);
    } else {
        // Read aside; the window's reading goes on where it stood.
        m_data.resize(m_inTotal);
        const long at = static_cast<long>(m_inBase + m_inSize);
        size_t got = 0;
        if (std::fseek(m_inFile, 0, SEEK_SET) == 0)
            got = std::fread(m_data.data(), 1, m_data.size(), m_inFile);
        m_data.resize(got);
        std::fseek(m_inFile, at, SEEK_SET);
    }
    return m_data;
}

void cDataFile::Grow(size_t n)
{
    if (m_outFile && m_outSize) {
        m_outDigest.Add(m_out, m_outSize);
        if (!m_async && !m_writeHere)
            m_async = StartWriter(m_outFile, m_writeHere);
        if (m_async) {
            // The buffer goes to the writing thread, and the spare one
            // (written out by now) is filled from its start meanwhile.
            if (!m_spare) {
                m_spare = static_cast<uint8_t*>(std::malloc(m_outCapacity));
                if (!m_spare)
                    throw std::bad_alloc();
                m_spareCapacity = m_outCapacity;
            }
            m_async->Pass(m_out, m_outSize);
            std::swap(m_out, m_spare);
            std::swap(m_outCapacity, m_spareCapacity);
        } else {
            // No writing thread could start: the buffer is written out here.
            m_outFailed = !WriteOut(m_outFile, m_out, m_outSize, m_outWritten) || m_outFailed;
        }
        m_outWritten += m_outSize;
        m_outSize = 0;
        if (m_outCapacity >= n)
            return;
    }
    // Doubling: a file of N bytes is copied O(N) times in all, however it is
    // written. realloc moves nothing it can extend in place.
    size_t capacity = m_outCapacity ? m_outCapacity : m_outFile ? kFileBufferBytes : 4096;
    while (capacity - m_outSize < n) {
        if (capacity > SIZE_MAX / 2)
            throw std::bad_alloc();
        capacity *= 2;
    }
    void* p = std::realloc(m_out, capacity);
    if (!p)
        throw std::bad_alloc();
    m_out = static_cast<uint8_t*>(p);
    m_outCapacity = capacity;
}

uint64_t cDataFile::WrittenDigest() const
{
    cDigest d = m_outDigest;
    d.Add(m_out, m_outSize);
    return d.Value();
}

bool cDataFile::Finish()
{
    // The thread's last buffer first, then the rest from here, in order.
    if (m_async) {
        m_outFailed = !m_async->Wait() || m_outFailed;
        m_async.reset();
    }
    // The digest serves only before the close (WrittenDigest takes the last
    // buffer in itself): each byte of a save is digested once.
    bool ok = WriteOut(m_outFile, m_out, m_outSize, m_outWritten);
    m_outWritten += m_outSize;
    m_outSize = 0;
    ok = SysCloseWrittenFile(m_outFile, m_path.c_str(), m_outWritten) && ok && !m_outFailed;
    m_outFile = nullptr;
    return ok;
}

bool cDataFile::Flush(const char* path)
{
    if (!m_writer || m_outFile)
        return false;
    FILE* fp = SysOpenFile(path, "wb");
    if (!fp)
        return false;
    const bool ok = m_outSize == 0 || std::fwrite(m_out, 1, m_outSize, fp) == m_outSize;
    return SysCloseWrittenFile(fp, path, m_outSize) && ok;
}

cDataFile* OpenDataFileForRead(const char* path, size_t window)
{
    const char* name = (path && *path) ? path : "err";
    // A path cut to the buffer would name another file: refuse it.
    if (std::strlen(name) >= kPathBufferSize)
        return nullptr;
    char buf[kPathBufferSize];
    CopyText(buf, sizeof buf, name);
    FILE* fp = SysOpenFile(buf, "rb");
    if (!fp)
        return nullptr;
    // Every read goes to memory of the reader's own (the window, or the
    // whole file): straight there, not through a buffer of the stream.
    std::setvbuf(fp, nullptr, _IONBF, 0);
    cDataFile* f = new cDataFile();
    f->m_path = buf;
    long size = -1;
    if (std::fseek(fp, 0, SEEK_END) == 0) {
        size = std::ftell(fp);
        std::fseek(fp, 0, SEEK_SET);
    }
    bool readError = false;
    if (size > 0 && static_cast<size_t>(size) > window && window > 0) {
        // A large file: read through the window as it is read, never whole.
        f->m_in = static_cast<uint8_t*>(std::malloc(window));
        if (!f->m_in) {
            std::fclose(fp);
            delete f;
            return nullptr;
        }
        f->m_inCapacity = window;
        f->m_inTotal = static_cast<size_t>(size);
        f->m_inRest = f->m_inTotal;
        f->m_inFile = fp;
    } else {
        // One read of the whole file, straight into memory that is not
        // cleared first, when its size is known; chunks otherwise. A file
        // larger than the memory left is refused.
        if (size > 0) {
            f->m_in = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
            if (f->m_in) {
                f->m_inCapacity = static_cast<size_t>(size);
                f->m_inSize = std::fread(f->m_in, 1, f->m_inCapacity, fp);
                f->m_inTotal = f->m_inRest = f->m_fastSize = f->m_inSize;
            } else {
                readError = true;
            }
        }
        uint8_t chunk[65536];
        size_t n;
        while (!readError && (n = std::fread(chunk, 1, sizeof chunk, fp)) > 0)
            readError = !f->AppendInput(chunk, n);
        readError = readError || std::ferror(fp) != 0;
        std::fclose(fp);
    }
    uint32_t version = 0;
    if (readError || !f->ReadU32(version)) {
        delete f;
        return nullptr;
    }
    g_nFileVersion = version;
    return f;
}

cDataFile* OpenDataFileForWrite(const char* path)
{
    if (!path || !*path || std::strlen(path) >= kPathBufferSize)
        return nullptr;
    FILE* fp = SysOpenFile(path, "wb");
    if (!fp)
        return nullptr;
    cDataFile* f = new cDataFile();
    f->m_writer = true;
    f->m_outFile = fp;
    f->m_path = path;
    f->WriteU32(g_nDataVersion);
    return f;
}

bool CloseDataFile(cDataFile* file)
{
    if (!file)
        return true;
    bool ok = !file->m_damaged;
    if (file->m_writer)
        ok = file->m_outFile ? file->Finish() : file->Flush(file->m_path.c_str());
    delete file;
    return ok;
}
