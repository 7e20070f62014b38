// The record lists of the editor's windows: bindings, commands and row texts
// as tables, and the behaviours their settings give (empty condition lists,
// full background lists, Ctrl+I left to the owner).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/framework/ListInstances.h"
#include "tests/editor/framework/ListModelBox.h"

using tw_test::cModelList;

namespace {

using Ids = std::vector<uint16_t>;

// Expected settings of one list binding, filled by position in the tables below, so the field
// order matters. The two flags record only whether the bound vector and the edit record are
// present, not which objects they are.
struct Binding {
    uint16_t id;
    int32_t multi, number, min, max, first;
    bool bound, edit;
};

// Compares a filled parameter block with its row of expected values. Kind 1, separator 1 and
// no-selection 0 are written in here because every list tested shares them; a list that differs in
// one of these would need a new field in Binding. The checks are non-fatal, so one run reports
// every mismatch, labelled by the trace text.
template <class T>
void ExpectBinding(const cListParam<T>& p, const Binding& b, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(p.m_wID, b.id);
    EXPECT_EQ(p.m_nKind, 1);
    EXPECT_EQ(p.m_bMulti, b.multi);
    EXPECT_EQ(p.m_bNumber, b.number);
    EXPECT_EQ(p.m_nMin, b.min);
    EXPECT_EQ(p.m_nMax, b.max);
    EXPECT_EQ(p.m_nFirst, b.first);
    EXPECT_EQ(p.m_bSeparator, 1);
    EXPECT_EQ(p.m_bNoSelOk, 0);
    EXPECT_EQ(p.m_lpBound != nullptr, b.bound);
    EXPECT_EQ(p.m_lpEdit != nullptr, b.edit);
    EXPECT_NE(p.m_lpRowFunc, nullptr);
}

// Row function for setters that take one from their caller. It ignores the record, so
// default-constructed records are enough for the tests.
template <class T>
void NoRow(cString& out, int32_t, const T*)
{
    out = "row";
}

// Each setter fills a fresh parameter block from local vectors. The bound flag is true just for
// the setters handed two vectors (flows, pages, backgrounds), and the edit flag just for those
// also handed a single record. Setters called without a row function must supply their own, which
// the non-null check in ExpectBinding covers.
TEST(ListInstances, BindingsOfTheEditorsLists)
{
    cCheckedVector<cEdCondition> conds;
    cCheckedVector<cEdFlow> flows, flowWork;
    cEdFlow flow;
    cCheckedVector<cEdKeyCond> keys;
    cCheckedVector<cEdCommand> commands;
    cCheckedVector<cEdWorldEvent> events;
    cCheckedVector<cEdWorldEventPage> pages, pageWork;
    cEdWorldEventPage page;
    cCheckedVector<cEdBackground> layers, layerWork;
    cCheckedVector<cString> files;

    cListParam<cEdCondition> pc, pfc;
    SetConditionListParam(pc, &conds, NoRow<cEdCondition>);
    ExpectBinding(pc, {1044, 1, 0, 0, 99, 0, false, false}, "conditions");
    SetFlowConditionListParam(pfc, &conds, NoRow<cEdCondition>);
    ExpectBinding(pfc, {1086, 1, 0, 0, 99, 0, false, false}, "flow conditions");
    cListParam<cEdFlow> pf;
    SetFlowListParam(pf, &flows, &flowWork, &flow, NoRow<cEdFlow>);
    ExpectBinding(pf, {1082, 1, 1, 1, 999, 0, true, true}, "flows");
    cListParam<cEdKeyCond> pk;
    SetKeyCondListParam(pk, &keys, NoRow<cEdKeyCond>);
    ExpectBinding(pk, {1094, 1, 0, 0, 99, 0, false, false}, "key conditions");
    cListParam<cEdCommand> pcm;
    SetCommandListParam(pcm, &commands, NoRow<cEdCommand>);
    ExpectBinding(pcm, {1095, 1, 0, 0, 999, 0, false, false}, "commands");
    cListParam<cEdWorldEvent> pe;
    SetWorldEventListParam(pe, &events);
    ExpectBinding(pe, {1241, 1, 1, 1, 99, 0, false, false}, "world events");
    cListParam<cEdWorldEventPage> pp;
    SetWorldEventPageListParam(pp, &pages, &pageWork, &page);
    ExpectBinding(pp, {1254, 1, 1, 1, 99, 0, true, true}, "event pages");
    cListParam<cEdBackground> pb;
    SetBackgroundListParam(pb, &layers, &layerWork);
    // Has a work vector but no edit record, hence true then false. The maximum of 8 is the limit
    // the pasting test below runs into.
    ExpectBinding(pb, {1222, 1, 1, 0, 8, 0, true, false}, "backgrounds");
    cListParam<cString> pv;
    SetConverterListParam(pv, &files);
    // The one single-selection list among these bindings.
    ExpectBinding(pv, {1328, 0, 0, 0, 1000, 0, false, false}, "converter");
}

// The accel and popup lists are indexed by list operation, and a 0 marks an operation the
// configuration gives no id. The last row differs from the conditions row only at index 4, where
// it has 40033 and 40042 instead of 0.
TEST(ListInstances, CommandIdsOfEachConfiguration)
{
    struct Case {
        const char* what;
        const cListCommands* c;
        uint16_t table, menu;
        Ids accel, popup;
    } cases[] = {
        {"conditions", &kConditionCommands, 108, 115, {40009, 40001, 40007, 0, 0, 0, 40032},
         {40038, 40039, 40040, 0, 0, 0, 40043}},
        {"flow conditions", &kFlowConditionCommands, 110, 116, {40019, 40012, 40017, 0, 0, 0, 40035},
         {40103, 40104, 40105, 0, 0, 0, 40107}},
        {"key conditions", &kKeyCondCommands, 109, 117, {40029, 40022, 40027, 0, 0, 0, 40037},
         {40108, 40109, 40110, 0, 0, 0, 40112}},
        {"chara commands", &kCharaCommandCommands, 112, 177, {40098, 40091, 40096, 0, 0, 0, 40102},
         {40115, 40116, 40117, 0, 0, 0, 40120}},
        {"item commands", &kItemCommandCommands, 108, 115, {40009, 40001, 40007, 0, 0, 0, 40032},
         {40038, 40039, 40040, 0, 0, 0, 40043}},
        {"world events", &kWorldEventCommands, 108, 115, {40009, 40001, 40007, 0, 0, 0, 40032},
         {40038, 40039, 40040, 0, 0, 0, 40043}},
        {"flows, pages, backgrounds", &kInsertDeleteCommands, 108, 115, {40009, 40001, 40007, 0, 40033, 0, 40032},
         {40038, 40039, 40040, 0, 40042, 0, 40043}},
    };
    // The command ids do not depend on the record type, so a list of conditions serves for all
    // configurations. A new list per case keeps accelTables down to the one table that case loads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cCheckedVector<cEdCondition> conds(2);
        cListParam<cEdCondition> p;
        SetConditionListParam(p, &conds, NoRow<cEdCondition>);
        cModelList<cEdCondition> list;
        list.Attach(p);
        // Fatal, since the id checks mean nothing if the commands were not set; a failure here
        // also ends the remaining cases.
        ASSERT_TRUE(list.SetCommands(*c.c));
        EXPECT_EQ(list.accelTables, Ids{c.table});
        EXPECT_EQ(list.popup, c.menu);
        EXPECT_EQ(Ids(list.m_wAccelIds, list.m_wAccelIds + kListOpCount), c.accel);
        EXPECT_EQ(Ids(list.m_wMenuIds, list.m_wMenuIds + kListOpCount), c.popup);
    }
}

// With kConditionCommands the insert slot holds no id, so the key sends no command and the menu id
// 40042 comes back as 0, not handled by the list.
TEST(ListInstances, ConditionListsEmptyAndLeaveInsertToTheirOwner)
{
    cCheckedVector<cEdCondition> conds(2);
    cListParam<cEdCondition> p;
    SetConditionListParam(p, &conds, NoRow<cEdCondition>);
    cModelList<cEdCondition> list;
    list.Attach(p);
    list.SetCommands(kConditionCommands);
    // Ctrl+I sends nothing; Delete deletes.
    list.KeyDown('I', 1);
    EXPECT_TRUE(list.sent.empty());
    EXPECT_EQ(list.OnMenuCommand(40042), 0);
    // UserSelect changes only the model box; ReadSel then brings that selection into the list's
    // own state, which Delete works from.
    list.UserSelect({0, 1});
    list.ReadSel();
    EXPECT_EQ(list.Delete(-1, 0), 1);
    EXPECT_EQ(conds.Count(), 0);   // minimum 0: the list may become empty
    // With no records left, the separator is still drawn as the only row.
    EXPECT_EQ(list.rows, std::vector<std::string>{std::string(64, '-')});
}

// Attach fills the empty work vector from the eight layers, and the list then edits that copy. No
// row is picked by the test, so Copy and Delete use the selection Attach leaves.
TEST(ListInstances, PastingOntoEightBackgroundsBeepsAndChangesNothing)
{
    cCheckedVector<cEdBackground> layers(8), work;
    cListParam<cEdBackground> p;
    SetBackgroundListParam(p, &layers, &work);
    cModelList<cEdBackground> list;
    list.Attach(p);
    list.SetCommands(kInsertDeleteCommands);
    EXPECT_EQ(list.Copy(), 1);
    EXPECT_EQ(list.Paste(), 0);
    EXPECT_EQ(list.Insert(), 0);
    // One beep for the refused Paste and one for the refused Insert.
    EXPECT_EQ(list.beeps, 2);
    EXPECT_EQ(work.Count(), 8);
    // Below the maximum it pastes; the layers change only through CtrlToData.
    EXPECT_EQ(list.Delete(-1, 0), 1);
    // Delete made room below 8, so the same copied data now goes in and brings the count back to
    // 8.
    EXPECT_EQ(list.Paste(), 1);
    EXPECT_EQ(work.Count(), 8);
    EXPECT_EQ(layers.Count(), 8);
}

// The row functions are called directly first, then through attached lists to show what the list
// itself adds or clears.
TEST(ListInstances, RowTexts)
{
    cEdWorldEvent event;
    event.m_strName.Set("はじまりの村");
    cEdWorldEventPage page;
    page.m_nWorldNumber = 3;
    cEdBackground colour, image;
    colour.m_bColorFill = 1;
    colour.m_nColor = 40;
    image.m_bVisible = 0;
    image.m_strImage.Set("bmp\\back\\sky.bmp");
    cString file("a.bmp"), out;
    // Each initializer calls a row function and then copies the shared out buffer into got. Braced
    // initializers run left to right, so a later call cannot disturb an earlier result.
    struct Case {
        std::string got, expect;
    } cases[] = {
        {(WorldEventRow(out, 0, &event), out.Str()), "はじまりの村"},
        {(WorldEventPageRow(out, 0, &page), out.Str()), "ワールド番号 3"},
        {(BackgroundRow(out, 0, &colour), out.Str()), "○ 色番号40"},
        {(BackgroundRow(out, 0, &image), out.Str()), "‐ bmp\\back\\sky.bmp"},
        {(ConverterRow(out, 0, &file), out.Str()), "a.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expect);

    // Numbered lists from record 0: the world events show record 0 as row 1.
    cCheckedVector<cEdWorldEvent> events(2);
    events.At(0).m_strName.Set("A");
    cListParam<cEdWorldEvent> p;
    SetWorldEventListParam(p, &events);
    cModelList<cEdWorldEvent> list;
    list.Attach(p);
    // WorldEventRow gives the bare name, as the table above shows, so the number in front comes
    // from the list: record 0 plus 1.
    EXPECT_EQ(list.rows[0], "1 A");
    // A cleared string record becomes empty (strings have no defaults of their own).
    cCheckedVector<cString> files(1);
    files.At(0).Set("x.bmp");
    cListParam<cString> pv;
    SetConverterListParam(pv, &files);
    cModelList<cString> conv;
    conv.Attach(pv);
    EXPECT_EQ(conv.Clear(), 1);
    // The converter binding has no separate work copy, so Clear shows directly in the vector it
    // was given.
    EXPECT_TRUE(files.At(0).IsEmpty());
}

} // namespace
