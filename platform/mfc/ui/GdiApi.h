// The handle-based GDI calls (HDC, HGDIOBJ) over CDC, for code that works with m_hDC.
#pragma once
#include "platform/mfc/ui/Dc.h"

HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
// The caller owns the result and ends it with DeleteDC; hdc has no influence on it.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
int SetROP2(HDC hdc, int rop2);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
int GetDeviceCaps(HDC hdc, int index);
// GDI_ERROR marks failure, as 0 is the good result for GGO_METRICS. For outlines, a null buffer or
// a cjBuffer of 0 returns the byte count needed and a smaller buffer fails, so call once for the
// size and again for the data.
DWORD GetGlyphOutline(HDC hdc, UINT uChar, UINT fuFormat, LPGLYPHMETRICS lpgm, DWORD cjBuffer, LPVOID pvBuffer,
                      const MAT2* lpmat2);
#define GetGlyphOutlineA GetGlyphOutline
#define GetTextExtentPoint32A GetTextExtentPoint32
#define TextOutA TextOut
