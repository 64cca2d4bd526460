/*
 * Turns a line of text into straight segments and adds them to model space as lines. OnPreview
 * reads the fields and calls BuildSegments, which fills four parallel arrays with start and end
 * coordinates; the pane fits the same arrays into its rectangle, and OnOK makes one line from each
 * index. Insert thus uses what the last preview built, and its button starts disabled and is
 * disabled again when the text changes. The pane reaches the arrays through a pointer back to the
 * dialog.
 */
#include "plugin/aids/DlgEntText.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/core/CodePageChars.h"
#include "plugin/aids/GlyphOutline.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/DrawingLayers.h"

namespace {
constexpr int kMaxChars = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(CDlgEntTextPreviewWnd, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CDlgEntTextPreviewWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(0, 0, 0));
  if (m_pDlg == nullptr || m_pDlg->m_adX1.GetSize() == 0) return;
  const CDlgEntText& d = *m_pDlg;
  double maxX = 0, minX = 10000, maxY = 0, minY = 10000;
  for (INT_PTR i = 0; i < d.m_adX1.GetSize(); ++i) {
    for (double x : {d.m_adX1[i], d.m_adX2[i]}) maxX = std::max(maxX, x), minX = std::min(minX, x);
    for (double y : {d.m_adY1[i], d.m_adY2[i]}) maxY = std::max(maxY, y), minY = std::min(minY, y);
  }
  const double cx = (maxX + minX) / 2, cy = (maxY + minY) / 2;
  rc.DeflateRect(5, 5);
  const double w = maxX - minX, h = maxY - minY;
  if (w <= 0 && h <= 0) return;
  // The smaller ratio keeps the proportions: a box of 50 by 10 in a pane of 200 by 100 gives
  // min(4, 10) = 4. A flat box gets 1e300 for its zero side, so the other side decides.
  const double s = std::min(w > 0 ? rc.Width() / w : 1e300, h > 0 ? rc.Height() / h : 1e300);
  const double xc = (rc.left + rc.right) / 2.0, yc = (rc.top + rc.bottom) / 2.0;
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  for (INT_PTR i = 0; i < d.m_adX1.GetSize(); ++i) {
    // Device y grows downwards, hence the minus sign for y.
    dc.MoveTo(static_cast<int>(xc + (d.m_adX1[i] - cx) * s), static_cast<int>(yc - (d.m_adY1[i] - cy) * s));
    dc.LineTo(static_cast<int>(xc + (d.m_adX2[i] - cx) * s), static_cast<int>(yc - (d.m_adY2[i] - cy) * s));
  }
  // The pen is destroyed before dc, so it must not be selected any more by then.
  dc.SelectObject(old);
}

IMPLEMENT_DYNAMIC(CDlgEntText, CDialog)

BEGIN_MESSAGE_MAP(CDlgEntText, CDialog)
  ON_BN_CLICKED(1033, OnPreview)
  ON_EN_CHANGE(1031, OnChangeText)
  ON_CBN_SELCHANGE(1038, OnSelChangeStyle)
  ON_CBN_SELCHANGE(1037, OnSelChangeFont)
END_MESSAGE_MAP()

CDlgEntText::CDlgEntText(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_lstFaceNames(10) {
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_EntText();
  m_strText = g_pLangStrings->m_strEntTextDefault;
  m_wndPreview.m_pDlg = this;
}

void CDlgEntText::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 1039, m_wndPreview);
  DDX_Control(pDX, 1, m_btnInsert);
  DDX_Control(pDX, 1038, m_cbStyle);
  DDX_Control(pDX, 1037, m_cbFont);
  DDX_Text(pDX, 1036, m_dSpacing);
  DDV_MinMaxDouble(pDX, m_dSpacing, 0.0, 1000.0);
  DDX_Text(pDX, 1035, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 0.1, 1000.0);
  DDX_Text(pDX, 1031, m_strText);
  DDV_MaxChars(pDX, m_strText, 100);
  DDX_CBIndex(pDX, 1038, m_nStyle);
}

int CALLBACK CDlgEntText::EnumTrueTypeFaceProc(const LOGFONT* lf, const TEXTMETRIC*, DWORD fontType, LPARAM lParam) {
  auto* dlg = reinterpret_cast<CDlgEntText*>(lParam);
  if (dlg == nullptr) return 0;
  if (fontType & TRUETYPE_FONTTYPE) dlg->m_lstFaceNames.AddTail(lf->lfFaceName);
  return 1;
}

BOOL CDlgEntText::OnInitDialog() {
  CDialog::OnInitDialog();
  CClientDC screen(nullptr);
  // The callbacks run before this call returns, so the list is complete when it is copied into the
  // combo box.
  EnumFontFamilies(screen.GetSafeHdc(), nullptr, EnumTrueTypeFaceProc, reinterpret_cast<LPARAM>(this));
  POSITION pos = m_lstFaceNames.GetHeadPosition();
  while (pos) m_cbFont.AddString(m_lstFaceNames.GetNext(pos));
  const int arial = m_cbFont.FindString(0, "Arial");
  m_cbFont.SetCurSel(arial >= 0 ? arial : 0);
  // The initial m_nStyle of -1 left the list without a selection in the base class's data
  // exchange.
  m_cbStyle.SetCurSel(0);
  m_btnInsert.EnableWindow(FALSE);
  return TRUE;
}

int CDlgEntText::BuildSegments(CDC* pDC) {
  m_adX1.RemoveAll(), m_adY1.RemoveAll(), m_adX2.RemoveAll(), m_adY2.RemoveAll();
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  // Outlines are taken at this fixed size and scaled afterwards, so it does not set the drawn
  // height.
  lf.lfHeight = 100;
  lf.lfWeight = (m_nStyle == 1 || m_nStyle == 3) ? 700 : 400;
  lf.lfItalic = (m_nStyle == 2 || m_nStyle == 3) ? 1 : 0;
  lf.lfCharSet = 1;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x20;
  CString face = "Arial";
  if (m_cbFont.GetSafeHwnd() && m_cbFont.GetCurSel() >= 0) m_cbFont.GetLBText(m_cbFont.GetCurSel(), face);
  // The cleared structure keeps its last byte zero, so a long name stays terminated.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  double scale = 1.0, xOffset = 0.0;
  bool scaled = false;
  for (const CodePageChar& c : SplitCodePageChars(std::string_view(m_strText, m_strText.GetLength()), kMaxChars)) {
    CGlyphOutline glyph;
    glyph.SetChar(c.lead, c.trail);
    glyph.SetLogFont(lf);
    // A character whose outline cannot be built adds neither segments nor advance.
    if (!glyph.Build(pDC)) continue;
    int maxX, minX, maxY, minY;
    glyph.GetExtents(maxX, minX, maxY, minY);
    // The height is the ink height of the first character that has an outline (a leading blank
    // has none).
    if (!scaled && glyph.GetSegmentCount() > 0 && maxY > minY) {
      // A height of 10 over ink 50 units high gives 0.2, kept for the rest of the text so that
      // letters keep their relative sizes.
      scale = m_dHeight / (maxY - minY);
      scaled = true;
    }
    int a[2], b[2];
    for (int i = 0; glyph.GetSegment(i, a, b); ++i) {
      m_adX1.Add(a[0] * scale + xOffset);
      m_adY1.Add(a[1] * scale);
      m_adX2.Add(b[0] * scale + xOffset);
      m_adY2.Add(b[1] * scale);
    }
    // At scale 0.2 and spacing 2, a maxX of 40 moves the next character on by 10.
    xOffset += maxX * scale + m_dSpacing;
  }
  return static_cast<int>(m_adX1.GetSize());
}

void CDlgEntText::OnPreview() {
  // An invalid field stops here and leaves the earlier segments in place.
  if (!UpdateData(TRUE)) return;
  CDC* pDC = GetDC();
  const int segments = BuildSegments(pDC);
  ReleaseDC(pDC);
  if (segments > 1) m_btnInsert.EnableWindow(TRUE);
  m_wndPreview.Invalidate(TRUE);
}

void CDlgEntText::OnChangeText() {
  if (m_btnInsert.GetSafeHwnd()) m_btnInsert.EnableWindow(FALSE);
}

void CDlgEntText::OnSelChangeStyle() {}
void CDlgEntText::OnSelChangeFont() {}

void CDlgEntText::OnOK() {
  for (INT_PTR i = 0; i < m_adX1.GetSize(); ++i)
    AppendToModelSpace(new AcDbLine(AcGePoint3d(m_adX1[i], m_adY1[i], 0), AcGePoint3d(m_adX2[i], m_adY2[i], 0)));
  CDialog::OnOK();
}
