// editor.exe driven from outside as the tests of its windows need it:
// started on the sample stage, its windows found by their titles, commands
// and button clicks posted to them and their pages, text typed into their
// controls, its boxes answered, and the close asked for along the routes a
// user or the system takes (the taskbar button, the task list, the
// session's end).
#pragma once
#include "WinTypes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"
#include "tests/game/shell/win32/GameProcess.h"

#include <commctrl.h>

namespace editor_driver {

using namespace tw_test;

constexpr char kSampleStagePath[] = "data\\stg4\\Field-1.stg4_666";
constexpr char kExitQuestion[] = "終了しますか？\n";

// How the editor is asked to end from outside: the taskbar button's close
// (WM_SYSCOMMAND SC_CLOSE), the task list's (WM_CLOSE), the session's end
// (WM_QUERYENDSESSION, then WM_ENDSESSION).
enum class eRoute { kTaskbar, kEndTask, kSignOut };

inline const char* RouteName(eRoute route)
{
    return route == eRoute::kTaskbar ? "taskbar" : route == eRoute::kEndTask ? "end task" : "sign-out";
}

// One step towards a window: a command posted to a window of the editor
// (its stage editor when the title is empty), or to a page of it when the
// page is not -1 (a click of that page's button).
struct cStep {
    const char* m_lpWindow;
    int m_nPage;
    WORD m_wId;
};

// A message sent to the editor without waiting for it; its answer arrives
// while this thread pumps.
struct cSent {
    bool m_bDone = false;
    LRESULT m_nResult = -1;
    static void CALLBACK Done(HWND, UINT, ULONG_PTR data, LRESULT result)
    {
        cSent* s = reinterpret_cast<cSent*>(data);
        s->m_nResult = result;
        s->m_bDone = true;
    }
};

class cEditor : public cGameProcess {
public:
    cEditor() { m_strProgram = L"editor.exe"; }

    // Started on the sample stage: its top-level window and stage editor.
    bool Open()
    {
        if (!Start())
            return false;
        m_hTop = WaitWindow(L"Tarnwick_Editor", 60000);
        m_hStageEditor = Titled(std::string("Tarnwick  ") + kSampleStagePath, 60000);
        return m_hTop && m_hStageEditor;
    }
    // A shown window of the editor with the title, waited for.
    HWND Titled(const std::string& title, DWORD ms = 30000)
    {
        const std::wstring wide = SjisToWide(title.c_str());
        const DWORD start = GetTickCount();
        for (;;) {
            for (HWND h = FindWindowExW(nullptr, nullptr, nullptr, wide.c_str()); h;
                 h = FindWindowExW(nullptr, h, nullptr, wide.c_str())) {
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == m_pi.dwProcessId && IsWindowVisible(h))
                    return h;
            }
            if (GetTickCount() - start >= ms || Ended())
                return nullptr;
            Pump(20);
        }
    }
    // The window of the title (the stage editor for an empty one), waited
    // for; with a page that is not -1, that page of it made current.
    HWND PageOf(const char* lpWindow, int page)
    {
        HWND w = lpWindow[0] ? Titled(lpWindow) : m_hStageEditor;
        if (!w || page < 0)
            return w;
        SendMessageW(w, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
        return reinterpret_cast<HWND>(SendMessageW(w, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    // The steps carried out, each once the window it needs shows.
    bool Walk(const std::vector<cStep>& steps)
    {
        for (const cStep& s : steps) {
            HWND w = PageOf(s.m_lpWindow, s.m_nPage);
            if (!w)
                return false;
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(s.m_wId, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(w, s.m_wId)));
        }
        return true;
    }
    // A control of a window (or of a page of it) given its text, as typing
    // does; WM_SETTEXT itself, since SetWindowText sets no text of another
    // program's control.
    bool Type(const char* lpWindow, int page, WORD id, const char* lpText)
    {
        HWND w = PageOf(lpWindow, page);
        HWND edit = w ? GetDlgItem(w, id) : nullptr;
        const std::wstring text = SjisToWide(lpText);
        return edit && SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The text of a control of a window (or of a page of it).
    std::string Text(const char* lpWindow, int page, WORD id)
    {
        HWND w = PageOf(lpWindow, page);
        HWND ctrl = w ? GetDlgItem(w, id) : nullptr;
        wchar_t text[1024] = {};
        if (ctrl)
            SendMessageW(ctrl, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
        return WideToSjis(text);
    }
    // A sheet cancelled, or a dialog closed, and its window gone (a closed
    // sheet goes on a later message of the editor's loop, which is given some).
    bool Close(const char* lpWindow)
    {
        HWND w = Titled(lpWindow);
        if (!w)
            return false;
        if (SendMessageW(w, PSM_GETCURRENTPAGEHWND, 0, 0))
            PostMessageW(w, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        else
            PostMessageW(w, WM_CLOSE, 0, 0);
        for (int i = 0; i < 1500 && IsWindow(w); ++i) {
            PostMessageW(m_hTop, WM_NULL, 0, 0);
            Pump(20);
        }
        return !IsWindow(w);
    }
    // The close asked for along the route; the session's end is asked first
    // (its answer in m_Query once it comes).
    void AskToEnd(eRoute route)
    {
        switch (route) {
        case eRoute::kTaskbar: PostMessageW(m_hTop, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case eRoute::kEndTask: PostMessageW(m_hTop, WM_CLOSE, 0, 0); break;
        case eRoute::kSignOut:
            m_Query = cSent();
            SendMessageCallbackW(m_hTop, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, cSent::Done,
                                 reinterpret_cast<ULONG_PTR>(&m_Query));
            break;
        }
    }
    // The answer to the session's question, waited for.
    LRESULT QueryAnswer(DWORD ms = 30000)
    {
        const DWORD start = GetTickCount();
        while (!m_Query.m_bDone && GetTickCount() - start < ms)
            Pump(20);
        return m_Query.m_nResult;
    }
    // The session's end told (its answer is not waited for).
    void EndSession()
    {
        m_End = cSent();
        SendMessageCallbackW(m_hTop, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, cSent::Done,
                             reinterpret_cast<ULONG_PTR>(&m_End));
    }
    // A box answered, and gone before anything else is asked of the editor.
    static bool Reply(HWND box, int id)
    {
        Answer(box, id);
        for (int i = 0; i < 1500 && IsWindow(box); ++i)
            Pump(20);
        return !IsWindow(box);
    }
    // The editor runs on and takes messages (a round trip through its queue).
    bool Responds()
    {
        DWORD_PTR r = 0;
        return !Ended() && SendMessageTimeoutW(m_hTop, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &r) != 0;
    }
    // A message box of the editor with the caption, if one shows now.
    HWND Box(const char* lpCaption) { return Titled(lpCaption, 0); }
    // Boxes answered until done() holds (false when the time ran out): a
    // question whose text is in the answers gets that answer (the exit
    // question Yes); any other box is recorded and closed.
    bool AnswerBoxesUntil(const std::function<bool()>& done, const std::map<std::string, int>& answers,
                          std::vector<std::string>& others, DWORD ms = 60000)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start >= ms)
                return false;
            for (const char* caption : {"終了確認", "適用確認", "保存確認", "エラー", "警告"}) {
                HWND box = Box(caption);
                if (!box)
                    continue;
                const std::string text = BoxText(box);
                const auto a = answers.find(text);
                if (text == kExitQuestion) {
                    Reply(box, IDYES);
                } else if (a != answers.end()) {
                    Reply(box, a->second);
                } else {
                    others.push_back(text);
                    Reply(box, IDOK);
                }
            }
            Pump(20);
        }
        return true;
    }
    // The same until the editor has ended; its exit code, or -1.
    long AnswerUntilEnded(const std::map<std::string, int>& answers, std::vector<std::string>& others)
    {
        if (!AnswerBoxesUntil([this] { return Ended(); }, answers, others))
            return -1;
        return WaitExit();
    }
    // The same until the session's question is answered; its answer, or -1.
    LRESULT AnswerUntilQueryAnswered(const std::map<std::string, int>& answers, std::vector<std::string>& others)
    {
        AnswerBoxesUntil([this] { return m_Query.m_bDone; }, answers, others);
        return m_Query.m_nResult;
    }

    HWND m_hTop = nullptr;
    HWND m_hStageEditor = nullptr;
    cSent m_Query, m_End;
};

} // namespace editor_driver
