/*
 * Looks up the editor's window anew for each notice and hands it one int, so no editor handle is
 * kept between start and end.
 */
#include "game/shell/win32/EditorLink.h"

#include "common/platform/Sys.h"

bool SendEditorNotice(HWND hGame, ULONG_PTR dwData, int32_t nValue)
{
    HWND editor = FindWindowW(L"Tarnwick_Editor", L"Tarnwick");
    if (!editor)
        return false;
    int32_t value = nValue;
    COPYDATASTRUCT cds = {};
    cds.dwData = dwData;
    cds.cbData = sizeof value;
    cds.lpData = &value;
    // The editor answers at once; one that hangs must not hang the game.
    DWORD_PTR answer = 0;
    // Waits up to 10 seconds; the result tells only whether the message was processed, and the
    // editor's own answer is dropped.
    return SendMessageTimeoutW(editor, WM_COPYDATA, reinterpret_cast<WPARAM>(hGame), reinterpret_cast<LPARAM>(&cds),
                               SMTO_NORMAL | SMTO_ABORTIFHUNG, 10000, &answer) != 0;
}

void NotifyEditorStart() { SendEditorNotice(g_hMainWnd, kEditorNoticeStart, 1); }
void NotifyEditorEnd(int32_t nResult) { SendEditorNotice(g_hMainWnd, kEditorNoticeEnd, nResult); }
