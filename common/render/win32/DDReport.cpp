// The display lines of the report log and the DirectX diagnostics queries.
#include <initguid.h>  // the diagnostics provider's class and interface ids live here

#include "common/render/DDReport.h"

#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "common/render/win32/DDState.h"

namespace {

HRESULT StartCom()
{
    if (DDHooks().pfnCoInitialize)
        return DDHooks().pfnCoInitialize();
    return CoInitialize(nullptr);
}

HRESULT CreateProvider(IDxDiagProvider** out)
{
    if (DDHooks().pfnCreateDxDiag)
        return DDHooks().pfnCreateDxDiag(out);
    return CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                            reinterpret_cast<void**>(out));
}

void AppendF(std::string* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string* out, const char* fmt, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    FormatToBuffer(buf, sizeof buf, fmt, args);
    va_end(args);
    *out += buf;
}

// The provider's session: the component library, the provider and its root
// container, released in reverse order.
class cDiagSession {
public:
    bool Start()
    {
        if (FAILED(StartCom()))
            return false;
        m_bCom = true;
        if (FAILED(CreateProvider(&m_lpProvider)) || !m_lpProvider) {
            m_lpProvider = nullptr;
            return true;
        }
        DXDIAG_INIT_PARAMS ip{};
        ip.dwSize = sizeof ip;
        ip.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
        ip.bAllowWHQLChecks = FALSE;
        if (FAILED(m_lpProvider->Initialize(&ip)) || FAILED(m_lpProvider->GetRootContainer(&m_lpRoot)))
            m_lpRoot = nullptr;
        return true;
    }
    ~cDiagSession()
    {
        DDSafeRelease(m_lpRoot);
        DDSafeRelease(m_lpProvider);
        if (m_bCom && !DDHooks().pfnCoInitialize)
            CoUninitialize();
    }
    IDxDiagContainer* Root() const { return m_lpRoot; }

private:
    bool m_bCom = false;
    IDxDiagProvider* m_lpProvider = nullptr;
    IDxDiagContainer* m_lpRoot = nullptr;
};

IDxDiagContainer* Child(IDxDiagContainer* parent, const wchar_t* name)
{
    IDxDiagContainer* c = nullptr;
    if (!parent || FAILED(parent->GetChildContainer(name, &c)))
        return nullptr;
    return c;
}

IDxDiagContainer* ChildAt(IDxDiagContainer* parent, DWORD i)
{
    wchar_t name[256];
    if (!parent || FAILED(parent->EnumChildContainerNames(i, name, 256)))
        return nullptr;
    name[255] = 0;
    return Child(parent, name);
}

// A text property converted to Shift-JIS and held to 99 bytes (a lead byte
// cut from its trail byte is dropped); empty when missing or not a text.
std::string TextProp(IDxDiagContainer* c, const wchar_t* name)
{
    std::string s;
    VARIANT v;
    VariantInit(&v);
    if (c && SUCCEEDED(c->GetProp(name, &v)) && v.vt == VT_BSTR && v.bstrVal)
        s = WideToSjis(v.bstrVal);
    VariantClear(&v);
    if (s.size() > 99) {
        size_t n = 0;
        while (n < 99) {
            size_t step = (IsDBCSPair(s.c_str() + n)) ? 2 : 1;
            if (n + step > 99)
                break;
            n += step;
        }
        s.resize(n);
    }
    return s;
}

// 1 / 0 for a boolean property; -1 when missing or of another type.
int BoolProp(IDxDiagContainer* c, const wchar_t* name)
{
    VARIANT v;
    VariantInit(&v);
    int r = -1;
    if (c && SUCCEEDED(c->GetProp(name, &v)) && v.vt == VT_BOOL)
        r = v.boolVal ? 1 : 0;
    VariantClear(&v);
    return r;
}

void AbilitiesDump(std::string* out, const D3DCAPS9& c)
{
    auto x = [](uint32_t v) {
        char b[16];
        std::snprintf(b, sizeof b, "%08x", v);
        return std::string(b);
    };
    auto f = [](float v) {
        char b[64];
        std::snprintf(b, sizeof b, "%f", static_cast<double>(v));
        return std::string(b);
    };
    auto u = [](uint32_t v) { return std::to_string(v); };
    auto d = [](int v) { return std::to_string(v); };
    const std::vector<std::vector<std::string>> lines = {
        {x(c.DeviceType), x(c.AdapterOrdinal), x(c.Caps), x(c.Caps2), x(c.Caps3), x(c.PresentationIntervals),
         x(c.CursorCaps), x(c.DevCaps)},
        {x(c.PrimitiveMiscCaps), x(c.RasterCaps), x(c.ZCmpCaps), x(c.SrcBlendCaps), x(c.DestBlendCaps),
         x(c.AlphaCmpCaps), x(c.ShadeCaps), x(c.TextureCaps)},
        {x(c.TextureFilterCaps), x(c.CubeTextureFilterCaps), x(c.VolumeTextureFilterCaps), x(c.TextureAddressCaps),
         x(c.VolumeTextureAddressCaps), x(c.LineCaps), x(c.MaxTextureWidth), x(c.MaxTextureHeight)},
        {x(c.MaxVolumeExtent), x(c.MaxTextureRepeat), x(c.MaxTextureAspectRatio), x(c.MaxAnisotropy),
         f(c.MaxVertexW), f(c.GuardBandLeft), f(c.GuardBandTop), f(c.GuardBandRight), f(c.GuardBandBottom)},
        {f(c.ExtentsAdjust), x(c.StencilCaps), x(c.FVFCaps), x(c.TextureOpCaps), x(c.MaxTextureBlendStages),
         x(c.MaxSimultaneousTextures), x(c.VertexProcessingCaps), x(c.MaxActiveLights)},
        {x(c.MaxUserClipPlanes), x(c.MaxVertexBlendMatrices), x(c.MaxVertexBlendMatrixIndex), f(c.MaxPointSize),
         x(c.MaxPrimitiveCount), x(c.MaxVertexIndex), x(c.MaxStreams), x(c.MaxStreamStride)},
        {x(c.VertexShaderVersion), x(c.MaxVertexShaderConst), x(c.PixelShaderVersion), f(c.PixelShader1xMaxValue),
         x(c.DevCaps2), f(c.MaxNpatchTessellationLevel), x(c.Reserved5), u(c.MasterAdapterOrdinal)},
        {u(c.AdapterOrdinalInGroup), u(c.NumberOfAdaptersInGroup), x(c.DeclTypes), x(c.NumSimultaneousRTs),
         x(c.StretchRectFilterCaps)},
        {x(c.VS20Caps.Caps), d(c.VS20Caps.DynamicFlowControlDepth), d(c.VS20Caps.NumTemps),
         d(c.VS20Caps.StaticFlowControlDepth), ""},
        {x(c.PS20Caps.Caps), d(c.PS20Caps.DynamicFlowControlDepth), d(c.PS20Caps.NumTemps),
         d(c.PS20Caps.StaticFlowControlDepth), ""},
        {x(c.VertexTextureFilterCaps), x(c.MaxVShaderInstructionsExecuted), x(c.MaxPShaderInstructionsExecuted),
         x(c.MaxVertexShader30InstructionSlots), x(c.MaxPixelShader30InstructionSlots)},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            *out += '\t';
        for (size_t k = 0; k < lines[i].size(); ++k) {
            if (k)
                *out += ' ';
            *out += lines[i][k];
        }
        *out += '\n';
    }
}

void FormatTable(std::string* out)
{
    static const struct {
        DWORD usage;
        const char* surface;
        const char* texture;
    } rows[] = {
        {D3DUSAGE_AUTOGENMIPMAP, "AU-SU", "AU-TE"}, {D3DUSAGE_DEPTHSTENCIL, "DE-SU", "DE-TE"},
        {D3DUSAGE_DMAP, "DM-SU", "DM-TE"},         {D3DUSAGE_DONOTCLIP, "DO-SU", "DO-TE"},
        {D3DUSAGE_DYNAMIC, "DY-SU", "DY-TE"},      {D3DUSAGE_NPATCHES, "NP-SU", "NP-TE"},
        {D3DUSAGE_POINTS, "PO-SU", "PO-TE"},       {D3DUSAGE_RTPATCHES, "RT-SU", "RT-TE"},
        {D3DUSAGE_RENDERTARGET, "RE-SU", "RE-TE"}, {D3DUSAGE_SOFTWAREPROCESSING, "SO-SU", "SO-TE"},
        {D3DUSAGE_WRITEONLY, "WR-SU", "WR-TE"},
    };
    auto mark = [](HRESULT hr) {
        if (SUCCEEDED(hr))
            return "○ ";
        if (hr == D3DERR_NOTAVAILABLE)
            return "× ";
        if (hr == D3DERR_INVALIDCALL)
            return "？ ";
        return "－ ";
    };
    for (const auto& r : rows) {
        for (D3DRESOURCETYPE type : {D3DRTYPE_SURFACE, D3DRTYPE_TEXTURE}) {
            HRESULT hr = g_DD.lpD3D->CheckDeviceFormat(lpDTCon->nAdapter, lpDTCon->devType, lpDTCon->fmtDisplay,
                                                       r.usage, type, lpDTCon->fmtDisplay);
            *out += type == D3DRTYPE_SURFACE ? r.surface : r.texture;
            *out += mark(hr);
        }
        *out += '\n';
    }
}

} // namespace

namespace {

// What the diagnostics provider tells of one display device.
struct cDiagDevice {
    std::string strChip, strVram, strDdi;
    int nDD = -1, nD3D = -1, nAGP = -1;  // 1 / 0, -1 when not told
};

// What the provider tells of the machine, read in one session.
struct cDiagFacts {
    bool bCom = false;  // the component library started
    bool bSystem = false;
    std::string strDxVersion;
    std::vector<cDiagDevice> devices;
};

cDiagFacts GatherDiagFacts()
{
    cDiagFacts f;
    cDiagSession diag;
    if (!diag.Start())
        return f;
    f.bCom = true;
    if (IDxDiagContainer* sys = Child(diag.Root(), L"DxDiag_SystemInfo")) {
        f.bSystem = true;
        f.strDxVersion = TextProp(sys, L"szDirectXVersionLongEnglish");
        sys->Release();
    }
    IDxDiagContainer* devs = Child(diag.Root(), L"DxDiag_DisplayDevices");
    DWORD n = 0;
    if (devs && FAILED(devs->GetNumberOfChildContainers(&n)))
        n = 0;
    for (DWORD i = 0; i < n; ++i) {
        cDiagDevice d;
        IDxDiagContainer* dev = ChildAt(devs, i);
        d.strChip = TextProp(dev, L"szChipType");
        d.strVram = TextProp(dev, L"szDisplayMemoryEnglish");
        d.strDdi = TextProp(dev, L"szDDIVersionEnglish");
        d.nDD = BoolProp(dev, L"bDDAccelerationEnabled");
        d.nD3D = BoolProp(dev, L"b3DAccelerationEnabled");
        d.nAGP = BoolProp(dev, L"bAGPEnabled");
        if (dev)
            dev->Release();
        f.devices.push_back(std::move(d));
    }
    if (devs)
        devs->Release();
    return f;
}

// The provider takes seconds to gather (under Wine it walks every device and
// driver): read once on a thread of its own while the program starts, then
// kept for the run; the machine does not change under a running game.
struct cDiagPrefetch {
    std::mutex lock;
    std::condition_variable done;
    bool bReady = false;     // set once the thread has let go of the component library
    bool bFailed = false;    // the gathering threw: the facts count as unavailable
    bool bGaveUp = false;    // a reader stopped waiting: the facts count as unavailable
    bool bTold = false;      // the report log already says so
    cDiagFacts facts;
    std::thread worker;
};
// Never freed: a thread that does not end still writes into it.
cDiagPrefetch* g_prefetch = nullptr;
uint32_t g_nDiagWaitMs = 15000;
// The machine's provider as read without the thread (CurrentFacts).
std::mutex g_readLock;
std::unique_ptr<cDiagFacts> g_readFacts;

// Stands for facts that could not be read: a provider that tells nothing.
const cDiagFacts& UnavailableFacts()
{
    static const cDiagFacts f = [] {
        cDiagFacts u;
        u.bCom = true;
        return u;
    }();
    return f;
}

// The prefetched facts (waiting for them, within a bound), or null when none
// were asked for.
const cDiagFacts* PrefetchedFacts()
{
    cDiagPrefetch* p = g_prefetch;
    if (!p)
        return nullptr;
    std::unique_lock<std::mutex> hold(p->lock);
    if (!p->bReady && !p->bGaveUp &&
        !p->done.wait_for(hold, std::chrono::milliseconds(g_nDiagWaitMs), [p] { return p->bReady; }))
        p->bGaveUp = true;
    // Once given up, the facts stay unavailable: the report already said so,
    // and the driver check has gone on without them.
    if (p->bReady && !p->bFailed && !p->bGaveUp)
        return &p->facts;
    if (!p->bTold) {
        p->bTold = true;
        hold.unlock();
        ReportLogErr("%s", "DirectX診断の情報が得られないため、ビデオカードの情報なしで続けます");
    }
    return &UnavailableFacts();
}

} // namespace

void DDStartDiagnostics()
{
    if (g_prefetch)
        return;
    auto* state = new cDiagPrefetch;
    try {
        state->worker = std::thread([state] {
            cDiagFacts f;
            bool failed = false;
            try {
                f = GatherDiagFacts();
            } catch (...) {
                // Out of memory while gathering: the session was released on
                // the way out; the readers must not wait for what never comes.
                f = cDiagFacts{};
                failed = true;
            }
            std::lock_guard<std::mutex> hold(state->lock);
            state->facts = std::move(f);
            state->bFailed = failed;
            state->bReady = true;
            state->done.notify_all();
        });
    } catch (const std::system_error&) {
        delete state;
        return;  // no thread: the facts are read when first needed
    }
    g_prefetch = state;
}

bool DDStopDiagnostics(uint32_t nMs)
{
    cDiagPrefetch* p = g_prefetch;
    if (!p)
        return true;
    {
        std::unique_lock<std::mutex> hold(p->lock);
        if (!p->done.wait_for(hold, std::chrono::milliseconds(nMs), [p] { return p->bReady; }))
            return false;
    }
    // Ready comes last in its work: the join is a moment.
    if (p->worker.joinable())
        p->worker.join();
    return true;
}

void DDResetDiagnostics(uint32_t nWaitMs)
{
    if (g_prefetch && DDStopDiagnostics(60000)) {
        delete g_prefetch;
        g_prefetch = nullptr;
    }
    g_nDiagWaitMs = nWaitMs;
    std::lock_guard<std::mutex> hold(g_readLock);
    g_readFacts.reset();
}

// The facts read at start; else the machine's provider read once when first
// needed and kept for the run like the thread's (every Direct3D start asks,
// and each reading takes seconds under Wine). A provider given through the
// device hooks is read each time: it stands for whatever machine is asked.
const cDiagFacts* CurrentFacts(cDiagFacts& own)
{
    if (const cDiagFacts* f = PrefetchedFacts())
        return f;
    if (DDHooks().pfnCreateDxDiag || DDHooks().pfnCoInitialize) {
        own = GatherDiagFacts();
        return &own;
    }
    {
        std::lock_guard<std::mutex> hold(g_readLock);
        if (g_readFacts)
            return g_readFacts.get();
    }
    // Read outside the lock: the component library may pump messages meanwhile.
    own = GatherDiagFacts();
    // A component library that would not start may start on the next ask.
    if (!own.bCom)
        return &own;
    std::lock_guard<std::mutex> hold(g_readLock);
    if (!g_readFacts)
        g_readFacts = std::make_unique<cDiagFacts>(std::move(own));
    return g_readFacts.get();
}

int ReportDxDiag(std::string* lpText, int nDetail)
{
    if (!lpDTCon || !lpText || !g_DD.lpD3D)
        return 0;
    cDiagFacts own;
    const cDiagFacts* f = CurrentFacts(own);
    if (!f->bCom)
        return 0;
    if (f->bSystem) {
        if (!f->strDxVersion.empty())
            AppendF(lpText, "%s\n", f->strDxVersion.c_str());
        if (lpDevice)
            AppendF(lpText, "TextureMem : %dMB\n", static_cast<int>(lpDevice->GetAvailableTextureMem() / 1048576));
    }
    for (size_t k = 0; k < f->devices.size(); ++k) {
        const cDiagDevice& dev = f->devices[k];
        const UINT i = static_cast<UINT>(k);
        AppendF(lpText, "---デバイス%d\n", static_cast<int>(i));
        if (!dev.strChip.empty())
            AppendF(lpText, "Destination : %s\n", dev.strChip.c_str());
        if (!dev.strVram.empty())
            AppendF(lpText, "VRAM : %s\n", dev.strVram.c_str());
        D3DADAPTER_IDENTIFIER9 id{};
        const bool adapter = i < g_DD.lpD3D->GetAdapterCount() && SUCCEEDED(g_DD.lpD3D->GetAdapterIdentifier(i, 0, &id));
        if (adapter) {
            id.Driver[sizeof id.Driver - 1] = 0;
            const DWORD hi = static_cast<DWORD>(id.DriverVersion.HighPart), lo = id.DriverVersion.LowPart;
            AppendF(lpText, "Driver : %s %1d.%02d.%04d.%04d\n", id.Driver, HIWORD(hi), LOWORD(hi), HIWORD(lo),
                    LOWORD(lo));
        }
        if (!dev.strDdi.empty())
            AppendF(lpText, "DDI : %s\n", dev.strDdi.c_str());
        D3DCAPS9 caps{};
        if (adapter && SUCCEEDED(g_DD.lpD3D->GetDeviceCaps(i, lpDTCon->devType, &caps))) {
            AppendF(lpText, "TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
                    static_cast<int>(caps.MaxTextureHeight));
            AppendF(lpText, "TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
                    static_cast<int>(caps.MaxSimultaneousTextures));
            if (nDetail)
                AbilitiesDump(lpText, caps);
            if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD)
                *lpText += "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n";
            if (caps.TextureCaps & D3DPTEXTURECAPS_POW2)
                *lpText += "D3DPTEXTURECAPS_POW2\n";
            if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
                *lpText += "D3DPTEXTURECAPS_SQUAREONLY\n";
            if (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES)
                *lpText += "D3DCAPS2_DYNAMICTEXTURES\n";
        }
        if (nDetail)
            FormatTable(lpText);
        const struct {
            int value;
            const char* label;
        } flags[] = {{dev.nDD, "DirectDraw"}, {dev.nD3D, "Direct3D"}, {dev.nAGP, "AGP"}};
        for (const auto& fl : flags)
            if (fl.value >= 0)
                AppendF(lpText, "%s : %s\n", fl.label, fl.value == 1 ? "○" : "×");
    }
    return 1;
}

int GetDDIVersion()
{
    cDiagFacts own;
    const cDiagFacts* f = CurrentFacts(own);
    if (!f->bCom)
        return 0;
    const std::string text = f->devices.empty() ? std::string() : f->devices.front().strDdi;
    // Nine digits at most: a longer number cannot be a DDI version and must
    // not overflow.
    int n = 0, digits = 0;
    for (const char* p = text.c_str(); *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits)
        n = n * 10 + (*p - '0');
    return n == 0 ? 99999 : n;
}

void GetVideoMemoryMB(int* lpFree, int* lpTotal)
{
    DWORD total = 0, avail = 0;
    if (g_DD.lpDD) {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_VIDEOMEMORY;
        if (FAILED(g_DD.lpDD->GetAvailableVidMem(&caps, &total, &avail)))
            total = avail = 0;
    }
    if (lpFree)
        *lpFree = static_cast<int>(avail / 1048576);
    if (lpTotal)
        *lpTotal = static_cast<int>(total / 1048576);
}

bool ReportDisplay(int nDetail)
{
    std::string text = g_DD.nWindowMode == 1 ? "Mode : Window\n" : "Mode : Fullscreen\n";
    AppendF(&text, "Bpp : %d\n", g_DD.nBpp);
    if (g_DD.lpDD) {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_VIDEOMEMORY;
        DWORD total = 0, avail = 0;
        if (FAILED(g_DD.lpDD->GetAvailableVidMem(&caps, &total, &avail)))
            total = avail = 0;
        AppendF(&text, "VRAM Total : %.3fMB\n", total / 1048576.0);
        AppendF(&text, "VRAM Free : %.3fMB\n", avail / 1048576.0);
        DWORD freq = 0;
        if (FAILED(g_DD.lpDD->GetMonitorFrequency(&freq)))
            freq = 0;
        AppendF(&text, "RR : %u\n", static_cast<unsigned>(freq));
    }
    if (lpDTCon)
        ReportDxDiag(&text, nDetail);
    // The report log ends every line itself.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return ReportLogText(text.c_str());
}
