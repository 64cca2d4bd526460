// The partial re-cut: a stretch of the contour between two points is cut again with its own
// records while the rest and the tab keep their normal passes. Position location, the cutting of
// a pass into the parts before, inside and after the stretch and the tab, the pass contours and
// the two track layouts. No generation run calls these routines.
#include <cmath>

#include "plugin/core/GlobalParam.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"
#include "plugin/trackgen/TrackNames.h"

using namespace trackgen;

namespace {
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
// Rounding room on top of a tolerance, so that a tolerance of 0 still accepts computed points.
constexpr double kRound = 1e-9;
constexpr double kSmallest = 0.001;

bool Within(const AcGePoint2d& a, const AcGePoint2d& b, double tol) { return a.distanceTo(b) <= tol + kRound; }

// P at the element's start (along 0, where 1) or at its end (along endAlong, where 3).
bool AtEnds(const AcGePoint2d& P, const AcGePoint2d& S, const AcGePoint2d& E, double endAlong, double tol,
            double& along, int& where) {
  if (Within(P, S, tol)) {
    along = 0.0;
    where = 1;
    return true;
  }
  if (!Within(P, E, tol)) return false;
  along = endAlong;
  where = 3;
  return true;
}

// The parameter-wise part of a line: start and end within the tolerance, else on its carrier.
bool ProjectOnLine(const AcGePoint2d& P, CGeLine2d* line, double& along, double tol, int& where) {
  const AcGePoint2d S = StartPt(line), E = EndPt(line);
  if (AtEnds(P, S, E, P.distanceTo(S), tol, along, where)) return true;
  // Within the tolerance of the carrier and between the element's ends.
  const AcGeVector2d u = line->m_vecDir;
  const AcGeVector2d v = P - S;
  const double off = std::fabs(u.x * v.y - u.y * v.x);
  const double t = u.x * v.x + u.y * v.y;
  if (off > tol + kRound || t < -kRound || t > S.distanceTo(E) + kRound) return false;
  along = P.distanceTo(S);
  where = 2;
  return true;
}

// The same for an arc, the angle of P measured from the arc's start in its running direction.
bool ProjectOnArc(const AcGePoint2d& P, CGeArc2d* arc, double& along, double tol, int& where) {
  if (AtEnds(P, StartPt(arc), EndPt(arc), arc->GetLength(), tol, along, where)) return true;
  const double r = P.distanceTo(arc->m_ptCenter);
  if (std::fabs(r - arc->m_dRadius) > tol + kRound) return false;
  const double a1 = arc->m_dAngle1;
  double a2 = arc->m_dAngle2;
  if (a2 < a1) a2 += kTwoPi;
  double t = std::atan2(P.y - arc->m_ptCenter.y, P.x - arc->m_ptCenter.x);
  if (t < a1 - 1e-6) t += kTwoPi;
  if (t > a2 + 1e-6) return false;
  along = arc->m_dRadius * (arc->m_bDir ? t - a1 : a2 - t);
  where = 2;
  return true;
}

// The parts of one element between the cut positions that fall on it, in order; each part goes
// to the next bucket. `bucket` is where the element's first part belongs.
void CutIntoBuckets(CGeEnt2d* e, int bucket, const CAcDbPathHelper3::CPartialEditPos* const cuts[3],
                    const int ids[3], CGeEnt2dList* const buckets[4], double offset, int side) {
  CGeEnt2d* rest = e->Clone();
  for (int k = 0; k < 3 && rest != nullptr; ++k) {
    if (ids[k] != e->m_nID || cuts[k]->m_pEnt == nullptr) continue;
    CGeEnt2d* first = nullptr;
    CGeEnt2d* second = nullptr;
    if (rest->m_nType == GE_KIND_LINE)
      CAcDbPathHelper3::Split_LineAtPos(first, second, rest, cuts[k]->m_pEnt, cuts[k]->m_doLengthBefore,
                                        cuts[k]->m_doEntFraction, offset, side);
    else if (rest->m_nType == GE_KIND_ARC)
      CAcDbPathHelper3::Split_ArcAtPos(first, second, rest, cuts[k]->m_pEnt, cuts[k]->m_doLengthBefore,
                                       cuts[k]->m_doEntFraction, offset, side);
    else
      continue;
    delete rest;
    // A cut at the very start of what is left leaves nothing before it (pieces below the
    // generator's smallest element count as nothing).
    if (first != nullptr && first->GetLength() >= kSmallest) buckets[bucket]->AddTail(first);
    else delete first;
    rest = second;
    ++bucket;
  }
  if (rest != nullptr) buckets[bucket < 4 ? bucket : 3]->AddTail(rest);
}
}  // namespace

// ---------------------------------------------------------------- positions

bool CAcDbPathHelper3::Project_PtOnEnt(const AcGePoint3d& pt, CGeEnt2d* ent, double& along, double tol, int& where) {
  if (ent == nullptr) return false;
  const AcGePoint2d P(pt.x, pt.y);
  if (ent->m_nType == GE_KIND_LINE) return ProjectOnLine(P, static_cast<CGeLine2d*>(ent), along, tol, where);
  if (ent->m_nType == GE_KIND_ARC) return ProjectOnArc(P, static_cast<CGeArc2d*>(ent), along, tol, where);
  return false;
}

bool CAcDbPathHelper3::Locate_PtOnEntList(const AcGePoint3d& pt, CGeEnt2d*& ent, int& index, double& along,
                                          double& before, CGeEnt2dList& list, double tol) {
  double sum = 0.0;
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e == nullptr) continue;
    double a = 0.0;
    int where = 0;
    // The end of an element is found as the start of the next one.
    if (Project_PtOnEnt(pt, e, a, tol, where) && where != 3) {
      ent = e;
      index = i;
      along = a;
      before = sum + a;
      return true;
    }
    sum += e->GetLength();
  }
  return false;
}

double CAcDbPathHelper3::Calc_PtDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double CAcDbPathHelper3::Calc_EntListLength(CGeEnt2dList& list) {
  double sum = 0.0;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e != nullptr) sum += e->GetLength();
  }
  return sum;
}

bool CAcDbPathHelper3::Locate_PartialEditPos(const AcGePoint3d& pt, CPartialEditPos& pos) {
  if (!m_bPartialEdit) return false;
  CGeEnt2d* e = nullptr;
  int index = 0;
  double along = 0.0, before = 0.0;
  if (!Locate_PtOnEntList(pt, e, index, along, before, m_listEnt, 0.0)) return false;
  const double length = e->GetLength();
  const double total = Calc_EntListLength(m_listEnt);
  pos.m_pEnt = e;
  pos.m_nEntId = e->m_nID;
  pos.m_doLengthBefore = along;
  pos.m_doEntFraction = length > 0.0 ? along / length : 0.0;
  pos.m_doListFraction = total > 0.0 ? before / total : 0.0;
  return true;
}

bool CAcDbPathHelper3::Split_EntListAtPt(CGeEnt2dList& list, const AcGePoint3d& pt) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CGeEnt2d* e = list.GetNext(pos);
    if (e == nullptr || !e->IsPtOnEnt(pt.x, pt.y)) continue;
    CGeEnt2d* tail = e->Clone();
    SetStartAtPt(tail, AcGePoint2d(pt.x, pt.y));
    tail->UpdateTangents();
    SetEndAtPt(e, AcGePoint2d(pt.x, pt.y));
    e->UpdateTangents();
    list.InsertAfter(at, tail);
    return true;
  }
  return false;
}

bool CAcDbPathHelper3::Calc_PartialEditPositions(const AcGePoint3d& start, const AcGePoint3d& end,
                                                 CPartialEditPos& startPos, CPartialEditPos& endPos) {
  if (startPos.m_nEntId != endPos.m_nEntId) return true;
  // Both limits on one element: cut it, at the start limit when the end limit is the element's end.
  const bool atStart = startPos.m_doEntFraction > 0.001 && std::fabs(endPos.m_doEntFraction - 1.0) <= 0.001;
  if (!Split_EntListAtPt(m_listEnt, atStart ? start : end)) return false;
  NumberEntList(m_listEnt);
  return Locate_PartialEditPos(start, startPos) && Locate_PartialEditPos(end, endPos);
}

// ---------------------------------------------------------------- pass contours

bool CAcDbPathHelper3::Split_PassAtRange(CGeEnt2dList& pass, CGeEnt2dList& before, CGeEnt2dList& partial,
                                         CGeEnt2dList& after, CGeEnt2dList& tab, const CPartialEditPos& startPos,
                                         const CPartialEditPos& endPos, const CPartialEditPos& tabPos, double offset,
                                         int side) {
  if (pass.IsEmpty()) return true;
  CGeEnt2d* tail = pass.GetTail();
  const int lastId = tail != nullptr ? tail->m_nID : 0;
  const int ids[3] = {startPos.m_nEntId, endPos.m_nEntId, tabPos.m_pEnt != nullptr ? tabPos.m_nEntId : lastId + 10000};
  const CPartialEditPos* const cuts[3] = {&startPos, &endPos, &tabPos};
  CGeEnt2dList* const buckets[4] = {&before, &partial, &after, &tab};
  for (POSITION pos = pass.GetHeadPosition(); pos;) {
    CGeEnt2d* e = pass.GetNext(pos);
    if (e == nullptr) continue;
    const int id = e->m_nID;
    const int bucket = (id > ids[0] ? 1 : 0) + (id > ids[1] ? 1 : 0) + (id > ids[2] ? 1 : 0);
    if (id != ids[0] && id != ids[1] && id != ids[2]) buckets[bucket]->AddTail(e->Clone());
    else CutIntoBuckets(e, bucket, cuts, ids, buckets, offset, side);
  }
  return true;
}

bool CAcDbPathHelper3::Calc_PartialEditOffsets(const CPartialEditPos& startPos, const CPartialEditPos& endPos,
                                               const CPartialEditPos& tabPos) {
  int side = 0;
  if (!Calc_ValidPasses(true, side)) return false;
  // Normal passes: the parts before and after the stretch and the tab.
  for (int i = 0; i <= m_nTimesValid; ++i) {
    const double d = std::fabs(m_oTrackParam[i].m_doOffset);
    CGeEnt2dList work;
    CloneEntList(m_listEnt, work);
    OffsetEntList(work, d, side);
    Split_PassAtRange(work, m_listPass[i], m_listPartialEditPass[i], m_listPartialEditPassTaiJie[i],
                      m_listPassTaiJie[i], startPos, endPos, tabPos, d, side);
    FreeList_Ent(m_listPartialEditPass[i]);
    FreeList_Ent(work);
  }
  // The stretch itself at the offsets of the partial re-cut's own records.
  if (m_bPartialEdit) {
    const int last = m_nPartialEditTimes < 0 ? -1 : (m_nPartialEditTimes > kPasses - 1 ? kPasses - 1 : m_nPartialEditTimes);
    for (int j = 0; j <= last; ++j) {
      double d = m_pPath->m_GY_doOffset;
      for (int k = j; k <= last; ++k) d += m_oTrackParamPartialEdit[k].m_doOffset;
      CGeEnt2dList work, before, after, tab;
      CloneEntList(m_listEnt, work);
      OffsetEntList(work, d, side);
      Split_PassAtRange(work, before, m_listPartialEditPass[j], after, tab, startPos, endPos, tabPos, d, side);
      FreeList_Ent(before);
      FreeList_Ent(after);
      FreeList_Ent(tab);
      FreeList_Ent(work);
    }
  }
  if (m_bTaiJieOneTime)
    Calc_TaiJieOnceAtPos(tabPos.m_pEnt, tabPos.m_nEntId, tabPos.m_doLengthBefore, tabPos.m_doEntFraction, side);
  return true;
}

// ---------------------------------------------------------------- tracks

bool CAcDbPathHelper3::Add_PartialListToTrack(CAcDbTrack* track, int index, bool forward, bool tab, bool recordSet,
                                              AcGePoint2d& end, bool partialRecord, CGeEnt2dList& list) {
  if (track == nullptr) return false;
  if (list.IsEmpty() || index < 0 || index >= kPasses) return true;
  if (!recordSet) {
    if (partialRecord) {
      track->m_oParam = m_oTrackParamPartialEdit[index];
    } else if (tab && g_pGlobalParam->m_dwOemSkin == 7 && index <= 1) {
      // Inner-hole tabs of OEM skin 7 take the next pass's record.
      track->m_oParam = PathParam(index + 1);
      track->m_nTrackParamIndex = index + 1;
    } else {
      track->m_oParam = PathParam(index);
    }
    if (tab) GetTrackName_TaiJie(track->m_oParam.m_szName, index);
    else GetTrackName_PartialEdit(track->m_oParam.m_szName, index, partialRecord);
  }
  Add_EntListToTrack(track, list, forward);
  end = TrackEnd(track);
  return true;
}

// One group of the partial re-cut's tracks: for every index up to the group's last whose list is
// not empty, a track from the current point over it, directions alternating from forward; after
// an even number of passes (last index 1, 3 or 5) the group's last track runs its list back again.
// A tab group pauses before its first track and after its last as the path asks.
CAcDbTrack* CAcDbPathHelper3::Add_PartialGroupTracks(const CPartialGroup& group, CGeEnt2dList* leadTabs,
                                                     AcGePoint2d& P, bool& D) {
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  D = true;
  CAcDbTrack* lastTrack = nullptr;
  CGeEnt2dList* lastList = nullptr;
  for (int i = 0; i <= group.last && i < kPasses; ++i) {
    CGeEnt2dList& list = group.lists[i];
    if (list.IsEmpty()) continue;
    CAcDbTrack* t = new CAcDbTrack();
    // Pass 0 of the first group starts with the lead-in when leads are on.
    if (!(i == 0 && leadTabs != nullptr && AddLeadInStart(t, leadTabs))) AddTrackVertex(t, P, 0);
    if (group.tab && lastTrack == nullptr && m_bPauseBeforeTaiJie && !tracks.IsEmpty()) {
      tracks.GetTail()->m_oParam.m_byPauseAtEnd = 1;
      tracks.GetTail()->m_bTaiJiePause_Before = 1;
    }
    Add_PartialListToTrack(t, i, D, group.tab, false, P, group.partialRecord, list);
    tracks.AddTail(t);
    D = !D;
    lastTrack = t;
    lastList = &list;
  }
  if (lastTrack == nullptr) return nullptr;
  if (group.last == 1 || group.last == 3 || group.last == 5) {
    Add_EntListToTrack(lastTrack, *lastList, D);
    P = TrackEnd(lastTrack);
    D = !D;
  }
  if (group.tab && m_bPauseAfterTaiJie) {
    lastTrack->m_oParam.m_byPauseAtEnd = 1;
    lastTrack->m_bTaiJiePause_After = 1;
  }
  return lastTrack;
}

int CAcDbPathHelper3::Calc_PartialEditTracks_NeiKong() {
  m_bWithNodes = true;
  Calc_XieQie();
  AcGePoint2d P(m_pPath->m_ptStart.x, m_pPath->m_ptStart.y);
  // Tab lists of the lead-in: the first kind whose first list holds elements.
  CGeEnt2dList* leadTabs = !m_listPassTaiJie[0].IsEmpty()              ? m_listPassTaiJie
                           : !m_listPartialEditPassTaiJie[0].IsEmpty() ? m_listPartialEditPassTaiJie
                           : !m_listPartialEditPass[0].IsEmpty()       ? m_listPartialEditPass
                                                                       : nullptr;
  const CPartialGroup groups[] = {{m_listPass, m_nTimesValid, false, false},
                                  {m_listPartialEditPass, m_nPartialEditTimes, false, true},
                                  {m_listPartialEditPassTaiJie, m_nTimesValid, false, false},
                                  {m_listPassTaiJie, m_nTimesValid, true, false}};
  bool D = true;
  for (int g = 0; g < 4; ++g) {
    if (groups[g].tab && m_listPassTaiJie[0].IsEmpty()) break;
    Add_PartialGroupTracks(groups[g], g == 0 ? leadTabs : nullptr, P, D);
  }
  Add_Retract_NeiKong();
  m_bWithNodes = false;
  return 1;
}

int CAcDbPathHelper3::Calc_PartialEditTracks_Normal() {
  m_bWithNodes = true;
  AcGePoint2d P(m_pPath->m_ptStart.x, m_pPath->m_ptStart.y);
  CGeEnt2dList* leadTabs = m_listTaiJieOnce.IsEmpty() ? m_listPassTaiJie : &m_listTaiJieOnce;
  const CPartialGroup groups[] = {{m_listPass, m_nTimesValid, false, false},
                                  {m_listPartialEditPass, m_nPartialEditTimes, false, true},
                                  {m_listPartialEditPassTaiJie, m_nTimesValid, false, false}};
  bool D = true;
  for (int g = 0; g < 3; ++g) Add_PartialGroupTracks(groups[g], g == 0 ? leadTabs : nullptr, P, D);
  Add_TaiJiePhaseAndRetract_Normal(D, P);
  m_bWithNodes = false;
  return 1;
}
