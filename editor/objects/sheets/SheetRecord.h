// What a data sheet edits, without its window: the working copy of one
// block, chara or item, where it came from (the editing context: 0 an
// element placed on the map, 1 a stage palette entry, 2 a common palette
// entry, 3 the project's default record) and where it goes back on apply.
// In contexts 1 and 2 the sheet works on a copy of the whole palette list,
// so that "←" / "→" can visit other entries and apply writes every visited
// entry together, and cancel nothing at all. Window thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "common/util/CheckedVector.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"

template <class T>
class cSheetRecord {
public:
    // Opens on the edit state's sheet context and record of this kind (and
    // its index in contexts 1 and 2). A chara without flows gets one
    // default flow in the working copy (the flow page needs one to show;
    // the source has it only once the sheet is applied). False, nothing
    // opened, without a record or for an index outside the palette.
    bool Open();
    int32_t Context() const { return m_nContext; }
    // The palette index shown as "No.%d" (contexts 1 and 2).
    int32_t Index() const { return m_nIndex; }
    // Whether "←" / "→" and "No.%d" are offered (contexts 1 and 2).
    bool Navigable() const { return m_nContext == 1 || m_nContext == 2; }
    T& Work() { return m_Work; }
    const T* Source() const { return m_lpSource; }
    // The working copy into the list copy, then the entry step (-1 or +1)
    // away, wrapping inside 1 .. count - 1 (entry 0 is never shown), into
    // the working copy (a chara given a flow as on Open). Nothing outside
    // contexts 1 and 2.
    void Step(int32_t step);
    // Writes back by context: 0 the placed element (pushUndo with the
    // layer's mask first; the stage changed), 1 the stage palette list (the
    // placed elements inherit again; the stage changed), 2 the common
    // palette list (the stage palette and the placed elements inherit again;
    // the common palette changed), 3 the project's default record.
    void Apply(const std::function<void(int32_t mask)>& pushUndo);

private:
    int32_t m_nContext = 0;
    int32_t m_nIndex = -1;
    T* m_lpSource = nullptr;
    // The placed record's cell (context 0), -1 when only m_lpSource is known.
    int32_t m_nCell = -1;
    T m_Work;
    cCheckedVector<T> m_List;   // contexts 1 and 2
};

extern template class cSheetRecord<cEdBlock>;
extern template class cSheetRecord<cEdChara>;
extern template class cSheetRecord<cEdItem>;
