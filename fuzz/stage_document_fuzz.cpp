// Feeds arbitrary bytes, under the editor's settings, to the editor's stage
// readers: a stage body turned into the editor's grids, and a stage palette
// file. Byte 0 picks the reader, bytes 1 to 4 are the file's version word,
// the rest its body. A stage that loads is saved, read back at the current
// version and must save to the same bytes; a palette that loads is written
// and must load again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/data/EdSettings.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StagePaletteFile.h"
#include "editor/framework/EdClose.h"
#include "fuzz/FuzzSupport.h"

using namespace tw_fuzz;

namespace {

std::vector<uint8_t> Saved(cEdStage& s)
{
    cDataFile out = cDataFile::ToMemory();
    Check(EdSaveStage(s, out));
    return out.Bytes();
}

void FuzzStage(cDataFile& f)
{
    cEdStage s;
    if (!EdLoadStage(s, f))
        return;
    const std::vector<uint8_t> first = Saved(s);
    g_nFileVersion = kDataVersion;
    cDataFile in = cDataFile::FromBytes(first);
    cEdStage back;
    Check(EdLoadStage(back, in));
    Check(in.Remaining() == 0);
    Check(Saved(back) == first);
}

void FuzzPalette(cDataFile& f)
{
    cEdStage s;
    if (!ReadStagePalette(s, f))
        return;
    cDataFile out = cDataFile::ToMemory();
    Check(SaveRecordList(out, s.m_Blocks) && SaveRecordList(out, s.m_Charas) && SaveRecordList(out, s.m_Items));
    g_nFileVersion = kDataVersion;
    cDataFile in = cDataFile::FromBytes(out.Bytes());
    cEdStage back;
    Check(ReadStagePalette(back, in));
    Check(in.Remaining() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        ApplyEditorRecordSettings();
        InstallEditorCloseHandler();
        UseSmallDatabase();
        return true;
    }();
    (void)ready;
    uint8_t which = 0;
    cDataFile f;
    if (!SplitReaderInput(data, size, which, f))
        return 0;
    if (which % 2 == 0)
        FuzzStage(f);
    else
        FuzzPalette(f);
    return 0;
}
