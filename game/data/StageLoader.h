// Loading a stage by name: the file name is resolved (the newest numbered
// file of the name, or the name itself), a damaged file is refused, the file
// is read into a new stage on the loader thread while the calling thread keeps
// dispatching its window messages, the stage must place a hero, and only then
// does it take the place of the global Stage (whose header the caller's target
// receives). A failed call leaves Stage as it was.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/util/String.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/PaletteContext.h"

// Loads the stage file `name` (numbered: the newest "NAME.stg4_NNN" of the
// name) into Stage and copies its header into target (may be null). False,
// with Stage untouched, when the name leaves the working folder (report line),
// no file exists (no message), the file is damaged
// or cannot be read, no hero is placed, WM_QUIT arrived while waiting, or a
// load is already running (a message handled while waiting asked for another
// one; report line, no box). On WM_QUIT the load is stopped, the WM_QUIT is
// posted again for the caller's own loop and *lpQuit (when given) is set, so
// that the caller can end without a message; otherwise *lpQuit is cleared.
bool LoadStageByName(const char* name, int32_t numbered, cEdStage* target, bool* lpQuit = nullptr);

// False, after "ステージファイル %s が破損しています！" and a close request to the
// main window, when a stage file of version 174 or later does not end with
// the end marker. True when the file cannot be opened (the load then fails).
bool CheckStageEndMarker(const char* path);

// The path a load request names: the newest numbered file of the name, or
// the name itself; made relative to the working folder. False when a
// numbered request finds no file.
bool ResolveStagePath(const char* name, int32_t numbered, cString& path);

// One stage load handed to the loader thread: it reads m_strPath into
// m_pStage (its references resolved against m_Palettes, the caller's
// palettes) and sets the stage's loaded flag when the file was read. While
// *m_pStop is set the reading stops at the next record (not loaded).
struct cStageLoadJob {
    cString m_strPath;
    cPaletteContext m_Palettes;
    std::unique_ptr<cEdStage> m_pStage;
    const std::atomic<bool>* m_pStop = nullptr;
    bool m_bQuit = false;  // WM_QUIT arrived while waiting
    // Run on the loader thread after the file was read (the editor turns the
    // placed lists into its grids there); false fails the load.
    std::function<bool(cEdStage&)> m_Finish;
};

// The loader thread's work (LoadStageThreadProc calls it).
void RunStageLoadJob(cStageLoadJob& job);

// Runs job on the loader thread while the calling thread dispatches its
// messages until the thread has ended. When WM_QUIT arrives first the thread
// is asked to stop and waited for, the WM_QUIT is posted again and m_bQuit
// set. Returns only once the thread has ended. The host build runs the job on
// the calling thread.
void RunStageLoaderThread(cStageLoadJob& job);
