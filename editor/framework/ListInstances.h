// The record lists of the editor's windows beyond the database pages: the
// binding each owner gives its list (list box id, data, edit record,
// selection kind, numbering, limits, first shown record; every one with the
// separator row and no empty selection), the commands it binds and the row
// texts that belong to the framework. Lists whose row text belongs to their
// owner (conditions, flows, key conditions, commands) take it as an argument.
// "Direct" lists edit the owner's vector itself (no bound vector).
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/util/String.h"
#include "editor/framework/ListCommandIds.h"
#include "editor/framework/ListCore.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdKeyCond.h"
#include "game/data/records/EdStageParts.h"
#include "game/data/records/EdWorldParts.h"

enum : uint16_t {
    kConditionListID = 1044,       // block, chara and item data sheets
    kFlowListID = 1082,            // chara flows
    kFlowConditionListID = 1086,
    kKeyCondListID = 1094,
    kCommandListID = 1095,         // chara flow commands; item commands
    kWorldEventListID = 1241,      // event palette
    kWorldEventPageListID = 1254,  // event dialog
    kBackgroundListID = 1222,      // stage basic page
    kConverterListID = 1328,       // bitmap converter's files
};

// Ids of the explicit lists leave append, insert and clear to their owner.
constexpr cListCommands kConditionCommands = {
    IDR_LIST1_INSERT_KEYS, IDR_LIST1_INSERT_MENU, 0, 0,
    {IDM_LIST1_CUT_KEY, IDM_LIST1_COPY_KEY, IDM_LIST1_PASTE_KEY, 0, 0, 0, IDM_LIST1_DELETE_KEY},
    {IDM_LIST1_CUT, IDM_LIST1_COPY, IDM_LIST1_PASTE, 0, 0, 0, IDM_LIST1_DELETE}};
constexpr cListCommands kFlowConditionCommands = {
    IDR_LIST2_INSERT_KEYS, IDR_LIST2_INSERT_MENU, 0, 0,
    {IDM_LIST2_CUT_KEY, IDM_LIST2_COPY_KEY, IDM_LIST2_PASTE_KEY, 0, 0, 0, IDM_LIST2_DELETE_KEY},
    {IDM_LIST2_CUT, IDM_LIST2_COPY, IDM_LIST2_PASTE, 0, 0, 0, IDM_LIST2_DELETE}};
constexpr cListCommands kKeyCondCommands = {
    IDR_LIST3_INSERT_KEYS, IDR_LIST3_INSERT_MENU, 0, 0,
    {IDM_LIST3_CUT_KEY, IDM_LIST3_COPY_KEY, IDM_LIST3_PASTE_KEY, 0, 0, 0, IDM_LIST3_DELETE_KEY},
    {IDM_LIST3_CUT, IDM_LIST3_COPY, IDM_LIST3_PASTE, 0, 0, 0, IDM_LIST3_DELETE}};
constexpr cListCommands kCharaCommandCommands = {
    IDR_LIST4_INSERT_KEYS, IDR_LIST4_INSERT_MENU, 0, 0,
    {IDM_LIST4_CUT_KEY, IDM_LIST4_COPY_KEY, IDM_LIST4_PASTE_KEY, 0, 0, 0, IDM_LIST4_DELETE_KEY},
    {IDM_LIST4_CUT, IDM_LIST4_COPY, IDM_LIST4_PASTE, 0, 0, 0, IDM_LIST4_DELETE}};
// The item commands and the world events bind as the conditions do.
constexpr cListCommands kItemCommandCommands = kConditionCommands;
constexpr cListCommands kWorldEventCommands = kConditionCommands;
// Flows, event pages and backgrounds: the fixed set 1 of insert and delete.
constexpr cListCommands kInsertDeleteCommands = {IDR_LIST1_INSERT_KEYS, IDR_LIST1_INSERT_MENU, 1, 1, {}, {}};

// Conditions of a data sheet's block, chara or item (1044), of a flow
// (1086): direct, 0 to 99, not numbered.
void SetConditionListParam(cListParam<cEdCondition>& p, cCheckedVector<cEdCondition>* lpConds,
                           ListRowFunc<cEdCondition> lpRow);
void SetFlowConditionListParam(cListParam<cEdCondition>& p, cCheckedVector<cEdCondition>* lpConds,
                               ListRowFunc<cEdCondition> lpRow);
// Flows of the sheet's chara through the page's working vector, the page's
// flow record as edit record: 1 to 999, numbered from record 0.
void SetFlowListParam(cListParam<cEdFlow>& p, cCheckedVector<cEdFlow>* lpFlows, cCheckedVector<cEdFlow>* lpWork,
                      cEdFlow* lpEdit, ListRowFunc<cEdFlow> lpRow);
// Key conditions of the page's flow record: direct, 0 to 99.
void SetKeyCondListParam(cListParam<cEdKeyCond>& p, cCheckedVector<cEdKeyCond>* lpKeyConds,
                         ListRowFunc<cEdKeyCond> lpRow);
// Commands of a flow or an item: direct, 0 to 999.
void SetCommandListParam(cListParam<cEdCommand>& p, cCheckedVector<cEdCommand>* lpCommands,
                         ListRowFunc<cEdCommand> lpRow);
// The world map's template events: direct, 1 to 99, numbered; "%s" of the name.
void SetWorldEventListParam(cListParam<cEdWorldEvent>& p, cCheckedVector<cEdWorldEvent>* lpEvents);
// The pages of the dialog's event through its working vector with the
// dialog's page record: 1 to 99, numbered; "ワールド番号 %d".
void SetWorldEventPageListParam(cListParam<cEdWorldEventPage>& p, cCheckedVector<cEdWorldEventPage>* lpPages,
                                cCheckedVector<cEdWorldEventPage>* lpWork, cEdWorldEventPage* lpEdit);
// The stage's background layers through the page's working vector: 0 to 8,
// numbered, no edit record.
void SetBackgroundListParam(cListParam<cEdBackground>& p, cCheckedVector<cEdBackground>* lpLayers,
                            cCheckedVector<cEdBackground>* lpWork);
// The converter's file names: direct, single selection, 0 to 1000.
void SetConverterListParam(cListParam<cString>& p, cCheckedVector<cString>* lpFiles);

void WorldEventRow(cString& out, int32_t nIndex, const cEdWorldEvent* lpRecord);
void WorldEventPageRow(cString& out, int32_t nIndex, const cEdWorldEventPage* lpRecord);
// "○" (shown from the start) or "‐", then " 色番号%d" for a colour layer, else " %s" of the image.
void BackgroundRow(cString& out, int32_t nIndex, const cEdBackground* lpRecord);
void ConverterRow(cString& out, int32_t nIndex, const cString* lpRecord);
