#include "editor/shell/ProjectLoad.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/CheckedVector.h"
#include "common/util/Path.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EdCommonPalette.h"
#include "editor/data/EdDatabase.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "editor/data/SystemDataFile.h"
#include "editor/data/WorldMapDocument.h"
#include "editor/framework/FileUtils.h"
#include "game/data/DataPaths.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"

namespace {

const char* const kEditorOwnFolders[] = {"e_data", "e_bmp"};
constexpr int32_t kOwnFolderCount = 2;

// The whole file, or false when it cannot be read.
bool ReadAll(const char* path, std::vector<char>& out)
{
    FILE* f = SysOpenFile(path, "rb");
    if (!f)
        return false;
    out.clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Copies from to a new file to; a file already there is left as it is. A
// copy that cannot be written whole is removed again: closed through the
// seam, which tells a last buffer a full disk took only part of.
bool CopyNewFile(const char* from, const char* to)
{
    if (SysPathExists(to))
        return false;
    std::vector<char> bytes;
    if (!ReadAll(from, bytes))
        return false;
    FILE* f = SysOpenFile(to, "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = SysCloseWrittenFile(f, to, bytes.size()) && ok;
    if (!ok)
        SysDeleteFile(to);
    return ok;
}

} // namespace

const char* EditorFolder(int32_t index)
{
    if (index >= 0 && index < kOwnFolderCount)
        return kEditorOwnFolders[index];
    if (index >= kOwnFolderCount && index < kEditorFolderCount)
        return WorkingFolders[index - kOwnFolderCount];
    ReportBadIndex('V', index, kEditorFolderCount, static_cast<int32_t>(sizeof(const char*)));
    return "";
}

void CreateEditorFolders()
{
    for (int32_t i = 0; i < kEditorFolderCount; ++i)
        SysCreateDirectory(EditorFolder(i));
}

std::string StageTemplateCopyPath(const char* found)
{
    const size_t n = found ? std::strlen(found) : 0;
    if (n < 3)
        return std::string();
    std::string out = DataPath(PATH_STAGE_TEMPLATE);
    // "data\\stg4\\Default.stg4_***": the stars give way to the number.
    out.resize(out.size() - 3);
    out.append(found + n - 3);
    return out;
}

bool EnsureStageTemplate()
{
    const char* ext = FileExtension(EXT_STAGE);
    char found[260];
    if (FindNewestNumberedFile(found, DataPath(PATH_STAGE_TEMPLATE), ext))
        return true;
    if (!FindNewestNumberedFile(found, DataPath(PATH_STAGE_TEMPLATE_DEFAULT), ext))
        return false;
    const std::string to = StageTemplateCopyPath(found);
    if (!CopyNewFile(found, to.c_str())) {
        ReportLogErr("ステージのテンプレート %s を %s にコピーできません", found, to.c_str());
        return false;
    }
    return true;
}

bool LoadProjectData()
{
    if (!LoadCommonVarNames())
        return false;
    if (!LoadAllTables(Database))
        return false;
    if (!LoadSystemData() || !LoadCommonPalette(Stage.PaletteLists()) || !LoadPrjOption(GlobalPalettes()) ||
        !LoadWorldMap())
        return false;
    // A project without a template still opens; only a new stage needs it.
    EnsureStageTemplate();
    return true;
}

bool ReopenLastStage(const char* path)
{
    bool opened = false;
    if (path && path[0]) {
        // The settings file travels with the folder: a stage outside it is
        // neither recovered nor read, and the start goes on without a stage.
        opened = CheckStoredPath(path) && LoadStageByName(path);
        if (!opened) {
            Stage.SetDefault();
            SetSize(Stage, 32, 32, 0, 0);
        }
    }
    EditState.m_bPathSet = opened ? 1 : 0;
    EditState.m_strStagePath = opened ? path : "";
    EditState.SetUndoCount(Stage);
    return opened;
}
