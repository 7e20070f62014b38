// cEdSystem: the made game's system settings, stored alone in
// "data\\System.dat": the title and font, the rules of the play modes, the
// menus, the status window, the fixed texts, the system sounds and front-end
// music, the rankings, the hero properties carried between stages, the
// compatibility switches and the keys and defaults of "System.ini".
//
// File: the record (37 blocks and the title in the current version), then
// fourteen lists, each a 4-byte count and its elements. The game loads it
// once at start-up, after the database (Validate reads the music table), into
// SystemData and only reads it afterwards.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EdIniItem.h"
#include "game/data/records/EdMenuItem.h"
#include "game/data/records/EdRankingSetting.h"
#include "game/data/records/EdStatusItem.h"

// Lengths of the lists as the current version writes them.
constexpr int32_t kHeroPropertyCount = 25;  // m_CarryOver, m_ResetAfterDeath
constexpr int32_t kStatusItemCount = 5;
constexpr int32_t kPlayModeCount = 4;       // story, challenge, free, stage test play
constexpr int32_t kSystemTextCount = 28;
constexpr int32_t kSystemSoundCount = 17;
constexpr int32_t kFrontBgmCount = 4;       // title, story, challenge, option screens
constexpr int32_t kTitleMenuCount = 7;
constexpr int32_t kWorldMapMenuCount = 4;
constexpr int32_t kOptionMenuCount = 6;
constexpr int32_t kIniItemCount = 9;

// Font face names, the choices of m_nFont: 122 names and a closing empty one.
constexpr int32_t kFontNameCount = 122;
constexpr int32_t kDefaultFont = 60;  // "ＭＳ Ｐゴシック"
extern const char* const FontNames[kFontNameCount + 1];
// Names of the values of m_nBitmapDepth, ended by an empty name.
extern const char* const BitmapDepthNames[3];

// The face name at index nFont; the default font's name when nFont names no
// font (outside 0 to 121).
const char* GetFontName(int32_t nFont);

class cEdSystem : public cSerialData {
public:
    // Declared for the current version and set to the defaults.
    cEdSystem();

    void DeclareFields(uint32_t version) override;
    // The record, the lists the file's version holds, the fix-ups of older
    // versions, then Validate. False when the file is damaged (the lists read
    // before the damage are kept: load into a fresh object and keep it only
    // on success).
    bool Load(cDataFile& file) override;
    // Validate, then the record and all fourteen lists in the current layout.
    bool Save(cDataFile& file) override;
    // All defaults.
    void SetDefault();
    // A music number the database's music table does not hold becomes 0.
    void Validate();
    // The face name of the game's text fonts (default font when m_nFont is
    // out of range).
    const char* FontName() const { return GetFontName(m_nFont); }

    cString m_strTitle;
    int32_t m_bOneUpOnClear = 0;        // from 185: score turned into lives at stage clear
    int32_t m_nOneUpScore = 0;          // score per extra life
    int32_t m_bHidePlacedOnPause = 0;
    int32_t m_bSymbolText = 0;          // "a".."z" in texts draw symbol images
    int32_t m_nFont = 0;                // from 205: index into FontNames
    int32_t m_bEvenSpacing = 0;         // from 170
    int32_t m_bTestFlowsAlways = 0;     // from 113: test-play-only flows kept outside test play
    int32_t m_bReplaySaveKeys = 0;      // from 184
    int32_t m_bTitleImage = 0;          // from 157
    int32_t m_bShareLives = 0;
    int32_t m_bDeathToMap = 0;          // from 191
    int32_t m_bLivesOnMap = 0;          // from 191
    int32_t m_nChallengeWorlds = 0;
    int32_t m_bAllWorldsOpen = 0;
    int32_t m_bStoryHighScore = 0;      // from 167
    int32_t m_bStoryTotalScore = 0;     // from 167
    int32_t m_bStoryResetVars = 0;      // from 188
    int32_t m_bStoryRetry = 0;          // from 224
    int32_t m_bChallengeHighScore = 0;  // from 167
    int32_t m_bChallengeTotalScore = 0; // from 167
    int32_t m_bChallengeResetVars = 0;  // from 188
    int32_t m_bChallengeRetry = 0;      // from 224
    int32_t m_bFreeResetVars = 0;       // from 188
    int32_t m_bTestResetVars = 0;       // from 192
    int32_t m_nBitmapDepth = 0;         // from 187: 0 256 colours, 1 24-bit
    uint8_t m_byTransR = 0;             // from 187: transparent colour of 24-bit bitmaps
    uint8_t m_byTransG = 0;
    uint8_t m_byTransB = 0;
    int32_t m_bCompatAutoScroll = 0;    // from 214
    int32_t m_bCompatGiantFlyer = 0;    // from 261
    int32_t m_bDeathEffectByCommand = 0;// from 272
    int32_t m_bInvincibleEffect = 0;    // from 287
    int32_t m_nEffectSpeed = 0;         // from 515
    int32_t m_bColourAnimation = 0;     // from 289
    int32_t m_bCompatFlowCheck = 0;     // from 525
    int32_t m_bCompatThunder = 0;       // from 555
    int32_t m_bCompatBlockSummon = 0;   // from 637

    cCheckedVector<uint8_t> m_CarryOver;          // per hero property: carried between stages
    cCheckedVector<uint8_t> m_ResetAfterDeath;    // from 501: per hero property
    cCheckedVector<cEdStatusItem> m_StatusItems;
    cCheckedVector<int32_t> m_InitialLives;       // per play mode
    cCheckedVector<int32_t> m_InfiniteLives;      // from 191: per play mode
    cCheckedVector<cEdRankingSetting> m_Rankings; // from 186: per play mode
    cCheckedVector<cString> m_Texts;
    cCheckedVector<cString> m_SoundFiles;
    cCheckedVector<int32_t> m_BgmNumbers;         // music table entries of the front-end screens
    cCheckedVector<uint8_t> m_BgmLoop;            // from 202
    cCheckedVector<cEdMenuItem> m_TitleMenu;
    cCheckedVector<cEdMenuItem> m_WorldMapMenu;
    cCheckedVector<cEdMenuItem> m_OptionMenu;
    cCheckedVector<cEdIniItem> m_IniItems;

private:
    void FixOlderVersion(uint32_t version);
};

// The system settings of the game, at their defaults until start-up loads
// "data\\System.dat" over them.
extern cEdSystem SystemData;
