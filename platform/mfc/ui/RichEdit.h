// The rich-edit control (text with one default character format) and the font dialog object that
// converts a font description into rich-text character attributes. The control keeps plain text;
// its default format chooses the font it is drawn with.
#pragma once
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/Gdi.h"

#define CFM_BOLD 0x00000001u
#define CFM_ITALIC 0x00000002u
#define CFM_UNDERLINE 0x00000004u
#define CFM_STRIKEOUT 0x00000008u
#define CFM_PROTECTED 0x00000010u
#define CFM_SIZE 0x80000000u
#define CFM_COLOR 0x40000000u
#define CFM_FACE 0x20000000u
#define CFM_OFFSET 0x10000000u
#define CFM_CHARSET 0x08000000u
#define CFE_BOLD 0x0001u
#define CFE_ITALIC 0x0002u
#define CFE_UNDERLINE 0x0004u
#define CFE_STRIKEOUT 0x0008u
#define CFE_AUTOCOLOR 0x40000000u
#define CF_SCREENFONTS 0x00000001u
#define CF_EFFECTS 0x00000100u
#define ES_SAVESEL 0x00008000u
#define ES_DISABLENOSCROLL 0x00002000u

typedef struct _charformat {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight;  // twips
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  char szFaceName[32];
} CHARFORMAT;

class CRichEditCtrl : public CEdit {
  DECLARE_DYNAMIC(CRichEditCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The format of text without one of its own; the control is drawn in its font.
  BOOL SetDefaultCharFormat(CHARFORMAT& cf);
  DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
  long GetTextLength() const { return GetWindowTextLength(); }

 private:
  CHARFORMAT m_cf{};
  CFont m_font;
};

// Not shown: it holds the description it was given and hands it out as character attributes.
class CFontDialog : public CObject {
 public:
  explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
  CFontDialog(const CHARFORMAT& charformat, DWORD dwFlags = CF_SCREENFONTS, CDC* pdcPrinter = nullptr,
              CWnd* pParentWnd = nullptr);
  // The font as rich-text attributes: face, size in twips, effects, colour, character set.
  void GetCharFormat(CHARFORMAT& cf) const;
  LOGFONT m_lf{};
  COLORREF m_color = 0;
  int m_nPointSize = 0;  // tenths of a point
};
