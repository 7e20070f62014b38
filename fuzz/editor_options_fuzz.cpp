// Feeds arbitrary bytes, under the editor's settings, to the readers of the
// editor's own settings files and of its common palette: the project options
// ("data\\PrjOption.dat"), the editor configuration ("e_data\\EditConfig.dat")
// and the common palette with the editor's normalisation (short lists take
// the project's default entries). Byte 0 picks the reader, bytes 1 to 4 are
// the file's version word, the rest its body. Whatever loads is saved, read
// back at the current version and must then save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/data/EdSettings.h"
#include "editor/data/EditConfig.h"
#include "editor/data/PrjOption.h"
#include "editor/framework/EdClose.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

using namespace tw_fuzz;

namespace {

std::vector<uint8_t> Saved(cSerialData& record)
{
    cDataFile out = cDataFile::ToMemory();
    Check(record.Save(out));
    return out.Bytes();
}

// Saves the loaded record, reads the bytes back into a new one at the current
// version, and checks that it saves to the same bytes.
template <class T>
void CheckRoundTrip(T& loaded)
{
    const std::vector<uint8_t> first = Saved(loaded);
    cDataFile in = cDataFile::FromBytes(first);
    g_nFileVersion = kDataVersion;
    T back;
    Check(back.Load(in));
    Check(in.Remaining() == 0);
    Check(Saved(back) == first);
}

template <class T>
void Fuzz(cDataFile& f)
{
    T record;
    if (record.Load(f))
        CheckRoundTrip(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        ApplyEditorRecordSettings();
        InstallEditorCloseHandler();
        return true;
    }();
    (void)ready;
    uint8_t which = 0;
    cDataFile f;
    if (!SplitReaderInput(data, size, which, f))
        return 0;

    // Parents and item references resolve in palettes of the fuzzer's own.
    static cEdPalette common;
    static cEdStage stage;
    cPaletteContext ctx;
    ctx.common = common.Lists();
    ctx.stage = stage.PaletteLists();
    cPaletteScope scope(ctx);

    switch (which % 3) {
    case 0: Fuzz<cPrjOption>(f); break;
    case 1: Fuzz<cEditConfig>(f); break;
    default: Fuzz<cEdPalette>(f); break;
    }
    return 0;
}
