/*
 * Keeps a chain of vertices and finds points on it by their fraction of the total length.
 * SplitAtPt changes the vertices but not the parameters, so CalcParams has to run on each piece
 * before GetPtAtParam can interpolate there.
 */
#include "plugin/geometry/HelperMLine2d.h"

#include <vector>

#include "plugin/geometry/GeCalc.h"

CHelperMLine2d::CHelperMLine2d() {}

CHelperMLine2d::~CHelperMLine2d() {
  m_arrPoints.RemoveAll();
  m_arrParams.RemoveAll();
}

bool CHelperMLine2d::CalcParams() {
  const int n = (int)m_arrPoints.GetSize();
  double total = 0.0;
  std::vector<double> running;
  for (int i = 1; i < n; ++i) {
    total += m_arrPoints[i - 1].distanceTo(m_arrPoints[i]);
    // Only interior vertices get an entry, the ends being implied as 0 and 1: segments of 2, 3 and
    // 5 store 0.2 and 0.5.
    if (i < n - 1) running.push_back(total);
  }
  if (total < 0.001) return false;
  m_arrParams.RemoveAll();
  for (double v : running) m_arrParams.Add(v / total);
  return true;
}

bool CHelperMLine2d::GetPtAtParam(AcGePoint2d& pt, double t) {
  const int n = (int)m_arrPoints.GetSize();
  if (n < 2) return false;
  if (t < 1e-8) {
    pt = m_arrPoints[0];
    return false;
  }
  if (t > 0.99999999) {
    pt = m_arrPoints[n - 1];
    return false;
  }
  // Parameters left over from other points would index past the vertices: no point then.
  if ((int)m_arrParams.GetSize() != n - 2) return false;
  double prev = 0.0;
  for (int i = 0; i < n - 2; ++i) {
    double v = m_arrParams[i];
    if (v > t) {
      // Here prev is at most t and v is above it, so the divisor stays positive even when repeated
      // vertices give equal parameters. With 0.2 and 0.5 stored, t = 0.35 lands halfway along the
      // second segment.
      double f = (t - prev) / (v - prev);
      pt = m_arrPoints[i] + (m_arrPoints[i + 1] - m_arrPoints[i]) * f;
      return true;
    }
    prev = v;
  }
  double f = (t - prev) / (1.0 - prev);
  pt = m_arrPoints[n - 2] + (m_arrPoints[n - 1] - m_arrPoints[n - 2]) * f;
  return true;
}

int CHelperMLine2d::MatchSegment(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& pt) {
  if (pt.distanceTo(a) < 0.001) return 1;
  if (pt.distanceTo(b) < 0.001) return 2;
  bool onSegment = false;
  const double d2 = DistSq_PtToLine(a.x, a.y, b.x, b.y, pt.x, pt.y, onSegment);
  return onSegment && d2 < 0.001 ? 3 : 0;
}

CHelperMLine2d* CHelperMLine2d::SplitAtPt(const AcGePoint2d& pt) {
  const int n = (int)m_arrPoints.GetSize();
  for (int i = 1; i < n; ++i) {
    // Taken as copies, since a is added back after the array has been cut to one element.
    const AcGePoint2d a = m_arrPoints[i - 1], b = m_arrPoints[i];
    const int match = MatchSegment(a, b, pt);
    if (match == 0) continue;
    CHelperMLine2d* piece = new CHelperMLine2d();
    if (match == 1) {
      if (i > 1) {
        for (int k = i - 1; k < n; ++k) piece->m_arrPoints.Add(m_arrPoints[k]);
        m_arrPoints.SetSize(i);
      } else {
        // A cut at the first vertex hands over the whole chain and leaves two equal points here,
        // so both pieces keep at least two vertices.
        for (int k = 0; k < n; ++k) piece->m_arrPoints.Add(m_arrPoints[k]);
        m_arrPoints.SetSize(1);
        m_arrPoints.Add(a);
      }
    } else if (match == 2) {
      if (i < n - 1) {
        // The cut vertex goes into both pieces: A, B, C cut at B leaves A, B here and B, C in the
        // piece.
        for (int k = i; k < n; ++k) piece->m_arrPoints.Add(m_arrPoints[k]);
        m_arrPoints.SetSize(i + 1);
      } else {
        piece->m_arrPoints.Add(b);
        piece->m_arrPoints.Add(b);
      }
    } else {
      piece->m_arrPoints.Add(pt);
      for (int k = i; k < n; ++k) piece->m_arrPoints.Add(m_arrPoints[k]);
      m_arrPoints.SetSize(i);
      m_arrPoints.Add(pt);
    }
    return piece;
  }
  return nullptr;
}
