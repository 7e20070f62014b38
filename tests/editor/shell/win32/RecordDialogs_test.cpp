// Every record dialog of the editor, opened the way the editor opens it and
// driven from inside its modal loop: each id its bindings name is in its
// template (none reported missing), every control it binds is changed, and
// OK (its button, or the Enter key typed) stores the changes (the record's
// bytes differ) while Cancel, the Escape key (its IDCANCEL, and the key
// typed) and the close box end with 0 and leave the record byte for byte. A
// new dialog joins the table (Rows) with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/record/DataFile.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/database/win32/DbCharaPages.h"
#include "editor/database/win32/DbPatternDialogs.h"
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/ExecuteCodeDialogIds.h"
#include "editor/flows/win32/KeyCondDialog.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/palettes/win32/DataMoveDialog.h"
#include "editor/objects/sheets/win32/DataSheet.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "editor/objects/sheets/win32/ItemEffectChooser.h"
#include "editor/objects/sheets/win32/OpenDataSheet.h"
#include "editor/objects/worldmap/win32/WorldEventDialog.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/objects/worldmap/win32/WorldMapSettingsDialog.h"
#include "editor/shell/settings/win32/OptionDialogs.h"
#include "editor/shell/settings/win32/ProjectOptionSheet.h"
#include "editor/shell/settings/win32/SystemSettingsSheet.h"
#include "editor/shell/win32/NewStageDialog.h"
#include "editor/shell/settings/win32/StageSettingsSheet.h"
#include "editor/shell/win32/BackgroundDialog.h"
#include "game/data/records/EdShot.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"

#include <commctrl.h>

using namespace tw_test;

namespace {

// The bytes of a record: a data record as its file holds it, a number or a
// text as it lies in memory.
template <class T>
std::vector<uint8_t> RecordBytesOf(const T& record)
{
    if constexpr (std::is_base_of_v<cSerialData, T>) {
        T copy = record;
        cDataFile f = cDataFile::ToMemory();
        EXPECT_TRUE(copy.Save(f));
        return f.Bytes();
    } else if constexpr (std::is_same_v<T, cString>) {
        return std::vector<uint8_t>(record.c_str(), record.c_str() + std::strlen(record.c_str()));
    } else {
        static_assert(std::is_trivially_copyable_v<T>, "a record the table cannot read");
        std::vector<uint8_t> b(sizeof record);
        std::memcpy(b.data(), &record, sizeof record);
        return b;
    }
}

// One row of the table, its record type hidden.
struct cRow {
    const char* name;
    // Puts the preset record back.
    std::function<void()> reset;
    std::function<std::vector<uint8_t>()> bytes;
    // Runs the dialog modally; act runs inside its loop once it shows.
    std::function<int32_t(const std::function<void(cBoundDialog&)>& act)> run;
    std::vector<WORD> leave;               // controls the change leaves as they are
    std::function<void(HWND)> accept;      // OK of a dialog without the button
    // How a window of another kind is ended (an eEnding below): a data
    // sheet's page by its sheet's buttons, Escape and close box.
    std::function<void(HWND, int)> end;
};

// A dialog over a record given directly: make(&record) builds it.
template <class T>
cRow DirectRow(const char* name, T preset, std::function<cBoundDialog*(T*)> make, std::vector<WORD> leave = {},
               std::function<void(HWND)> accept = nullptr)
{
    auto record = std::make_shared<T>(preset);
    cRow row;
    row.name = name;
    row.reset = [record, preset] { *record = preset; };
    row.bytes = [record] { return RecordBytesOf(*record); };
    row.run = [record, make](const std::function<void(cBoundDialog&)>& act) {
        std::unique_ptr<cBoundDialog> dialog(make(record.get()));
        cDialogDriver driver({{L"", [&](HWND) { act(*dialog); }}});
        const auto r = static_cast<int32_t>(dialog->DoModal(0));
        EXPECT_TRUE(driver.Done());
        return r;
    };
    row.leave = std::move(leave);
    row.accept = std::move(accept);
    return row;
}

// A dialog over a global record (the editor settings), which the dialog binds itself.
template <class T>
cRow GlobalRow(const char* name, T& global, T preset, std::function<cBoundDialog*()> make,
               std::vector<WORD> leave = {})
{
    T* record = &global;
    cRow row;
    row.name = name;
    row.reset = [record, preset] { *record = preset; };
    row.bytes = [record] { return RecordBytesOf(*record); };
    row.run = [make](const std::function<void(cBoundDialog&)>& act) {
        std::unique_ptr<cBoundDialog> dialog(make());
        cDialogDriver driver({{L"", [&](HWND) { act(*dialog); }}});
        const auto r = static_cast<int32_t>(dialog->DoModal(0));
        EXPECT_TRUE(driver.Done());
        return r;
    };
    row.leave = std::move(leave);
    return row;
}

// A record list of one record in a window of its own, as a page holds one.
template <class T>
struct cHostList {
    cDialogBase host;
    cListCtrl<T> list;
    cCheckedVector<T> records;

    explicit cHostList(const T& record)
    {
        host.m_hWnd = CreateTestWindow(L"RecordDialogHost", DefWindowProcW, L"host", WS_POPUP, 200, 150, 300, 200);
        CreateWindowExW(0, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 10, 10, 200, 150, host.m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)), GetModuleHandleW(nullptr), nullptr);
        records.push_back(record);
        cListParam<T> p;
        p.Set(1, nullptr, &records, nullptr, 0, &Row, 0, 1, 1, 0, 0, 0);
        list.AttachWindow(&host, 1);
        list.AttachData(p);
    }
    ~cHostList()
    {
        DestroyWindow(host.m_hWnd);
        host.m_hWnd = nullptr;
    }
    static void Row(cString& out, int32_t, const T*) { out = "record"; }
};

// A dialog that a record list opens for its current record.
template <class D, class T>
cRow ListRow(const char* name, WORD wResID, T preset)
{
    auto host = std::make_shared<cHostList<T>>(preset);
    cRow row;
    row.name = name;
    row.reset = [host, preset] { host->records.At(0) = preset; };
    row.bytes = [host] { return RecordBytesOf(host->records.At(0)); };
    row.run = [host, wResID](const std::function<void(cBoundDialog&)>& act) {
        D* dialog = nullptr;
        cDialogDriver driver({{L"", [&](HWND) {
                                    EXPECT_EQ(dialog->m_wResID, wResID);
                                    act(*dialog);
                                }}});
        const int32_t r = host->list.EditSel(dialog, nullptr, 0, 1);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(nullptr, dialog);
        return r;
    };
    return row;
}

// A command kind's edit dialog as the chooser opens it (the kind's
// registration, an edit context on an existing command of the kind).
cRow CommandRow(const char* name, int32_t kind, cEdCommand preset)
{
    preset.m_byKind = static_cast<int8_t>(kind);
    auto record = std::make_shared<cEdCommand>(preset);
    cRow row;
    row.name = name;
    row.reset = [record, preset] { *record = preset; };
    row.bytes = [record] { return RecordBytesOf(*record); };
    row.run = [record, kind](const std::function<void(cBoundDialog&)>& act) {
        cCommandEditContext context;
        context.m_lpRecord = record.get();
        cCommandDialog* dialog = nullptr;
        cDialogDriver driver({{L"", [&](HWND) { act(*dialog); }}});
        const int32_t r = RunCommandDialog(kind, nullptr, &context, nullptr, nullptr, &dialog);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(nullptr, dialog);
        return r;
    };
    return row;
}

// A condition kind's dialog as the chooser opens it (the kind's
// registration, an edit context on an existing condition of the kind).
cRow ConditionRow(const char* name, int32_t kind, cEdCondition preset)
{
    preset.m_byKind = static_cast<int8_t>(kind);
    auto record = std::make_shared<cEdCondition>(preset);
    cRow row;
    row.name = name;
    row.reset = [record, preset] { *record = preset; };
    row.bytes = [record] { return RecordBytesOf(*record); };
    row.run = [record, kind](const std::function<void(cBoundDialog&)>& act) {
        cConditionEditContext context;
        context.m_lpRecord = record.get();
        cConditionDialog* dialog = nullptr;
        cDialogDriver driver({{L"", [&](HWND) { act(*dialog); }}});
        const int32_t r = RunConditionDialog(kind, nullptr, &context, nullptr, nullptr, &dialog);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(nullptr, dialog);
        return r;
    };
    return row;
}

// A dialog over the record of an edit context, as
// a list opens it for an existing record.
template <class D, class T>
cRow ContextRow(const char* name, WORD wResID, T preset)
{
    auto record = std::make_shared<T>(preset);
    cRow row;
    row.name = name;
    row.reset = [record, preset] { *record = preset; };
    row.bytes = [record] { return RecordBytesOf(*record); };
    row.run = [record, wResID](const std::function<void(cBoundDialog&)>& act) {
        cEditContext<T> context;
        context.m_lpRecord = record.get();
        D dialog(ContextOpen(&context, nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(dialog.m_wResID, wResID);
        cDialogDriver driver({{L"", [&](HWND) { act(dialog); }}});
        const auto r = static_cast<int32_t>(dialog.DoModal(0));
        EXPECT_TRUE(driver.Done());
        return r;
    };
    return row;
}

// The window manager's loop (which reaps a closed modeless sheet) until
// done() holds, 5 s at most.
void ManagerLoopUntil(cDlgManager& manager, const std::function<bool()>& done)
{
    sheet_test::RunManagerLoop(manager, done, 5000, 2);
}

void SetSheetRecord(cEdBlock* p) { EditState.m_lpSheetBlock = p; }
void SetSheetRecord(cEdChara* p) { EditState.m_lpSheetChara = p; }
void SetSheetRecord(cEdItem* p) { EditState.m_lpSheetItem = p; }

// How a property sheet's page is ended: by the sheet's OK and Cancel, the
// Escape key's IDCANCEL and the close box.
void EndBySheet(HWND page, int ending)
{
    HWND sheet = GetParent(page);
    switch (ending) {
    case 0: PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); break;
    case 1: PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); break;
    case 2: PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); break;
    default: PostMessageW(sheet, WM_CLOSE, 0, 0); break;
    }
}

// A page of a property sheet over a record (reset and bytes as a row's):
// open makes the sheet (into the slot it is given; null when it cannot),
// the page is found by its index, made current and the sheet ended by its
// own buttons. The result is 1 when the sheet wrote the record.
cRow PageRow(const char* name, std::function<void()> reset, std::function<std::vector<uint8_t>()> bytes, int page,
             std::function<cPropSheet*(cPropSheet**)> open, cDlgManager& manager)
{
    cRow row;
    row.name = name;
    row.reset = std::move(reset);
    row.bytes = bytes;
    row.run = [bytes, page, open, &manager](const std::function<void(cBoundDialog&)>& act) {
        const std::vector<uint8_t> before = bytes();
        cPropSheet* slot = nullptr;
        cPropSheet* sheet = open(&slot);
        auto* p = sheet ? static_cast<cBoundDialog*>(sheet->PageAt(page)) : nullptr;
        if (!p)
            return -1;
        sheet->SetCurPage(page);
        act(*p);
        ManagerLoopUntil(manager, [&] { return slot == nullptr; });
        EXPECT_EQ(nullptr, slot) << "the sheet did not close";
        return bytes() != before ? 1 : 0;
    };
    row.end = EndBySheet;
    return row;
}

// A page of a sheet over a global record, the sheet made by open into its
// slot; the preset is the record as the row's first run finds it (what the
// rows before left, a stage made by the new stage dialog among them).
template <class T>
cRow GlobalPageRow(const char* name, T& global, int page, std::function<cPropSheet*(cPropSheet**)> open,
                   cDlgManager& manager)
{
    T* record = &global;
    auto preset = std::make_shared<std::unique_ptr<T>>();
    return PageRow(
        name,
        [record, preset] {
            if (*preset)
                *record = **preset;
            else
                *preset = std::make_unique<T>(*record);
        },
        [record] { return RecordBytesOf(*record); }, page, std::move(open), manager);
}

// Makes a sheet of type Sheet with Sheet(nullptr, &manager, slot, nullptr)
// into the slot and builds it with build; null when it cannot.
template <class Sheet>
std::function<cPropSheet*(cPropSheet**)> MakeSheet(cDlgManager& manager, bool (*build)(Sheet*))
{
    return [&manager, build](cPropSheet** slot) -> cPropSheet* {
        auto* sheet = new Sheet(nullptr, &manager, slot, nullptr);
        *slot = sheet;
        if (build(sheet))
            return sheet;
        *slot = nullptr;
        delete sheet;
        return nullptr;
    };
}

// A data sheet's page over the project's default record of its kind (the
// sheet needs no stage editor there), made current and ended by its sheet;
// the result is 1 when the sheet wrote the record.
template <class T>
cRow SheetRow(const char* name, int32_t kind, T* record, int page, T preset, cDlgManager& manager)
{
    cRow row;
    row.name = name;
    row.reset = [record, preset] { *record = preset; };
    row.bytes = [record] { return RecordBytesOf(*record); };
    row.run = [record, kind, page, &manager](const std::function<void(cBoundDialog&)>& act) {
        EditState.m_nSheetContext = kContextDefault;
        SetSheetRecord(record);
        EditState.m_nSheetIndex = -1;
        const std::vector<uint8_t> before = RecordBytesOf(*record);
        cPropSheet* slot = nullptr;
        EXPECT_TRUE(OpenDataSheet(kind, nullptr, &manager, &slot, nullptr));
        auto* sheet = static_cast<cDataSheetBase*>(slot);
        if (!sheet || !sheet->Page(page))
            return -1;
        SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
        act(*sheet->Page(page));
        ManagerLoopUntil(manager, [&] { return slot == nullptr; });
        EXPECT_EQ(nullptr, slot) << "the sheet did not close";
        SetSheetRecord(static_cast<T*>(nullptr));
        return RecordBytesOf(*record) != before ? 1 : 0;
    };
    row.end = EndBySheet;
    return row;
}

// A page of a settings sheet over its global record (the system settings or
// the project options), made current on a sheet with no owner and ended by
// the sheet; the result is 1 when the sheet wrote the record.
template <class Sheet, class T>
cRow SettingsRow(const char* name, T& global, int page, cDlgManager& manager)
{
    return GlobalPageRow<T>(name, global, page, MakeSheet<Sheet>(manager, [](Sheet* sheet) {
                                EXPECT_TRUE(SysCreateDirectory("data"));
                                return sheet->Build();
                            }),
                            manager);
}

// A page of the stage settings over the open stage; the size is left (a new
// size is carried out with a progress window of its own).
cRow StageSettingsRow(const char* name, int page, cDlgManager& manager)
{
    cRow row = GlobalPageRow<cEdStage>(
        name, Stage, page,
        MakeSheet<cStageSettingsSheet>(manager, [](cStageSettingsSheet* sheet) { return sheet->CreatePages(); }),
        manager);
    row.leave = {IDC_SB_WIDTH, IDC_SB_HEIGHT};
    return row;
}

// A page of the database window over its table of the project database
// (the page's working copy, saved with the others on the sheet's apply).
// The file paths are left: a changed one is loaded for the preview.
template <class T>
cRow DatabaseRow(const char* name, int page, cCheckedVector<T> cDatabase::*table, cDlgManager& manager)
{
    auto preset = std::make_shared<cCheckedVector<T>>(Database.*table);
    cRow row = PageRow(
        name, [preset, table] { Database.*table = *preset; },
        [table] {
            std::vector<uint8_t> b;
            for (int32_t i = 0; i < (Database.*table).Count(); ++i) {
                const std::vector<uint8_t> r = RecordBytesOf((Database.*table).At(i));
                b.insert(b.end(), r.begin(), r.end());
            }
            return b;
        },
        page,
        [&manager](cPropSheet** slot) -> cPropSheet* {
            EXPECT_TRUE(SysCreateDirectory("data"));
            EXPECT_TRUE(SysCreateDirectory("data\\database"));
            return OpenDatabaseSheet(nullptr, &manager, slot, nullptr) ? *slot : nullptr;
        },
        manager);
    row.leave = {IDC_DB_PATH, IDC_DB_SWORD_LEFT, IDC_DB_SWORD_RIGHT};
    return row;
}

cEdCommand TimedPreset()
{
    cEdCommand c;
    c.m_sTime = 5;
    c.m_sTimePerClone = 3;
    return c;
}

cEdCondition ConditionPreset(int32_t kind)
{
    cEdCondition c;
    c.m_sIndex = 1;
    c.m_sValueIndex = 1;
    c.m_byItem = kind == kCondKindStatus2 ? 1 : 0;
    return c;
}

// A move command of the kind with a move record of its defaults (none for
// bNoMove: the dialog makes one only in its copy).
cEdCommand MovePreset(bool bNoMove = false)
{
    cEdCommand c = TimedPreset();
    if (!bNoMove)
        c.CreateEdMove();
    return c;
}

// Direction and jump: parameters of the kind, and the last sound of the
// table of four, which the sweep turns to "なし" (nothing played).
cEdCommand ParamPreset(int32_t count)
{
    cEdCommand c = TimedPreset();
    c.m_Params.resize(static_cast<size_t>(count));
    c.m_Params.At(0) = 1;
    c.m_sSound = 3;
    return c;
}

// Shots, swords and summons: a shot record naming palette entry 1, and the
// last sound of the table, which the sweep turns to "なし".
cEdCommand ShotPreset()
{
    cEdCommand c = TimedPreset();
    c.CreateEdShot();
    c.m_pShot->m_sSummonIndex = 1;
    c.m_sSound = 3;
    return c;
}

cDbAnime AnimePreset()
{
    cDbAnime a;
    a.m_Patterns.resize(2);
    a.m_Patterns.At(0).m_nCell = 3;
    a.m_Patterns.At(0).m_nTime = 4;
    a.m_Patterns.At(1).m_nCell = 5;
    return a;
}

cDbEffectPattern EffectPatternPreset()
{
    cDbEffectPattern p;
    p.m_nCell = 3;
    p.m_nTime = 4;
    return p;
}

cDbSwordPos SwordPosPreset()
{
    cDbSwordPos p;
    p.m_nDirection = 2;
    p.m_nOffsetX = -12;
    p.m_bFlipX = 0;
    p.m_nWidth = 40;
    p.m_nTime = 7;
    return p;
}

// A chara with one flow that runs a wait: the flow page's row changes that
// flow (its ID, trigger, flags and input ease). A flow with nothing in it is
// dropped when the chara is written, so the preset's flow holds a command
// for the change to show in the record's bytes.
cEdChara FlowPreset()
{
    cEdChara c;
    cEdFlow f;
    EdSetDefault(f);
    cEdCommand wait = TimedPreset();
    wait.m_byKind = static_cast<int8_t>(kCmdKindWait);
    f.m_Commands.push_back(wait);
    c.m_Flows.push_back(f);
    return c;
}

cEditConfig NewStagePreset()
{
    cEditConfig c;
    c.m_strTemplateStage = "";   // a stage of defaults: OK makes it
    c.m_nNewStagePalette = 1;
    return c;
}

// The window manager of the dialogs that open windows of their own (the
// progress window of a new stage).
cDlgManager& Manager()
{
    static cDlgManager manager;
    return manager;
}

// The table: one line per record dialog.
std::vector<cRow> Rows()
{
    return {
        DirectRow<int32_t>("値の入力", 5, [](int32_t* v) -> cBoundDialog* {
            return new cValueInputDialog(nullptr, nullptr, nullptr, 0, v, 1, 999, "データ数");
        }),
        DirectRow<cString>("文字列の入力", cString("old"), [](cString* s) -> cBoundDialog* {
            return new cStringInputDialog(nullptr, nullptr, nullptr, 0, s, 12, 1, "変数名の入力");
        }),
        ListRow<cDbAnimePatternDialog>("アニメパターン", IDD_DB_ANIME_PATTERN, AnimePreset()),
        ListRow<cDbEffectPatternDialog>("アニメ", IDD_DB_EFFECT_PATTERN, EffectPatternPreset()),
        ListRow<cDbSwordPosDialog>("ソードの位置", IDD_DB_SWORD_POS, SwordPosPreset()),
        GlobalRow<cEditConfig>("ステージの新規作成", EditConfig, NewStagePreset(),
                               [] { return new cNewStageDialog(nullptr, &Manager()); }, {IDC_NEW_STAGE_TEMPLATE}),
        DirectRow<int16_t>(
            "グラフィック", 7,
            [](int16_t* v) -> cBoundDialog* { return new cGraphicChipDialog(v, kChipBlocks, nullptr, nullptr, nullptr); },
            {}, [](HWND dlg) { PostMessageW(dlg, WM_LBUTTONDOWN, 0, MAKELPARAM(40, 70)); }),
        CommandRow("ウエイト", kCmdKindWait, TimedPreset()),
        ConditionRow("コモン変数条件", kCondKindCommonVar, ConditionPreset(kCondKindCommonVar)),
        ConditionRow("ステージ変数条件", kCondKindStageVar, ConditionPreset(kCondKindStageVar)),
        ConditionRow("キャラ変数条件", kCondKindCharaVar, ConditionPreset(kCondKindCharaVar)),
        ConditionRow("ステータス条件", kCondKindStatus, ConditionPreset(kCondKindStatus)),
        ConditionRow("ステータス条件2", kCondKindStatus2, ConditionPreset(kCondKindStatus2)),
        ConditionRow("ステータス条件3", kCondKindStatus3, ConditionPreset(kCondKindStatus3)),
        ConditionRow("距離条件", kCondKindDistance, ConditionPreset(kCondKindDistance)),
        ContextRow<cKeyCondDialog>("キー条件", IDD_KEY_COND, cEdKeyCond()),
        SheetRow("ブロックデータ", kDataSheetBlock, &PrjOption.m_DefaultBlock, 0, cEdBlock(), Manager()),
        SheetRow("キャラデータ 1", kDataSheetChara, &PrjOption.m_DefaultChara, 0, cEdChara(), Manager()),
        SheetRow("キャラデータ 2", kDataSheetChara, &PrjOption.m_DefaultChara, 1, cEdChara(), Manager()),
        SheetRow("キャラデータ 3", kDataSheetChara, &PrjOption.m_DefaultChara, 2, cEdChara(), Manager()),
        SheetRow("キャラデータ 4", kDataSheetChara, &PrjOption.m_DefaultChara, 3, FlowPreset(), Manager()),
        SheetRow("アイテムデータ 1", kDataSheetItem, &PrjOption.m_DefaultItem, 0, cEdItem(), Manager()),
        SheetRow("アイテムデータ 2", kDataSheetItem, &PrjOption.m_DefaultItem, 1, cEdItem(), Manager()),
        ContextRow<cFlowChangeDialog>("フローの変更", IDD_FLOW_CHANGE_EFFECT, [] {
            cEdCommand c;
            c.m_bItemCommand = 1;
            c.m_byKind = static_cast<int8_t>(kItemEffectFlowChange);
            c.m_Params = {1, 4};
            return c;
        }()),
        SettingsRow<cSystemSettingsSheet>("システムの設定 1", SystemData, 0, Manager()),
        SettingsRow<cSystemSettingsSheet>("システムの設定 2", SystemData, 1, Manager()),
        SettingsRow<cSystemSettingsSheet>("システムの設定 3", SystemData, 2, Manager()),
        SettingsRow<cSystemSettingsSheet>("システムの設定 4", SystemData, 3, Manager()),
        SettingsRow<cSystemSettingsSheet>("システムの設定 5", SystemData, 4, Manager()),
        SettingsRow<cSystemSettingsSheet>("システムの設定 6", SystemData, 5, Manager()),
        SettingsRow<cProjectOptionSheet>("全般", PrjOption, 0, Manager()),
        SettingsRow<cProjectOptionSheet>("継承のデフォルト", PrjOption, 1, Manager()),
        StageSettingsRow("基本設定", 0, Manager()),
        StageSettingsRow("高度な設定", 1, Manager()),
        StageSettingsRow("高度な設定2", 2, Manager()),
        CommandRow("直線移動", kCmdKindStraightMove, MovePreset()),
        CommandRow("地上折り返し移動", kCmdKindGroundTurnMove, MovePreset()),
        CommandRow("円移動", kCmdKindCircleMove, MovePreset()),
        CommandRow("突撃移動", kCmdKindChargeMove, MovePreset()),
        CommandRow("誘導移動", kCmdKindHomingMove, MovePreset()),
        CommandRow("画面外回避移動", kCmdKindAvoidOffscreenMove, MovePreset()),
        CommandRow("移動の無効化", kCmdKindDisableMove, MovePreset(true)),
        CommandRow("向き変更", kCmdKindChangeDirection, ParamPreset(1)),
        CommandRow("ジャンプ", kCmdKindJump, ParamPreset(5)),
        CommandRow("フローの操作", kCmdKindFlowOperation, ParamPreset(3)),
        CommandRow("ステージクリア", kCmdKindStageClear, ParamPreset(5)),
        CommandRow("ゲームウエイト", kCmdKindGameWait, ParamPreset(1)),
        CommandRow("メッセージ", kCmdKindMessage, ParamPreset(17)),
        CommandRow("ワープ", kCmdKindWarp, MovePreset()),
        CommandRow("ターゲットの設定", kCmdKindSetTarget, ParamPreset(10)),
        CommandRow("ステータスの操作", kCmdKindStatusOperation, ParamPreset(18)),
        CommandRow("ステータスの操作2", kCmdKindStatusOperation2, ParamPreset(3)),
        CommandRow("アイテムの取得", kCmdKindGetItem, ParamPreset(2)),
        CommandRow("ショット", kCmdKindShot, ShotPreset()),
        CommandRow("ソード", kCmdKindSword, ShotPreset()),
        CommandRow("ブロック召喚", kCmdKindSummonBlock, ShotPreset()),
        CommandRow("キャラ召喚", kCmdKindSummonChara, ShotPreset()),
        CommandRow("アイテム召喚", kCmdKindSummonItem, ShotPreset()),
        CommandRow("グラフィックの変更", kCmdKindChangeGraphic, ParamPreset(3)),
        CommandRow("基本アニメセットの変更", kCmdKindChangeAnimeSet, ParamPreset(1)),
        CommandRow("アニメの実行", kCmdKindRunAnime, ParamPreset(1)),
        CommandRow("エフェクトの実行", kCmdKindRunEffect, ParamPreset(8)),
        CommandRow("キャラエフェクトの実行", kCmdKindRunCharaEffect, ParamPreset(3)),
        CommandRow("画面エフェクトの実行", kCmdKindRunScreenEffect, ParamPreset(3)),
        CommandRow("ピクチャーの表示", kCmdKindShowPicture, ParamPreset(14)),
        CommandRow("画面の色を変更", kCmdKindChangeScreenColor, ParamPreset(8)),
        CommandRow("背景の変更", kCmdKindChangeBackground, ParamPreset(2)),
        CommandRow("効果音の再生", kCmdKindPlaySound, ParamPreset(1)),
        CommandRow("BGMの再生", kCmdKindPlayBgm, ParamPreset(2)),
        // Any text would not pass the check: OK takes a line that does.
        [] {
            cEdCommand code = TimedPreset();
            code.m_strText = "C1 = C1 + 2";
            cRow row = CommandRow("コードの実行", kCmdKindExecuteCode, code);
            row.leave = {IDC_CODE_TEXT};
            row.accept = [](HWND d) {
                SetDlgItemTextW(d, IDC_CODE_TEXT, L"S2 = 7");
                PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
            };
            return row;
        }(),
        DirectRow<cStageOptions>("ステージオプション", cStageOptions{2, 0}, [](cStageOptions* o) -> cBoundDialog* {
            return new cStageOptionDialog(o, nullptr, nullptr);
        }),
        DirectRow<cEdBackground>("背景", [] {
            cEdBackground b;
            b.m_strImage = "bmp\\back\\sky.bmp";
            return b;
        }(), [](cEdBackground* b) -> cBoundDialog* { return new cBackgroundDialog(b, nullptr, nullptr); }),
        DirectRow<cDataMoveArgs>("データの移動", cDataMoveArgs{2, 2, 1, 0}, [](cDataMoveArgs* a) -> cBoundDialog* {
            return new cDataMoveDialog(a, nullptr, nullptr, 1, 0, 0, 0);
        }),
        DirectRow<cEdWorldEvent>("イベント", cEdWorldEvent(), [](cEdWorldEvent* e) -> cBoundDialog* {
            return new cWorldEventDialog(e, nullptr, nullptr, false);
        }),
        // The image path is left: a changed one would be loaded on OK.
        GlobalRow<cEdWorldMap>("ワールドマップの設定", WorldMap, cEdWorldMap(),
                               [] { return new cWorldMapSettingsDialog(nullptr, &Manager()); }, {IDC_WMS_IMAGE}),
        // Last: a page made appends the records its table lacks to the others.
        DatabaseRow("アニメセット", kDbPageAnimeSet, &cDatabase::m_AnimeSets, Manager()),
        DatabaseRow("アニメ", kDbPageAnime, &cDatabase::m_Animes, Manager()),
        DatabaseRow("キャラ特殊画像", kDbPageCharaExcBmp, &cDatabase::m_CharaExcBmps, Manager()),
        DatabaseRow("ソードタイプ", kDbPageSwordType, &cDatabase::m_SwordTypes, Manager()),
        DatabaseRow("エフェクト", kDbPageEffect, &cDatabase::m_Effects, Manager()),
        DatabaseRow("キャラエフェクト", kDbPageCharaEffect, &cDatabase::m_CharaEffects, Manager()),
        DatabaseRow("画面エフェクト", kDbPageScrEffect, &cDatabase::m_ScrEffects, Manager()),
        DatabaseRow("ピクチャー", kDbPagePicture, &cDatabase::m_Pictures, Manager()),
        DatabaseRow("効果音", kDbPageSound, &cDatabase::m_Sounds, Manager()),
        DatabaseRow("BGM", kDbPageBgm, &cDatabase::m_Bgms, Manager()),
    };
}

// Changes every enabled bound control but those left.
void ChangeEveryControl(cBoundDialog& d, const std::vector<WORD>& leave)
{
    for (int32_t i = 0; i < d.m_Ctrls.Count(); ++i) {
        cCtrlBase* c = d.m_Ctrls.At(i);
        if (!c->m_hWnd || !IsWindowEnabled(c->m_hWnd) ||
            std::find(leave.begin(), leave.end(), c->m_wID) != leave.end())
            continue;
        switch (c->m_nType) {
        case kCtrlEdit:
            SetWindowTextW(c->m_hWnd, L"変更");
            break;
        case kCtrlEditVal:
            SetWindowTextW(c->m_hWnd, WindowText(c->m_hWnd) == L"1" ? L"2" : L"1");
            break;
        case kCtrlCheck:
            SendMessageW(c->m_hWnd, BM_CLICK, 0, 0);
            break;
        case kCtrlCombo: {
            const LRESULT n = SendMessageW(c->m_hWnd, CB_GETCOUNT, 0, 0);
            const LRESULT cur = SendMessageW(c->m_hWnd, CB_GETCURSEL, 0, 0);
            if (n > 1) {
                SendMessageW(c->m_hWnd, CB_SETCURSEL, static_cast<WPARAM>((cur + 1) % n), 0);
                SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(c->m_wID, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(c->m_hWnd));
            }
            break;
        }
        default:
            break;   // lists change through their own commands; labels and buttons hold nothing
        }
    }
}

enum eEnding { kOk, kCancel, kEscape, kCloseBox, kEnterKey, kEscapeKey };
const char* const kEndingNames[] = {"OK", "Cancel", "Escape", "close box", "Enter key", "Escape key"};

// A key typed on the keyboard: the dialog's loop and the keyboard hook see it
// as they see the author's.
void Type(HWND dlg, WORD vk)
{
    SetForegroundWindow(dlg);
    SendVk(vk, false);
    SendVk(vk, true);
}

class RecordDialogsTest : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(4);
        ASSERT_TRUE(SysCreateDirectory("e_data"));
        m_config = EditConfig;
        m_option = PrjOption;
        m_system = SystemData;
        m_database = Database;
        m_stage.Swap(Stage);
        EdSetDefault(Stage);
        EditState.Reset();
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            Boxes().push_back(text);
            return IDOK;
        });
        Boxes().clear();
    }
    void TearDown() override
    {
        EditState.Reset();
        EditState.ClearUndo();
        Stage.Swap(m_stage);
        EditConfig = m_config;
        PrjOption = m_option;
        SystemData = m_system;
        Database = m_database;
        EditorDataTest::TearDown();
    }
    static std::vector<std::string>& Boxes()
    {
        static std::vector<std::string> boxes;
        return boxes;
    }

    TempDir m_dir;
    cEditConfig m_config;
    cPrjOption m_option;
    cEdSystem m_system;
    cDatabase m_database;
    cEdStage m_stage;
};

} // namespace

TEST_F(RecordDialogsTest, EveryDialogFindsItsIdsStoresOnOkAndLeavesTheRecordOtherwise)
{
    const int offers = EditorOfferCloseRequests();
    for (cRow& row : Rows()) {
        for (eEnding ending : {kOk, kCancel, kEscape, kCloseBox, kEnterKey, kEscapeKey}) {
            // A dialog without OK (a click chooses) has nothing for Enter; a
            // window ended by its own frame (a data sheet's page) is ended
            // there, by the endings its row gives.
            if ((ending == kEnterKey && row.accept) || ((ending == kEnterKey || ending == kEscapeKey) && row.end))
                continue;
            row.reset();
            EditState.Reset();   // no stage open: a new stage's OK asks nothing
            const std::vector<uint8_t> before = row.bytes();
            std::vector<WORD> absent, missing;
            bool ran = false;
            const int32_t r = row.run([&](cBoundDialog& d) {
                ran = true;
                for (WORD id : d.BoundIDs()) {
                    if (!GetDlgItem(d.m_hWnd, id))
                        absent.push_back(id);
                }
                missing = d.MissingIDs();
                ChangeEveryControl(d, row.leave);
                if (row.end) {
                    row.end(d.m_hWnd, ending);
                    return;
                }
                switch (ending) {
                case kOk:
                    if (row.accept)
                        row.accept(d.m_hWnd);
                    else
                        PostMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                    break;
                case kCancel:
                    PostMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
                    break;
                case kEscape:
                    PostMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                    break;
                case kCloseBox:
                    PostMessageW(d.m_hWnd, WM_CLOSE, 0, 0);
                    break;
                case kEnterKey:
                    Type(d.m_hWnd, VK_RETURN);
                    break;
                case kEscapeKey:
                    Type(d.m_hWnd, VK_ESCAPE);
                    break;
                }
            });
            const std::string what = std::string(row.name) + " " + kEndingNames[ending];
            ASSERT_TRUE(ran) << what;
            EXPECT_TRUE(absent.empty()) << what << ": " << absent.size() << " bound ids not in the template";
            EXPECT_TRUE(missing.empty()) << what;
            if (ending == kOk || ending == kEnterKey) {
                EXPECT_EQ(1, r) << what;
                EXPECT_NE(Hex(before), Hex(row.bytes())) << what << ": nothing stored";
            } else {
                EXPECT_EQ(0, r) << what;
                EXPECT_EQ(Hex(before), Hex(row.bytes())) << what;
            }
        }
    }
    EXPECT_EQ(offers, EditorOfferCloseRequests()) << "a missing control was reported";
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}
