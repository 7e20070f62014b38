/*
 * Copies what GetLocalTime reports, field by field, into the seam's own structure.
 */
#include "common/platform/SysLocalTime.h"

#include "WinTypes.h"

cSysLocalTime SysGetLocalTime()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}
