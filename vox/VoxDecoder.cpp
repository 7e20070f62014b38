#include "vox/VoxDecoder.h"

#include <algorithm>
#include <new>
#include <string>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "WinTypes.h"
#include "vox/OggLinks.h"

namespace {

// The file is opened by wide name: paths are Shift-JIS whatever the
// system's code page.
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

using cLinkSource = cVoxDecoder::cLinkSource;

// The file's bytes at `at` through the decoder's one file, which is moved
// only when it stands elsewhere.
size_t ReadStream(cVoxDecoder::cStream& s, int64_t at, void* dst, size_t n)
{
    if (s.at != at) {
        if (_fseeki64(s.file, at, SEEK_SET) != 0)
            return 0;
        s.at = at;
    }
    const size_t got = std::fread(dst, 1, n, s.file);
    s.at += static_cast<int64_t>(got);
    return got;
}

// The library's file operations over one link's bytes.
size_t LinkRead(void* ptr, size_t size, size_t count, void* source)
{
    cLinkSource* s = static_cast<cLinkSource*>(source);
    if (size == 0 || count == 0 || s->pos >= s->end - s->start)
        return 0;
    const size_t left = static_cast<size_t>(s->end - s->start - s->pos);
    const size_t want = count > left / size ? left / size * size : size * count;
    const size_t got = ReadStream(*s->stream, s->start + s->pos, ptr, want);
    s->pos += static_cast<int64_t>(got);
    return got / size;
}
int LinkSeek(void* source, ogg_int64_t offset, int whence)
{
    cLinkSource* s = static_cast<cLinkSource*>(source);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->pos : s->end - s->start;
    if ((whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) || base + offset < 0)
        return -1;
    s->pos = base + offset;
    return 0;
}
// The decoder closes the file itself, once.
int LinkClose(void*) { return 0; }
long LinkTell(void* source) { return static_cast<long>(static_cast<cLinkSource*>(source)->pos); }

// Whether a link's format is one the player plays (its first link's, when
// channels and rate are given).
bool Playable(vorbis_info* info, int channels = 0, int rate = 0)
{
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0)
        return false;
    return !channels || (info->channels == channels && info->rate == rate);
}

} // namespace

bool cVoxDecoder::OpenLink(size_t i, OggVorbis_File* vf, cLinkSource& source)
{
    source.stream = &m_Stream;
    source.start = m_Bounds[i];
    source.end = m_Bounds[i + 1];
    source.pos = 0;
    ov_callbacks callbacks = {LinkRead, LinkSeek, LinkClose, LinkTell};
    // A failed open clears vf itself.
    return ov_open_callbacks(&source, vf, nullptr, 0, callbacks) == 0;
}

bool cVoxDecoder::EnterLink(size_t i)
{
    if (m_bLinkOpen) {
        ov_clear(m_lpFile);
        m_bLinkOpen = false;
    }
    if (i >= m_nPlayable || !OpenLink(i, m_lpFile, m_Source))
        return false;
    m_bLinkOpen = true;
    m_nLink = i;
    return true;
}

bool cVoxDecoder::Open(const char* lpPath)
{
    Close();
    if (!lpPath || !*lpPath)
        return false;
    FILE* f = OpenSjis(lpPath);
    if (!f)
        return false;
    m_Stream.file = f;
    m_Stream.at = 0;
    int64_t size = -1;
    if (_fseeki64(f, 0, SEEK_END) == 0)
        size = _ftelli64(f);
    m_Stream.at = size;
    m_lpFile = new (std::nothrow) OggVorbis_File;
    if (size <= 0 || !m_lpFile) {
        Close();
        return false;
    }
    m_Bounds = FindOggLinks([this](int64_t at, void* dst, size_t n) { return ReadStream(m_Stream, at, dst, n); },
                            size);
    // No page opens a stream: the library looks at the file whole (and
    // refuses what is no Ogg Vorbis).
    if (m_Bounds.empty())
        m_Bounds.push_back(0);
    m_Bounds.push_back(size);
    m_nPlayable = 1;
    if (!EnterLink(0) || !Playable(ov_info(m_lpFile, -1))) {
        Close();
        return false;
    }
    vorbis_info* info = ov_info(m_lpFile, -1);
    m_nChannels = info->channels;
    m_nRate = static_cast<int>(info->rate);
    // The song plays its links up to the first whose channel count or rate
    // differs, or that does not open (Read ends there): its length is
    // theirs, not the file's.
    m_nLength = std::max<ogg_int64_t>(ov_pcm_total(m_lpFile, -1), 0);
    if (m_nLength > 0) {
        OggVorbis_File probe;
        cLinkSource source;
        for (size_t i = 1; i + 1 < m_Bounds.size(); ++i) {
            if (!OpenLink(i, &probe, source))
                break;
            const ogg_int64_t n = ov_pcm_total(&probe, -1);
            const bool plays = Playable(ov_info(&probe, -1), m_nChannels, m_nRate) && n > 0;
            ov_clear(&probe);
            if (!plays)
                break;
            m_nLength += n;
            m_nPlayable = i + 1;
        }
    }
    return true;
}

void cVoxDecoder::Close()
{
    if (m_lpFile) {
        if (m_bLinkOpen)
            ov_clear(m_lpFile);
        delete m_lpFile;
        m_lpFile = nullptr;
    }
    m_bLinkOpen = false;
    if (m_Stream.file)
        std::fclose(m_Stream.file);
    m_Stream = cStream();
    m_Bounds.clear();
    m_nPlayable = 0;
    m_nLink = 0;
    m_nChannels = 0;
    m_nRate = 0;
    m_nLength = 0;
}

long cVoxDecoder::Read(int16_t* out, long frames)
{
    if (!m_bLinkOpen || frames <= 0)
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
        // The end of a link: the next one, while the song goes on.
        if (n == 0 && m_nLink + 1 < m_nPlayable && EnterLink(m_nLink + 1))
            continue;
        if (n <= 0)
            break;
        holes = 0;
        if (!Playable(ov_info(m_lpFile, section), m_nChannels, m_nRate))
            break;
        got += n;
    }
    return got / frameBytes;
}

bool cVoxDecoder::Rewind()
{
    if (m_bLinkOpen && m_nLink == 0)
        return ov_pcm_seek(m_lpFile, 0) == 0;
    return m_lpFile && EnterLink(0);
}
