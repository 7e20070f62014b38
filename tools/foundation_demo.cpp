// Shows the foundation working: the report log with the machine description,
// a record file written and read back, and a message box with the result.
#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "common/util/MesBox.h"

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
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    g_nDataVersion = kDataVersion;
    SetErrorLog(0, "EC_Demo.txt");
    std::string full;
    SysGetFullPath("Report_Demo.txt", full);
    CreateReportLog(full.c_str());
    ReportLog("App : ver %s", "666");

    cDemoRecord out;
    out.m_nValue = 666;
    out.m_strText = "ソード表示";
    bool saved = out.SaveFile("demo.dat");
    cDemoRecord in;
    bool loaded = in.LoadFile("demo.dat");
    cString msg;
    msg.Format("記録ファイル: 保存 %s / 読込 %s\n値 %d, 文字列 %s", saved ? "OK" : "NG", loaded ? "OK" : "NG",
               in.m_nValue, in.m_strText.c_str());
    ReportLog("%s", msg.c_str());
    MesBox(msg, "Tarnwick", MB_OK);
    return 0;
}
