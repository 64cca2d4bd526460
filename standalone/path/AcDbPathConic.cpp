#include "standalone/path/AcDbPathConic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/NcViewport.h"

IMPLEMENT_SERIAL(CAcDbPathConic, CAcDbPath, VERSIONABLE_SCHEMA | 1)

namespace {
// A parameter this close to 0 or to a member end is no synchronisation point.
constexpr double kSyncGap = 0.001;
constexpr double kFarParam = 100000.0;
constexpr int kRemovePixels = 3;
// The second point that sides a marker's number.
constexpr double kMarkerLook = 0.01;
constexpr COLORREF kMarkerRed = 0x0000FF;
constexpr COLORREF kNumberGrey = 0xC0C0C0;
constexpr int kNumberBox = 15;

// Inserts x before the first greater value, else at the end.
void InsertSorted(CArray<double, double>& a, double x) {
  int i = 0;
  while (i < a.GetSize() && !(a[i] > x)) ++i;
  a.InsertAt(i, x);
}

// The markers at the sorted parameters, each point looked up along the whole chain: the way for
// lists and members that the one-pass walk does not take (a drawing file may hold the parameters
// out of order).
void MarkersByLookup(CAcGePath2d& path, const CArray<double, double>& params, std::vector<NcConicMarker>& out) {
  for (int i = 0; i < params.GetSize(); ++i) {
    NcConicMarker m{i + 1, CAcGePoint2d(), CAcGePoint2d()};
    if (!path.GetPointAtParam(params[i], m.point)) continue;
    m.next = m.point;
    path.GetPointAtParam(params[i] + kMarkerLook, m.next);
    out.push_back(m);
  }
}

// A member of the chain: its curve, its running start, its own end parameter and the running sum
// after it (the member end's marker parameter).
struct MemberSpan {
  CAcGeCurve2d* curve;
  double start;
  double end;
  double stop;
};

// A cursor over the members for parameters that never decrease: the first member from k whose
// local parameter is not past its end, as the path's own look-up picks it (a member end belongs to
// the member it ends). False past the last member.
bool FindSpan(const std::vector<MemberSpan>& spans, double t, size_t& k, double& local) {
  for (; k < spans.size(); ++k) {
    local = t - spans[k].start;
    if (local <= spans[k].end) {
      if (local < 0.0) local = 0.0;
      return true;
    }
  }
  return false;
}

bool InClient(const CNcViewport& vp, const POINT& p) {
  const RECT& rc = vp.m_rcClient;
  return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}
}  // namespace

CAcDbPathConic::CAcDbPathConic() : m_bShowMarkers(1) {}

CAcDbPathConic::CAcDbPathConic(const CAcDbPath& path) : CAcDbPath(path), m_bShowMarkers(1) {}

CAcDbPathConic::CAcDbPathConic(const CAcDbPathConic& o) : CAcDbPath(o), m_bShowMarkers(o.m_bShowMarkers) {
  for (int i = 0; i < o.m_syncParams.GetSize(); ++i) m_syncParams.Add(o.m_syncParams[i]);
}

void CAcDbPathConic::Serialize(CArchive& ar) {
  m_bShowMarkers = 1;
  CAcDbPath::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_syncParams.GetSize()));
    for (int i = 0; i < m_syncParams.GetSize(); ++i) {
      const double t = m_syncParams[i];
      ar.Write(&t, sizeof t);
    }
    return;
  }
  // One value at a time: a count beyond the data meets the end of the archive instead of a huge
  // allocation.
  m_syncParams.RemoveAll();
  const DWORD n = ar.ReadCount();
  for (DWORD i = 0; i < n; ++i) {
    double t = 0.0;
    acge::ReadBlock(ar, &t, sizeof t);
    m_syncParams.Add(t);
  }
}

void CAcDbPathConic::WriteDxf(CStdioFile*) {}

CAcDbEntity* CAcDbPathConic::Clone() const { return new CAcDbPathConic(*this); }

double CAcDbPathConic::GetMemberEndParam(int i) const {
  if (i < 0 || i >= m_path.GetCount()) return 0.0;
  double sum = 0.0;
  for (int k = 0; k <= i; ++k) {
    double e = 0.0;
    if (m_path.GetAt(k)->GetEndParam(e)) sum += e;
  }
  return sum;
}

int CAcDbPathConic::GetMarkerCount() const { return m_path.GetCount() + m_syncParams.GetSize() + 1; }

void CAcDbPathConic::AddSyncPoint(double t) {
  if (t < kSyncGap) return;
  // The members' end parameters as running sums, each the value GetMemberEndParam gives.
  double sum = 0.0;
  const auto& members = m_path.Members();
  for (POSITION pos = members.GetHeadPosition(); pos;) {
    double e = 0.0;
    if (members.GetNext(pos)->GetEndParam(e)) sum += e;
    if (std::fabs(t - sum) < kSyncGap) return;
  }
  InsertSorted(m_syncParams, t);
}

void CAcDbPathConic::RemoveSyncPoint(double t) {
  CAcDbDatabase* db = AcDbCurrentDatabase();
  CNcViewport* vp = db ? db->GetViewport() : nullptr;
  if (vp != nullptr) RemoveSyncPointInView(t, *vp);
}

void CAcDbPathConic::RemoveSyncPointInView(double t, const CNcViewport& vp) {
  // 1. The nearest stored value; the first wins a tie.
  int best = -1;
  double bestDist = kFarParam;
  for (int i = 0; i < m_syncParams.GetSize(); ++i) {
    const double d = std::fabs(m_syncParams[i] - t);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  if (best < 0) return;
  // 2. Only when its point lies within a few pixels of the pick on screen.
  CAcGePoint2d a, b;
  if (!m_path.GetPointAtParam(t, a) || !m_path.GetPointAtParam(m_syncParams[best], b)) return;
  POINT pa, pb;
  vp.WorldToScreen(a, pa);
  vp.WorldToScreen(b, pb);
  if (std::hypot(static_cast<double>(pa.x - pb.x), static_cast<double>(pa.y - pb.y)) > kRemovePixels) return;
  // 3. Removed; the rest keep their order.
  m_syncParams.RemoveAt(best);
}

void CAcDbPathConic::GetMarkers(std::vector<NcConicMarker>& out) {
  out.clear();
  // The members with their running starts; the walk below takes members that run from local 0
  // to a finite end not below 0, so that the running sums never decrease.
  std::vector<MemberSpan> spans;
  spans.reserve(static_cast<size_t>(m_path.GetCount()));
  bool walkable = true;
  double sum = 0.0;
  const auto& members = m_path.Members();
  for (POSITION pos = members.GetHeadPosition(); pos;) {
    CAcGeCurve2d* pMember = members.GetNext(pos);
    double s = 0.0, e = 0.0;
    const BOOL hasStart = pMember->GetStartParam(s);
    const BOOL hasEnd = pMember->GetEndParam(e);
    if (!hasStart || !hasEnd || s != 0.0 || !std::isfinite(e) || e < 0.0) walkable = false;
    const double start = sum;
    if (hasEnd) sum += e;
    spans.push_back({pMember, start, e, sum});
  }
  // The start and the synchronisation parameters, in order as AddSyncPoint keeps them.
  const int nSync = m_syncParams.GetSize();
  for (int i = 0; i < nSync && walkable; ++i) {
    if (!((i == 0 ? 0.0 : m_syncParams[i - 1]) <= m_syncParams[i])) walkable = false;
  }
  if (!walkable) {
    // Each member end inserted after every value not greater than it.
    CArray<double, double> params;
    params.Add(0.0);
    for (int i = 0; i < nSync; ++i) params.Add(m_syncParams[i]);
    for (const MemberSpan& span : spans) InsertSorted(params, span.stop);
    MarkersByLookup(m_path, params, out);
    return;
  }
  // Both lists ascend: one merge, a tie taking the start or synchronisation parameter first.
  // Then one cursor for the markers and one for the points a little further on.
  std::vector<double> marks(1, 0.0), ends;
  for (int i = 0; i < nSync; ++i) marks.push_back(m_syncParams[i]);
  for (const MemberSpan& span : spans) ends.push_back(span.stop);
  std::vector<double> sorted(marks.size() + ends.size());
  std::merge(marks.begin(), marks.end(), ends.begin(), ends.end(), sorted.begin());
  out.reserve(sorted.size());
  size_t at = 0, ahead = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    NcConicMarker m{static_cast<int>(i) + 1, CAcGePoint2d(), CAcGePoint2d()};
    double local = 0.0;
    if (!FindSpan(spans, sorted[i], at, local) || !spans[at].curve->GetPointAtParam(local, m.point)) continue;
    m.next = m.point;
    if (FindSpan(spans, sorted[i] + kMarkerLook, ahead, local)) spans[ahead].curve->GetPointAtParam(local, m.next);
    out.push_back(m);
  }
}

void CAcDbPathConic::DrawCached(CNcViewport* pViewport) {
  if (!m_bShowMarkers) return;
  CAcDbPath::DrawCached(pViewport);
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  std::vector<NcConicMarker> markers;
  GetMarkers(markers);
  CPen pen(PS_SOLID, 1, kMarkerRed);
  CBrush brush(kMarkerRed);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  const COLORREF oldText = pDC->SetTextColor(kNumberGrey);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  for (const NcConicMarker& m : markers) {
    POINT p;
    pViewport->WorldToScreen(m.point, p);
    if (!InClient(*pViewport, p)) continue;
    pDC->Ellipse(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
    // The number sits in a box beside the marker, away from where the contour goes on.
    const int dx = m.point.x >= m.next.x ? -kNumberBox : kNumberBox;
    const int dy = m.point.y >= m.next.y ? -kNumberBox : kNumberBox;
    RECT box = {std::min(p.x, p.x + dx), std::min(p.y, p.y + dy), std::max(p.x, p.x + dx), std::max(p.y, p.y + dy)};
    CString text;
    text.Format("%d", m.number);
    pDC->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CAcDbPathConic::Draw(CNcViewport* pViewport) { DrawCached(pViewport); }
