// Feeds arbitrary bytes to the flow readers as the body of a data file of any
// version: a flow (with its conditions, key conditions, commands, move and
// shot records and nested flows), then a list of commands. What loads is
// validated against small tables, checked against small palettes, copied and
// saved again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdSystem.h"

namespace {
void FillDatabaseOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    cDatabase& d = Database;
    d.m_AnimeSets.resize(2);
    d.m_Animes.resize(3);
    d.m_SwordTypes.resize(2);
    d.m_SwordTypes.At(0).m_Positions.resize(2);
    d.m_SwordTypes.At(0).m_Positions.At(0).m_nTime = 5000;
    d.m_SwordTypes.At(0).m_Positions.At(1).m_nTime = 6000;
    d.m_SwordTypes.At(1).m_Positions.resize(1);
    d.m_SwordTypes.At(1).m_Positions.At(0).m_nTime = -7;
    d.m_Effects.resize(2);
    d.m_CharaEffects.resize(2);
    d.m_ScrEffects.resize(2);
    d.m_Pictures.resize(2);
    d.m_Sounds.resize(2);
    d.m_Bgms.resize(2);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    FillDatabaseOnce();
    uint32_t version;
    std::memcpy(&version, data, 4);
    g_nFileVersion = version;
    g_bStripCR = (data[4] & 1) != 0;
    g_bTestPlay = (data[4] >> 1) & 1;
    SystemData.m_bTestFlowsAlways = (data[4] >> 2) & 1;
    cDataFile f = cDataFile::FromBytes(data + 5, size - 5);

    cPaletteLengths pal;
    pal.m_nCommonBlocks = 2;
    pal.m_nCommonCharas = 3;
    pal.m_nCommonItems = 4;
    pal.m_nStageBlocks = 5;
    pal.m_nStageCharas = 6;
    pal.m_nStageItems = 7;

    cEdFlow flow;
    if (flow.Load(f)) {
        flow.ValidateLinks(pal);
        cEdFlow copy(flow);
        cDataFile out = cDataFile::ToMemory();
        copy.Save(out);
        cCheckedVector<cEdCommand> commands;
        if (ReadCommandList(commands, f)) {
            for (auto& c : commands)
                c.ValidateLinks(pal);
            cDataFile out2 = cDataFile::ToMemory();
            SaveRecordList(out2, commands);
        }
    }
    return 0;
}
