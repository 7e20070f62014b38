#include "common/record/DataFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"

cDataFile cDataFile::FromBytes(const void* data, size_t size)
{
    cDataFile f;
    if (size)
        f.m_data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return f;
}

cDataFile cDataFile::ToMemory()
{
    cDataFile f;
    f.m_writer = true;
    return f;
}

bool cDataFile::Read(void* dst, size_t n)
{
    if (m_damaged || m_writer || n > Remaining()) {
        m_damaged = true;
        return false;
    }
    if (n)
        std::memcpy(dst, m_data.data() + m_pos, n);
    m_pos += n;
    return true;
}

bool cDataFile::Skip(size_t n)
{
    if (m_damaged || m_writer || n > Remaining()) {
        m_damaged = true;
        return false;
    }
    m_pos += n;
    return true;
}

bool cDataFile::ReadCount(uint32_t& count, size_t minElementBytes)
{
    uint32_t n = 0;
    if (!ReadU32(n))
        return false;
    if (minElementBytes == 0)
        minElementBytes = 1;
    if (static_cast<uint64_t>(n) * minElementBytes > Remaining()) {
        m_damaged = true;
        return false;
    }
    count = n;
    return true;
}

void cDataFile::Write(const void* src, size_t n)
{
    if (!m_writer || n == 0)
        return;
    size_t old = m_data.size();
    if (m_data.capacity() < old + n)
        m_data.reserve(std::max(old + n, m_data.capacity() * 2));
    m_data.resize(old + n);
    std::memcpy(m_data.data() + old, src, n);
}

bool cDataFile::Flush(const char* path)
{
    if (!m_writer)
        return false;
    FILE* fp = SysOpenFile(path, "wb");
    if (!fp)
        return false;
    bool ok = m_data.empty() || std::fwrite(m_data.data(), 1, m_data.size(), fp) == m_data.size();
    ok = (std::fclose(fp) == 0) && ok;
    return ok;
}

cDataFile* OpenDataFileForRead(const char* path)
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
    cDataFile* f = new cDataFile();
    f->m_path = buf;
    // One read of the whole file when its size is known; chunks otherwise.
    long size = -1;
    if (std::fseek(fp, 0, SEEK_END) == 0) {
        size = std::ftell(fp);
        std::fseek(fp, 0, SEEK_SET);
    }
    if (size > 0) {
        f->m_data.resize(static_cast<size_t>(size));
        f->m_data.resize(std::fread(f->m_data.data(), 1, f->m_data.size(), fp));
    }
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0)
        f->m_data.insert(f->m_data.end(), chunk, chunk + n);
    bool readError = std::ferror(fp) != 0;
    std::fclose(fp);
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
    // Fail now, not at close, when the file cannot be created at all.
    FILE* fp = SysOpenFile(path, "ab");
    if (!fp)
        return nullptr;
    std::fclose(fp);
    cDataFile* f = new cDataFile();
    f->m_writer = true;
    f->m_path = path;
    f->WriteU32(g_nDataVersion);
    return f;
}

bool CloseDataFile(cDataFile* file)
{
    if (!file)
        return true;
    bool ok = file->m_writer ? file->Flush(file->m_path.c_str()) : !file->m_damaged;
    delete file;
    return ok;
}
