#include "editor/flows/win32/ChangeGraphicDialog.h"

#include <algorithm>

#include "common/window/GdiImage.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/PaletteNames.h"

namespace {
constexpr int32_t kCharaKind = 1;     // "キャラ"
constexpr int32_t kSpecialKind = 4;   // "専用bmp"
constexpr int32_t kChipNumberMax = 119;
constexpr int32_t kPreviewSize = 32;
} // namespace

cChangeGraphicDialog::cChangeGraphicDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        p.At(0) = kCharaKind;
        p.At(1) = 1;
        p.At(2) = 0;
    }
    m_lpKind = BindCombo(IDC_CHGGRAPHIC_KIND, &p.At(0), GraphicSourceNames, 0);
    m_lpNumber = BindValue(IDC_CHGGRAPHIC_NUMBER, &p.At(1), 1, kChipNumberMax, IDC_CHGGRAPHIC_NUMBER_SPIN);
    BindButton(IDC_CHGGRAPHIC_LIST);
    m_lpOffset = BindValue(IDC_CHGGRAPHIC_OFFSET, &p.At(2), -999, 999, IDC_CHGGRAPHIC_OFFSET_SPIN);
    m_lpPreview = BindPreview(IDC_CHGGRAPHIC_PREVIEW, kPreviewSize, kPreviewSize);
    OnClick(IDC_CHGGRAPHIC_LIST, [this] { PickGraphic(); });
}

void cChangeGraphicDialog::UpdateCtrls()
{
    const int32_t kind = m_lpKind->GetCurSel();
    // Only a change of kind moves the ranges: the edits' own changes come
    // back here and must not clamp them again.
    if (kind != m_nRangedKind) {
        m_nRangedKind = kind;
        int32_t numberMax = kChipNumberMax;
        int32_t offset = 0;
        if (kind == kCharaKind)
            offset = 19;
        else if (kind == kSpecialKind)
            // Record 0 of the special bitmaps is reserved; with no other
            // the range stays 1..1 rather than inverting.
            numberMax = std::max(1, Database.m_CharaExcBmps.Count() - 1), offset = 239;
        EnableItem(IDC_CHGGRAPHIC_OFFSET, offset != 0);
        if (offset != 0) {
            const int32_t v = m_lpOffset->GetValue();
            m_lpOffset->SetRange(-offset, offset);
            m_lpOffset->SetValue(v);
        }
        const int32_t n = m_lpNumber->GetValue();
        m_lpNumber->SetRange(1, numberMax);
        m_lpNumber->SetValue(n);
        EnableItem(IDC_CHGGRAPHIC_LIST, kind != kSpecialKind);
    }
    OnPaint();
}

void cChangeGraphicDialog::PickGraphic()
{
    int16_t v = static_cast<int16_t>(m_lpNumber->GetValue());
    if (PickGraphicChip(&v, m_lpKind->GetCurSel(), this, CtrlOf<cButtonCtrl>(IDC_CHGGRAPHIC_LIST)) == 1)
        m_lpNumber->SetValue(v);
}

void cChangeGraphicDialog::OnPaint()
{
    if (m_bInitialised)
        DrawPreview(IDC_CHGGRAPHIC_PREVIEW);
}

void cChangeGraphicDialog::DrawPreview(WORD wID)
{
    if (!m_bInitialised || !m_lpPreview || m_lpPreview->m_wID != wID)
        return;
    cGdiSurface& s = m_lpPreview->m_Surface[1];
    if (!s.m_hDC)
        return;
    s.FillRGB(GdiPalette());
    // What the controls show, not yet stored, drawn as a placed chara with
    // nothing else of it (no mark, no frame): a number past the tables draws
    // nothing.
    cEdChara look;
    look.m_byGraphicSource = static_cast<int8_t>(m_lpKind->GetCurSel());
    look.m_sGraphic = static_cast<int16_t>(m_lpNumber->GetValue());
    look.m_sGraphicOffset = static_cast<int16_t>(m_lpOffset->GetValue());
    look.m_byMarkDisplay = 0;
    look.m_sMark = 0;
    look.m_bFacingRight = 0;
    look.m_byCopies = 0;
    look.m_sAnimeSet = 0;
    DrawCharaChip(&s, 0, 0, look, 0);
    ShowSurface(m_lpPreview->m_hWnd, s);
}
