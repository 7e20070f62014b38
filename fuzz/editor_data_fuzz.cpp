// Feeds arbitrary bytes, under the editor's settings (carriage returns and
// test-play flows kept), to the readers the editor's data model adds or
// relies on: the common-variable names, flow lists, item command lists and
// database tables. Byte 0 picks the reader; the rest is a data file (version
// word, then the body). Whatever loads is saved, read back at the current
// version and must then compare equal and save to the same bytes.
#include <cstddef>
#include <cstdint>

#include "common/platform/Sys.h"
#include "editor/data/EdDatabase.h"
#include "editor/data/EdSettings.h"
#include "editor/data/RecordCompare.h"
#include "editor/framework/EdClose.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/DatabaseTable.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdStageParts.h"
#include "game/data/records/StorySave.h"

using namespace tw_fuzz;

namespace {

// Saves list, reads the bytes back at the current version and checks that
// the second reading is equal and saves to the same bytes.
template <bool Compare, class T, class Read>
void CheckRoundTrip(cCheckedVector<T>& list, Read read)
{
    cDataFile out = cDataFile::ToMemory();
    Check(SaveRecordList(out, list));
    cDataFile in = cDataFile::FromBytes(out.Bytes());
    g_nFileVersion = kDataVersion;
    cCheckedVector<T> back;
    Check(read(back, in));
    Check(in.Remaining() == 0);
    if constexpr (Compare) {
        Check(back.size() == list.size());
        for (size_t i = 0; i < list.size(); ++i)
            Check(back.Raw()[i] == list.Raw()[i]);
    }
    cDataFile again = cDataFile::ToMemory();
    Check(SaveRecordList(again, back));
    Check(again.Bytes() == out.Bytes());
}

template <class T>
void FuzzTable(cDataFile& f)
{
    cCheckedVector<T> table(2);
    if (!ReadDatabaseTable(f, table))
        return;
    CheckRoundTrip<false>(table, [](cCheckedVector<T>& t, cDataFile& in) { return ReadDatabaseTable(in, t); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        ApplyEditorRecordSettings();
        InstallEditorCloseHandler();
        Database.m_SwordTypes.At(0).m_Positions.At(0).m_nTime = 6000;
        return true;
    }();
    (void)ready;
    uint8_t which = 0;
    cDataFile f;
    if (!SplitReaderInput(data, size, which, f))
        return 0;

    switch (which % 8) {
    case 0: {
        // The common variable names ("data\\GValInfo.dat").
        cCheckedVector<cEdValInfo> names;
        const auto read = [](cCheckedVector<cEdValInfo>& l, cDataFile& in) {
            return ReadValInfoList(l, in, kCommonVariableCount);
        };
        if (read(names, f))
            CheckRoundTrip<false>(names, read);
        break;
    }
    case 1: {
        cCheckedVector<cEdFlow> flows;
        if (ReadFlowList(flows, f))
            CheckRoundTrip<true>(flows, [](cCheckedVector<cEdFlow>& l, cDataFile& in) { return ReadFlowList(l, in); });
        break;
    }
    case 2: {
        cCheckedVector<cEdCommand> commands;
        if (ReadCommandList(commands, f))
            CheckRoundTrip<true>(commands,
                                 [](cCheckedVector<cEdCommand>& l, cDataFile& in) { return ReadCommandList(l, in); });
        break;
    }
    case 3: FuzzTable<cDbAnimeSet>(f); break;
    case 4: FuzzTable<cDbSwordType>(f); break;
    case 5: FuzzTable<cDbEffect>(f); break;
    case 6: FuzzTable<cDbCharaEffect>(f); break;
    default: FuzzTable<cDbSound>(f); break;
    }
    return 0;
}
