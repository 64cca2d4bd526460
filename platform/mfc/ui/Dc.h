// CDC and its window and paint variants: GDI drawing onto cairo image surfaces. A window's DC
// draws on the window's own surface, which stays until the next paint; a memory DC draws on the
// bitmap selected into it.
#pragma once
#include <functional>
#include <string>
#include <memory>
#include <vector>
#include "platform/mfc/CString.h"
#include "platform/mfc/ui/Gdi.h"

class CWnd;
namespace kes::ui {
struct ResolvedFont;
}
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

#define TRANSPARENT 1
#define OPAQUE 2

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define DT_TOP 0x0000u
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_RIGHT 0x0002u
#define DT_VCENTER 0x0004u
#define DT_BOTTOM 0x0008u
#define DT_WORDBREAK 0x0010u
#define DT_SINGLELINE 0x0020u
#define DT_EXPANDTABS 0x0040u
#define DT_NOCLIP 0x0100u
#define DT_CALCRECT 0x0400u
#define DT_NOPREFIX 0x0800u
#define DT_PATH_ELLIPSIS 0x4000u
#define DT_END_ELLIPSIS 0x8000u
#define DT_WORD_ELLIPSIS 0x40000u

#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

#define BDR_RAISEDOUTER 0x0001u
#define BDR_SUNKENOUTER 0x0002u
#define BDR_RAISEDINNER 0x0004u
#define BDR_SUNKENINNER 0x0008u
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001u
#define BF_TOP 0x0002u
#define BF_RIGHT 0x0004u
#define BF_BOTTOM 0x0008u
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)

#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90

#define CLR_INVALID 0xFFFFFFFFu

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;

  CDC();
  ~CDC() override;
  static CDC* FromHandle(HDC hDC);
  HDC GetSafeHdc() const;
  operator HDC() const { return GetSafeHdc(); }

  // A memory DC (a 1x1 picture until a bitmap is selected).
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  CWnd* GetWindow() const;
  BOOL IsPrinting() const { return m_bPrinting; }
  // TRUE for a printer context (set by whoever makes one).
  BOOL m_bPrinting = FALSE;

  // ---- Objects ----
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CGdiObject* SelectStockObject(int nIndex);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // ---- Attributes ----
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const { return m_state.textColor; }
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const { return m_state.bkColor; }
  int SetBkMode(int nBkMode);
  int GetBkMode() const { return m_state.bkMode; }
  int SetROP2(int nDrawMode);
  int GetROP2() const { return m_state.rop2; }
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const { return m_state.textAlign; }
  int SetPolyFillMode(int nPolyFillMode);
  int GetPolyFillMode() const { return m_state.polyFillMode; }
  int SetStretchBltMode(int nMode) { int o = m_stretchMode; m_stretchMode = nMode; return o; }
  int SetMapMode(int nMapMode);
  int GetMapMode() const { return m_state.mapMode; }
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  CPoint GetViewportOrg() const { return m_state.vpOrg; }
  CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint GetWindowOrg() const { return m_state.winOrg; }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  CSize GetViewportExt() const { return m_state.vpExt; }
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  CSize GetWindowExt() const { return m_state.winExt; }
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const;
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  void DPtoLP(LPRECT lpRect) const;
  int GetDeviceCaps(int nIndex) const;

  // ---- Lines and shapes ----
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  CPoint GetCurrentPosition() const { return m_state.pos; }
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL PolylineTo(const POINT* lpPoints, int nCount);
  BOOL PolyBezier(const POINT* lpPoints, int nCount);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL RoundRect(LPCRECT r, POINT pt) { return RoundRect(r->left, r->top, r->right, r->bottom, pt.x, pt.y); }
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // Counter-clockwise from the radial through (x3,y3) to the radial through (x4,y4).
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Arc(LPCRECT r, POINT ptStart, POINT ptEnd) {
    return Arc(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  BOOL SetPixelV(int x, int y, COLORREF crColor) { SetPixel(x, y, crColor); return TRUE; }
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

  // ---- Filling ----
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  void DrawFocusRect(LPCRECT lpRect);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL PaintRgn(CRgn* pRgn);
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
  BOOL InvertRgn(CRgn* pRgn);

  // ---- Pictures ----
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);

  // ---- Text ----
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, (UINT)str.GetLength(), lpDxWidths);
  }
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str, str.GetLength(), lpRect, nFormat); }
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
  CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
  // The outline or metrics of one character of the selected font (GGO_METRICS, GGO_NATIVE,
  // GGO_BEZIER). A code above 0xFF is a double-byte (code page 936) character. With no buffer
  // (or a zero size) the needed size is returned; GDI_ERROR on failure.
  DWORD GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer, LPVOID lpBuffer,
                        const MAT2* lpmat2) const;

  // ---- State and clipping ----
  virtual int SaveDC();
  virtual BOOL RestoreDC(int nSavedDC);
  int SelectClipRgn(CRgn* pRgn);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int GetClipBox(LPRECT lpRect) const;

  // ---- The picture behind this DC ----
  cairo_t* GetCairo() const { return m_cr; }
  cairo_surface_t* GetSurface() const { return m_surface; }
  // Points a DC at a surface (not owned); used by the window DCs and the renderer.
  void AttachSurface(cairo_surface_t* surface);

 protected:
  struct State {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = 0;
    int polyFillMode = ALTERNATE;
    int mapMode = MM_TEXT;
    CPoint vpOrg, winOrg;
    CSize vpExt{1, 1}, winExt{1, 1};
    CPoint pos;
  };
  State m_state;
  cairo_t* m_cr = nullptr;
  cairo_surface_t* m_surface = nullptr;
  cairo_surface_t* m_ownSurface = nullptr;
  HBITMAP m_bitmap = nullptr;
  CWnd* m_pWnd = nullptr;
  int m_stretchMode = 0;
  std::vector<State> m_saved;

 private:
  double Sx() const;
  double Sy() const;
  void ToDevice(double x, double y, double& dx, double& dy) const;
  // Draws with the current raster operation: the shape is built by fn on the given context.
  template <typename Fn> void WithRop(COLORREF color, Fn fn);
  void StrokeCurrentPath(bool closeAndFill);
  void ShapeFillAndFrame(const std::function<void(cairo_t*, bool)>& path);
  // Pie (kind 1) and chord (kind 2): the arc closed through the centre or across, filled and framed.
  BOOL ClosedArc(int kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void ApplyRop3(int x, int y, int w, int h, cairo_surface_t* src, int sx, int sy, DWORD rop);
  const kes::ui::ResolvedFont& Font() const;
  mutable std::shared_ptr<kes::ui::ResolvedFont> m_fontCache;
  mutable LOGFONT m_fontCacheLf{};
  mutable double m_fontCacheScale = 0;
  mutable HFONT m_fontCacheHandle = nullptr;
};

class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd;
};

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* pWnd);
  // A context kept for the window's life stays valid when the window is resized: this draws
  // into the window's current surface again (a new one after a resize).
  void FollowWindow();

 protected:
  HWND m_hWnd;
};

class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* pWnd);

 protected:
  HWND m_hWnd;
};

namespace kes::ui {
// While set, CreateCompatibleDC fails as on a system out of GDI resources (for tests of the
// callers' failure paths). Returns the previous setting.
bool SetOutOfGdiResources(bool out);
// The picture of a window's client area (created on first use, re-created when the size changed).
cairo_surface_t* WindowSurface(HWND hwnd);
// The picture of the whole window, non-client area included (the client picture when the window
// has no non-client area). A window DC draws here.
cairo_surface_t* WindowFrameSurface(HWND hwnd);
// Sends WM_PAINT to every shown window of the tree that needs painting.
void PaintInvalid(HWND hwnd);
// Draws the window's picture with its shown children at (x, y) of the cairo context.
void Compose(cairo_t* cr, HWND hwnd, double x, double y);
// The item of a list box drawn at row y of its client area, -1 below the last.
int ListBoxItemAt(HWND hwnd, int y);
// Paints every invalid window of the tree, then writes the window with its children to a PNG
// file (a caption bar on top for captioned windows). False when the file cannot be written, with
// the reason in why (when asked for).
bool RenderWindowToPng(CWnd* pWnd, const char* path, std::string* why = nullptr);
}  // namespace kes::ui
