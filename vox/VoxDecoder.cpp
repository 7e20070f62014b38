#include "vox/VoxDecoder.h"

#include <new>
#include <string>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "WinTypes.h"

namespace {

// The library reads through a FILE of its own, opened by wide name: paths are
// Shift-JIS whatever the system's code page.
FILE* OpenSjis(const char* path)
{
    int n = MultiByteToWideChar(932, 0, path, -1, nullptr, 0);
    if (n <= 0)
        return nullptr;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    if (MultiByteToWideChar(932, 0, path, -1, &wide[0], n) != n)
        return nullptr;
    return _wfopen(wide.c_str(), L"rb");
}

size_t ReadFn(void* ptr, size_t size, size_t count, void* source)
{
    return std::fread(ptr, size, count, static_cast<FILE*>(source));
}
int SeekFn(void* source, ogg_int64_t offset, int whence) { return _fseeki64(static_cast<FILE*>(source), offset, whence); }
int CloseFn(void* source) { return std::fclose(static_cast<FILE*>(source)); }
long TellFn(void* source) { return static_cast<long>(_ftelli64(static_cast<FILE*>(source))); }

} // namespace

bool cVoxDecoder::Open(const char* lpPath)
{
    Close();
    if (!lpPath || !*lpPath)
        return false;
    FILE* f = OpenSjis(lpPath);
    if (!f)
        return false;
    OggVorbis_File* vf = new (std::nothrow) OggVorbis_File;
    if (!vf) {
        std::fclose(f);
        return false;
    }
    ov_callbacks callbacks = {ReadFn, SeekFn, CloseFn, TellFn};
    if (ov_open_callbacks(f, vf, nullptr, 0, callbacks) != 0) {
        // A failed open leaves the file to its caller.
        std::fclose(f);
        delete vf;
        return false;
    }
    vorbis_info* info = ov_info(vf, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        ov_clear(vf);
        delete vf;
        return false;
    }
    m_lpFile = vf;
    m_nChannels = info->channels;
    m_nRate = static_cast<int>(info->rate);
    // A chained file plays its links up to the first whose channel count or
    // rate differs (Read ends there): its length is theirs, not the file's.
    m_nLength = 0;
    const long links = ov_seekable(vf) ? ov_streams(vf) : 0;
    for (long i = 0; i < links; ++i) {
        vorbis_info* link = ov_info(vf, static_cast<int>(i));
        if (!link || link->channels != m_nChannels || link->rate != m_nRate)
            break;
        const ogg_int64_t n = ov_pcm_total(vf, static_cast<int>(i));
        if (n <= 0)
            break;
        m_nLength += n;
    }
    return true;
}

void cVoxDecoder::Close()
{
    if (m_lpFile) {
        ov_clear(m_lpFile);   // closes the file through CloseFn
        delete m_lpFile;
        m_lpFile = nullptr;
    }
    m_nChannels = 0;
    m_nRate = 0;
    m_nLength = 0;
}

long cVoxDecoder::Read(int16_t* out, long frames)
{
    if (!m_lpFile || frames <= 0)
        return 0;
    const long frameBytes = 2L * m_nChannels;
    char* dst = reinterpret_cast<char*>(out);
    long want = frames * frameBytes;
    long got = 0;
    int holes = 0;
    while (got < want) {
        int section = 0;
        long n = ov_read(m_lpFile, dst + got, static_cast<int>(want - got), 0, 2, 1, &section);
        if (n == OV_HOLE) {
            // A damaged or missing page: the library resynchronises on the next
            // one. Enough holes in a row mean nothing sound follows.
            if (++holes > 64)
                break;
            continue;
        }
        if (n <= 0)
            break;
        holes = 0;
        vorbis_info* info = ov_info(m_lpFile, section);
        if (!info || info->channels != m_nChannels || info->rate != m_nRate)
            break;
        got += n;
    }
    return got / frameBytes;
}

bool cVoxDecoder::Rewind() { return m_lpFile && ov_pcm_seek(m_lpFile, 0) == 0; }
