#include "game/data/records/EdCommand.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <utility>

#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/ListLimits.h"

namespace {
// Flow command kinds that the record itself treats specially.
enum {
    kCmdRushMove = 5,
    kCmdShot = 11,
    kCmdSword = 12,
    kCmdBlockSummon = 13,
    kCmdCharaSummon = 14,
    kCmdItemSummon = 15,
    kCmdFlowControl = 16,
    kCmdStageClear = 17,
    kCmdMessage = 19,
    kCmdTarget = 21,
    kCmdStatus = 22,
    kCmdStatus2 = 23,
    kCmdGetItem = 24,
    kCmdGraphic = 25,
    kCmdAnimeSet = 26,
    kCmdAnime = 27,
    kCmdEffect = 28,
    kCmdCharaEffect = 29,
    kCmdScrEffect = 30,
    kCmdPicture = 31,
    kCmdSound = 34,
    kCmdBgm = 35,
};
// Item commands: 0 none, 1 "フローの変更", 2 to 21 the flow kinds 17 to 36 in
// order, so flow kind k is item kind k - 15.
constexpr int kItemCmdChangeFlow = 1;
constexpr int kItemCmdKindCount = 22;
constexpr int ItemKind(int flowKind) { return flowKind - 15; }
constexpr int FlowKind(int itemKind) { return itemKind + 15; }
constexpr int kItemGetItem = ItemKind(kCmdGetItem);
constexpr int kNoItemKind = -1;

// Palette codes of the shot record's item source (0 none).
enum { kItemSourceCommon = 1, kItemSourceStage = 2 };

// An index is compared as an unsigned number of its own width (as the
// database's references are), so a negative index is out of range too.
template <class T>
bool OutOfRange(T index, int32_t count)
{
    T copy = index;
    return !ValidateIndex(copy, count);
}

// Adds one without the overflow of a hostile maximum value.
int32_t PlusOne(int32_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u);
}
}

int32_t FlowCommandParamCount(int32_t kind)
{
    if (kind < 0 || kind >= kCommandKindCount)
        return 0;
    return CommandTable[kind].m_nParamCount;
}

const cCommandDef& ItemCommandDef(int32_t kind)
{
    static const cCommandDef kNone = {"", 0};
    static const cCommandDef kChangeFlow = {"フローの変更", 2};  // operation and flow ID
    if (kind <= 0 || kind >= kItemCmdKindCount)
        return kNone;
    if (kind == kItemCmdChangeFlow)
        return kChangeFlow;
    return CommandTable[FlowKind(kind)];
}

int32_t ItemCommandParamCount(int32_t kind)
{
    return ItemCommandDef(kind).m_nParamCount;
}

cEdCommand::cEdCommand()
{
    DeclareAs<cEdCommand>(g_nDataVersion);
}

cEdCommand::~cEdCommand() = default;
cEdCommand::cEdCommand(cEdCommand&& src) noexcept = default;
cEdCommand& cEdCommand::operator=(cEdCommand&& src) noexcept = default;

cEdCommand::cEdCommand(const cEdCommand& src) : cSerialData(src)
{
    *this = src;
}

cEdCommand& cEdCommand::operator=(const cEdCommand& src)
{
    if (this == &src)
        return *this;
    EnsureDeclared(g_nDataVersion);
    m_bItemCommand = src.m_bItemCommand;
    m_byKind = src.m_byKind;
    m_strText = src.m_strText;
    m_sTime = src.m_sTime;
    m_sTimePerClone = src.m_sTimePerClone;
    m_bParallel = src.m_bParallel;
    m_sSound = src.m_sSound;
    m_bSoundOnScreenOnly = src.m_bSoundOnScreenOnly;
    m_sAnime = src.m_sAnime;
    m_Params = src.m_Params;
    // Records of our own, never the source's: the game's running commands may
    // still hold the old ones, which stay untouched.
    boost::shared_ptr<cEdMove> srcMove = src.m_pMove;
    boost::shared_ptr<cEdShot> srcShot = src.m_pShot;
    m_pMove.reset();
    if (srcMove) {
        CreateEdMove();
        *m_pMove = *srcMove;
    }
    m_pShot.reset();
    if (srcShot) {
        CreateEdShot();
        *m_pShot = *srcShot;
    }
    // Built aside first: the source may be a command nested inside this one.
    cCheckedVector<cEdFlow> flows(src.m_Flows);
    m_Flows.swap(flows);
    return *this;
}

void cEdCommand::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bItemCommand);
    AddField(&m_byKind);
    AddString(&m_strText);
    AddField(&m_sTime);
    AddField(&m_sTimePerClone);
    AddField(&m_bParallel);
    AddField(&m_sSound);
    AddField(&m_bSoundOnScreenOnly);
    AddField(&m_sAnime);
}

void cEdCommand::SetDefault()
{
    Reset();
    m_pMove.reset();
    m_pShot.reset();
    m_bSoundOnScreenOnly = 1;
}

void cEdCommand::CreateEdMove()
{
    boost::shared_ptr<cEdMove> m = boost::make_shared<cEdMove>();
    m->SetDefault();
    m_pMove = m;
}

void cEdCommand::CreateEdShot()
{
    boost::shared_ptr<cEdShot> s = boost::make_shared<cEdShot>();
    s->SetDefault();
    m_pShot = s;
}

bool cEdCommand::IsKind(int flowKind, int itemKind) const
{
    if (m_bItemCommand)
        return itemKind != kNoItemKind && m_byKind == itemKind;
    return m_byKind == flowKind;
}

bool cEdCommand::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Validated by an owner that holds this command, else here, once.
    const bool validate = !cOwnerValidates::Active();

    // Each optional record: a presence word (any value but 0 is present),
    // then the record. A command always reads records of its own.
    uint32_t present = 0;
    if (!file.ReadU32(present))
        return false;
    m_pMove.reset();
    if (present) {
        CreateEdMove();
        if (!m_pMove->Load(file))
            return false;
    }
    if (!file.ReadU32(present))
        return false;
    m_pShot.reset();
    if (present) {
        CreateEdShot();
        if (!m_pShot->Load(file))
            return false;
    }

    {
        cOwnerValidates owner;
        if (!ReadFlowList(m_Flows, file))
            return false;
    }

    uint32_t n = 0;
    if (!file.ReadCount(n, 4))
        return false;
    cCommandParams params(n);
    if (n && !file.Read(params.data(), static_cast<size_t>(n) * 4))
        return false;
    m_Params = std::move(params);

    if (g_nFileVersion < kDataVersion)
        FixUpOlderVersion(g_nFileVersion);
    if (!m_Flows.empty() && !TestPlayFlowsEnabled())
        RemoveTestPlayFlows(m_Flows);
    if (validate)
        Validate();
    return true;
}

void cEdCommand::FixUpOlderVersion(uint32_t v)
{
    cCommandParams& p = m_Params;
    auto resize = [&p](size_t n) { p.resize(n, 0); };
    // An entry that an old list does not hold reads as 0; writing one makes
    // room for it (Validate gives every kind its full length anyway).
    auto get = [&p](size_t i) { return i < p.size() ? p.data()[i] : 0; };
    auto set = [&p](size_t i, int32_t value) {
        if (i >= p.size())
            p.resize(i + 1, 0);
        p.data()[i] = value;
    };
    // Moves entries i.. one place up (the last one is lost) and puts value at i.
    auto insert = [&p](size_t i, int32_t value) {
        if (i >= p.size())
            return;
        std::copy_backward(p.begin() + static_cast<std::ptrdiff_t>(i), p.end() - 1, p.end());
        p.data()[i] = value;
    };
    // A character status was inserted at number `at`: left (entries 0, 3, 4)
    // and right (entries 6, 12, 13) statuses of characters move up.
    auto shiftStatuses = [&](int32_t at) {
        if (get(0) == 0 && get(3) != 2 && get(4) >= at)
            set(4, PlusOne(get(4)));
        if (get(6) == 2 && get(12) != 2 && get(13) >= at)
            set(13, PlusOne(get(13)));
    };
    auto graphicPlusOne = [](int32_t g) { return std::min<int32_t>(PlusOne(g), 119); };

    if (v < 145 && IsKind(kCmdStageClear, ItemKind(kCmdStageClear)))
        resize(5);
    if (v < 166 && IsKind(kCmdBgm, ItemKind(kCmdBgm))) {
        resize(2);
        set(1, 1);  // loop
    }
    if (v < 168 && IsKind(kCmdStatus, ItemKind(kCmdStatus)))
        shiftStatuses(10);
    if (v < 189 && IsKind(kCmdTarget, ItemKind(kCmdTarget))) {
        resize(10);
        insert(2, 0);  // "全勢力"
    }
    if (v < 194 && IsKind(kCmdPicture, ItemKind(kCmdPicture))) {
        resize(14);
        insert(6, 1);  // "キャラより手前に表示"
    }
    if (v < 195 && (IsKind(kCmdCharaEffect, ItemKind(kCmdCharaEffect)) || IsKind(kCmdScrEffect, ItemKind(kCmdScrEffect)))) {
        resize(3);
        insert(1, 0);  // run mode
    }
    if (v < 203 && (IsKind(kCmdCharaSummon, kNoItemKind) || IsKind(kCmdItemSummon, kNoItemKind)))
        p.clear();
    if (v < 203 && IsKind(kCmdFlowControl, kNoItemKind))
        resize(3);
    if (v < 203 && IsKind(kCmdStatus, ItemKind(kCmdStatus)))
        shiftStatuses(5);
    if (v < 210 && IsKind(kCmdStatus2, ItemKind(kCmdStatus2)) && get(0) != 2 && get(1) >= 6)
        set(1, PlusOne(get(1)));
    if (v < 219 && IsKind(kCmdGraphic, ItemKind(kCmdGraphic)) && get(0) == 3)
        set(1, graphicPlusOne(get(1)));  // shot images gained a first entry
    if (v < 220 && IsKind(kCmdShot, kNoItemKind) && m_pShot)
        m_pShot->m_sGraphic = static_cast<int16_t>(graphicPlusOne(m_pShot->m_sGraphic));
    if (v < 514 && IsKind(kCmdRushMove, kNoItemKind) && m_pMove) {
        m_pMove->m_sAngle = 0;
        m_pMove->m_sAnglePerClone = 0;
        m_pMove->m_bMirrorRotation = 1;
    }
    if (v < 545 && IsKind(kCmdMessage, ItemKind(kCmdMessage))) {
        resize(17);
        set(10, 1);
    }
    if (v < 545 && IsKind(kCmdPicture, ItemKind(kCmdPicture))) {
        resize(14);
        set(11, 0);
    }
    if (v < 546 && IsKind(kCmdMessage, ItemKind(kCmdMessage)))
        set(10, (get(0) == 0 || get(0) == 7) ? 1 : 0);
    if (v < 547 && IsKind(kCmdMessage, ItemKind(kCmdMessage))) {
        resize(17);
        set(11, 0);
        set(12, 0);
        set(13, 0);
        set(14, 1);
        set(15, 0);
    }
    if (v < 547 && IsKind(kCmdPicture, ItemKind(kCmdPicture))) {
        resize(14);
        set(12, 0);
        set(13, 0);
    }
    if (v < 556 && IsKind(kCmdMessage, ItemKind(kCmdMessage))) {
        resize(17);
        set(16, 1);
    }
}

void cEdCommand::Validate()
{
    const cDatabase& db = Database;
    db.ValidateRef(m_sAnime, DB_ANIME);
    db.ValidateRef(m_sSound, DB_SOUND);

    int32_t count = m_bItemCommand ? ItemCommandParamCount(m_byKind) : FlowCommandParamCount(m_byKind);
    m_Params.resize(static_cast<size_t>(count), 0);

    // Entry 0 of the kinds that name a database record; every such kind keeps
    // at least one parameter, so entry 0 exists here. Item kinds 2 to 21 are
    // the flow kinds 17 to 36.
    int32_t flowKind = m_byKind;
    if (m_bItemCommand)
        flowKind = m_byKind > kItemCmdChangeFlow && m_byKind < kItemCmdKindCount ? FlowKind(m_byKind) : -1;
    eDbTable table = DB_ANIME;
    int32_t fallback = 1;
    switch (flowKind) {
    case kCmdAnimeSet: table = DB_ANIMESET, fallback = 0; break;
    case kCmdAnime: table = DB_ANIME; break;
    case kCmdEffect: table = DB_EFFECT; break;
    case kCmdCharaEffect: table = DB_CHARAEFFECT; break;
    case kCmdScrEffect: table = DB_SCREFFECT; break;
    case kCmdPicture: table = DB_PICTURE; break;
    case kCmdSound: table = DB_SOUND; break;
    case kCmdBgm: table = DB_BGM; break;
    default: flowKind = -1; break;
    }
    if (flowKind >= 0 && !m_Params.empty())
        db.ValidateRef(m_Params.At(0), table, fallback);

    // A sword takes as long as the positions of its type show, at most 9999.
    if (IsKind(kCmdSword, kNoItemKind) && m_pShot) {
        db.ValidateRef(m_pShot->m_byMotion, DB_SWORDTYPE);
        // The sword type as the unsigned byte it was checked as.
        int32_t type = static_cast<uint8_t>(m_pShot->m_byMotion);
        if (db.m_SwordTypes.InRange(type))
            m_sTime = db.GetSwordTime(type);
    }

    for (auto& f : m_Flows)
        f.Validate();
}

void cEdCommand::ValidateLinks(const cPaletteLengths& palettes)
{
    if (m_pShot && (IsKind(kCmdShot, kNoItemKind) || IsKind(kCmdSword, kNoItemKind))) {
        int32_t items = -1;
        if (m_pShot->m_byItemSource == kItemSourceCommon)
            items = palettes.m_nCommonItems;
        else if (m_pShot->m_byItemSource == kItemSourceStage)
            items = palettes.m_nStageItems;
        if (items >= 0 && OutOfRange(m_pShot->m_sItem, items)) {
            m_pShot->m_byItemSource = 0;
            m_pShot->m_sItem = 0;
        }
    }
    if (m_pShot && !m_bItemCommand &&
        (m_byKind == kCmdBlockSummon || m_byKind == kCmdCharaSummon || m_byKind == kCmdItemSummon)) {
        const bool common = m_pShot->m_bySummonPalette == 0;
        const bool stage = m_pShot->m_bySummonPalette == 1;
        int32_t length = -1;
        if (m_byKind == kCmdBlockSummon)
            length = common ? palettes.m_nCommonBlocks : stage ? palettes.m_nStageBlocks : -1;
        else if (m_byKind == kCmdCharaSummon)
            length = common ? palettes.m_nCommonCharas : stage ? palettes.m_nStageCharas : -1;
        else
            length = common ? palettes.m_nCommonItems : stage ? palettes.m_nStageItems : -1;
        if (length >= 0 && OutOfRange(m_pShot->m_sSummonIndex, length))
            m_pShot->m_sSummonIndex = 1;
    }
    // "アイテムの取得": parameter 0 names the palette, parameter 1 the item.
    if (IsKind(kCmdGetItem, kItemGetItem) && m_Params.Count() >= 2) {
        int32_t length = -1;
        if (m_Params.At(0) == 0)
            length = palettes.m_nCommonItems;
        else if (m_Params.At(0) == 1)
            length = palettes.m_nStageItems;
        if (length >= 0 && OutOfRange(m_Params.At(1), length))
            m_Params.At(1) = 1;
    }
    for (auto& f : m_Flows)
        f.ValidateLinks(palettes);
}

bool cEdCommand::Save(cDataFile& file)
{
    // Validated by an owner that saves this command, else here, once.
    if (!cOwnerValidates::Active())
        Validate();
    if (!cSerialData::Save(file))
        return false;
    file.WriteU32(m_pMove ? 1 : 0);
    if (m_pMove && !m_pMove->Save(file))
        return false;
    file.WriteU32(m_pShot ? 1 : 0);
    if (m_pShot && !m_pShot->Save(file))
        return false;
    {
        cOwnerValidates owner;
        if (!SaveRecordList(file, m_Flows))
            return false;
    }
    file.WriteU32(static_cast<uint32_t>(m_Params.size()));
    if (!m_Params.empty())
        file.Write(m_Params.data(), m_Params.size() * 4);
    return true;
}

bool ReadCommandList(cCheckedVector<cEdCommand>& list, cDataFile& file)
{
    return LoadNewRecordList(file, list, kMaxCommands);
}
