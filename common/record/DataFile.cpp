#include "common/record/DataFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"

namespace {
// A file writer's buffer: written out whenever it fills.
constexpr size_t kFileBufferBytes = 1 << 20;
} // namespace

cDataFile::~cDataFile()
{
    if (m_outFile)
        std::fclose(m_outFile);
    if (m_inFile)
        std::fclose(m_inFile);
    std::free(m_out);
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
    if (m_outFile)
        std::fclose(m_outFile);
    std::free(m_out);
    std::free(m_in);
    if (m_inFile)
        std::fclose(m_inFile);
    m_outFile = std::exchange(other.m_outFile, nullptr);
    m_inFile = std::exchange(other.m_inFile, nullptr);
    m_inBase = std::exchange(other.m_inBase, 0);
    m_inTotal = std::exchange(other.m_inTotal, 0);
    m_inRest = std::exchange(other.m_inRest, 0);
    m_fastSize = std::exchange(other.m_fastSize, 0);
    m_outWritten = std::exchange(other.m_outWritten, 0);
    m_outFailed = other.m_outFailed;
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
        // The buffer goes to the file and is filled again from its start.
        m_outFailed = std::fwrite(m_out, 1, m_outSize, m_outFile) != m_outSize || m_outFailed;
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

bool cDataFile::Finish()
{
    bool ok = m_outSize == 0 || std::fwrite(m_out, 1, m_outSize, m_outFile) == m_outSize;
    m_outWritten += m_outSize;
    m_outSize = 0;
    ok = (std::fclose(m_outFile) == 0) && ok && !m_outFailed;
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
    bool ok = m_outSize == 0 || std::fwrite(m_out, 1, m_outSize, fp) == m_outSize;
    ok = (std::fclose(fp) == 0) && ok;
    return ok;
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
