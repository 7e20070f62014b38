/*
 * Finds a command's name and parameter count in the flow or the item table, as its item flag says,
 * and sizes its parameter vector from that entry.
 */
#include "editor/flows/CommandKinds.h"

#include "game/data/records/EdCommand.h"

const cCommandDef (&CommandKindTable)[kCommandKindCount] = CommandTable;

// Built from the record's own item table so that the two never differ.
const std::array<cCommandDef, kItemEffectCount> ItemEffectTable = [] {
    std::array<cCommandDef, kItemEffectCount> t{};
    for (int32_t i = 0; i < kItemEffectCount; ++i)
        t[static_cast<size_t>(i)] = ItemCommandDef(i);
    return t;
}();

const cCommandDef& CommandKindDef(const cEdCommand& command)
{
    const int32_t kind = command.m_byKind;
    if (command.m_bItemCommand)
        return kind >= 0 && kind < kItemEffectCount ? ItemEffectTable[static_cast<size_t>(kind)] : ItemEffectTable[0];
    return kind >= 0 && kind < kCommandKindCount ? CommandKindTable[kind] : CommandKindTable[0];
}

void SizeCommandParams(cEdCommand& command)
{
    // A kind outside its table gets entry 0, whose count is 0, so all its parameters are dropped.
    command.m_Params.resize(static_cast<size_t>(CommandKindDef(command).m_nParamCount), 0);
}
