/*
 * Translates between the rich-text attributes of CHARFORMAT and the LOGFONT that GDI draws with.
 * The control stores the format it is given and builds a single font from it. The font dialog
 * object takes either description, keeps a LOGFONT, a colour and a size side by side, and joins
 * them again in GetCharFormat. Sizes pass through three units: twips, pixels at 96 dots per inch
 * and tenths of a point.
 */
#include "platform/mfc/ui/RichEdit.h"

#include <algorithm>
#include <cstring>

namespace {
// A face name into a fixed field, always terminated.
void CopyFace(char* dst, size_t size, const char* src) {
  // Stopping at size - 1 leaves room for the terminator: a 32-byte field takes at most 31
  // characters.
  size_t n = strnlen(src, size - 1);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}
}  // namespace

IMPLEMENT_DYNAMIC(CRichEditCtrl, CEdit)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("RichEdit20A", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  m_cf = cf;
  // A yHeight of 200 (10 points) gives (19200 + 720) / 1440 = 13, so lfHeight is -13; the negative
  // sign asks for character height, not cell height.
  LOGFONT lf{};
  // Twips to pixels at 96 dots per inch: 20 twips a point, 72 points an inch.
  lf.lfHeight = -(LONG)((cf.yHeight * 96 + 720) / 1440);
  lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
  lf.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
  lf.lfCharSet = cf.bCharSet;
  lf.lfPitchAndFamily = cf.bPitchAndFamily;
  CopyFace(lf.lfFaceName, sizeof lf.lfFaceName, cf.szFaceName);
  // The CFont member is reused, so the previous font is released before the next one is made.
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  SetFont(&m_font);
  Invalidate();
  return TRUE;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
  cf = m_cf;
  return m_cf.dwMask;
}

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD, CDC*, CWnd*) {
  if (lplfInitial) m_lf = *lplfInitial;
  // A height in pixels at 96 dots per inch gives the size (tenths of a point).
  LONG h = m_lf.lfHeight < 0 ? -m_lf.lfHeight : m_lf.lfHeight;
  // 13 pixels give (936 + 48) / 96 = 10, stored as 100.
  m_nPointSize = (int)((h * 72 + 48) / 96) * 10;  // whole points, as the dialog offers them
}

CFontDialog::CFontDialog(const CHARFORMAT& cf, DWORD, CDC*, CWnd*) {
  m_lf.lfHeight = -(LONG)((cf.yHeight * 96 + 720) / 1440);
  m_lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  m_lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
  m_lf.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
  m_lf.lfStrikeOut = (cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
  m_lf.lfCharSet = cf.bCharSet;
  m_lf.lfPitchAndFamily = cf.bPitchAndFamily;
  CopyFace(m_lf.lfFaceName, sizeof m_lf.lfFaceName, cf.szFaceName);
  m_color = cf.crTextColor;
  // Taken from the twips, not from the rounded lfHeight, so half points survive: 210 becomes 105,
  // and GetCharFormat returns 210.
  m_nPointSize = (int)(cf.yHeight / 2);
}

void CFontDialog::GetCharFormat(CHARFORMAT& cf) const {
  // The effect bits below are only ever added, so they must start from zero.
  std::memset(&cf, 0, sizeof cf);
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_SIZE | CFM_FACE | CFM_COLOR | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  if (m_lf.lfWeight >= FW_BOLD) cf.dwEffects |= CFE_BOLD;
  if (m_lf.lfItalic) cf.dwEffects |= CFE_ITALIC;
  if (m_lf.lfUnderline) cf.dwEffects |= CFE_UNDERLINE;
  if (m_lf.lfStrikeOut) cf.dwEffects |= CFE_STRIKEOUT;
  cf.yHeight = m_nPointSize * 2;  // tenths of a point to twips
  cf.crTextColor = m_color;
  cf.bCharSet = m_lf.lfCharSet;
  cf.bPitchAndFamily = m_lf.lfPitchAndFamily;
  CopyFace(cf.szFaceName, sizeof cf.szFaceName, m_lf.lfFaceName);
}
