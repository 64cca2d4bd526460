// The handle-based GDI calls: an HDC is the CDC behind it.
#include "platform/mfc/ui/GdiApi.h"

#include "platform/mfc/ui/Wnd.h"

namespace {
// Callers test the handle before they call through the result, which has no check of its own.
CDC* Dc(HDC h) { return CDC::FromHandle(h); }
}  // namespace

HDC GetDC(HWND hWnd) {
  CWnd* w = CWnd::FromHandle(hWnd);
  // The CDC that the window hands out lives on behind its handle until ReleaseDC deletes it.
  return w ? w->GetDC()->GetSafeHdc() : nullptr;
}
// The window is not needed: the handle alone finds the CDC, which is deleted, so the handle is
// dead afterwards.
int ReleaseDC(HWND, HDC hDC) {
  delete Dc(hDC);
  return 1;
}
HDC CreateCompatibleDC(HDC) {
  // Just the handle leaves this function, so the CDC stays allocated until DeleteDC gets that
  // handle.
  CDC* dc = new CDC;
  dc->CreateCompatibleDC(nullptr);
  return dc->GetSafeHdc();
}
BOOL DeleteDC(HDC hdc) {
  if (!hdc) return FALSE;
  // The CDC must have come from new; one on the stack or inside another object would be destroyed
  // twice.
  delete Dc(hdc);
  return TRUE;
}
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) { return hdc ? Dc(hdc)->SelectObject(h) : nullptr; }
// A null handle gives CLR_INVALID because 0 is a real colour, black.
COLORREF SetTextColor(HDC hdc, COLORREF c) { return hdc ? Dc(hdc)->SetTextColor(c) : CLR_INVALID; }
COLORREF SetBkColor(HDC hdc, COLORREF c) { return hdc ? Dc(hdc)->SetBkColor(c) : CLR_INVALID; }
int SetBkMode(HDC hdc, int mode) { return hdc ? Dc(hdc)->SetBkMode(mode) : 0; }
int SetROP2(HDC hdc, int rop2) { return hdc ? Dc(hdc)->SetROP2(rop2) : 0; }
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  if (!hdc) return FALSE;
  CPoint old = Dc(hdc)->MoveTo(x, y);
  if (lppt) *lppt = old;
  return TRUE;
}
BOOL LineTo(HDC hdc, int x, int y) { return hdc ? Dc(hdc)->LineTo(x, y) : FALSE; }
BOOL Rectangle(HDC hdc, int l, int t, int r, int b) { return hdc ? Dc(hdc)->Rectangle(l, t, r, b) : FALSE; }
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!hDC || !lprc) return 0;
  Dc(hDC)->FillRect(lprc, CBrush::FromHandle(hbr));
  return 1;
}
BOOL TextOut(HDC hdc, int x, int y, LPCSTR s, int c) { return hdc ? Dc(hdc)->TextOut(x, y, s, c) : FALSE; }
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR s, int c, LPSIZE psizl) {
  if (!hdc || !psizl) return FALSE;
  *psizl = Dc(hdc)->GetTextExtent(s, c);
  return TRUE;
}
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) { return hdc ? Dc(hdc)->GetTextMetrics(lptm) : FALSE; }
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  // A null source is passed on, not refused: raster operations such as PATCOPY read no source.
  return hdc ? Dc(hdc)->BitBlt(x, y, cx, cy, hdcSrc ? Dc(hdcSrc) : nullptr, x1, y1, rop) : FALSE;
}
int GetDeviceCaps(HDC hdc, int index) { return hdc ? Dc(hdc)->GetDeviceCaps(index) : 0; }
DWORD GetGlyphOutline(HDC hdc, UINT uChar, UINT fuFormat, LPGLYPHMETRICS lpgm, DWORD cjBuffer, LPVOID pvBuffer,
                      const MAT2* lpmat2) {
  return hdc ? Dc(hdc)->GetGlyphOutline(uChar, fuFormat, lpgm, cjBuffer, pvBuffer, lpmat2) : GDI_ERROR;
}
