// Every dialog template of editor.exe, read from the program's own
// resources: no control runs past the group frame it stands in (nor reaches
// into one it does not stand in), no two controls cover each other, and no
// control runs past the dialog's own edge. The rectangles are the templates'
// own (dialog units); a drop-down combo box takes the height it has closed,
// measured once in the templates' font, since the template's height is
// its open list's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "WinTypes.h"
#include "common/platform/win32/Sjis.h"
#include "tests/game/shell/win32/GameProcess.h"

#include <commctrl.h>

// A namespace of its own: the test programs compile their files in batches.
namespace dialog_templates_test {

namespace {

struct cItem {
    std::wstring strClass;   // a class name, or "#n" for a predefined class ordinal
    std::wstring strText;
    DWORD dwStyle = 0;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct cTemplate {
    int id = 0;
    std::wstring strCaption;
    DWORD dwStyle = 0;
    int cx = 0, cy = 0;
    std::wstring strFont;
    int nPoints = 0;
    std::vector<cItem> items;
};

// Reads a template's words as the resource compiler laid them out.
class cReader {
public:
    cReader(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    bool Ok() const { return m_bOk; }
    size_t At() const { return m_at; }
    template <class T>
    T Get()
    {
        T v{};
        if (m_at + sizeof v > m_n) {
            m_bOk = false;
            return v;
        }
        std::memcpy(&v, m_p + m_at, sizeof v);
        m_at += sizeof v;
        return v;
    }
    std::wstring String()
    {
        std::wstring s;
        for (;;) {
            const wchar_t c = static_cast<wchar_t>(Get<uint16_t>());
            if (!m_bOk || c == 0)
                return s;
            s += c;
        }
    }
    // A name or an ordinal (0xFFFF, n), or nothing (0).
    std::wstring NameOrOrdinal()
    {
        const size_t start = m_at;
        const uint16_t first = Get<uint16_t>();
        if (first == 0)
            return L"";
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Get<uint16_t>());
        m_at = start;
        return String();
    }
    void AlignDword() { m_at = (m_at + 3) & ~static_cast<size_t>(3); }
    void Skip(size_t n) { m_at += n; }

private:
    const uint8_t* m_p;
    size_t m_n;
    size_t m_at = 0;
    bool m_bOk = true;
};

// An extended dialog template (every editor dialog is one); false for any other.
bool ParseTemplate(const uint8_t* p, size_t n, cTemplate& t)
{
    cReader r(p, n);
    if (r.Get<uint16_t>() != 1 || r.Get<uint16_t>() != 0xFFFF)
        return false;
    r.Get<DWORD>();   // help id
    r.Get<DWORD>();   // extended style
    t.dwStyle = r.Get<DWORD>();
    const int count = r.Get<uint16_t>();
    r.Get<int16_t>();
    r.Get<int16_t>();
    t.cx = r.Get<int16_t>();
    t.cy = r.Get<int16_t>();
    r.NameOrOrdinal();   // menu
    r.NameOrOrdinal();   // class
    t.strCaption = r.String();
    if (t.dwStyle & (DS_SETFONT | DS_SHELLFONT)) {
        t.nPoints = r.Get<uint16_t>();
        r.Get<uint16_t>();
        r.Get<uint8_t>();
        r.Get<uint8_t>();
        t.strFont = r.String();
    }
    for (int i = 0; i < count && r.Ok(); ++i) {
        r.AlignDword();
        cItem item;
        r.Get<DWORD>();   // help id
        r.Get<DWORD>();   // extended style
        item.dwStyle = r.Get<DWORD>();
        item.x = r.Get<int16_t>();
        item.y = r.Get<int16_t>();
        item.cx = r.Get<int16_t>();
        item.cy = r.Get<int16_t>();
        item.id = static_cast<int>(r.Get<DWORD>());
        item.strClass = r.NameOrOrdinal();
        item.strText = r.NameOrOrdinal();
        r.Skip(r.Get<uint16_t>());
        t.items.push_back(item);
    }
    return r.Ok();
}

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<int>*>(list)->push_back(static_cast<int>(reinterpret_cast<uintptr_t>(name)));
    return TRUE;
}

std::vector<cTemplate> EditorTemplates()
{
    std::vector<cTemplate> all;
    const std::wstring path = tw_test::BuildFolder() + L"\\editor.exe";
    HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!m)
        return all;
    std::vector<int> ids;
    EnumResourceNamesW(m, MAKEINTRESOURCEW(5) /* RT_DIALOG */, AddName, reinterpret_cast<LONG_PTR>(&ids));
    for (int id : ids) {
        HRSRC res = FindResourceW(m, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
        HGLOBAL g = res ? LoadResource(m, res) : nullptr;
        const auto* p = g ? static_cast<const uint8_t*>(LockResource(g)) : nullptr;
        cTemplate t;
        t.id = id;
        if (p && ParseTemplate(p, SizeofResource(m, res), t))
            all.push_back(t);
        else
            ADD_FAILURE() << "dialog " << id << " is no extended template";
    }
    FreeLibrary(m);
    return all;
}

bool IsClass(const cItem& c, const wchar_t* ordinal, const wchar_t* name)
{
    return c.strClass == ordinal || _wcsicmp(c.strClass.c_str(), name) == 0;
}
// A group box, or a static frame drawn round controls as one.
bool IsGroup(const cItem& c)
{
    if (IsClass(c, L"#128", L"Button"))
        return (c.dwStyle & 0xF) == BS_GROUPBOX;
    const DWORD kind = c.dwStyle & SS_TYPEMASK;
    return IsClass(c, L"#130", L"Static") &&
           (kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME || kind == SS_ETCHEDFRAME);
}
bool IsCombo(const cItem& c) { return IsClass(c, L"#133", L"ComboBox") && (c.dwStyle & 3) != CBS_SIMPLE; }
bool IsUpDown(const cItem& c) { return _wcsicmp(c.strClass.c_str(), UPDOWN_CLASSW) == 0; }

// The height of a closed drop-down combo box in dialog units, in the font
// of the templates, measured on a dialog made from a template of one combo.
int ClosedComboHeight(const std::wstring& font, int points)
{
    std::vector<uint8_t> b;
    auto word = [&](uint16_t w) { b.insert(b.end(), reinterpret_cast<uint8_t*>(&w), reinterpret_cast<uint8_t*>(&w) + 2); };
    auto dword = [&](DWORD d) {
        word(static_cast<uint16_t>(d));
        word(static_cast<uint16_t>(d >> 16));
    };
    auto text = [&](const std::wstring& s) {
        for (wchar_t c : s)
            word(static_cast<uint16_t>(c));
        word(0);
    };
    word(1);
    word(0xFFFF);
    dword(0);
    dword(0);
    dword(WS_POPUP | DS_SETFONT);
    word(1);
    for (int v : {0, 0, 200, 100})
        word(static_cast<uint16_t>(v));
    word(0);
    word(0);
    text(L"");
    word(static_cast<uint16_t>(points));
    word(FW_NORMAL);
    b.push_back(0);
    b.push_back(1);
    text(font);
    while (b.size() % 4)
        b.push_back(0);
    dword(0);
    dword(0);
    dword(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST);
    for (int v : {0, 0, 100, 100})
        word(static_cast<uint16_t>(v));
    dword(100);
    word(0xFFFF);
    word(0x0085);
    text(L"");
    word(0);
    HWND dlg = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(b.data()),
                                          nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    if (!dlg)
        return 0;
    RECT combo = {};
    GetWindowRect(GetDlgItem(dlg, 100), &combo);
    RECT unit = {0, 0, 4, 8};
    MapDialogRect(dlg, &unit);
    DestroyWindow(dlg);
    const int pixels = combo.bottom - combo.top;
    return unit.bottom > 0 ? (pixels * 8 + unit.bottom - 1) / unit.bottom : 0;
}

struct cBox {
    int left, top, right, bottom;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Meets(const cBox& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Holds(const cBox& o) const
    {
        return left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom;
    }
};

cBox BoxOf(const cItem& c, int comboHeight)
{
    return {c.x, c.y, c.x + c.cx, c.y + (IsCombo(c) ? std::min<int>(c.cy, comboHeight) : c.cy)};
}

std::string Describe(const cTemplate& t, const cItem& c)
{
    std::ostringstream s;
    s << "dialog " << t.id << " \"" << WideToSjis(t.strCaption.c_str()) << "\": control " << c.id << " \""
      << WideToSjis(c.strText.c_str()) << "\" at (" << c.x << "," << c.y << " " << c.cx << "x" << c.cy << ")";
    return s.str();
}

// The faults of one template: a control across a group frame it does not
// lie inside, two controls that cover each other, a control past the
// dialog's edge. An up-down that takes its buddy beside it is placed by its
// buddy, not by its template; hidden controls and empty ones are shown by
// their windows at run time and are left out.
std::vector<std::string> Faults(const cTemplate& t, int comboHeight)
{
    std::vector<std::string> faults;
    std::vector<const cItem*> shown;
    for (const cItem& c : t.items) {
        if (!(c.dwStyle & WS_VISIBLE) || BoxOf(c, comboHeight).Empty())
            continue;
        if (IsUpDown(c) && (c.dwStyle & UDS_AUTOBUDDY) && (c.dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
            continue;
        shown.push_back(&c);
    }
    const cBox dialog = {0, 0, t.cx, t.cy};
    for (size_t i = 0; i < shown.size(); ++i) {
        const cItem& a = *shown[i];
        const cBox ba = BoxOf(a, comboHeight);
        if (!dialog.Holds(ba))
            faults.push_back(Describe(t, a) + " runs past the dialog's edge");
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const cItem& b = *shown[j];
            const cBox bb = BoxOf(b, comboHeight);
            if (!ba.Meets(bb))
                continue;
            const bool ga = IsGroup(a), gb = IsGroup(b);
            if (ga && ba.Holds(bb))
                continue;
            if (gb && bb.Holds(ba))
                continue;
            if (ga || gb)
                faults.push_back(Describe(t, ga ? b : a) + " runs past the frame of " + Describe(t, ga ? a : b));
            else
                faults.push_back(Describe(t, a) + " overlaps " + Describe(t, b));
        }
    }
    return faults;
}

} // namespace

TEST(DialogTemplates, NoControlRunsPastItsFrameOrOverAnother)
{
    const std::vector<cTemplate> all = EditorTemplates();
    ASSERT_GT(all.size(), 90u) << "editor.exe's dialogs";
    const int combo = ClosedComboHeight(all.front().strFont, all.front().nPoints);
    ASSERT_GT(combo, 8);
    ASSERT_LT(combo, 20);
    size_t count = 0;
    for (const cTemplate& t : all) {
        EXPECT_EQ(all.front().strFont, t.strFont) << t.id;
        EXPECT_EQ(all.front().nPoints, t.nPoints) << t.id;
        for (const std::string& f : Faults(t, combo)) {
            ADD_FAILURE() << f;
            ++count;
        }
    }
    EXPECT_EQ(0u, count);
}

// The rules themselves, on small templates of their own.
TEST(DialogTemplates, TheRulesFindWhatTheyAreFor)
{
    auto item = [](const wchar_t* cls, DWORD style, int id, int x, int y, int cx, int cy) {
        return cItem{cls, L"", style | WS_VISIBLE, id, x, y, cx, cy};
    };
    const DWORD group = BS_GROUPBOX;
    struct Case {
        const char* what;
        std::vector<cItem> items;
        size_t faults;
    } cases[] = {
        {"a check box inside its frame", {item(L"#128", group, 1, 5, 5, 100, 40), item(L"#128", BS_AUTOCHECKBOX, 2, 10, 15, 90, 10)}, 0},
        {"a check box past its frame's right edge",
         {item(L"#128", group, 1, 5, 5, 100, 40), item(L"#128", BS_AUTOCHECKBOX, 2, 60, 15, 48, 10)}, 1},
        {"a label reaching into a frame from outside", {item(L"#128", group, 1, 50, 5, 100, 40), item(L"#130", 0, 2, 10, 15, 48, 8)}, 1},
        {"two frames crossing", {item(L"#128", group, 1, 5, 5, 100, 40), item(L"#128", group, 2, 50, 20, 100, 40)}, 1},
        {"a frame inside a frame", {item(L"#128", group, 1, 5, 5, 100, 60), item(L"#128", group, 2, 10, 15, 90, 40)}, 0},
        {"an edit in a static frame", {item(L"#130", SS_ETCHEDFRAME, 1, 5, 5, 100, 40), item(L"#129", 0, 2, 10, 15, 50, 12)}, 0},
        {"an edit under a filled static", {item(L"#130", SS_BLACKRECT, 1, 5, 5, 100, 40), item(L"#129", 0, 2, 10, 15, 50, 12)}, 1},
        {"a hidden button over another",
         {item(L"#128", 0, 1, 5, 5, 50, 14), [&] {
              cItem c = item(L"#128", 0, 2, 5, 5, 50, 14);
              c.dwStyle &= ~WS_VISIBLE;
              return c;
          }()}, 0},
        {"two edits covering each other", {item(L"#129", 0, 1, 5, 5, 50, 12), item(L"#129", 0, 2, 50, 5, 50, 12)}, 1},
        {"two edits side by side", {item(L"#129", 0, 1, 5, 5, 50, 12), item(L"#129", 0, 2, 55, 5, 50, 12)}, 0},
        {"combo rows 14 apart: their lists drop over the next row",
         {item(L"#133", CBS_DROPDOWNLIST, 1, 5, 5, 50, 100), item(L"#133", CBS_DROPDOWNLIST, 2, 5, 19, 50, 100)}, 0},
        {"a combo row too close to the next", {item(L"#133", CBS_DROPDOWNLIST, 1, 5, 5, 50, 100), item(L"#129", 0, 2, 5, 12, 50, 12)}, 1},
        {"an up-down beside its buddy",
         {item(L"#129", 0, 1, 5, 5, 50, 12), item(UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 2, 50, 5, 10, 12)}, 0},
        {"a control past the dialog's edge", {item(L"#129", 0, 1, 180, 5, 50, 12)}, 1},
    };
    for (const Case& c : cases) {
        cTemplate t;
        t.cx = 200;
        t.cy = 100;
        t.items = c.items;
        EXPECT_EQ(c.faults, Faults(t, 12).size()) << c.what;
    }
}

} // namespace dialog_templates_test
