// cProjectOptionSheet ("プロジェクトオプション"): the project options,
// PrjOption, saved as "data\\PrjOption.dat", on two pages: "全般" (the
// default records of new palette entries, which open the data sheets over
// them; the game program of the test play; what saving does with stage files
// of an older version) and "継承のデフォルト" (the inheritance that new stage
// palette entries and placed elements get, by situation and record kind).
// Built on the settings sheet frame (SettingsSheet.h). Window thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "editor/data/PrjOption.h"
#include "editor/shell/settings/win32/SettingsSheet.h"

class cProjectOptionSheet : public cSettingsSheet {
public:
    cProjectOptionSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                        std::function<void()> fnClosed);
    // The two pages and the window; false when it cannot be made.
    bool Build();
    bool Save() override;
    void Keep() override { m_Kept = PrjOption; }
    void Restore() override { PrjOption = m_Kept; }

private:
    cPrjOption m_Kept;
};

class cProjectGeneralPage : public cSettingsPage {
public:
    explicit cProjectGeneralPage(cProjectOptionSheet* lpSheet);
    ~cProjectGeneralPage() override;
    void UpdateCtrls() override;

    // The data sheet open over a default record (kind 0 block, 1 chara,
    // 2 item), null while none is.
    cPropSheet* DefaultSheet(int32_t kind) const { return kind >= 0 && kind < 3 ? m_lpSheets[kind] : nullptr; }

private:
    void EditDefault(int32_t kind);
    void Browse();

    cPropSheet* m_lpSheets[3] = {};   // owned, through the window manager
};

class cInheritDefaultPage : public cSettingsPage {
public:
    // lpIds: the inherit boxes' ids (InheritCheckIds; another list for tests).
    cInheritDefaultPage(cProjectOptionSheet* lpSheet, const int32_t* lpIds);
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // Whether the id list fitted the record (else nothing was bound).
    bool Fits() const { return m_bFits; }

private:
    cCheckedVector<int32_t> m_PlacedKinds;   // "ステージ→配置": positions store 0 and 2
    bool m_bFits = false;
};
