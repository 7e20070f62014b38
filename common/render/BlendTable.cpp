#include "common/render/BlendTable.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"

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
