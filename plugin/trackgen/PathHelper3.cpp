// The generator frame: construction from a path, the plain run, the contour conversion and the
// tab splitters.
#include "plugin/trackgen/PathHelper3.h"

#include <cmath>

#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/winuser.h"
#include "platform/win/win32.h"
#include "plugin/geometry/ArcSeen.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/CurveFit.h"
#include "plugin/geometry/PlineSeen.h"

using namespace trackgen;

namespace {
// Converts a path's curves into a list of line and arc elements in the direction of travel, cuts
// the tab off the end of that list, and drives the steps that lead from there to the finished
// tracks. The constructor copies the path's settings, though some steps still read or change the
// path directly. Data moves from the contour list to its main and tab parts, then through the
// per-pass lists to the tracks, so the order of the steps in the plain run matters. The lists own
// their elements: whatever passes from one to another here is cloned, and the destructor frees
// them all.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Arcs turning farther than this are nearly full turns.
constexpr double kNearlyFullTurn = 1.9 * kPi;
}  // namespace

// ---------------------------------------------------------------- shorthands

namespace trackgen {

AcGePoint2d StartPt(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetStartPoint(x, y);
  return AcGePoint2d(x, y);
}

AcGePoint2d EndPt(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetEndPoint(x, y);
  return AcGePoint2d(x, y);
}

AcGeVector2d StartTan(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetStartTangent(x, y);
  return AcGeVector2d(x, y);
}

AcGeVector2d EndTan(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetEndTangent(x, y);
  return AcGeVector2d(x, y);
}

void SetLine(CGeLine2d* line, const AcGePoint2d& a, const AcGePoint2d& b, double minLength) {
  line->m_ptStart = a;
  AcGeVector2d v = b - a;
  double len = v.length();
  line->m_vecDir = len > 1e-12 ? v / len : AcGeVector2d(1.0, 0.0);
  line->m_dLength = len < minLength ? minLength : len;
  line->m_vecStartTan = line->m_vecDir;
  line->m_vecEndTan = line->m_vecDir;
}

// The line gets id 0, as it belongs to no contour element. The caller owns it.
CGeLine2d* NewLine(const AcGePoint2d& a, const AcGePoint2d& b, double minLength) {
  CGeLine2d* line = new CGeLine2d();
  line->m_nID = 0;
  SetLine(line, a, b, minLength);
  return line;
}

void FreeList(CGeEnt2dList& list) { DeleteList(list); }

// A full circle still counts as closed, because AddArc stores it as two halves and so gives the
// list two elements.
bool EntListIsClosed(CGeEnt2dList& list) {
  // A contour of fewer than two elements is open.
  return list.GetCount() >= 2 && StartPt(list.GetHead()).distanceTo(EndPt(list.GetTail())) < 0.002;
}

// An empty track yields (0,0), which can't be told from a real point, so callers that may hold an
// empty track check its vertex count first.
AcGePoint2d TrackEnd(CAcDbTrack* track) {
  AcGePoint2d pt(0.0, 0.0);
  unsigned n = track->m_oPolyline.numVerts();
  if (n > 0) pt = kesgeo::PlineVertex(track->m_oPolyline, n - 1);
  return pt;
}

// Vertex and id are added together; the code that merges double vertices relies on one id per
// vertex.
void AddTrackVertex(CAcDbTrack* track, const AcGePoint2d& pt, int id) {
  AcDbPolyline& pl = track->m_oPolyline;
  pl.addVertexAt(pl.numVerts(), pt, 0.0, -1.0, -1.0);
  track->m_arrEntId.Add(id);
}

}  // namespace trackgen

// ---------------------------------------------------------------- construction

CAcDbPathHelper3::CAcDbPathHelper3(CAcDbPath* path) : m_pPath(path) {
  m_bClosed = false;
  m_nEntNumber = 1000;
  // Until a later step sets the last valid pass, -1 keeps the track loops from running at all.
  m_nTimesValid = -1;
  // Copy the path's settings.
  m_nTimes = path->m_GY_nTimes;
  for (int i = 0; i < kPasses; ++i) m_oTrackParam[i] = path->TrackParam(i);
  m_bPauseBeforeTaiJie = path->m_GY_bPauseBeforeTaiJie;
  m_bPauseAfterTaiJie = path->m_GY_bPauseAfterTaiJie;
  m_doTaiJie = path->m_GY_doTaiJie;
  m_nOffsetType = path->m_GY_nOffsetType;
  m_doOffset = path->m_GY_doOffset;
  m_doZoomOffset = path->m_GY_doZoomOffset;
  m_bIsNeiKong = path->m_GY_bIsNeiKong;
  m_nClearAngle = path->m_GY_nClearAngle;
  m_doOffsetOfTaiJie = path->m_GY_doOffsetOfTaiJie;
  m_doOverCut = path->m_GY_doOverCut;
  // Any value but 1 counts as "not once".
  m_bTaiJieOneTime = path->m_GY_bTaiJieOneTime == 1;
  // For an inner hole the tab is cut once only if the global setting allows it as well.
  if (!g_pGlobalParam->m_bTaiJie_NeiKong && m_bIsNeiKong) m_bTaiJieOneTime = false;
  // Cumulative offsets: pass i carries the base plus the offsets of passes i..last; a last-pass
  // index outside the records is clamped so the sums stay within them.
  int last = m_nTimes < 0 ? -1 : (m_nTimes > kPasses - 1 ? kPasses - 1 : m_nTimes);
  double sum[kPasses] = {0};
  // With a base of 0.1 and pass offsets of 0.05, 0.02 and 0.01, the passes end up at 0.18, 0.13
  // and 0.11: the earlier the pass, the more stock it leaves for those after it.
  for (int i = 0; i <= last; ++i)
    for (int j = i; j <= last; ++j) sum[i] += m_oTrackParam[j].m_doOffset;
  for (int i = 0; i <= last; ++i) m_oTrackParam[i].m_doOffset = m_doOffset + sum[i];
  // Leads.
  m_nTechnicType = 0;
  m_doLeadPath_Length = 5.0;
  m_doLeadPath_Angle = kPi / 3.0;
  m_doLeadPath_Radius = 5.0;
  // Other skins keep technic type 0. The track builders ask for type 1 before adding a lead-out,
  // so those skins get a plain retract.
  if (g_pGlobalParam->m_dwOemSkin == 2) {
    m_nTechnicType = path->m_nTechnicType;
    m_doLeadPath_Length = path->m_doLeadPath_Length;
    m_doLeadPath_Angle = path->m_doLeadPath_Angle;
    m_doLeadPath_Radius = path->m_doLeadPath_Radius;
  }
  m_bTaiJieOnce_Added = false;
  m_doLength_AddPath_ChangeTimes = path->m_doLength_AddPath_ChangeTimes;
  m_bAddPath_ChangeTimes = path->m_bAddPath_ChangeTimes;
  m_bPartialEdit = path->m_bPartialEdit;
  m_nPartialEditTimes = 0;
  if (m_bPartialEdit) {
    m_nPartialEditTimes = path->m_nPartialEditTimes;
    m_ptPartialEditStart = path->m_ptPartialEditStart;
    m_ptPartialEditEnd = path->m_ptPartialEditEnd;
    for (int i = 0; i < kPasses; ++i) m_oTrackParamPartialEdit[i] = path->m_oTrackParamPartialEdit[i];
  }
  m_bRepaireMode = false;
  m_nRepaire0 = m_nRepaire1 = m_nRepaire2 = -1;
}

// Every list holds clones that the generator owns, so all of them are freed here.
CAcDbPathHelper3::~CAcDbPathHelper3() {
  // The tab lists cut once and the overcut are not covered by FreeEntLists and are freed
  // separately.
  FreeEntLists();
  FreeList(m_listTaiJieOnce);
  FreeList(m_listTaiJieOnce_Head);
  FreeList(m_listTaiJieOnce_Tail);
  FreeList(m_listOverCut);
  Free_PartialEditLists();
  Free_NodeContours();
  Free_RepaireLists();
}

// Also called at the start of a run and when a tab proves too long, so that no element of a former
// or failed run is left in the contour and pass lists.
void CAcDbPathHelper3::FreeEntLists() {
  FreeList(m_listEnt);
  FreeList(m_listEnt_Main);
  FreeList(m_listEnt_TaiJie);
  for (int i = 0; i < kPasses; ++i) {
    FreeList(m_listPass[i]);
    FreeList(m_listPassTaiJie[i]);
  }
}

// This is the path's own record, with the offset of the single pass. The copies in m_oTrackParam
// hold the summed offsets, so the two can't be exchanged.
const CTrackParam& CAcDbPathHelper3::PathParam(int k) const { return m_pPath->TrackParam(k); }

// 1 means the wire runs to the right of travel, -1 to the left, and 0 that no side is compensated.
int CAcDbPathHelper3::OffsetSide() const {
  if (m_nOffsetType == 1) return -1;
  if (m_nOffsetType == 2) return 1;
  return 0;
}

// ---------------------------------------------------------------- plain run

bool CAcDbPathHelper3::Calc_Track() {
  // Each step works on what the one before left in the lists, so they can't be reordered freely. A
  // false return ends the run, and the caller then leaves the path marked as having no valid
  // track.
  FreeEntLists();
  // Inner holes of OEM skin 7 want a 1.0 mm tab.
  if (g_pGlobalParam->m_dwOemSkin == 7 && m_bIsNeiKong) {
    // The width is changed on the path itself, because Split_TaiJie reads it from there. A
    // difference of up to 0.005 is levelled silently; beyond that the user decides, and refusing
    // keeps the width as it is.
    if (std::fabs(m_pPath->m_GY_doTaiJie - 1.0) <= 0.005) {
      m_pPath->m_GY_doTaiJie = 1.0;
    } else if (AfxMessageBox("台阶宽度不是1.0mm,是否需要强制改为1.0mm? ", MB_YESNO) == IDYES) {
      m_pPath->m_GY_doTaiJie = 1.0;
    }
  }
  Trans_PathToEntList();
  if (std::fabs(m_doZoomOffset) > 0.005) Calc_ZoomOffset();
  Judge_IsClosed();
  Keep_DrawnContour();
  if (m_bClosed && OffsetSide() != 0 && !Check_ContourTouches()) return false;
  Join_EntryArcChord();
  const bool dropped = Drop_VanishingLines();
  Shift_StartToTrimmedCorner(!dropped);
  // The tab has to be separated while the contour is still one list, before the pass offsets are
  // worked out. On failure the message has already been shown and the lists are freed.
  if (!Split_TaiJie()) return false;
  Calc_PassOffsets();
  Calc_PassCorners();
  Calc_PassCornerLinks();
  if (m_bClosed) Calc_ClosingCorner();
  Calc_PassRemoveMarked();
  // The junction between the tab and the start of the contour exists only if the contour comes
  // back to its start.
  if (m_bClosed) {
    Calc_TaiJieJunction();
    Trim_TaiJieOnce();
  }
  Round_PassMouths();
  if (!Check_PassEncloses()) return false;
  if (!Check_PassClearance()) return false;
  if (m_bClosed) Calc_OverCut();
  m_pPath->m_arTimeWaitX.RemoveAll();
  m_pPath->m_arTimeWaitY.RemoveAll();
  m_pPath->m_arTimeWaitValue.RemoveAll();
  Calc_AutoClearAngle();
  // Calc_PassTracks returns nothing, so this flag is how a failed pause split stops the run; a
  // value left from before would stop it wrongly.
  m_bAborted = false;
  Calc_PassTracks();
  if (m_bAborted) return false;
  // No valid pass (a last-pass index outside the records): nothing was generated.
  if (m_pPath->m_listTrack.IsEmpty()) return false;
  // Done after all tracks are complete, because each appended list repeats the point where its
  // track stood.
  Remove_TrackDupVertices(m_pPath->m_listTrack);
  // Comes after the track building, since it marks tracks by their place at the head and tail of
  // the list.
  if (!m_bIsNeiKong && m_nTimesValid == 0) Set_TaiJiePause_Single(m_pPath->m_listTrack);
  Set_PathArrow(m_listPass, m_pPath->m_ptArrow, m_pPath->m_vecArrow);
  Say_BridgedFeatures();
  return true;
}

void CAcDbPathHelper3::DumpPassLists() {
  for (int i = 0; i < kPasses; ++i) {
    for (POSITION p = m_listPass[i].GetHeadPosition(); p;) m_listPass[i].GetNext(p)->DumpToDebugger();
    for (POSITION p = m_listPassTaiJie[i].GetHeadPosition(); p;)
      m_listPassTaiJie[i].GetNext(p)->DumpToDebugger();
  }
}

// ---------------------------------------------------------------- contour conversion

int CAcDbPathHelper3::Trans_PathToEntList() {
  m_nEntNumber = 1000;
  AcDbObjectId owner;  // null
  int result = 0;
  int index = 0;
  for (POSITION pos = m_pPath->m_listCurve.GetHeadPosition(); pos; ++index) {
    AcDbCurve* curve = m_pPath->m_listCurve.GetNext(pos);
    // A curve without a stored direction counts as forward. The index also advances over null and
    // skipped curves, which keeps it in step with the direction array.
    bool forward = index < m_pPath->m_arDirection.GetSize() ? m_pPath->m_arDirection[index] : true;
    if (curve == nullptr) continue;
    // Non-line curves share the previous curve's number when they are that curve's owner.
    auto counterRule = [&]() {
      if (curve->objectId() != owner) ++m_nEntNumber;
      owner = curve->ownerId();
    };
    if (curve->isKindOf(AcDbLine::desc())) {
      AcGePoint3d s, e;
      curve->getStartPoint(s);
      curve->getEndPoint(e);
      if (!forward) std::swap(s, e);
      double len = s.distanceTo(e);
      // Checked before the division by the length below. Each line that passes gets a new number,
      // unlike the other curves, which may share one.
      if (len < 0.001) continue;
      ++m_nEntNumber;
      owner = curve->ownerId();
      AddLine(m_nEntNumber, s.x, s.y, len, (e.x - s.x) / len, (e.y - s.y) / len);
    } else if (curve->isA() == AcDbArc::desc()) {
      AcDbArc* arc = AcDbArc::cast(curve);
      double r = arc->radius();
      double a1 = 0.0, a2 = 0.0;
      bool dir = forward;
      // If the arc is seen turned over, its sense of travel is reversed.
      if (kesgeo::ArcSeenAngles(*arc, a1, a2)) dir = !dir;
      // Makes the end angle the larger one, so their difference is the sweep: 5.5 and 0.5 become
      // -0.783 and 0.5, a sweep of 1.283.
      if (a1 > a2) a1 -= kTwoPi;
      if (r < 0.001 && !KeepsSmallArc(r, a2 - a1, dir)) continue;
      counterRule();
      AcGePoint3d c = arc->center();
      AddArc(m_nEntNumber, c.x, c.y, r, a1, a2, dir);
    } else if (curve->isA() == AcDbPolyline::desc()) {
      counterRule();
      Trans_PlineToEntList(m_nEntNumber, AcDbPolyline::cast(curve), forward);
    } else if (curve->isA() == AcDbEllipse::desc() || curve->isA() == AcDbSpline::desc()) {
      bool spline = curve->isA() == AcDbSpline::desc();
      // The polyline is a temporary one that belongs to this loop and is deleted once its segments
      // are in the list. If the conversion fails, the elements added so far remain.
      AcDbPolyline* pl = spline ? Trans_SplineToPline(AcDbSpline::cast(curve)) : Trans_CurveToPline(curve);
      if (pl == nullptr) return 0;
      counterRule();
      Trans_PlineToEntList(m_nEntNumber, pl, forward);
      delete pl;
      if (spline) result = 1;
    }
  }
  // 1 says that a spline was approximated, not that the conversion succeeded; 0 is also the normal
  // result without splines.
  return result;
}

int CAcDbPathHelper3::AddLine(int number, double x, double y, double length, double ux, double uy) {
  // The direction must be a unit vector in the plane. A line that climbs in z is left out here: 4
  // along x and 3 in z make a length of 5, so ux is 0.8 and its square 0.64.
  if (std::fabs(ux * ux + uy * uy - 1.0) > 1e-6) return 0;
  CGeLine2d* line = new CGeLine2d();
  line->m_nID = number;
  line->m_ptStart.set(x, y);
  line->m_vecDir.set(ux, uy);
  line->m_dLength = length;
  line->m_vecStartTan = line->m_vecDir;
  line->m_vecEndTan = line->m_vecDir;
  m_listEnt.AddTail(line);
  return 1;
}

int CAcDbPathHelper3::AddLineByPoints(int number, double x1, double y1, double x2, double y2) {
  double len = std::hypot(x2 - x1, y2 - y1);
  if (len < 0.001) return 0;
  return AddLine(number, x1, y1, len, (x2 - x1) / len, (y2 - y1) / len);
}

// Tells whether a tiny arc matters once it is offset. With an offset of 0.2, a quarter turn gives
// 0.2 * (1 / cos(22.5°) - 1) = 0.016 and is kept; a sweep of 0.1 gives about 0.00006 and is not.
bool CAcDbPathHelper3::KeepsSmallArc(double radius, double sweep, bool ccw) const {
  const int side = OffsetSide();
  if (side == 0 || !(radius > 1e-6) || !(sweep > 0)) return false;
  // A counter-clockwise arc has its centre on the left: it grows with the wire on its right.
  if ((side > 0) != ccw) return false;
  // The largest offset of all passes decides, so an arc is kept if even one pass needs it.
  double d = 0;
  for (int i = 0; i <= m_nTimes && i < kPasses; ++i) d = std::fmax(d, std::fabs(m_oTrackParam[i].m_doOffset));
  // Its chord turns by a quarter of the sweep less than the arc at each end: the offsets meet
  // there at d / cos(sweep / 4) from the arc's ends, where the arc's offset keeps d.
  return sweep < kPi && d * (1 / std::cos(sweep / 4) - 1) > 0.0005;
}

// The angles always ascend from a1 to a2, also for a clockwise arc; the sense is carried by ccw
// alone, and clockwise travel goes from a2 to a1. Returns the number of elements added, 0 if the
// arc was dropped.
int CAcDbPathHelper3::AddArc(int number, double cx, double cy, double radius, double a1, double a2,
                             bool ccw) {
  if (a1 >= a2) return 0;
  double sweep = a2 - a1;
  // A small fillet the wire passes outside is turned round at the compensation: it stays an arc.
  const bool keep = KeepsSmallArc(radius, sweep, ccw);
  if (!keep && (radius < 0.001 || radius * sweep < 0.001)) return 0;
  // Tests the height of the arc over its chord. At radius 1 a sweep of 0.08 rises 0.0008 and
  // becomes a line; a sweep of 0.1 rises 0.00125 and stays an arc.
  if (!keep && radius - radius * std::cos(sweep / 2.0) < 0.001) {
    // Flat enough to be its chord.
    double x1 = cx + radius * std::cos(a1), y1 = cy + radius * std::sin(a1);
    double x2 = cx + radius * std::cos(a2), y2 = cy + radius * std::sin(a2);
    if (std::hypot(x2 - x1, y2 - y1) < 0.001) return 0;
    return ccw ? AddLineByPoints(number, x1, y1, x2, y2) : AddLineByPoints(number, x2, y2, x1, y1);
  }
  // A nearly full turn goes in as its two halves, in the way of travel: its ends lie so near each
  // other that the corners with a short piece between them would meet the arc's far end.
  if (sweep > kNearlyFullTurn) {
    // Both halves keep the number of the arc. Clockwise travel starts at a2, so the upper half
    // goes in first. A half of a full turn is below the limit, so the calls don't nest further.
    const double half = a1 + sweep / 2;
    return ccw ? AddArc(number, cx, cy, radius, a1, half, ccw) + AddArc(number, cx, cy, radius, half, a2, ccw)
               : AddArc(number, cx, cy, radius, half, a2, ccw) + AddArc(number, cx, cy, radius, a1, half, ccw);
  }
  CGeArc2d* arc = new CGeArc2d();
  arc->m_nID = number;
  arc->m_ptCenter.set(cx, cy);
  arc->m_dRadius = radius;
  arc->m_dAngle1 = a1;
  arc->m_dAngle2 = a2;
  arc->m_bDir = ccw ? 1 : 0;
  arc->UpdateTangents();
  m_listEnt.AddTail(arc);
  return 1;
}

int CAcDbPathHelper3::Trans_PlineToEntList(int, AcDbPolyline* pline, bool forward) {
  if (pline == nullptr) return 0;
  int n = static_cast<int>(pline->numVerts());
  int added = 0;
  for (int k = 1; k <= n - 1; ++k) {
    // Four vertices give the segments 0, 1, 2 forward and 2, 1, 0 backward. P and Q keep the
    // polyline's own order in both cases; the direction is applied when the element is added.
    int i0 = forward ? k - 1 : n - k - 1;
    AcGePoint2d P, Q;
    P = kesgeo::PlineVertex(*pline, i0);
    Q = kesgeo::PlineVertex(*pline, i0 + 1);
    double bulge = kesgeo::PlineBulge(*pline, i0);
    AcDbPolyline::SegType type = pline->segType(i0);
    double chord = P.distanceTo(Q);
    // A small fillet the wire passes outside stays an arc, however short (its sense as travelled).
    const double sweep = 4 * std::atan(std::fabs(bulge));
    const bool keep = type == AcDbPolyline::kArc && chord > 1e-6 && KeepsSmallArc(chord / (2 * std::sin(sweep / 2)), sweep, (bulge >= 0) == forward);
    if (chord < 0.001 && !keep) continue;
    bool asLine = type == AcDbPolyline::kLine;
    // An arc rising less than 0.002 over its chord goes in as a line: a chord of 1 with a bulge of
    // 0.003 rises 0.0015.
    if (type == AcDbPolyline::kArc && std::fabs(bulge) * chord / 2.0 < 0.002 && !keep) asLine = true;
    if (asLine) {
      added += forward ? AddLineByPoints(m_nEntNumber, P.x, P.y, Q.x, Q.y)
                       : AddLineByPoints(m_nEntNumber, Q.x, Q.y, P.x, P.y);
      // The number advances for each segment handled, even if the add call dropped it, so numbers
      // may have gaps.
      ++m_nEntNumber;
    } else if (type == AcDbPolyline::kArc) {
      double h = std::fabs(bulge) * chord / 2.0;
      // Radius from the height h and the chord. From (0,0) to (2,0) with a bulge of 0.5, h is 0.5
      // and R is 1.25.
      double R = (h * h + chord * chord / 4.0) / (2.0 * h);
      AcGeVector2d u = (Q - P) / chord;
      AcGePoint2d M(P.x + (Q.x - P.x) / 2.0, P.y + (Q.y - P.y) / 2.0);
      AcGeVector2d n2 = bulge < 0 ? AcGeVector2d(u.y, -u.x) : AcGeVector2d(-u.y, u.x);
      // The centre lies to the left of P to Q for a positive bulge, here at (1, 0.75). Beyond a
      // half circle h exceeds R, the factor turns negative and the centre moves to the other side.
      AcGePoint2d C = M + n2 * (R - h);
      bool ccw = bulge >= 0;
      double a1 = std::atan2(P.y - C.y, P.x - C.x);
      double a2 = std::atan2(Q.y - C.y, Q.x - C.x);
      // AddArc expects the counter-clockwise range, so the ends of a clockwise arc are exchanged.
      // In the example the angles become 3.785 and 5.640, a sweep of 1.855.
      if (!ccw) std::swap(a1, a2);
      if (a1 < 0) a1 += kTwoPi;
      if (a2 < 0) a2 += kTwoPi;
      if (a2 < a1) a1 -= kTwoPi;
      // Backward travel changes only the sense; the range of angles covered stays the same.
      if (!forward) ccw = !ccw;
      added += AddArc(m_nEntNumber, C.x, C.y, R, a1, a2, ccw);
      ++m_nEntNumber;
    }
  }
  return added > 0 ? 1 : 0;
}

void CAcDbPathHelper3::Judge_IsClosed() { m_bClosed = EntListIsClosed(m_listEnt); }

// ---------------------------------------------------------------- tab splitters

void CAcDbPathHelper3::ShowTabTooLong() {
  AfxMessageBox(g_pLangStrings->m_strErrStepLongerThanPath, MB_OK);
}

// Walks back from the end of the contour and moves elements to the tab until its width is used up;
// the rest becomes the main part. Returns 0 for an empty contour or a tab longer than it, in the
// second case with the lists freed and the message shown.
int CAcDbPathHelper3::Split_TaiJie() {
  if (m_listEnt.IsEmpty()) return 0;
  double r = m_pPath->m_GY_doTaiJie;
  POSITION pos = m_listEnt.GetTailPosition();
  POSITION rest = pos;  // first position (walking back) still to go to the main part
  // The walk also ends when 0.2 or less is left to take. A tab of 2.15 with a last element of 2
  // takes that element and stops 0.15 short, which avoids cutting off a tiny piece.
  while (pos && std::fabs(r) > 0.2) {
    POSITION cur = pos;
    CGeEnt2d* e = m_listEnt.GetPrev(pos);
    double len = e->GetLength();
    rest = pos;
    // An element within 0.1 of the width still needed is taken whole, for the same reason.
    if (std::fabs(len - r) < 0.1) {
      m_listEnt_TaiJie.AddHead(e->Clone());
      break;
    }
    if (len < r) {
      m_listEnt_TaiJie.AddHead(e->Clone());
      r -= len;
      if (pos == nullptr) {
        FreeEntLists();
        ShowTabTooLong();
        return 0;
      }
      continue;
    }
    // The cut falls inside this element. With a length of 10 and 3 still needed, the main part
    // keeps the first 7 and the tab gets the last 3.
    double split = len - r;
    if (split < 0.1) split = 0.1;
    CGeEnt2d* head = e->Clone();
    head->TrimEndByLength(len - split);
    head->UpdateTangents();
    CGeEnt2d* tail = e->Clone();
    tail->TrimStartByLength(split);
    tail->UpdateTangents();
    m_listEnt_Main.AddHead(head);
    m_listEnt_TaiJie.AddHead(tail);
    r = 0;
    (void)cur;
    break;
  }
  // Nothing walked (tab of 0.2 or less): the whole contour is the main part.
  if (m_listEnt_TaiJie.IsEmpty() && m_listEnt_Main.IsEmpty()) rest = m_listEnt.GetTailPosition();
  // Walking backward and adding at the head keeps the order along the contour, and puts these
  // elements before the piece split off above.
  for (POSITION p = rest; p;) m_listEnt_Main.AddHead(m_listEnt.GetPrev(p)->Clone());
  return 1;
}

// Divides the tab cut once into head and tail so that the pause length is what remains to be cut
// after the stop. With a tab of 5 and a pause length of 1, a forward cut gives head 4 and tail 1;
// a backward cut gives head 1 and tail 4. A return of 0 means nothing was split, and m_bAborted
// tells a failure from a length that simply doesn't fit.
int CAcDbPathHelper3::Split_TaiJiePause(bool fromEnd) {
  if (m_listTaiJieOnce.IsEmpty()) return 0;
  double total = 0.0;
  for (POSITION p = m_listTaiJieOnce.GetHeadPosition(); p;) total += m_listTaiJieOnce.GetNext(p)->GetLength();
  double d = fromEnd ? m_pPath->m_GY_doTaiJiePause : total - m_pPath->m_GY_doTaiJiePause;
  // The tail needs at least 0.005 and the head at least 0.05; otherwise both lists stay as they
  // were and the caller decides how to cut the tab.
  if (d < 0.005 || total < d + 0.05) return 0;
  POSITION pos = m_listTaiJieOnce.GetTailPosition();
  while (pos && std::fabs(d) > 0.005) {
    CGeEnt2d* e = m_listTaiJieOnce.GetPrev(pos);
    double len = e->GetLength();
    if (std::fabs(len - d) < 0.005) {
      m_listTaiJieOnce_Tail.AddHead(e->Clone());
      break;
    }
    if (len < d) {
      m_listTaiJieOnce_Tail.AddHead(e->Clone());
      d -= len;
      if (pos == nullptr) {
        // The run stops: the caller must not go on with the freed lists.
        FreeEntLists();
        FreeList(m_listTaiJieOnce_Head);
        FreeList(m_listTaiJieOnce_Tail);
        ShowTabTooLong();
        m_bAborted = true;
        return 0;
      }
      continue;
    }
    // The element containing the stop is divided into two clones; the list of the whole tab is
    // left unchanged.
    double headLen = len - d;
    if (headLen < 0.005) headLen = 0.005;
    CGeEnt2d* head = e->Clone();
    head->TrimEndByLength(len - headLen);
    head->UpdateTangents();
    CGeEnt2d* tail = e->Clone();
    tail->TrimStartByLength(headLen);
    tail->UpdateTangents();
    m_listTaiJieOnce_Head.AddHead(head);
    m_listTaiJieOnce_Tail.AddHead(tail);
    break;
  }
  // Here pos already stands on the element before the last one handled, so nothing is taken twice.
  for (POSITION p = pos; p;) m_listTaiJieOnce_Head.AddHead(m_listTaiJieOnce.GetPrev(p)->Clone());
  return 1;
}

// ---------------------------------------------------------------- winding and copy

int CAcDbPathHelper3::Judge_IsClockWise() {
  if (m_listEnt.IsEmpty()) return 0;
  CArray<AcGePoint2d, const AcGePoint2d&> pts;
  pts.Add(StartPt(m_listEnt.GetHead()));
  for (POSITION p = m_listEnt.GetHeadPosition(); p;) {
    CGeEnt2d* e = m_listEnt.GetNext(p);
    if (e->m_nType == GE_KIND_LINE) {
      pts.Add(EndPt(e));
    } else if (e->m_nType == GE_KIND_ARC) {
      AcGePoint2d a, b;
      // The points at a third and two thirds let the turning of an arc show in the sum; its chord
      // alone would hide it.
      e->GetPtAtParam(a.x, a.y, 1.0 / 3.0);
      e->GetPtAtParam(b.x, b.y, 2.0 / 3.0);
      pts.Add(a);
      pts.Add(b);
      pts.Add(EndPt(e));
    }
  }
  return Judge_PointsClockWise(pts);
}

// Adds up the turn at each inner point and calls a negative total clockwise. The square (0,0),
// (0,1), (1,1), (1,0), (0,0) has three right turns of -90°, in total -270°, and gives 1. A result
// of 0 means counter-clockwise, no net turn or fewer than three points.
int CAcDbPathHelper3::Judge_PointsClockWise(const CArray<AcGePoint2d, const AcGePoint2d&>& points) {
  int n = static_cast<int>(points.GetSize());
  if (n < 3) return 0;
  for (int i = 0; i < n; ++i) {
    CString text;
    text.Format("@: %f,%f\n", points[i].x, points[i].y);
    OutputDebugString(text);
  }
  double sum = 0.0;
  for (int i = 0; i + 2 < n; ++i) {
    AcGeVector2d a = points[i + 1] - points[i];
    AcGeVector2d b = points[i + 2] - points[i + 1];
    double x = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
    while (x < 0) x += kTwoPi;
    while (x >= kTwoPi) x -= kTwoPi;
    if (std::fabs(360.0 - x * 180.0 / kPi) < 0.001) x = 0;
    // Brings the turn into the range above -180° up to 180°, so a right turn of 90° counts as -90°
    // and not as 270°.
    if (x > kPi) x -= kTwoPi;
    sum += x;
  }
  return sum < 0 ? 1 : 0;
}

// Appends clones without emptying the target first; the caller owns them and has to free them.
void CAcDbPathHelper3::CopyEntList(CGeEnt2dList& out) {
  for (POSITION p = m_listEnt.GetHeadPosition(); p;) out.AddTail(m_listEnt.GetNext(p)->Clone());
}
