#include "editor/framework/EdClose.h"

#include <atomic>

#include "common/platform/Sys.h"

namespace {
std::atomic<int> g_nRequests{0};
std::atomic<int> g_nOffers{0};
}

// The host build posts no window messages: any fixed value will do.
LPARAM EditorMessageKey() { return 1; }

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

void EditorOfferClose()
{
    ++g_nOffers;
}

int EditorOfferCloseRequests()
{
    return g_nOffers;
}
