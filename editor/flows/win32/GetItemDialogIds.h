// Ids of the item acquisition command's dialog (kind 24 "アイテムの取得").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_GET_ITEM_COMMAND 268
#define IDC_GETITEM_PALETTE 1408          // "取得アイテム": parameter 0
#define IDC_GETITEM_ITEM 1409             // "の": parameter 1
#define IDC_GETITEM_NOTE 1450             // the note on flow changes, hidden unless from a flow page
