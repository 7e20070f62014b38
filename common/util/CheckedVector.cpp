/*
 * Turns a bad container access into one message for both logs, then returns normally so the caller
 * can hand back its scratch element.
 */
#include "common/util/CheckedVector.h"

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/String.h"

void ReportBadIndex(char kind, int32_t index, int32_t count, int32_t elementSize)
{
    cString msg;
    msg.Format(kind == 'L' ? "err L[%d] ( %d , %d )" : "err V[%d] ( %d , %d )", index, count, elementSize);
    ErrorLog(msg.c_str());
    ReportLog("%s", msg.c_str());
    SysRequestClose();
}
