/*
 * Checks which notification code counts as a change for each control type, by packing command
 * words and passing them to IsChangeNotify. The id must match too, so every case is repeated with
 * an id the handler does not own.
 */
#include <gtest/gtest.h>

#include "editor/framework/CtrlHandler.h"

namespace {
struct Page {
    void OnName() {}
};
// Packed as in WM_COMMAND, id in the low 16 bits and code in the high 16: id 120 with code 0x300
// gives 0x03000078.
WPARAM Command(uint16_t id, uint16_t code) { return static_cast<WPARAM>(id) | (static_cast<WPARAM>(code) << 16); }
} // namespace

TEST(CtrlHandler, ChangeNotifyIsTheControlTypesOwnNotification)
{
    struct Case {
        int32_t type;
        uint16_t code;
        bool change;
    } cases[] = {
        {1, 0, true},                         // button BN_CLICKED
        {2, 0x300, true}, {2, 0x400, false},  // value edit: EN_CHANGE, not EN_UPDATE
        {3, 0x300, true}, {3, 0x100, false},  // text edit; EN_SETFOCUS
        {5, 0, true}, {5, 2, false},          // check box BN_CLICKED only
        {7, 1, true}, {7, 7, false}, {7, 0, false},  // combo: CBN_SELCHANGE only
        {8, 1, true}, {8, 2, false},          // list box LBN_SELCHANGE
        {0, 0, false}, {9, 0, false}, {10, 1, false}, {11, 0, false},
    };
    for (const Case& c : cases) {
        cCtrlHandler<Page> h{c.type, 120, &Page::OnName};
        EXPECT_EQ(c.change, h.IsChangeNotify(Command(120, c.code))) << c.type << " " << c.code;
        EXPECT_FALSE(h.IsChangeNotify(Command(121, c.code))) << "another id";
    }
}
