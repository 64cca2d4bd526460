// Icons: a colour picture with a mask (white mask pixels are transparent), made from two bitmaps
// and drawn onto a device context.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/mfc/ui/Dc.h"

typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // may be null: the icon is opaque
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

#define DI_MASK 0x0001u
#define DI_IMAGE 0x0002u
#define DI_NORMAL 0x0003u

// The icon takes copies of the bitmaps; null without a colour bitmap.
HICON CreateIconIndirect(PICONINFO piconinfo);
BOOL DestroyIcon(HICON hIcon);
// Draws the icon with its top-left corner at (x, y), scaled to cx x cy (0: its own size).
BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
// A new icon with the same picture; null for a handle that is not a live icon.
HICON CopyIcon(HICON hIcon);

namespace kes::ui {
// The icon's size; false for a handle that is not a live icon.
bool GetIconSize(HICON hIcon, int& width, int& height);
// The icon's pixels, row by row, as 0xAARRGGBB (alpha not multiplied in); false for a handle that
// is not a live icon.
bool GetIconPixels(HICON hIcon, int& width, int& height, std::vector<uint32_t>& argb);
// An icon of the w x h part of a bitmap at (x, y); pixels of the colour `transparent` are left
// out. Null when the bitmap is not live or the part lies outside it.
HICON IconFromBitmapPart(HBITMAP bitmap, int x, int y, int w, int h, COLORREF transparent);
}  // namespace kes::ui
