/*
 * Paints a drawing off screen by lending the database a viewport and the viewport a memory device
 * context, then saves the bitmap. The viewport gets its size and context before regeneration and
 * drawing, and the earlier context and viewport are put back whether or not the write succeeds.
 */
#include "standalone/model/NcDrawingPng.h"

#include <cairo.h>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/NcViewport.h"
#include "platform/mfc/ui/PngFile.h"

BOOL NcRenderDrawingToPng(CAcDbDatabase& db, CNcViewport& vp, int width, int height, const char* path) {
  if (width <= 0 || height <= 0 || path == nullptr) return 0;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(&dc, width, height)) return 0;
  CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));

  CNcViewport* pOldViewport = db.GetViewport();
  CDC* pOldDC = vp.GetDC();
  db.SetViewport(&vp);
  vp.OnSize(RECT{0, 0, width, height});
  vp.SetDC(&dc);
  db.RegenAll();
  vp.DrawAll();
  // Highlighted members are skipped by the display pass; a selection draws them directly.
  for (POSITION pos = db.GetEntityList().GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(db.GetEntityList().GetNext(pos));
    if (e->IsHighlighted()) e->Draw(&vp);
  }
  // Cairo may hold drawing back; flushing completes it before the surface's pixels are read.
  cairo_surface_flush(dc.GetSurface());
  const bool ok = kes::ui::WritePngFile(dc.GetSurface(), path);
  vp.SetDC(pOldDC);
  db.SetViewport(pOldViewport);
  // The bitmap is destroyed before dc, so it must be deselected first.
  dc.SelectObject(pOldBitmap);
  return ok ? 1 : 0;
}
