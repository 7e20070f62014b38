#include "editor/framework/EdClose.h"

#include <atomic>

#include "common/platform/Sys.h"

namespace {
std::atomic<int> g_nRequests{0};
}

void EditorRequestClose()
{
    // No window exists here: the request is counted for the tests.
    ++g_nRequests;
}

void InstallEditorCloseHandler()
{
    SysSetCloseHandler(EditorRequestClose);
}

int EditorCloseRequests()
{
    return g_nRequests;
}
