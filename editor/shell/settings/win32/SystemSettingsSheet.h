// cSystemSettingsSheet ("システムの設定"): the made game's system settings,
// SystemData, saved as "data\\System.dat", on six pages whose tabs are "1"
// to "6": general play options and compatibility switches; lives, modes and
// rankings; the stock, system sounds, front-end music and bitmap format; the
// status window and the menus; the game's words; the "System.ini" keys.
// Built on the settings sheet frame (SettingsSheet.h). Window thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "editor/shell/settings/win32/SettingsSheet.h"
#include "game/data/records/EdSystem.h"

class cSystemSettingsSheet : public cSettingsSheet {
public:
    cSystemSettingsSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                         std::function<void()> fnClosed);
    // The six pages and the window; false when it cannot be made.
    bool Build();
    bool Save() override;
    void Keep() override { m_Kept = SystemData; }
    void Restore() override { SystemData = m_Kept; }

    // Where a page binds entry i of a list of SystemData: the entry, or a
    // spare one when the record holds fewer (a file written with shorter
    // lists). Apply brings such a list to full length with the spare rows,
    // which hold what the author typed there; the list's room is made now,
    // so that growing it never moves the entries the controls point at.
    template <class T>
    T* Entry(cCheckedVector<T>& list, cCheckedVector<T>& spare, int32_t i)
    {
        if (&list != &spare && list.Count() < spare.Count() && m_Short.insert(&list).second) {
            list.reserve(spare.size());
            const int32_t bound = list.Count();
            m_Fill.push_back([&list, &spare, bound] {
                for (int32_t j = bound; j < spare.Count(); ++j) {
                    if (list.InRange(j))
                        list.At(j) = spare.At(j);
                    else
                        list.push_back(spare.At(j));
                }
            });
        }
        return list.InRange(i) ? &list.At(i) : &spare.At(i);
    }
    cEdSystem m_Spare;   // full-length lists at their defaults

    // The short lists made whole from the spare rows.
    void Complete() override
    {
        for (const auto& fill : m_Fill)
            fill();
    }

private:
    cEdSystem m_Kept;
    std::set<const void*> m_Short;                // the lists Complete grows
    std::vector<std::function<void()>> m_Fill;
};

// The pages, by their tab.
class cSystemPage1 : public cSettingsPage {
public:
    explicit cSystemPage1(cSystemSettingsSheet* lpSheet);
    void UpdateCtrls() override;
    // The font the sample shows: the combo's current position.
    int32_t SampleFont() const;

protected:
    void OnPageDestroy() override;

private:
    void DrawSample(const DRAWITEMSTRUCT& item) const;
};

class cSystemPage2 : public cSettingsPage {
public:
    explicit cSystemPage2(cSystemSettingsSheet* lpSheet);
    void UpdateCtrls() override;

protected:
    void OnPageDestroy() override;
};

class cSystemPage3 : public cSettingsPage {
public:
    explicit cSystemPage3(cSystemSettingsSheet* lpSheet);
    ~cSystemPage3() override;
    void UpdateCtrls() override;

private:
    void BrowseSound(int32_t row);
    void PlaySound(int32_t row);
    void PlayBgm(int32_t row);

    cCheckedVector<cString> m_BgmNames;
};

class cSystemPage4 : public cSettingsPage {
public:
    explicit cSystemPage4(cSystemSettingsSheet* lpSheet);
    void UpdateCtrls() override;
};

class cSystemPage5 : public cSettingsPage {
public:
    explicit cSystemPage5(cSystemSettingsSheet* lpSheet);
};

class cSystemPage6 : public cSettingsPage {
public:
    explicit cSystemPage6(cSystemSettingsSheet* lpSheet);
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<WORD> m_Unused;   // value edits no item took
};
