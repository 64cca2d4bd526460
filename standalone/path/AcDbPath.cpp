/*
 * Gives the cutting path held in m_path the behaviour of a drawing entity: painting, picking,
 * storing and export. Draw and DrawCached share DrawPath, which paints through GDI in screen
 * pixels; their flag affects only the pen of a highlighted leading line and whether a single
 * member gets a direction arrow. DrawGL instead collects vertices relative to the path's start.
 * Picking measures its distance in pixels, so it needs a viewport, while storing and export work
 * without one.
 */
#include "standalone/path/AcDbPath.h"

#include <cmath>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbScreenCache.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeGear2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCommon.h"
#include "standalone/model/NcViewport.h"

IMPLEMENT_SERIAL(CAcDbPath, CAcDbCurve, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr int kHitPixels = 3;
constexpr int kArrowLength = 18;
constexpr int kArrowHalfWidth = 6;
constexpr double kCompArrowPixels = 20.0;
constexpr int kGLSamples = 20;

// Draws one member through a temporary entity of its kind with the pen already selected;
// circles and kinds without an entity are not drawn.
void DrawMember(CAcGeCurve2d* c, CNcViewport* vp) {
  // True means that the curve was handled; of the remaining kinds only gears are tried below.
  if (AcDbDrawCurveSelectedPen(*c, vp)) return;
  if (c->IsKindOf(RUNTIME_CLASS(CAcGeGear2d))) {
    CAcDbGear gear;
    gear.SetGeGear(*static_cast<CAcGeGear2d*>(c));
    gear.DrawCached(vp);
  }
}

// Point and tangent angle at the middle of a member's parameter range.
bool MiddleDirection(CAcGeCurve2d* c, CAcGePoint2d& pt, double& angle) {
  double s = 0.0, e = 0.0;
  if (!c->GetStartParam(s) || !c->GetEndParam(e)) return false;
  const double t = (s + e) / 2.0;
  return c->GetPointAtParam(t, pt) && c->GetTangentAngleAt(t, angle);
}

// The closed yellow triangle of the direction arrow, in screen space (y pointing down).
void DrawDirectionArrow(CDC* pDC, const POINT& p, double a) {
  CPen pen(PS_SOLID, 1, kYellow);
  CPen* pOld = pDC->SelectObject(&pen);
  // Screen y grows downwards, hence the reversed signs below. At angle 0 the tip lies 18 pixels to
  // the right and the base corners 6 pixels above and below p; at 90 degrees the tip lies 18
  // pixels up.
  const double c = std::cos(a), s = std::sin(a);
  POINT pts[4] = {
      {static_cast<LONG>(p.x + kArrowLength * c), static_cast<LONG>(p.y - kArrowLength * s)},
      {static_cast<LONG>(p.x - kArrowHalfWidth * s), static_cast<LONG>(p.y - kArrowHalfWidth * c)},
      {static_cast<LONG>(p.x + kArrowHalfWidth * s), static_cast<LONG>(p.y + kArrowHalfWidth * c)},
  };
  pts[3] = pts[0];
  pDC->Polyline(pts, 4);
  // The local pen must be out of the device context before its destructor deletes it.
  pDC->SelectObject(pOld);
}

// Turns the offset (dx, dy) counter-clockwise by angle and adds it to p: (2, 0) turned by 90
// degrees gives p + (0, 2).
CAcGePoint2d TurnedAbout(const CAcGePoint2d& p, double dx, double dy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return CAcGePoint2d(p.x + dx * c - dy * s, p.y + dx * s + dy * c);
}
}  // namespace

CAcDbPath::CAcDbPath() : m_bRapidLink(1) {}

CAcDbPath::CAcDbPath(const CAcDbPath& o) : CAcDbCurve(o), m_bRapidLink(o.m_bRapidLink), m_path(o.m_path) {}

void CAcDbPath::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  m_path.Serialize(ar);
  // The flag is not in the archive, so loading sets it to the constructor's value whatever the
  // object held before.
  if (ar.IsLoading()) m_bRapidLink = 1;
}

// Exports the members in path order, each as an entity of its own; kinds other than line, arc and
// circle write nothing.
void CAcDbPath::WriteDxf(CStdioFile* pFile) {
  if (pFile == nullptr) return;
  const auto& members = m_path.Members();
  for (POSITION pos = members.GetHeadPosition(); pos;) {
    CAcGeCurve2d* c = members.GetNext(pos);
    if (c->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
      AcDbDxfWriteLine(pFile, kNcPathDxfLayer, *static_cast<CAcGeLine2d*>(c));
    } else if (c->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) {
      AcDbDxfWriteArc(pFile, kNcPathDxfLayer, *static_cast<CAcGeArc2d*>(c));
    } else if (c->IsKindOf(RUNTIME_CLASS(CAcGeCircle2d))) {
      AcDbDxfWriteCircle(pFile, kNcPathDxfLayer, *static_cast<CAcGeCircle2d*>(c));
    }
  }
}

// The copy is made with new and belongs to the caller.
CAcDbEntity* CAcDbPath::Clone() const { return new CAcDbPath(*this); }

void CAcDbPath::DrawCached(CNcViewport* pViewport) { DrawPath(pViewport, true); }
void CAcDbPath::Draw(CNcViewport* pViewport) { DrawPath(pViewport, false); }

void CAcDbPath::DrawPath(CNcViewport* vp, bool bCached) {
  CDC* pDC = vp ? vp->GetDC() : nullptr;
  if (pDC == nullptr) return;
  // 1. Without both end points nothing is drawn.
  CAcGePoint2d start, end;
  if (!m_path.GetStartPoint(start) || !m_path.GetEndPoint(end)) return;
  const BOOL closed = m_path.IsClosed();
  // All pens are made before the first is selected and live until the function returns, so the pen
  // saved in pOld is back in place before they are destroyed.
  CPen redSolid(PS_SOLID, 1, kRed), redDot(PS_DOT, 1, kRed);
  CPen blue(m_bHighlight ? PS_DOT : PS_SOLID, 1, kBlue), blueDot(PS_DOT, 1, kBlue);
  // 2. Start marks; the end gets the same marks when closed, else a filled marker.
  CPen* pOld = pDC->SelectObject(&redSolid);
  POINT ps, pe;
  vp->WorldToScreen(start, ps);
  vp->WorldToScreen(end, pe);
  vp->DrawCircleMark(ps.x, ps.y, 3);
  vp->DrawCircleMark(ps.x, ps.y, 1);
  if (closed) {
    vp->DrawCircleMark(pe.x, pe.y, 3);
    vp->DrawCircleMark(pe.x, pe.y, 1);
  } else {
    vp->DrawMarker(pe, 3, kRed);
  }
  // 3. The closing line of a closed contour, blue dotted.
  if (closed) {
    pDC->SelectObject(&blueDot);
    vp->DrawLine(start, end);
  }
  pDC->SelectObject(&blue);
  // 4. The members; the first two give the direction, the last computed one is used.
  CAcGePoint2d mid;
  double angle = 0.0;
  bool haveDir = false;
  // The members are walked in order: reaching each by its index would cost a walk of its own.
  const auto& members = m_path.Members();
  int i = 0;
  for (POSITION pos = members.GetHeadPosition(); pos; ++i) {
    CAcGeCurve2d* c = members.GetNext(pos);
    // The second member overrides the first, so the arrow moves past a leading line. It stays on
    // the first when there is no second or its direction cannot be computed.
    if (i < 2) {
      CAcGePoint2d p;
      double a = 0.0;
      if (MiddleDirection(c, p, a)) {
        mid = p;
        angle = a;
        haveDir = true;
      }
    }
    const bool leadLine = i == 0 && c->IsKindOf(RUNTIME_CLASS(CAcGeLine2d));
    // Only a line at the very start is drawn red, and the blue pen returns right after it.
    if (leadLine) pDC->SelectObject(bCached && m_bHighlight ? &redDot : &redSolid);
    DrawMember(c, vp);
    if (leadLine) pDC->SelectObject(&blue);
  }
  // 5. The direction arrow (Draw: only for more than one member).
  if (haveDir && (bCached || m_path.GetCount() > 1)) {
    POINT pm;
    vp->WorldToScreen(mid, pm);
    DrawDirectionArrow(pDC, pm, angle);
  }
  // 6. The compensation arrow, turned to the compensation side of the start tangent.
  const INT side = m_path.GetSide();
  double t0 = 0.0, tangent = 0.0;
  // Side 1 turns the arrow 90 degrees to the left of the travel direction and side 2 to the right;
  // any other value draws none.
  if ((side == 1 || side == 2) && m_path.GetStartParam(t0) && m_path.GetTangentAngleAt(t0, tangent)) {
    double L = 0.0;
    // Converts 20 pixels into drawing units at the present zoom, which keeps the arrow the same
    // size on screen.
    vp->PixelsToWorld(kCompArrowPixels, L);
    const double turn = side == 1 ? tangent + kAcGePi / 2.0 : tangent - kAcGePi / 2.0;
    // The tip lies 2/3 of L, about 13 pixels, from the start; the two base corners lie 4 pixels
    // out and 4 pixels to either side.
    vp->DrawArrow(TurnedAbout(start, 2.0 / 3.0 * L, 0.0, turn), TurnedAbout(start, 0.2 * L, 0.2 * L, turn),
                  TurnedAbout(start, 0.2 * L, -0.2 * L, turn), kGreen);
  }
  // 7. The previous pen again.
  pDC->SelectObject(pOld);
}

BOOL CAcDbPath::IsPointOn(const CAcGePoint2d& pt) {
  CAcDbDatabase* db = AcDbCurrentDatabase();
  CNcViewport* vp = db ? db->GetViewport() : nullptr;
  // Without a current database or viewport there is no pixel scale, so nothing is hit.
  return vp ? IsPointOnInView(pt, *vp) : 0;
}

BOOL CAcDbPath::IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp) {
  auto within = [&](const CAcGePoint2d& q) {
    int px = 0;
    // The tolerance is 3 pixels at the view's zoom, so it covers less of the drawing the further
    // the view is zoomed in.
    vp.WorldToPixels(pt.DistanceTo(q), px);
    return px <= kHitPixels;
  };
  double t = 0.0;
  CAcGePoint2d on;
  if (m_path.GetParamAtPoint(pt, t) && m_path.GetPointAtParam(t, on) && within(on)) return 1;
  CAcGePoint2d s, e;
  // The end points are tried separately, for when the parameter lookup fails or gives a point too
  // far away.
  if (m_path.GetStartPoint(s) && within(s)) return 1;
  return m_path.GetEndPoint(e) && within(e) ? 1 : 0;
}

void CAcDbPath::DrawGL(double z, std::vector<NcGLVertex>& out) {
  CAcGePoint2d s;
  if (!m_path.GetStartPoint(s)) return;
  // Subtracting the start puts it at (0, 0, z), so the caller has to place the result itself.
  auto emit = [&](const CAcGePoint2d& p) { out.push_back(NcGLVertex{p.x - s.x, p.y - s.y, z}); };
  CAcGePoint2d e;
  // For a closed path the end goes out before the start, which adds the closing segment ahead of
  // the members.
  if (m_path.IsClosed() && m_path.GetEndPoint(e)) emit(e);
  emit(s);
  const auto& members = m_path.Members();
  for (POSITION pos = members.GetHeadPosition(); pos;) {
    CAcGeCurve2d* c = members.GetNext(pos);
    if (c->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
      // A line adds only its end; the vertex emitted before it serves as its start, which relies
      // on members following one another.
      emit(static_cast<CAcGeLine2d*>(c)->EndPoint());
      continue;
    }
    double t0 = 0.0, t1 = 0.0;
    if (!c->GetStartParam(t0) || !c->GetEndParam(t1)) continue;
    // 0.05 is 1 / kGLSamples, so the two must change together: the loop emits 21 points and k = 20
    // lands on t1. A range from 0 to 2 gives steps of 0.1.
    const double d = (t1 - t0) * 0.05;
    for (int k = 0; k <= kGLSamples; ++k) {
      CAcGePoint2d p;
      if (c->GetPointAtParam(t0 + k * d, p)) emit(p);
    }
  }
}
