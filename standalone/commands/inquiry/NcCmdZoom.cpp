/*
 * Zooms to a rectangle given by two clicks. Step 1 waits for the first corner and step 2 for the
 * second, with the rectangle drawn in between; after a zoom the step returns to 1. Corners are
 * kept in pixels for drawing and size checks, and in world coordinates for the result.
 */
#include "standalone/commands/inquiry/NcCmdZoom.h"

#include <algorithm>
#include <cstdlib>

#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {
constexpr int kMinCornerPixels = 3;  // a second corner nearer than this in x or y is ignored
}

CNcCmdZoom::CNcCmdZoom(CNcDoc* pDocument, CNcCommandView* pView) : CNcCommand(pDocument, pView) {
  step = 1;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::ZoomFirst));
  savedCursorMode = view->SetCursorMode(2);
}

void CNcCmdZoom::Draw(CDC* pDC) {
  if (step != 2 || pDC == nullptr) return;
  CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(firstCorner.x, firstCorner.y);
  pDC->LineTo(currentCorner.x, firstCorner.y);
  pDC->LineTo(currentCorner.x, currentCorner.y);
  pDC->LineTo(firstCorner.x, currentCorner.y);
  pDC->LineTo(firstCorner.x, firstCorner.y);
  pDC->SelectObject(old);
}

void CNcCmdZoom::OnMouseMove(UINT, int x, int y) {
  if (step != 2) return;
  currentCorner = POINT{x, y};
  view->InvalidateView();
}

void CNcCmdZoom::OnLButtonDown(UINT, int x, int y) {
  const POINT p{x, y};
  if (step == 1) {
    firstCorner = currentCorner = p;
    firstWorld = ViewToWorld(p);
    step = 2;
    view->InvalidateView();
    view->SetPrompt(g_pNcLangStrings->Text(NcText::ZoomSecond));
    return;
  }
  if (step != 2) return;
  // A rejected click leaves step at 2, so the rectangle stays open for another try. The check also
  // keeps the divisor in the scale formula above zero.
  if (std::abs(p.x - firstCorner.x) < kMinCornerPixels || std::abs(p.y - firstCorner.y) < kMinCornerPixels) return;
  secondWorld = ViewToWorld(p);
  const POINT centre{(firstCorner.x + p.x) / 2, (firstCorner.y + p.y) / 2};
  const int w = std::abs(firstCorner.x - p.x), h = std::abs(firstCorner.y - p.y);
  CNcViewport* vp = view->Viewport();
  const int clientW = vp->m_rcClient.right - vp->m_rcClient.left;
  const int clientH = vp->m_rcClient.bottom - vp->m_rcClient.top;
  // Fits the longer side of the rectangle into the shorter side of the client area, so the whole
  // rectangle is visible. An 800 by 600 client and a 200 by 100 rectangle give 600 / 200, three
  // times the old scale.
  newScale = vp->GetScale() * std::min(clientW, clientH) / std::max(w, h);
  // Has to be converted before SetOrigin and SetScale, while the viewport still has the mapping in
  // which the corners were clicked.
  centreWorld = ViewToWorld(centre);
  vp->SetOrigin(centreWorld.x, centreWorld.y);
  vp->SetScale(newScale);
  view->UpdateAll();
  view->InvalidateView();
  step = 1;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::ZoomFirst));
}

int CNcCmdZoom::OnCommandText(CString text) {
  if (text.IsEmpty()) OnCancel();
  return 1;
}
