// The popup menus of the record lists as resources: one popup "メニュー" per
// menu, cut, copy and paste, a separator, then clear, or insert, a separator
// and delete, with the ids of the list's id set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WinTypes.h"
#include "editor/framework/ListState.h"

namespace {

// "caption=id" per item, "-" for a separator.
std::vector<std::wstring> Items(HMENU popup)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW mi = {};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        mi.dwTypeData = text;
        mi.cch = 63;
        GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &mi);
        out.push_back((mi.fType & MFT_SEPARATOR) ? L"-" : std::wstring(text) + L"=" + std::to_wstring(mi.wID));
    }
    return out;
}

} // namespace

TEST(ListMenus, EveryIdSetHasItsPopupMenu)
{
    for (int set = 1; set <= 4; ++set) {
        for (int mode = 0; mode <= 1; ++mode) {
            const cListIdSet* s = FindListIdSet(set, mode);
            ASSERT_NE(s, nullptr);
            HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(s->wMenu));
            ASSERT_NE(menu, nullptr) << s->wMenu;
            wchar_t caption[32] = {};
            GetMenuStringW(menu, 0, caption, 31, MF_BYPOSITION);
            EXPECT_EQ(std::wstring(caption), L"メニュー");
            const uint16_t* id = s->wMenuIds;
            std::vector<std::wstring> want = {L"切り取り=" + std::to_wstring(id[kListCut]),
                                              L"コピー=" + std::to_wstring(id[kListCopy]),
                                              L"貼り付け=" + std::to_wstring(id[kListPaste]), L"-"};
            if (mode == 0) {
                want.push_back(L"データのクリア=" + std::to_wstring(id[kListClear]));
            } else {
                want.push_back(L"新規挿入=" + std::to_wstring(id[kListInsert]));
                want.push_back(L"-");
                want.push_back(L"削除=" + std::to_wstring(id[kListDelete]));
            }
            EXPECT_EQ(Items(GetSubMenu(menu, 0)), want) << "menu " << s->wMenu;
            DestroyMenu(menu);
        }
    }
}
