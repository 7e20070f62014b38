// cEdFlow: one event script of a character (or of the item command
// "フローの変更"): a trigger, start conditions, key conditions, the commands
// and a few switches. A flow owns its lists; a command owns its nested flows,
// so a flow tree is copied and freed with its root.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdKeyCond.h"
#include "game/data/records/PaletteLengths.h"

class cEdCommand;

// Test play: 1 when the editor started the game for a test play, else 0.
extern int32_t g_bTestPlay;

// 1 in the editor: records keep their test-play flows on load, so that opening
// and saving never loses them. 0 in the game.
extern int32_t g_bKeepTestPlayFlows;

// True when flows marked for test play only are kept: a test play, the system
// setting that enables them always, or the editor.
bool TestPlayFlowsEnabled();

// Deepest nesting of flows (a flow's command holding flows) that a reader
// accepts; deeper data is refused as damaged.
constexpr int kMaxFlowNesting = 32;

class cEdFlow : public cSerialData {
public:
    // In a file beyond the counts: the counts of conditions, key conditions and commands.
    static constexpr size_t kMinTailBytes = 12;
    int8_t m_byId = 0;              // 0 none, 1 to 26 "A" to "Z"
    int8_t m_byGroup = 0;           // 0 none, 1 to 26 "a" to "z"; trigger-0 flows only
    int8_t m_bTestPlayOnly = 0;     // the flow exists only in a test play
    int8_t m_byConditionMode = 0;   // 0 all conditions, 1 at least one
    int8_t m_bOnceSatisfied = 0;    // once the conditions held, they hold for good
    int8_t m_byTrigger = 0;         // 0 "常時" .. 19 "なし（フローの操作コマンドで実行）"
    int8_t m_byKeyTolerance = 0;    // 0 to 10 further input steps between key conditions
    int8_t m_bAllowHoldRepeat = 0;  // a held key sequence starts the flow every frame
    cCheckedVector<cEdCondition> m_Conditions;
    cCheckedVector<cEdKeyCond> m_KeyConds;
    cCheckedVector<cEdCommand> m_Commands;

    // Declared for the current version, members 0, lists empty.
    cEdFlow();
    ~cEdFlow() override;
    // Deep copies: every command gets its own move, shot and nested flows.
    cEdFlow(const cEdFlow& src);
    cEdFlow& operator=(const cEdFlow& src);
    // Moves hand the lists over (a list of flows grows without copying).
    cEdFlow(cEdFlow&& src) noexcept;
    cEdFlow& operator=(cEdFlow&& src) noexcept;

    void DeclareFields(uint32_t version) override;
    // Base Load, the three lists, the trigger renumbering of older files,
    // Validate; false (the flow half read) when the data is damaged.
    bool Load(cDataFile& file) override;
    // Validate, base Save, the three lists.
    bool Save(cDataFile& file) override;
    // Validates every command (conditions and key conditions hold nothing).
    void Validate();
    // Clears every command's palette references that name missing entries.
    void ValidateLinks(const cPaletteLengths& palettes);
};

// Lists of flows share their elements between copies.
#include "game/data/records/FlowList.h"

// Reads a list of flows: 4-byte count, then each flow (new, as Reset leaves it)
// loads.
// The list is replaced only when every element loaded.
bool ReadFlowList(cCheckedVector<cEdFlow>& list, cDataFile& file);

// Removes every flow marked for test play only, keeping the others in order.
void RemoveTestPlayFlows(cCheckedVector<cEdFlow>& flows);
