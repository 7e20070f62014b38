// The loading loop of a surface table, the same for the device and the
// headless backend: it reaches the backend only through the surface
// functions of DDSurface.h.
#include <cstring>

#include "common/log/Log.h"
#include "common/render/DDRender.h"
#include "common/render/DDSurface.h"
#include "common/util/MesBox.h"

bool DDLoadSurfaces(DDSURFACEDATA* lpSurfaces, const int* lpIndices, int nIndices)
{
    int count = 0;
    const DDSURFACEINFO* infos = DDGetSurfaceInfos(&count);
    if (!lpSurfaces || !lpIndices || !infos)
        return false;
    const cBitmapReadMemo memo;
    for (int k = 0; k < nIndices; ++k) {
        const int a = lpIndices[k];
        if (a < 0 || a >= count) {
            ReportLogErr("DDLoadSurfaces Err index %d", a);
            return false;
        }
        DDSURFACEDATA* sd = &lpSurfaces[a];
        const DDSURFACEINFO& info = infos[a];
        DDReleaseSurface(sd);
        DDSURFACEDATA* base = info.bMirrorBase ? sd->lpMirrorBase : nullptr;
        if (std::strcmp(info.szFileName, "E") != 0) {
            const int r = DDCreateSurfaceFromFile(sd, info.szFileName, info.bColorKey, DDGetBpp(), info.nDDMemType,
                                                  info.nD3DMemType, base, info.bIndexImage, info.nMirrorW,
                                                  info.nMirrorH, 0);
            // A texture that could not be made (a negative result) leaves the
            // entry empty: for a required entry that is a failure too.
            const bool failed = !DDCheckSurfaceError(r) || r < 0;
            if (failed && !info.bOptional) {
                ErrBoxF("%s の読み込みに失敗！", info.szFileName);
                return false;
            }
        } else if (!DDCreateSurface(sd, info.nWidth, info.nHeight, info.bColorKey, info.nDDMemType,
                                    info.nD3DMemType, base, 0) &&
                   !info.bOptional) {
            OutOfMemory();
            return false;
        }
    }
    return true;
}
