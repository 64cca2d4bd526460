/*
 * Turns world points into screen pixels and paints labels there, and moves a world point by one
 * pixel. Chain labels pass through the same routine as single ones, so both share the dot, the
 * black box and the placing. The pixel position is worked out anew on each call, from the view as
 * it then stands.
 */
#include "plugin/send/OrderLabels.h"

#include "platform/cad/ed/ed.h"

namespace {
constexpr COLORREF kChainColour = RGB(255, 255, 0);
constexpr int kGap = 7;

void DrawChain(CDC& dc, const SortNodeList& chain, int k) {
  int j = 1;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr; ++j) {
    const CSortNode* node = chain.GetNext(pos);
    CString text;
    text.Format("%d-%d", k, j);
    DrawOrderLabel(dc, AcGePoint3d(node->m_doX, node->m_doY, 0.0), text, kChainColour);
  }
}
}  // namespace

void DrawOrderLabel(CDC& dc, const AcGePoint3d& world, const CString& text, COLORREF colour) {
  const ads_point w = {world.x, world.y, 0.0};
  CPoint px(0, 0);
  acedCoordFromWorldToPixel(0, w, px);
  // A line one pixel long drawn with this wide pen leaves a round dot.
  CPen pen(PS_SOLID, 10, colour);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(px);
  dc.LineTo(CPoint(px.x + 1, px.y));
  const CSize size = dc.GetTextExtent(text);
  CRect box(px.x + kGap, px.y, px.x + kGap + size.cx, px.y + size.cy);
  // With the dot at (100, 100) and a text of 8 x 16, the box is (85, 84)-(93, 100) here, against
  // (107, 100)-(115, 116) for other texts.
  if (text == "S" || text == "E") box = CRect(px.x - kGap - size.cx, px.y - size.cy, px.x - kGap, px.y);
  dc.FillSolidRect(&box, RGB(0, 0, 0));
  dc.SetTextColor(colour);
  dc.TextOut(box.left, box.top, text);
  // The pen must be out of the device context before its destructor deletes it.
  dc.SelectObject(old);
}

void DrawChainLabels(CDC& dc, const SortNodeList* chains, int count, const SortNodeList& collecting) {
  for (int k = 0; k < count; ++k) DrawChain(dc, chains[k], k + 1);
  DrawChain(dc, collecting, count + 1);
}

AcGePoint3d NudgeByPixel(const AcGePoint3d& world) {
  const ads_point w = {world.x, world.y, 0.0};
  CPoint px(0, 0);
  acedCoordFromWorldToPixel(0, w, px);
  // Starts as the input point, so a conversion that fills in nothing gives back the point unmoved.
  ads_point out = {world.x, world.y, 0.0};
  acedCoordFromPixelToWorld(0, CPoint(px.x + 1, px.y + 1), out);
  return AcGePoint3d(out[0], out[1], 0.0);
}
