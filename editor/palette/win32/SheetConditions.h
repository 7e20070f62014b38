// Where the data sheets' appearance-condition lists (block page, chara page
// 1, item page 1) meet the condition kind chooser (dialog 170 "条件"),
// which is not part of the editor yet. This file is the one place to wire
// it: until ConditionChooserReady() is true the lists' insert and edit are
// greyed (button, popup item and key), and the rows show the kind's name.
//
// The chooser's developer fills in the three functions. The page that edits
// is EditState.m_lpOpenSheet (the open sheet's current page), and the list
// that places the kind dialogs is its ConditionList():
//
//     auto* page = dynamic_cast<cDataSheetPage*>(EditState.m_lpOpenSheet);
//     cListCtrl<cEdCondition>* anchor = page ? page->ConditionList() : nullptr;
//
// Window thread only.
#pragma once
#include <cstdint>

#include "common/util/String.h"
#include "editor/framework/win32/ListCtrl.h"
#include "game/data/records/EdCondition.h"

// Whether the chooser exists (false until it is built).
bool ConditionChooserReady();
// Runs the chooser on the list's current condition (bNew: it was inserted
// just before and is removed again by the list when this returns 0); the
// list's owner page is the chooser's parent, the list its placement anchor.
// bAllowDistance: the distance kind may be chosen. The chooser's result (1
// OK, 0 cancelled); 0 while there is no chooser.
int32_t EditListCondition(cListCtrl<cEdCondition>& list, int32_t bNew, int32_t bAllowDistance);
// The row text of a condition in the lists.
void ConditionRowText(cString& out, int32_t nIndex, const cEdCondition* lpCondition);
