// Ids that every data sheet page handles alike (the sheet frame), read by
// the pages' resource scripts (EditorSheets.rc) and their code. A page that
// has one of these controls uses this id for it.
#pragma once

#define IDC_SHEET_PREV 1021             // "←": the previous palette entry
#define IDC_SHEET_NEXT 1022             // "→": the next palette entry
#define IDC_SHEET_NO 1023               // "No.%d" of the entry shown
#define IDC_SHEET_INHERIT_SOURCE 1268   // "継承パレット" (block page, chara page 1)
#define IDC_SHEET_INHERIT_PARENT 1269   // "継承データ"
#define IDC_SHEET_CONDITIONS 1044       // "出現条件": the appearance conditions
#define IDC_SHEET_COND_INSERT 1041      // "挿入"
#define IDC_SHEET_COND_EDIT 1042        // "編集"
#define IDC_SHEET_COND_DELETE 1043      // "削除"

// The condition list's commands the page takes itself (the list takes cut,
// copy, paste and delete): insert by Ctrl+I and by the popup's "新規挿入".
#define IDC_SHEET_COND_INSERT_KEY 40033
#define IDC_SHEET_COND_INSERT_MENU 40042
// Paste by Ctrl+V and by the popup: refused for a distance condition.
#define IDC_SHEET_COND_PASTE_KEY 40007
#define IDC_SHEET_COND_PASTE_MENU 40040
