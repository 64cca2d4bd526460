/*
 * Keeps an owned list of vertices, each holding its point, its tangent and the cubic of the
 * segment that leaves it. Recompute derives tangents and cubics from the points alone, and
 * GetPointAtParam evaluates the stored cubics. The default constructor and the three moves end
 * with Recompute, but InsertVertexAt does not, so whoever inserts or edits a vertex must call it
 * before asking for points. Parameters count vertices: vertex k lies at parameter k.
 */
#include "standalone/model/AcGeSpline2d.h"

#include <cmath>
#include <vector>

#include "standalone/model/AcGeMath.h"

IMPLEMENT_SERIAL(CAcGeSpline2dVertex, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcGeSpline2d, CAcGeCurve2d, VERSIONABLE_SCHEMA | 1)

// ---- vertex ----

CAcGeSpline2dVertex::CAcGeSpline2dVertex() : m_doX{}, m_doY{} {}

// CObject cannot be copied, so the base is default-constructed and the members are copied by hand.
CAcGeSpline2dVertex::CAcGeSpline2dVertex(const CAcGeSpline2dVertex& o) : CObject(), m_vertex(o.m_vertex) {
  for (int i = 0; i < 4; ++i) {
    m_doX[i] = o.m_doX[i];
    m_doY[i] = o.m_doY[i];
  }
}

void CAcGeSpline2dVertex::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Loading reads in this same order; a change on one side needs the same change on the other.
    for (double c : m_doX) ar << c;
    for (double c : m_doY) ar << c;
  } else {
    for (double& c : m_doX) ar >> c;
    for (double& c : m_doY) ar >> c;
  }
  m_vertex.Serialize(ar);
}

CAcGePoint2d CAcGeSpline2dVertex::Evaluate(double u) const {
  // Horner form of x0 + x1*u + x2*u^2 + x3*u^3, with u running from 0 at this vertex to 1 at the
  // next.
  return CAcGePoint2d(((m_doX[3] * u + m_doX[2]) * u + m_doX[1]) * u + m_doX[0],
                      ((m_doY[3] * u + m_doY[2]) * u + m_doY[1]) * u + m_doY[0]);
}

// ---- spline ----

CAcGeSpline2d::CAcGeSpline2d() : m_vertices(10) {
  static const double kDefault[5][2] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}};
  for (const auto& p : kDefault) InsertVertexAt(GetVertexCount(), CAcGeVertex2d(p[0], p[1], 0.0));
  Recompute();
}

CAcGeSpline2d::CAcGeSpline2d(const CAcGeSpline2d& o) : CAcGeCurve2d(), m_vertices(10) { CopyFrom(o); }

CAcGeSpline2d::~CAcGeSpline2d() { RemoveAll(); }

void CAcGeSpline2d::CopyFrom(const CAcGeSpline2d& o) {
  // Without this test, copying a spline onto itself would delete its vertices before they are
  // read.
  if (&o == this) return;
  RemoveAll();
  for (POSITION pos = o.m_vertices.GetHeadPosition(); pos;) {
    // The vertex copy brings its coefficients along, so no Recompute is needed here.
    m_vertices.AddTail(new CAcGeSpline2dVertex(*o.m_vertices.GetNext(pos)));
  }
}

void CAcGeSpline2d::RemoveAll() {
  while (!m_vertices.IsEmpty()) delete m_vertices.RemoveHead();
}

CAcGeSpline2dVertex* CAcGeSpline2d::GetVertexAt(int n) const {
  if (n < 0 || n >= GetVertexCount()) return nullptr;
  return m_vertices.GetAt(m_vertices.FindIndex(n));
}

CAcGeSpline2dVertex* CAcGeSpline2d::InsertVertexAt(int n, const CAcGeVertex2d& v) {
  if (n < 0 || n > GetVertexCount()) return nullptr;
  CAcGeSpline2dVertex* pNew = new CAcGeSpline2dVertex;
  pNew->m_vertex = v;
  // FindIndex gives null for an index equal to the count, and InsertBefore with a null position
  // would put the vertex at the head, so appending has its own branch.
  if (n == GetVertexCount()) {
    m_vertices.AddTail(pNew);
  } else {
    m_vertices.InsertBefore(m_vertices.FindIndex(n), pNew);
  }
  return pNew;
}

void CAcGeSpline2d::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_vertices.GetCount()));
    // One identifying word per vertex: its ordinal, which carries no coordinates and no address.
    DWORD ordinal = 0;
    // Five vertices write the count 5 and then the words 1 to 5.
    for (POSITION pos = m_vertices.GetHeadPosition(); pos; m_vertices.GetNext(pos)) ar << ++ordinal;
    return;
  }
  // The words identified vertices in the writer's memory: they are read past and never used,
  // and the spline keeps the vertices it has.
  const DWORD count = ar.ReadCount();
  // The words must be consumed even though they are dropped, or the next object in the archive
  // would be read from the wrong place.
  for (DWORD i = 0; i < count; ++i) {
    DWORD word = 0;
    ar >> word;
  }
}

CAcGeCurve2d* CAcGeSpline2d::Clone() const { return new CAcGeSpline2d(*this); }

void CAcGeSpline2d::TranslateBy(const CAcGeVector2d& v) {
  for (POSITION pos = m_vertices.GetHeadPosition(); pos;) {
    CAcGeVertex2d& vx = m_vertices.GetNext(pos)->m_vertex;
    vx.x += v.x;
    vx.y += v.y;
  }
  // The coefficients hold absolute coordinates, so moving the points alone would leave the old
  // curve in place.
  Recompute();
}

void CAcGeSpline2d::Mirror(CAcGeCurve2d& axis) {
  for (POSITION pos = m_vertices.GetHeadPosition(); pos;) {
    CAcGeVertex2d& vx = m_vertices.GetNext(pos)->m_vertex;
    CAcGePoint2d p(vx.x, vx.y);
    p.Mirror(axis);
    vx.x = p.x;
    vx.y = p.y;
  }
  Recompute();
}

void CAcGeSpline2d::RotateBy(const CAcGePoint2d& centre, double angle) {
  for (POSITION pos = m_vertices.GetHeadPosition(); pos;) {
    CAcGeVertex2d& vx = m_vertices.GetNext(pos)->m_vertex;
    CAcGePoint2d p(vx.x, vx.y);
    p.RotateBy(angle, centre);
    vx.x = p.x;
    vx.y = p.y;
  }
  Recompute();
}

void CAcGeSpline2d::Recompute() {
  std::vector<CAcGeSpline2dVertex*> v;
  for (POSITION pos = m_vertices.GetHeadPosition(); pos;) v.push_back(m_vertices.GetNext(pos));
  const int n = static_cast<int>(v.size());
  auto point = [&](int i) { return CAcGePoint2d(v[i]->m_vertex.x, v[i]->m_vertex.y); };
  // Tangent of every vertex.
  if (n < 3) {
    for (int i : {0, n - 1}) {
      if (i < 0) continue;
      for (int k = 0; k < 4; ++k) v[i]->m_doX[k] = v[i]->m_doY[k] = 0.0;
      v[i]->m_vertex.m_doValue = 0.0;
    }
  } else {
    const double angTol = AcGeDocTolerance().m_doAngleTol;
    for (int i = 0; i < n; ++i) {
      double tangent = 0.0;
      if (i == 0) {
        tangent = (point(1) - point(0)).Angle();
      } else if (i == n - 1) {
        // Looks back from the last vertex and adds half a turn, which gives the direction of the
        // last chord. The value may exceed 2*pi; the coefficients use only its sine and cosine.
        tangent = (point(n - 2) - point(n - 1)).Angle() + kAcGePi;
      } else {
        const CAcGeVector2d in = point(i) - point(i - 1);
        const CAcGeVector2d out = point(i + 1) - point(i);
        const double a = in.Angle();
        double d = in.AngleTo(out);
        // Brings the turn into -pi..pi so that halving it bisects the shorter way round. Chords at
        // 350 and 10 degrees give -340, then 20, and a tangent of 360 degrees.
        if (d < -kAcGePi) d += kAcGe2Pi;
        if (d > kAcGePi) d -= kAcGe2Pi;
        // When the path doubles back on itself, either side could be the bisector, so the incoming
        // direction is kept.
        tangent = std::fabs(std::fabs(d) - kAcGePi) <= angTol ? a : a + d / 2.0;
      }
      v[i]->m_vertex.m_doValue = tangent;
    }
  }
  // Segment from vertex i - 1 to vertex i, stored in vertex i - 1.
  for (int i = 1; i < n; ++i) {
    const CAcGePoint2d q = point(i - 1), s = point(i);
    const double tq = v[i - 1]->m_vertex.m_doValue, ts = v[i]->m_vertex.m_doValue;
    // The chord length serves as the tangent length at both ends; coincident vertices make it 0
    // and the segment shrinks to a point.
    const double h = s.DistanceTo(q);
    double* x = v[i - 1]->m_doX;
    double* y = v[i - 1]->m_doY;
    x[0] = q.x;
    x[1] = h * std::cos(tq);
    // These terms make the cubic reach s at u = 1 with slope h*cos(ts). From x = 0 to x = 2 with
    // both tangents 0 and h = 2, x1 is 2 while x2 and x3 are 0: a straight run.
    x[2] = 3.0 * (s.x - q.x) - h * (2.0 * std::cos(tq) + std::cos(ts));
    x[3] = h * (std::cos(tq) + std::cos(ts)) - 2.0 * (s.x - q.x);
    y[0] = q.y;
    y[1] = h * std::sin(tq);
    y[2] = 3.0 * (s.y - q.y) - h * (2.0 * std::sin(tq) + std::sin(ts));
    y[3] = h * (std::sin(tq) + std::sin(ts)) - 2.0 * (s.y - q.y);
  }
}

BOOL CAcGeSpline2d::TrimEndAt(double) { return 0; }
BOOL CAcGeSpline2d::TrimStartAt(double) { return 0; }
BOOL CAcGeSpline2d::GetStartParam(double& t) { t = 0.0; return 1; }

BOOL CAcGeSpline2d::GetEndParam(double& t) {
  // Each segment spans one unit, so five vertices end at 4.
  t = GetVertexCount() - 1.0;
  return 1;
}

BOOL CAcGeSpline2d::GetStartPoint(CAcGePoint2d& pt) {
  if (m_vertices.IsEmpty()) return 0;
  const CAcGeVertex2d& v = m_vertices.GetHead()->m_vertex;
  pt = CAcGePoint2d(v.x, v.y);
  return 1;
}

BOOL CAcGeSpline2d::GetEndPoint(CAcGePoint2d& pt) {
  if (m_vertices.IsEmpty()) return 0;
  const CAcGeVertex2d& v = m_vertices.GetTail()->m_vertex;
  pt = CAcGePoint2d(v.x, v.y);
  return 1;
}

BOOL CAcGeSpline2d::GetPointAtParam(double t, CAcGePoint2d& pt) {
  const int n = GetVertexCount();
  if (n < 2) return 0;
  // The tolerance keeps a parameter at or just past a vertex on the segment that ends there: t = 1
  // is read from the first segment at u = 1, and t = 1.5 from the second at u = 0.5. A t beyond
  // the last vertex by the tolerance or more fails.
  const double tol = AcGePointTol();
  int i = 1;
  while (i < n && !(i + tol > t)) ++i;
  if (i >= n) return 0;
  pt = GetVertexAt(i - 1)->Evaluate(t - (i - 1));
  return 1;
}

void CAcGeSpline2d::GetGripPoints(CAcGePoint2dArray& pts) {
  for (POSITION pos = m_vertices.GetHeadPosition(); pos;) {
    const CAcGeVertex2d& v = m_vertices.GetNext(pos)->m_vertex;
    pts.Add(CAcGePoint2d(v.x, v.y));
  }
}

BOOL CAcGeSpline2d::GetLength(double& length) {
  // No length is computed: callers get 0 with a failure result and must check it.
  length = 0.0;
  return 0;
}
