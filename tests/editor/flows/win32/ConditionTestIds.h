// Ids of the condition tests' own template: a data sheet page reduced to
// its condition list and a flow's key condition list (the ids the record
// list bindings give those lists).
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_COND_TEST_PAGE 9110
#define IDC_COND_TEST_LIST 1044       // a page's condition list
#define IDC_COND_TEST_KEY_LIST 1094   // the flow page's key condition list
