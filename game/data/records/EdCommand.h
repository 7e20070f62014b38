// cEdCommand: one step of a flow (kinds 1 to 36) or one effect of an item
// (item kinds 0 to 21). A kind-dependent list of integer parameters, a text
// (message or code), timing, sound and animation, and where the kind needs
// them a move record and a shot record. Those two are held through shared
// pointers so that the game's running commands can refer to them while a
// stage runs, but no two commands ever hold the same record: every load and
// every copy makes records of its own.
#pragma once
#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "common/record/SerialData.h"
#include "common/util/SmallVector.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/PaletteLengths.h"

class cEdMove;
class cEdShot;

// Parameters a flow command of the kind keeps; 0 for a kind outside 0..36.
int32_t FlowCommandParamCount(int32_t kind);
// Parameters an item command of the kind keeps; 0 for a kind outside 0..21.
int32_t ItemCommandParamCount(int32_t kind);
// Name and parameter count of item command kind 0 to 21: 0 none, 1
// "フローの変更", 2 to 21 the flow kinds 17 to 36; an empty entry otherwise.
const cCommandDef& ItemCommandDef(int32_t kind);

// A command's integer parameters: most kinds keep a few.
using cCommandParams = cSmallVector<int32_t, 5>;

class cEdCommand : public cSerialData {
public:
    // In a file beyond the counts: two presence words, the flow count and the parameter count.
    static constexpr size_t kMinTailBytes = 16;
    int8_t m_bItemCommand = 0;        // 0 flow command, 1 item command
    int8_t m_byKind = 0;              // kind in the numbering m_bItemCommand chooses
    int16_t m_sTime = 0;              // run time in tenths of a second
    int16_t m_sTimePerClone = 0;      // added to m_sTime per clone number
    int8_t m_bParallel = 0;           // runs together with the following commands
    int16_t m_sSound = 0;             // sound effect at the start; 0 none
    int8_t m_bSoundOnScreenOnly = 1;  // no sound while the user is off screen
    int16_t m_sAnime = 0;             // animation while running; 0 none
    cString m_strText;                // message (kind 19) or code (kind 36); stored after the kind
    cCommandParams m_Params;          // up to 5 kept in the command itself
    boost::shared_ptr<cEdMove> m_pMove;  // movement kinds 2 to 7 and 20; may be absent
    boost::shared_ptr<cEdShot> m_pShot;  // shot, sword and summon kinds 11 to 15; may be absent
    cCheckedVector<cEdFlow> m_Flows;     // flows of the item command "フローの変更"

    // Declared for the current version, members 0, no lists, no records.
    cEdCommand();
    ~cEdCommand() override;
    // Deep copies: the copy gets move, shot and flows of its own.
    cEdCommand(const cEdCommand& src);
    cEdCommand& operator=(const cEdCommand& src);
    // Moves hand the records and lists over: the source keeps none of them.
    cEdCommand(cEdCommand&& src) noexcept;
    cEdCommand& operator=(cEdCommand&& src) noexcept;

    void DeclareFields(uint32_t version) override;
    // Reset, move and shot dropped, sound on screen only; params and flows kept.
    void SetDefault();
    // Base Load, the optional records, nested flows, parameters, the per-kind
    // renumbering of older files, test-play flows, Validate. False when the
    // data is damaged.
    bool Load(cDataFile& file) override;
    // Validate, base Save, presence words and records, flows, parameters.
    bool Save(cDataFile& file) override;
    // Database references held in range, parameter list made the kind's
    // length, sword time recomputed, nested flows validated.
    void Validate();
    // Clears palette references that name missing entries; nested flows too.
    void ValidateLinks(const cPaletteLengths& palettes);

    // Replaces the move record by a new one with the command defaults.
    void CreateEdMove();
    // Replaces the shot record by a new one with the command defaults.
    void CreateEdShot();

private:
    void FixUpOlderVersion(uint32_t version);
    // True when this command is of flow kind flowKind or, as an item command,
    // of item kind itemKind (-1: no item kind matches).
    bool IsKind(int flowKind, int itemKind) const;
};

// Reads a list of commands: 4-byte count, then each command (new, as SetDefault
// leaves it) loads. The list is replaced only when every element loaded.
bool ReadCommandList(cCheckedVector<cEdCommand>& list, cDataFile& file);
