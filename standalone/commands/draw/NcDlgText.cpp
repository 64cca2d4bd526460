/*
 * Turns the text into straight segments, previews them and adds them to the drawing as lines.
 * BuildSegments fills four parallel arrays, one entry per segment, and these are the state the
 * rest shares: DrawPreview paints them and OnOK inserts them without converting again. The Insert
 * button guards that order: it starts disabled, a preview with more than one segment enables it,
 * and an edit of the text disables it until the next preview.
 */
#include "standalone/commands/draw/NcDlgText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "common/core/CodePageChars.h"
#include "standalone/commands/draw/NcDlgDrawCurves.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeGlyphOutline.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {
constexpr int kMaxCharacters = 1000;

// GDI calls this for each font family; a zero result would stop the enumeration, so 1 is returned
// for skipped families too.
int CALLBACK CollectTrueType(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM param) {
  if (type & TRUETYPE_FONTTYPE) reinterpret_cast<std::vector<CString>*>(param)->push_back(lf->lfFaceName);
  return 1;
}
}  // namespace

BEGIN_MESSAGE_MAP(CNcDlgText, CDialog)
  ON_BN_CLICKED(kNcTextPreview, OnPreview)
  ON_EN_CHANGE(kNcTextText, OnTextChanged)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CNcDlgText::CNcDlgText(UINT nIDTemplate, CNcDoc* pDocument, CNcCommandView* pView, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), document(pDocument), view(pView) {
  NcRegisterDrawDialogs();
  m_strText = g_pNcLangStrings->Text(NcText::DefaultInsertText);
}

void CNcDlgText::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcTextText, m_strText);
  // Each DDV check must directly follow the DDX of its field, because a refusal puts the focus on
  // the control exchanged last and makes UpdateData return FALSE.
  DDV_MaxChars(pDX, m_strText, 100);
  DDX_Text(pDX, kNcTextSpacing, m_doSpacing);
  DDV_MinMaxDouble(pDX, m_doSpacing, 0.0, 1000.0);
  DDX_Text(pDX, kNcTextHeight, m_doHeight);
  DDV_MinMaxDouble(pDX, m_doHeight, 0.1, 1000.0);
  DDX_Text(pDX, kNcTextWidth, m_doWidth);
  DDV_MinMaxDouble(pDX, m_doWidth, 0.1, 1000.0);
  DDX_CBString(pDX, kNcTextFont, m_strFace);
  DDX_CBIndex(pDX, kNcTextStyle, m_nStyle);
}

BOOL CNcDlgText::OnInitDialog() {
  CDialog::OnInitDialog();
  m_fontNames.clear();
  {
    CClientDC dc(this);
    ::EnumFontFamilies(dc.GetSafeHdc(), nullptr, CollectTrueType, reinterpret_cast<LPARAM>(&m_fontNames));
  }
  auto* fonts = static_cast<CComboBox*>(GetDlgItem(kNcTextFont));
  auto* styles = static_cast<CComboBox*>(GetDlgItem(kNcTextStyle));
  if (fonts) {
    for (const CString& name : m_fontNames) fonts->AddString(name);
    int pick = 0;
    // Names are read back from the box because its order, and so the index SetCurSel needs, may
    // differ from m_fontNames. The first name beginning with Arial wins; without one, entry 0
    // stays picked.
    for (int i = 0; i < fonts->GetCount(); ++i) {
      CString name;
      fonts->GetLBText(i, name);
      if (std::strncmp((LPCTSTR)name, "Arial", 5) == 0) {
        pick = i;
        break;
      }
    }
    fonts->SetCurSel(pick);
  }
  if (styles) styles->SetCurSel(0);
  if (CWnd* insert = GetDlgItem(IDOK)) insert->EnableWindow(FALSE);
  return TRUE;
}

void CNcDlgText::OnTextChanged() {
  if (CWnd* insert = GetDlgItem(IDOK)) insert->EnableWindow(FALSE);
}

int CNcDlgText::BuildSegments() {
  // A refused field returns before the arrays are cleared, so the segments of the previous preview
  // survive.
  if (!UpdateData(TRUE)) return 0;
  m_x1.clear(), m_y1.clear(), m_x2.clear(), m_y2.clear();

  LOGFONT lf{};
  lf.lfHeight = 100;
  // Style index 0 is regular, 1 bold, 2 italic and 3 both.
  lf.lfWeight = (m_nStyle == 1 || m_nStyle == 3) ? 700 : 400;
  lf.lfItalic = (m_nStyle == 2 || m_nStyle == 3) ? 1 : 0;
  lf.lfCharSet = 1;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x20;
  std::strncpy(lf.lfFaceName, (LPCTSTR)m_strFace, LF_FACESIZE - 1);

  CClientDC dc(this);
  auto glyph = std::make_unique<CAcGeGlyphOutline>();
  double scale = 1.0;
  bool scaled = false;
  double pen = 0.0;
  for (const CodePageChar& c : SplitCodePageChars((LPCTSTR)m_strText, kMaxCharacters)) {
    glyph->Clear();
    glyph->SetFont(lf);
    glyph->SetChar(c.lead, c.trail);
    if (!glyph->LoadGlyph(&dc)) continue;  // skipped: moves nothing
    int maxX, minX, maxY, minY;
    glyph->GetExtents(maxX, minX, maxY, minY);
    // The scale comes from the first character with an outline: a leading blank has an empty
    // box, which would give a negative scale and mirror the lettering.
    if (!scaled && glyph->GetSegmentCount() > 0 && maxY > minY) {
      // One scale serves the whole text: with height 10 and a first box from 0 to 80 it is 0.125,
      // and a later box 40 high comes out 5 high.
      scale = m_doHeight / (maxY - minY);
      scaled = true;
    }
    POINT p, q;
    for (int i = 0; glyph->GetSegment(i, p, q); ++i) {
      m_x1.push_back(p.x * scale + pen);
      m_y1.push_back(p.y * scale);
      m_x2.push_back(q.x * scale + pen);
      m_y2.push_back(q.y * scale);
    }
    // With scale 0.125, maxX 60 and spacing 2 the next character starts 9.5 further right.
    pen += maxX * scale + m_doSpacing;
  }
  return 1;
}

void CNcDlgText::OnPreview() {
  if (!BuildSegments()) return;
  if (CWnd* insert = GetDlgItem(IDOK)) insert->EnableWindow(SegmentCount() > 1);
  Invalidate();
  UpdateWindow();
}

void CNcDlgText::OnOK() {
  if (view) {
    auto* record = new CNcUndoRecord(document, view);
    const CNcViewport* vp = view->Viewport();
    for (size_t i = 0; i < m_x1.size(); ++i) {
      auto* line = new CAcDbLine(CAcGePoint2d(m_x1[i], m_y1[i]), CAcGePoint2d(m_x2[i], m_y2[i]));
      // Set before AddCreated, since the record takes the line over there.
      if (vp) line->m_nColor = vp->m_nCurrentColor;
      record->AddCreated(line);  // the drawing gets a copy
    }
    record->ApplyAfterPlain();
    if (CNcUndoManager* undo = view->UndoManager()) undo->Add(record);
    else delete record;
  }
  EndDialog(IDOK);
}

void CNcDlgText::OnPaint() {
  // Constructed even when the area is absent: it validates the update region, without which
  // WM_PAINT would keep coming.
  CPaintDC paint(this);
  CWnd* area = GetDlgItem(kNcTextPreviewArea);
  if (!area) return;
  CClientDC dc(area);
  DrawPreview(&dc);
}

void CNcDlgText::DrawPreview(CDC* pDC) {
  RECT rc{};
  GetDlgItem(kNcTextPreviewArea)->GetClientRect(&rc);
  pDC->FillSolidRect(&rc, RGB(0, 0, 0));
  if (m_x1.empty()) return;
  double minX = 10000, maxX = 0, minY = 10000, maxY = 0;
  for (size_t i = 0; i < m_x1.size(); ++i) {
    for (double x : {m_x1[i], m_x2[i]}) minX = std::min(minX, x), maxX = std::max(maxX, x);
    for (double y : {m_y1[i], m_y2[i]}) minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  const double bw = maxX - minX, bh = maxY - minY;
  double k = 1.0;
  // Ten pixels are kept free in each direction: a 100 by 20 box in a 210 by 110 area gives
  // min(200/100, 100/20) = 2. A box flat in one direction is scaled by the other alone, which
  // avoids a division by zero.
  if (bw > 0 && bh > 0) k = std::min((width - 10) / bw, (height - 10) / bh);
  else if (bw > 0) k = (width - 10) / bw;
  else if (bh > 0) k = (height - 10) / bh;
  // The box centre goes to the centre of the area (the same for the area shrunk by 5 pixels).
  const double px = rc.left + width / 2.0, py = rc.top + height / 2.0;
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = pDC->SelectObject(&pen);
  for (size_t i = 0; i < m_x1.size(); ++i) {
    // The y term is subtracted because screen y grows downwards while the segments' y grows
    // upwards.
    pDC->MoveTo(static_cast<int>(px + k * (m_x1[i] - cx)), static_cast<int>(py - k * (m_y1[i] - cy)));
    pDC->LineTo(static_cast<int>(px + k * (m_x2[i] - cx)), static_cast<int>(py - k * (m_y2[i] - cy)));
  }
  pDC->SelectObject(old);
}
