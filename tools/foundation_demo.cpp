// Shows the foundation working: the report log with the machine description,
// a record file written as numbered versions on a worker thread, the newest
// one found and read back, and a message box with the result.
#include "common/log/Log.h"
#include "common/log/SystemReport.h"
#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/util/Timer.h"
#include "common/util/win32/Thread.h"

namespace {

struct cDemoRecord : cSerialData {
    int32_t m_nValue = 0;
    cString m_strText;
    cDemoRecord() { DeclareFields(g_nDataVersion); }
    void DeclareFields(uint32_t) override
    {
        ClearFields();
        AddField(&m_nValue);
        AddString(&m_strText);
    }
};

struct DemoWork {
    bool saved = false;
};

// Writes an older and a newer numbered copy of the record.
unsigned __stdcall SaveVersions(void* arg)
{
    DemoWork* work = static_cast<DemoWork*>(arg);
    cDemoRecord out;
    out.m_strText = "ソード表示";
    out.m_nValue = 172;
    bool ok = out.SaveFile("demo.rec_172");
    out.m_nValue = 666;
    ok = out.SaveFile("demo.rec_666") && ok;
    work->saved = ok;
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    g_nDataVersion = kDataVersion;
    SetErrorLog(0, "EC_Demo.txt");
    char report[kPathBufferSize] = "Report_Demo.txt";
    MakeAbsolutePath(report);
    CreateReportLog(report);
    ReportLog("App : ver %s", "666");
    TimerStart();
    ReportSystem();
    uint32_t reportMs = TimerElapsed(1);

    DemoWork work;
    cThread saver;
    if (saver.Start(SaveVersions, &work))
        saver.Wait();

    char newest[kPathBufferSize] = "";
    cDemoRecord in;
    bool found = FindNewestNumberedFile(newest, "demo.dat", "rec");
    bool loaded = found && in.LoadFile(newest);

    cString os;
    GetOSName(&os, nullptr, nullptr);
    cString msg;
    msg.Format("%s\nOS : %s\nマシン情報 %u ms\n\n記録ファイル: 保存 %s / 最新 %s / 読込 %s\n値 %d, 文字列 %s", report,
               os.c_str(), reportMs, work.saved ? "OK" : "NG", found ? newest : "なし", loaded ? "OK" : "NG",
               in.m_nValue, in.m_strText.c_str());
    ReportLog("%s", msg.c_str());
    MesBox(msg, "Tarnwick", MB_OK);
    return 0;
}
