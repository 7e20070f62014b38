// The editor's orderly close on an internal fault (a bad container index, a
// missing control): its top-level window is destroyed without the exit
// question; the window's destroy handling stops the worker thread and ends
// the message loop, so the editor saves its settings and exits.
#pragma once
#include "WinTypes.h"

// The message the editor's top-level window answers with DestroyWindow: a
// close requested from a thread that does not own the window is posted as it.
constexpr UINT kEdMsgDestroyRequest = WM_APP + 0x3F0;

// A value of this run of the editor, given as lParam with its own private
// messages (the destroy request, the rebuild of the stage editor window) and
// checked on receipt: the same message numbers from another program, which
// cannot know it, are ignored. Never 0.
LPARAM EditorMessageKey();

// Makes every close request of the program (SysRequestClose) destroy the
// top-level window g_hMainWnd instead of posting WM_CLOSE to it.
void InstallEditorCloseHandler();
// The handler itself: on the window's own thread DestroyWindow, from another
// thread kEdMsgDestroyRequest posted to it (with the key); nothing without a
// window.
void EditorRequestClose();
// Headless backend: how many close requests reached the handler (tests).
int EditorCloseRequests();

// A defect found in a dialog (a control id it does not have): unlike an
// internal fault it leaves the author's work intact, so the editor closes
// through its ordinary close: WM_CLOSE posted to the top-level window, whose
// handling asks before anything is lost (the exit question, and the save
// questions of open documents). Nothing without a window.
void EditorOfferClose();
// How many such requests were made (tests).
int EditorOfferCloseRequests();
