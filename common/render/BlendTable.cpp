/*
 * Loads a blend table from a file and keeps a copy in one static buffer, which DDGetBlendTable
 * exposes directly, so a later successful load changes what earlier callers see.
 */
#include "common/render/BlendTable.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"

namespace {
uint8_t g_blendTable[kBlendTableSize];
}

bool ReadBlendTable(const char* path, uint8_t* table)
{
    const char* name = path ? path : "";
    FILE* f = path ? SysOpenFile(path, "rb") : nullptr;
    if (!f) {
        ReportLogErr("DDLoadBlendTable Err %s (cannot open the file)", name);
        return false;
    }
    // Read into a copy first: a short file leaves the table as it was.
    std::vector<uint8_t> bytes(kBlendTableSize);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (n != bytes.size()) {
        ReportLogErr("DDLoadBlendTable Err %s (%u bytes, not a table of %d)", name, static_cast<unsigned>(n),
                     kBlendTableSize);
        return false;
    }
    if (table)
        std::memcpy(table, bytes.data(), bytes.size());
    return true;
}

bool DDLoadBlendTable(uint8_t* lpTable, const char* lpFileName)
{
    // While lpDTCon is set, success is reported without opening the file or touching lpTable.
    if (lpDTCon)
        return true;
    // A null lpTable loads straight into the shared buffer. Otherwise the caller's table is filled
    // first and copied across only on success, so a failed load changes neither.
    uint8_t* table = lpTable ? lpTable : g_blendTable;
    if (!ReadBlendTable(lpFileName, table))
        return false;
    if (table != g_blendTable)
        std::memcpy(g_blendTable, table, kBlendTableSize);
    return true;
}

uint8_t* DDGetBlendTable() { return g_blendTable; }
