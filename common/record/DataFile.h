// cDataFile: an open data file. A reader knows the size of its file from the
// start, so it can tell how many bytes remain and refuse a count that the file
// could not hold. A read that runs past the end fails, reads nothing and marks
// the file damaged; later reads fail too. A large file is read through a
// window of fixed size (refilled as the reads pass its end, grown only for a
// single read larger than it), so a load touches no more fresh memory for the
// file's bytes than that window; a small one is read whole and closed at once.
// A file opened for writing passes its bytes on through a buffer of fixed size
// (written out whenever it fills, and on close), so a save touches no more
// fresh memory than that buffer whatever its size; a writer to memory keeps
// them all. A full buffer is written out on a thread of the writer's own while
// the next one fills, so a large save costs about the larger of making its
// bytes and writing them, not their sum.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class cAsyncFileWriter;

// A digest of bytes, built piece by piece (the same value however the bytes
// are cut into pieces): XXH64 with seed 0, which takes 8-byte words in four
// lanes and so runs at about the speed memory is read. It tells a file that
// differs from the bytes written by damage or a cut, not by a forger's hand.
class cDigest {
public:
    void Add(const void* data, size_t n);
    uint64_t Value() const;

private:
    // Whole stripes of 32 bytes into the lanes.
    void AddStripes(const uint8_t* p, size_t stripes);

    uint64_t m_lanes[4] = {0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0, 0x61C8864E7A143579ull};
    uint64_t m_total = 0;
    // The bytes of the last stripe not yet whole.
    uint8_t m_stash[32] = {};
    size_t m_stashed = 0;
};

class cDataFile {
public:
    // A reader over bytes in memory (tests, fuzzing).
    static cDataFile FromBytes(const void* data, size_t size);
    static cDataFile FromBytes(const std::vector<uint8_t>& bytes) { return FromBytes(bytes.data(), bytes.size()); }
    // A writer that keeps its bytes in memory (tests).
    static cDataFile ToMemory();

    // Out of line: the writing thread's class is known only there.
    cDataFile();
    cDataFile(cDataFile&& other) noexcept;
    cDataFile& operator=(cDataFile&& other) noexcept;
    cDataFile(const cDataFile&) = delete;
    cDataFile& operator=(const cDataFile&) = delete;
    ~cDataFile();

    // Reads n bytes; false (nothing read, file marked damaged) when fewer remain.
    bool Read(void* dst, size_t n)
    {
        if (n - 1 >= m_fastSize - m_pos)
            return ReadBeyondWindow(dst, n);
        std::memcpy(dst, m_in + m_pos, n);
        m_pos += n;
        return true;
    }
    // Skips n bytes; false as Read.
    bool Skip(size_t n)
    {
        if (n - 1 >= m_fastSize - m_pos)
            return SkipBeyondWindow(n);
        m_pos += n;
        return true;
    }
    // The next n bytes, passed over; null (file marked damaged) as Read. The
    // bytes stay where they are until the next read.
    const uint8_t* Take(size_t n)
    {
        if (n - 1 >= m_fastSize - m_pos)
            return TakeBeyondWindow(n);
        const uint8_t* p = m_in + m_pos;
        m_pos += n;
        return p;
    }
    // The next n bytes (n > 0) without passing over them; null when fewer
    // remain or they cannot be read (the file is not marked damaged then).
    const uint8_t* Peek(size_t n)
    {
        if (n == 0 || m_damaged || m_writer || n > Remaining())
            return nullptr;
        if (n - 1 >= m_fastSize - m_pos && !Need(n))
            return nullptr;
        return m_in + m_pos;
    }
    // The bytes read from position from on (n of them), while the window
    // still holds them all; else null.
    const uint8_t* BytesSince(size_t from, size_t& n) const
    {
        if (m_writer || from < m_inBase || from > Position())
            return nullptr;
        n = Position() - from;
        return m_in + (from - m_inBase);
    }
    bool ReadU32(uint32_t& v) { return Read(&v, 4); }
    bool ReadI32(int32_t& v) { return Read(&v, 4); }
    // Reads a 4-byte element count and refuses it (false, damaged) when count
    // elements of at least minElementBytes each could not fit in what remains.
    bool ReadCount(uint32_t& count, size_t minElementBytes)
    {
        uint32_t n = 0;
        if (!ReadU32(n))
            return false;
        if (minElementBytes == 0)
            minElementBytes = 1;
        if (static_cast<uint64_t>(n) * minElementBytes > Remaining()) {
            MarkDamaged();
            return false;
        }
        count = n;
        return true;
    }

    void Write(const void* src, size_t n)
    {
        if (n == 0 || !m_writer)
            return;
        std::memcpy(Extend(n), src, n);
    }
    void WriteU32(uint32_t v) { Write(&v, 4); }
    void WriteI32(int32_t v) { Write(&v, 4); }
    // Appends n bytes for the caller to fill (a writer only; n > 0): the
    // buffer grows geometrically and is never cleared first. The caller may
    // also write up to `slack` bytes past the n: they are not part of the
    // file until a later write puts its own bytes there.
    uint8_t* Extend(size_t n, size_t slack = 0)
    {
        if (m_outCapacity - m_outSize < n + slack)
            Grow(n + slack);
        uint8_t* p = m_out + m_outSize;
        m_outSize += n;
        return p;
    }

    // Bytes left to read (reader), or 0.
    size_t Remaining() const { return m_inRest - m_pos; }
    // Bytes read or passed over (reader).
    size_t Position() const { return m_inBase + m_pos; }
    bool Damaged() const { return m_damaged; }
    void MarkDamaged()
    {
        m_damaged = true;
        m_fastSize = m_pos;
    }
    bool IsWriter() const { return m_writer; }
    // A reader on a worker thread can be asked to stop: while the flag is
    // set, every record refuses to load (the file counts as damaged).
    void SetStopFlag(const std::atomic<bool>* flag) { m_pStop = flag; }
    bool StopRequested() const { return m_pStop && m_pStop->load(std::memory_order_relaxed); }
    // The bytes written so far (a writer to memory) or the whole file read (a
    // copy made at this call).
    const std::vector<uint8_t>& Bytes() const;
    // The last n bytes of a reader's file, wherever it stands; false when the
    // file is shorter or they cannot be read.
    bool ReadLast(void* dst, size_t n);
    // The number of bytes written so far (writer).
    size_t WrittenSize() const { return m_outWritten + m_outSize; }
    // The digest (cDigest) of the bytes written so far (writer), so that
    // a file can be checked against them without keeping them.
    uint64_t WrittenDigest() const;

    // A writer to memory: writes the collected bytes to path; false on any
    // failure.
    bool Flush(const char* path);

private:
    // Makes room for n more bytes: a file's buffer is written out first, and
    // any buffer grows geometrically when n does not fit.
    void Grow(size_t n);
    // Writes a file writer's buffer out and closes the file; false when a
    // byte was not written.
    bool Finish();
    // Appends n bytes to a reader's bytes; false when memory runs out.
    bool AppendInput(const void* src, size_t n);
    // The reads whose bytes the window does not hold (or that fail).
    bool ReadBeyondWindow(void* dst, size_t n);
    bool SkipBeyondWindow(size_t n);
    const uint8_t* TakeBeyondWindow(size_t n);
    // False (damaged) unless n bytes can be read; else makes the window hold
    // the next n bytes from m_pos, reading on in the file.
    bool Need(size_t n);

    // Reader: the window (malloc'ed, never cleared before it is read into),
    // holding m_inSize bytes from the file's byte m_inBase on, m_pos of them
    // read; the whole file (m_inTotal bytes, m_inRest of them from the
    // window's start on) unless m_inFile is still open to read the rest.
    uint8_t* m_in = nullptr;
    size_t m_inSize = 0;
    size_t m_inCapacity = 0;
    size_t m_pos = 0;
    size_t m_inBase = 0;
    size_t m_inTotal = 0;
    size_t m_inRest = 0;
    FILE* m_inFile = nullptr;
    // What the inline reads may take from the window: m_inSize, but m_pos
    // once the file is damaged (and 0 for a writer), so that a single test
    // sends every read that the window cannot serve to the slow path.
    size_t m_fastSize = 0;
    // Bytes()'s copy.
    mutable std::vector<uint8_t> m_data;
    // Writer: the bytes not yet written out (malloc'ed, grown by realloc).
    uint8_t* m_out = nullptr;
    size_t m_outSize = 0;
    size_t m_outCapacity = 0;
    // A file writer: its file, the bytes written to it, whether all were.
    // Once a buffer has been passed on, the file is the writing thread's
    // until Finish, and m_spare is the buffer filled while it writes.
    FILE* m_outFile = nullptr;
    std::unique_ptr<cAsyncFileWriter> m_async;
    uint8_t* m_spare = nullptr;
    size_t m_spareCapacity = 0;
    size_t m_outWritten = 0;
    // The digest of the m_outWritten bytes.
    cDigest m_outDigest;
    // No writing thread could start: the buffers are written out here.
    bool m_writeHere = false;
    bool m_outFailed = false;
    bool m_damaged = false;
    bool m_writer = false;
    const std::atomic<bool>* m_pStop = nullptr;
    std::string m_path;
    friend cDataFile* OpenDataFileForRead(const char* path, size_t window);
    friend cDataFile* OpenDataFileForWrite(const char* path);
    friend bool CloseDataFile(cDataFile* file);
};

// The window through which a file larger than it is read.
constexpr size_t kReadWindowBytes = 1 << 20;

// Opens a data file for reading and reads its version word into
// g_nFileVersion. A null or empty path opens "err". Null on failure (no file,
// fewer than 4 bytes, or a path of more than 259 bytes). A file larger than
// window stays open (and is read through it) until CloseDataFile.
cDataFile* OpenDataFileForRead(const char* path, size_t window = kReadWindowBytes);
// Test seam: while set, no file writer can start its writing thread (as when
// the system has no threads left), so each writes its buffers itself.
void SetDataFileWriterThreadsFail(bool fail);
// Test seam: while byte >= 0, every file writer dies at that byte of its file
// as a killed process would: nothing from there on reaches the file, and the
// writer reports the failure. -1 ends it.
void SetDataFileWriteCut(long long byte);

// Opens (creates or empties) a data file for writing; its first 4 bytes are
// g_nDataVersion. The bytes reach the file as the writer's buffer fills and at
// CloseDataFile. Null when the path is unusable.
cDataFile* OpenDataFileForWrite(const char* path);
// Closes (and for a writer, writes out) the file; null is ignored. False when
// a writer's bytes could not be written (the file does not hold them all
// afterwards), or a reader's bytes were damaged.
bool CloseDataFile(cDataFile* file);
