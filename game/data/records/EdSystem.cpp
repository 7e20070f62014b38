/*
 * Holds the default system settings and moves them between the object and its file. The
 * constructor declares the record for the current version and fills in defaults. Load reads the
 * record, then the lists in a fixed order, skipping those the file's version lacks;
 * FixOlderVersion then brings old content to the current meaning and list positions, and Validate
 * checks the music numbers last. Save validates first and writes the same order with nothing
 * skipped. A change to the layout therefore touches DeclareFields, Load, Save, SetDefault and
 * FixOlderVersion together.
 */
#include "game/data/records/EdSystem.h"

#include <vector>

#include "game/data/records/Database.h"

// The index is what m_nFont stores in the file, so entries must keep their places; a new name
// inserted in the middle would change the font of existing games. Entry 60 must remain the one
// kDefaultFont means.
const char* const FontNames[kFontNameCount + 1] = {
    "System", "Terminal", "FixedSys", "Roman", "Script", "Modern", "Small Fonts", "MS Serif",
    "WST_Czec", "WST_Engl", "WST_Fren", "WST_Germ", "WST_Ital", "WST_Span", "WST_Swed", "Courier",
    "MS Sans Serif", "Marlett", "Arial", "Arial CE", "Arial CYR", "Arial Greek", "Arial TUR",
    "Arial Baltic", "Courier New", "Courier New CE", "Courier New CYR", "Courier New Greek",
    "Courier New TUR", "Courier New Baltic", "Lucida Console", "Lucida Sans Unicode",
    "Times New Roman", "Times New Roman CE", "Times New Roman CYR", "Times New Roman Greek",
    "Times New Roman TUR", "Times New Roman Baltic", "Wingdings", "Symbol", "Verdana",
    "Arial Black", "Comic Sans MS", "Impact", "Georgia", "Franklin Gothic Medium",
    "Palatino Linotype", "Tahoma", "Trebuchet MS", "Webdings", "Estrangelo Edessa", "Gautami",
    "Latha", "Mangal", "MV Boli", "Raavi", "Shruti", "Tunga", "Sylfaen", "ＭＳ ゴシック",
    "ＭＳ Ｐゴシック", "MS UI Gothic", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "Microsoft Sans Serif", "Gulim",
    "GulimChe", "Dotum", "DotumChe", "Batang", "BatangChe", "Gungsuh", "GungsuhChe", "SimSun",
    "NSimSun", "SimSun-PUA", "SimHei", "MingLiU", "PMingLiU", "Arial Narrow", "Book Antiqua",
    "Bookman Old Style", "Century", "Century Gothic", "Garamond", "MS Outlook", "HGｺﾞｼｯｸE",
    "HGPｺﾞｼｯｸE", "HGSｺﾞｼｯｸE", "HG丸ｺﾞｼｯｸM-PRO", "HG創英角ｺﾞｼｯｸUB", "HGP創英角ｺﾞｼｯｸUB",
    "HGS創英角ｺﾞｼｯｸUB", "HG創英角ﾎﾟｯﾌﾟ体", "HGP創英角ﾎﾟｯﾌﾟ体", "HGS創英角ﾎﾟｯﾌﾟ体", "HG正楷書体-PRO",
    "InMusicSym", "Kartika", "Vrinda", "メイリオ", "MT Extra", "HGｺﾞｼｯｸM", "HGPｺﾞｼｯｸM",
    "HGSｺﾞｼｯｸM", "HG行書体", "HGP行書体", "HGS行書体", "HG教科書体", "HGP教科書体", "HGS教科書体",
    "HG明朝B", "HGP明朝B", "HGS明朝B", "HG明朝E", "HGP明朝E", "HGS明朝E", "HG創英ﾌﾟﾚｾﾞﾝｽEB",
    "HGP創英ﾌﾟﾚｾﾞﾝｽEB", "HGS創英ﾌﾟﾚｾﾞﾝｽEB", "OCRB", "Sydnie", "",
};

const char* const BitmapDepthNames[3] = {
    "256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし", "",
};

// Numbers outside the table fall back rather than fail: -1 and 122 both give entry 60, while 121
// is the last index used as it stands.
const char* GetFontName(int32_t nFont)
{
    // The closing empty entry is no font either: a face name of "" would let
    // the system pick an arbitrary font.
    if (nFont < 0 || nFont >= kFontNameCount)
        nFont = kDefaultFont;
    return FontNames[nFont];
}

namespace {

// A text is known only by its position, and FixOlderVersion inserts at fixed positions to reach
// this same order. For example, the two autosave labels and their message stand at 14 to 16, and
// the remaining HP and SP labels at 8 and 9.
const char* const kDefaultTexts[kSystemTextCount] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア",
    "スコア", "残り時間", "クリア時間", "残りHP", "残りSP",
    "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
    "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る", "やっぱりやめる",
    "しゅうりょう", "つづける", "リトライ",
    "リトライ", "マップへ戻る",
    "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了",
    "F3キーでランキングへ登録",
};
const char* const kTitleMenuTexts[kTitleMenuCount] = {
    "はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう",
};
const char* const kWorldMapMenuTexts[kWorldMapMenuCount] = {
    "セーブ", "オートセーブ", "もどる", "タイトルへ",
};
const char* const kOptionMenuTexts[kOptionMenuCount] = {
    "カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる",
};

// T is deduced as the array type with its length, so the loop covers exactly the entries of the
// table passed in.
template <class T>
void FillMenu(cCheckedVector<cEdMenuItem>& menu, const T& texts)
{
    menu.clear();
    for (const char* t : texts)
        menu.push_back(cEdMenuItem(1, t));
}

// Appends new entries (value-initialised, or newly constructed records) or
// drops entries from the end.
template <class T>
void SetLength(cCheckedVector<T>& list, int32_t n)
{
    list.resize(static_cast<size_t>(n));
}

// Inserts v at k keeping the length (the list was just brought to its full
// length, so k lies inside): entries from k move up one place and the last
// one is lost.
template <class T>
void InsertKeep(cCheckedVector<T>& list, int32_t k, const T& v)
{
    // With a, b, c and a blank added by SetLength, inserting v at 1 gives a, v, b, c: the blank is
    // what falls off. Without SetLength first, a real entry of a shorter old list would be lost.
    list.ShiftUp(k);
    list.At(k) = v;
}

cEdIniItem NumberItem(const char* key, int32_t value)
{
    cEdIniItem item;
    item.Set(key, value);
    return item;
}

// A list of strings, each stored like a record string. Not passed through
// the carriage-return removal.
bool LoadStringList(cDataFile& file, cCheckedVector<cString>& list)
{
    uint32_t n = 0;
    if (!file.ReadCount(n, 4))
        return false;
    // Grown as the strings are read, so a count the file cannot back up
    // costs no more than what it holds.
    cCheckedVector<cString> tmp;
    // One buffer serves all strings; it is resized for each and its memory is reused.
    std::vector<char> buf;
    for (uint32_t i = 0; i < n; ++i) {
        // Every string still to come needs at least its 4-byte length word, so the rest of the
        // count is checked against the file before another element is added.
        if (!BacksElements(file, n - i, 4))
            return false;
        cString& s = tmp.emplace_back();
        uint32_t len = 0;
        if (!file.ReadU32(len))
            return false;
        // A length word of 0 is no string; one beyond the file is damage.
        if (len == 0 || len > file.Remaining()) {
            file.MarkDamaged();
            return false;
        }
        // The length includes the closing NUL, so 1 means an empty string. No text bytes follow
        // it, not even the NUL, and the new element is already empty.
        if (len == 1)
            continue;
        buf.resize(len);
        if (!file.Read(buf.data(), len))
            return false;
        s = cString(buf.data(), len);
        // The buffer was taken with its closing NUL; normalising cuts the string there, so the NUL
        // does not count as text.
        s.Normalize();
    }
    // Swapped in only after the last string was read, so a failure above leaves the caller's list
    // as it was.
    list.swap(tmp);
    return true;
}

void SaveStringList(cDataFile& file, cCheckedVector<cString>& list)
{
    file.WriteU32(static_cast<uint32_t>(list.size()));
    for (auto& s : list) {
        // Through the text buffer, as record strings: cut at the first NUL
        // and at 5119 bytes, in the list too.
        s.Normalize();
        if (s.GetLength() > static_cast<int>(kMaxTextBytes))
            s.Str().resize(kMaxTextBytes);
        // Counts the closing NUL that c_str() supplies: "ABC" is written as length 4 and four
        // bytes, an empty string as length 1 alone. LoadStringList relies on both forms.
        uint32_t len = static_cast<uint32_t>(s.GetLength()) + 1;
        file.WriteU32(len);
        if (len != 1)
            file.Write(s.c_str(), len);
    }
}

// A list of records: every element newly constructed, then loaded.
template <class T>
bool LoadElements(cDataFile& file, cCheckedVector<T>& list)
{
    return LoadRecordList(file, list, [](T& e) { e = T(); });
}

} // namespace

cEdSystem::cEdSystem()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

// The order of the calls is the order of the blocks in the file, and a version test only decides
// whether a block is there. A new field needs its test here and, for files below that version, a
// value in FixOlderVersion.
void cEdSystem::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strTitle);
    if (version >= 185)
        AddField(&m_bOneUpOnClear);
    AddField(&m_nOneUpScore);
    AddField(&m_bHidePlacedOnPause);
    AddField(&m_bSymbolText);
    if (version >= 205)
        AddField(&m_nFont);
    if (version >= 170)
        AddField(&m_bEvenSpacing);
    if (version >= 113)
        AddField(&m_bTestFlowsAlways);
    if (version >= 184)
        AddField(&m_bReplaySaveKeys);
    if (version >= 157)
        AddField(&m_bTitleImage);
    AddField(&m_bShareLives);
    if (version >= 191) {
        AddField(&m_bDeathToMap);
        AddField(&m_bLivesOnMap);
    }
    AddField(&m_nChallengeWorlds);
    AddField(&m_bAllWorldsOpen);
    if (version >= 167) {
        AddField(&m_bStoryHighScore);
        AddField(&m_bStoryTotalScore);
    }
    if (version >= 188)
        AddField(&m_bStoryResetVars);
    if (version >= 224)
        AddField(&m_bStoryRetry);
    if (version >= 167) {
        AddField(&m_bChallengeHighScore);
        AddField(&m_bChallengeTotalScore);
    }
    if (version >= 188)
        AddField(&m_bChallengeResetVars);
    if (version >= 224)
        AddField(&m_bChallengeRetry);
    if (version >= 188)
        AddField(&m_bFreeResetVars);
    if (version >= 192)
        AddField(&m_bTestResetVars);
    if (version >= 187) {
        AddField(&m_nBitmapDepth);
        AddField(&m_byTransR);
        AddField(&m_byTransG);
        AddField(&m_byTransB);
    }
    if (version >= 214)
        AddField(&m_bCompatAutoScroll);
    // A value that only versions 221 to 259 stored here.
    if (version >= 221 && version <= 259)
        AddDropped(4);
    if (version >= 261)
        AddField(&m_bCompatGiantFlyer);
    if (version >= 272)
        AddField(&m_bDeathEffectByCommand);
    if (version >= 287)
        AddField(&m_bInvincibleEffect);
    // Stands before the version 289 field below although it came later; sorting these by version
    // would misread every file that has both.
    if (version >= 515)
        AddField(&m_nEffectSpeed);
    if (version >= 289)
        AddField(&m_bColourAnimation);
    if (version >= 525)
        AddField(&m_bCompatFlowCheck);
    if (version >= 555)
        AddField(&m_bCompatThunder);
    if (version >= 637)
        AddField(&m_bCompatBlockSummon);
}

// Can be called again on a used object: each list is emptied or assigned anew, so nothing is
// appended to old content. Scalars not named here keep what Reset gives them.
void cEdSystem::SetDefault()
{
    Reset();
    m_nOneUpScore = 100;
    m_bHidePlacedOnPause = 1;
    m_nFont = kDefaultFont;
    m_bReplaySaveKeys = 1;
    m_bTitleImage = 1;
    m_bShareLives = 1;
    m_bDeathToMap = 1;
    m_bLivesOnMap = 1;
    m_nChallengeWorlds = 40;
    m_bAllWorldsOpen = 1;
    m_bStoryHighScore = m_bStoryTotalScore = m_bStoryResetVars = m_bStoryRetry = 1;
    m_bChallengeHighScore = m_bChallengeTotalScore = m_bChallengeResetVars = m_bChallengeRetry = 1;
    m_bFreeResetVars = 1;
    m_nEffectSpeed = 16;

    m_CarryOver.clear();
    // The resize fills only entries it adds, so the clear before it is what makes all 25 flags
    // start at 0.
    m_CarryOver.resize(kHeroPropertyCount, 0);
    for (int32_t i : {0, 1, 13, 14, 16, 17, 19, 20, 21})
        m_CarryOver.At(i) = 1;
    m_ResetAfterDeath.clear();
    m_ResetAfterDeath.resize(kHeroPropertyCount, 0);
    m_ResetAfterDeath.At(11) = 1;
    m_ResetAfterDeath.At(12) = 1;

    static const char* const labels[kStatusItemCount] = {"スコア", "スコア", "HP", "SP", "人"};
    static const int32_t digits[kStatusItemCount] = {4, 3, 0, 0, 2};
    m_StatusItems.clear();
    for (int32_t i = 0; i < kStatusItemCount; ++i) {
        cEdStatusItem item;
        item.m_bShow = 1;
        item.m_bSymbol = 1;
        item.m_strLabel = labels[i];
        item.m_nDigits = digits[i];
        item.m_bShowValue = 1;
        // Items 2 and 3 are HP and SP, the two with a bar: they warn at 33 percent of the maximum.
        // The score and lives items get no warning value.
        bool gauge = (i == 2 || i == 3);
        item.m_nWarnValue = gauge ? 33 : 0;
        item.m_bWarnPercent = gauge ? 1 : 0;
        m_StatusItems.push_back(item);
    }

    m_Rankings.clear();
    for (int32_t i = 0; i < kPlayModeCount; ++i) {
        cEdRankingSetting r;
        bool on = i != 3;  // no ranking for the test play of one stage
        r.m_bEnabled = on ? 1 : 0;
        r.m_Items.clear();
        r.m_Items.resize(kRankingItemCount, on ? 1 : 0);
        m_Rankings.push_back(r);
    }

    FillMenu(m_TitleMenu, kTitleMenuTexts);
    FillMenu(m_WorldMapMenu, kWorldMapMenuTexts);
    FillMenu(m_OptionMenu, kOptionMenuTexts);

    // By play mode: story, challenge and free start with 5 lives, the stage test play with 99. All
    // four are also set to infinite lives.
    m_InitialLives = {5, 5, 5, 99};
    m_InfiniteLives = {1, 1, 1, 1};

    m_Texts.clear();
    for (const char* t : kDefaultTexts)
        m_Texts.push_back(cString(t));
    m_SoundFiles.clear();
    m_SoundFiles.resize(kSystemSoundCount);
    m_BgmNumbers = {0, 0, 0, 0};
    m_BgmLoop = {1, 1, 1, 1};

    m_IniItems.clear();
    // The order matters as much as the keys: FixOlderVersion inserts missing items by index so
    // that an old list ends in this order, with VSync at 3 and DD_VideoStretch at 6.
    m_IniItems.push_back(NumberItem("Direct3D", 2));
    m_IniItems.push_back(NumberItem("WindowMode", 0));
    m_IniItems.push_back(NumberItem("Bpp", 0));
    m_IniItems.push_back(NumberItem("VSync", 2));
    m_IniItems.push_back(NumberItem("D3D_FontCache", 0));
    m_IniItems.push_back(NumberItem("DD_FontCache", 1));
    m_IniItems.push_back(NumberItem("DD_VideoStretch", 0));
    m_IniItems.push_back(NumberItem("ShowFps", 1));
    cEdIniItem stage;
    stage.SetText("FreeStage", "");
    m_IniItems.push_back(stage);
}

// The operands below stand in file order, and && stops at the first list that fails. For a version
// too old for a list, the left side of || is true and nothing is read, so the next list starts at
// the right byte.
bool cEdSystem::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    const uint32_t v = g_nFileVersion;
    // A list the file's version does not hold keeps what it had.
    bool ok = LoadPlainList(file, m_CarryOver) &&
              (v < 501 || LoadPlainList(file, m_ResetAfterDeath)) &&
              LoadElements(file, m_StatusItems) &&
              LoadPlainList(file, m_InitialLives) &&
              (v < 191 || LoadPlainList(file, m_InfiniteLives)) &&
              (v < 186 || LoadElements(file, m_Rankings)) &&
              LoadStringList(file, m_Texts) &&
              LoadStringList(file, m_SoundFiles) &&
              LoadPlainList(file, m_BgmNumbers) &&
              (v < 202 || LoadPlainList(file, m_BgmLoop)) &&
              LoadElements(file, m_TitleMenu) &&
              LoadElements(file, m_WorldMapMenu) &&
              LoadElements(file, m_OptionMenu) &&
              LoadElements(file, m_IniItems);
    if (!ok)
        return false;
    // Runs once all lists are in, since the steps edit them by index; a file of the current
    // version needs no step.
    if (v < g_nDataVersion)
        FixOlderVersion(v);
    Validate();
    return true;
}

// Each test stands alone, so an old file passes through its own step and every later one, oldest
// first. Insert positions are those of the list as it was at that version, which makes the order
// of the steps part of the result. Fields the file did not hold are set outright, so they do not
// depend on what the object held before.
void cEdSystem::FixOlderVersion(uint32_t v)
{
    if (v < 113)
        m_bTestFlowsAlways = 0;
    if (v < 157)
        m_bTitleImage = 0;
    if (v < 167)
        m_bStoryHighScore = m_bStoryTotalScore = m_bChallengeHighScore = m_bChallengeTotalScore = 1;
    if (v < 168) {
        // "防御力" became hero property 16.
        SetLength(m_CarryOver, kHeroPropertyCount);
        // Later steps move this flag: after the inserts at 14 (below 201) and at 9 (below 210), it
        // ends at 18.
        InsertKeep<uint8_t>(m_CarryOver, 16, 1);
    }
    if (v < 169) {
        // An old menu of save, back, title grows to four entries and becomes save, autosave, back,
        // title, the order of kWorldMapMenuTexts.
        SetLength(m_WorldMapMenu, kWorldMapMenuCount);
        InsertKeep(m_WorldMapMenu, 1, cEdMenuItem(1, "オートセーブ"));
        // Inserted in reverse so that 12, 13, 14 read on, off, message.
        SetLength(m_Texts, kSystemTextCount);
        InsertKeep(m_Texts, 12, cString("保存先が不明です！一度は「セーブ」して下さい！"));
        InsertKeep(m_Texts, 12, cString("オートセーブＯＦＦ"));
        InsertKeep(m_Texts, 12, cString("オートセーブＯＮ"));
    }
    if (v < 170)
        m_bEvenSpacing = 0;
    if (v < 181) {
        // Files this old hold no rankings (they came with 186), so this edits the settings the
        // object had before the load, the defaults in a fresh one. Items 3 and 4 are switched off.
        for (auto& r : m_Rankings) {
            SetLength(r.m_Items, kRankingItemCount);
            r.m_Items.At(3) = 0;
            r.m_Items.At(4) = 0;
        }
        SetLength(m_Texts, kSystemTextCount);
        // These two push the autosave texts inserted above from 12, 13, 14 to 14, 15, 16, their
        // places in kDefaultTexts.
        InsertKeep(m_Texts, 8, cString("残りHP"));
        InsertKeep(m_Texts, 9, cString("残りSP"));
    }
    if (v < 184)
        m_bReplaySaveKeys = 1;
    if (v < 185)
        m_bOneUpOnClear = 1;
    if (v < 187) {
        m_nBitmapDepth = 0;
        m_byTransR = 0;
        m_byTransG = 177;
        m_byTransB = 0;
    }
    if (v < 188)
        m_bStoryResetVars = m_bChallengeResetVars = m_bFreeResetVars = 1;
    if (v < 191) {
        m_InfiniteLives = {0, 0, 0, 1};
        m_bDeathToMap = 0;
        m_bLivesOnMap = 0;
    }
    if (v < 192)
        m_bTestResetVars = 1;
    if (v < 193) {
        SetLength(m_Texts, kSystemTextCount);
        // Ascending inserts: 23 counts the entry just placed at 22, so the two texts end up next
        // to each other.
        InsertKeep(m_Texts, 22, cString("リトライ"));
        InsertKeep(m_Texts, 23, cString("マップへ戻る"));
    }
    if (v < 201) {
        // "体当たりの当たり判定範囲" became hero property 14.
        SetLength(m_CarryOver, kHeroPropertyCount);
        InsertKeep<uint8_t>(m_CarryOver, 14, 0);
    }
    if (v < 202)
        m_BgmLoop = {1, 1, 1, 1};
    if (v < 205)
        m_nFont = kDefaultFont;
    if (v < 210) {
        // "オートスクロールとシンクロ" became hero property 9.
        SetLength(m_CarryOver, kHeroPropertyCount);
        InsertKeep<uint8_t>(m_CarryOver, 9, 0);
    }
    // This and the later m_bCompat steps give older games 1, whereas SetDefault assigns these
    // switches no value of its own.
    if (v < 214)
        m_bCompatAutoScroll = 1;
    if (v < 224)
        m_bStoryRetry = m_bChallengeRetry = 0;
    if (v < 261)
        m_bCompatGiantFlyer = 1;
    if (v < 272)
        m_bDeathEffectByCommand = 0;
    if (v < 286) {
        SetLength(m_IniItems, kIniItemCount);
        InsertKeep(m_IniItems, 0, NumberItem("Direct3D", 1));
        // VSync (now item 3) lost its values 3 and up.
        if (m_IniItems.At(3).m_nValue >= 3)
            m_IniItems.At(3).m_nValue = 2;
    }
    if (v < 287)
        m_bInvincibleEffect = 0;
    // Needs the bitmap depth settled first. Files below 187 were given depth 0 above and so get 1;
    // from 187 to 288 the depth in the file decides, and 24-bit gives 0.
    if (v < 289)
        m_bColourAnimation = (m_nBitmapDepth == 0) ? 1 : 0;
    // The list was not in the file, so a fresh object still has the default flags 11 and 12 set;
    // an older game gets all 25 at 0 instead.
    if (v < 501) {
        m_ResetAfterDeath.clear();
        m_ResetAfterDeath.resize(kHeroPropertyCount, 0);
    }
    if (v < 515)
        m_nEffectSpeed = 16;
    if (v < 525)
        m_bCompatFlowCheck = 1;
    if (v < 555)
        m_bCompatThunder = 1;
    if (v < 567) {
        SetLength(m_IniItems, kIniItemCount);
        // Placed at 4, right after VSync. The next step inserts two items at 4 and 5, which moves
        // this one to 6 as in SetDefault.
        InsertKeep(m_IniItems, 4, NumberItem("DD_VideoStretch", 0));
    }
    if (v < 568) {
        SetLength(m_IniItems, kIniItemCount);
        InsertKeep(m_IniItems, 4, NumberItem("D3D_FontCache", 0));
        InsertKeep(m_IniItems, 5, NumberItem("DD_FontCache", 1));
    }
    if (v < 587) {
        // Makes sure items 2 and 3 exist even when the file held a shorter list.
        SetLength(m_StatusItems, kStatusItemCount);
        for (int32_t i : {2, 3}) {
            m_StatusItems.At(i).m_nWarnValue = 33;
            m_StatusItems.At(i).m_bWarnPercent = 1;
        }
    }
    if (v < 637)
        m_bCompatBlockSummon = (v <= 616) ? 1 : 0;
}

// Files are written in the current layout only, so no list depends on a version here. The order
// must match the chain in Load.
bool cEdSystem::Save(cDataFile& file)
{
    Validate();
    if (!cSerialData::Save(file))
        return false;
    SavePlainList(file, m_CarryOver);
    SavePlainList(file, m_ResetAfterDeath);
    bool ok = SaveRecordList(file, m_StatusItems);
    SavePlainList(file, m_InitialLives);
    SavePlainList(file, m_InfiniteLives);
    // The call stands before "&& ok" so that it runs even after an earlier list failed; the other
    // way round, short-circuiting would skip it.
    ok = SaveRecordList(file, m_Rankings) && ok;
    SaveStringList(file, m_Texts);
    SaveStringList(file, m_SoundFiles);
    SavePlainList(file, m_BgmNumbers);
    SavePlainList(file, m_BgmLoop);
    ok = SaveRecordList(file, m_TitleMenu) && ok;
    ok = SaveRecordList(file, m_WorldMapMenu) && ok;
    ok = SaveRecordList(file, m_OptionMenu) && ok;
    ok = SaveRecordList(file, m_IniItems) && ok;
    return ok;
}

// Needs the database loaded beforehand. The loop takes each number by reference so that a
// correction lands in the list itself.
void cEdSystem::Validate()
{
    // Compared as unsigned: a negative number names no entry either.
    for (auto& n : m_BgmNumbers)
        Database.ValidateRef(n, DB_BGM);
}
