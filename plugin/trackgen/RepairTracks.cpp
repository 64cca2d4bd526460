// Tracks of the repair run in contour order: the passes over each normal segment and the repair
// passes over each section zig-zag along it, short transitions join the segments, then the tab
// passes and the retract to the exit point.
#include <cmath>

#include "plugin/trackgen/PathHelper3.h"
#include "plugin/trackgen/TrackNames.h"

using namespace trackgen;

namespace {

CAcDbTrack* NewTrack(const CTrackParam& record, int paramIndex, int trackNo) {
  CAcDbTrack* t = new CAcDbTrack();
  t->m_oParam = record;
  t->m_nTrackParamIndex = paramIndex;
  t->m_nTrackNo = trackNo;
  return t;
}

// The record of a transition: the node's second record when it cuts more than once, else its
// first; without a node the path's second record when the path cuts more than once.
const CTrackParam& InterimRecord(const CAcDbPathHelper3& h, const CNode_Repaire* node) {
  if (node != nullptr) return node->m_nLastPass != 0 ? node->m_oTrackParam[1] : node->m_oTrackParam[0];
  return h.m_nTimes != 0 ? h.m_pPath->m_GY_oTrackParam1 : h.m_pPath->m_GY_oTrackParam0;
}

// From the current point halfway to the segment's start on the last track, then a transition
// track on to the start.
void AddInterim(const CAcDbPathHelper3& h, CTrackPtrList& tracks, CGeEnt2dList& segment, AcGePoint2d& P,
                const CNode_Repaire* node) {
  const AcGePoint2d S = StartPt(segment.GetHead());
  const AcGePoint2d M((P.x + S.x) / 2, (P.y + S.y) / 2);
  if (!tracks.IsEmpty()) AddTrackVertex(tracks.GetTail(), M, 0);
  CAcDbTrack* t = NewTrack(InterimRecord(h, node), 1, 20001);
  GetTrackName_Interim(t->m_oParam.m_szName, 0);
  t->m_bInterim = 1;
  AddTrackVertex(t, M, 0);
  AddTrackVertex(t, S, 0);
  tracks.AddTail(t);
  P = S;
}

// One pass track over a list from the current point, in the given direction.
CAcDbTrack* AddPassTrack(CTrackPtrList& tracks, CAcDbTrack* t, CGeEnt2dList& list, bool forward, AcGePoint2d& P) {
  AddTrackVertex(t, P, 0);
  CAcDbPathHelper3::Add_EntListToTrack(t, list, forward);
  P = TrackEnd(t);
  tracks.AddTail(t);
  return t;
}

// Pause at the end of the last track (before the tab) when the path asks for it.
void PauseBeforeTab(CTrackPtrList& tracks, bool on) {
  if (!on || tracks.IsEmpty()) return;
  CAcDbTrack* last = tracks.GetTail();
  last->m_oParam.m_byPauseAtEnd = 1;
  last->m_bTaiJiePause_Before = 1;
}

void PauseAfterTab(CAcDbTrack* t, bool on) {
  if (!on) return;
  t->m_oParam.m_byPauseAtEnd = 1;
  t->m_bTaiJiePause_After = 1;
}

// The retract to the exit point; with several passes the last track first runs a little way
// towards the exit.
void AddRetract(const CAcDbPathHelper3& h, CTrackPtrList& tracks) {
  if (tracks.IsEmpty()) return;
  CAcDbTrack* last = tracks.GetTail();
  AcGePoint2d E = TrackEnd(last);
  const AcGePoint2d X(h.m_pPath->m_ptEnd.x, h.m_pPath->m_ptEnd.y);
  if (h.m_nTimesValid != 0) {
    const double d = E.distanceTo(X);
    const AcGePoint2d Q = d < 0.8 ? AcGePoint2d((E.x + X.x) / 2, (E.y + X.y) / 2) : E + (X - E) * (0.4 / d);
    AddTrackVertex(last, Q, 0);
    E = Q;
  }
  CAcDbTrack* t = NewTrack(h.m_pPath->m_GY_oTrackParam0, 0, -10000);
  GetTrackName_Back(t->m_oParam.m_szName);
  AddTrackVertex(t, E, 0);
  AddTrackVertex(t, X, 0);
  tracks.AddTail(t);
}

}  // namespace

bool CAcDbPathHelper3::Calc_RepaireTracks() {
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  AcGePoint2d P(m_pPath->m_ptStart.x, m_pPath->m_ptStart.y);
  // The table in contour order; repair sections take the nodes in list order.
  int normal = 0, repair = 0;
  const CNode_Repaire* prev = nullptr;
  POSITION nodePos = m_pPath->m_listRepaire.GetHeadPosition();
  for (int e = 0; e <= m_nRepaire0 && e < kRepaireEntries; ++e) {
    if (m_arrRepaireFlag[e]) {
      const CNode_Repaire* node = nodePos ? m_pPath->m_listRepaire.GetNext(nodePos) : nullptr;
      if (node == nullptr) break;
      Add_RepaireSegmentTracks(tracks, node, repair++, P, e > 0, prev);
      prev = node;
    } else {
      // An empty segment (two sections back to back) makes no track: the section before it
      // stays the previous one.
      const bool empty = normal < kRepaireNormals && m_listRepaireNormal[0][normal].IsEmpty();
      Add_NormalSegmentTracks(tracks, normal++, P, e > 0, prev);
      if (!empty) prev = nullptr;
    }
  }
  if (std::fabs(m_doTaiJie) >= 0.001) {
    if (!m_bIsNeiKong && m_bTaiJieOneTime) Add_TaiJieOnceTrack_Repaire(tracks, P, true, nullptr);
    else Add_TaiJieTracks_Repaire(tracks, P, true, nullptr);
  }
  AddRetract(*this, tracks);
  return true;
}

bool CAcDbPathHelper3::Add_NormalSegmentTracks(CTrackPtrList& tracks, int index, AcGePoint2d& P, bool notFirst,
                                               const CNode_Repaire* prevNode) {
  if (index < 0 || index >= kRepaireNormals) return true;
  if (notFirst && prevNode != nullptr && !m_listRepaireNormal[0][index].IsEmpty())
    AddInterim(*this, tracks, m_listRepaireNormal[0][index], P, prevNode);
  bool forward = true;
  for (int j = 0; j <= m_nTimesValid && j < kPasses; ++j) {
    CGeEnt2dList& list = m_listRepaireNormal[j][index];
    if (list.IsEmpty()) continue;
    CAcDbTrack* t = NewTrack(PathParam(j), j, j);
    GetTrackName_Times(t->m_oParam.m_szName, j);
    AddPassTrack(tracks, t, list, forward, P);
    forward = !forward;
  }
  return true;
}

bool CAcDbPathHelper3::Add_RepaireSegmentTracks(CTrackPtrList& tracks, const CNode_Repaire* node, int index,
                                                AcGePoint2d& P, bool notFirst, const CNode_Repaire* prevNode) {
  if (node == nullptr || index < 0 || index >= kRepaireCuts) return true;
  if (notFirst && !m_listRepaireCut[0][index].IsEmpty())
    AddInterim(*this, tracks, m_listRepaireCut[0][index], P, prevNode);
  bool forward = true;
  for (int j = 0; j <= node->m_nLastPass && j < kPasses; ++j) {
    CGeEnt2dList& list = m_listRepaireCut[j][index];
    if (list.IsEmpty()) continue;
    CAcDbTrack* t = NewTrack(node->m_oTrackParam[j], j, 30000 + j);
    GetTrackName_RepaireTaiJie(t->m_oParam.m_szName, j);
    t->m_bRepairePass = 1;
    AddPassTrack(tracks, t, list, forward, P);
    forward = !forward;
  }
  return true;
}

bool CAcDbPathHelper3::Add_TaiJieTracks_Repaire(CTrackPtrList& tracks, AcGePoint2d& P, bool notFirst,
                                                const CNode_Repaire* node) {
  if (notFirst && !m_listPassTaiJie[0].IsEmpty()) AddInterim(*this, tracks, m_listPassTaiJie[0], P, node);
  const bool marks = !m_bIsNeiKong && std::fabs(m_doTaiJie) >= 0.001;
  PauseBeforeTab(tracks, marks && m_pPath->m_GY_bPauseBeforeTaiJie);
  bool forward = true;
  for (int p = 0; p <= m_nTimesValid && p < kPasses; ++p) {
    if (m_listPassTaiJie[p].IsEmpty()) continue;
    CAcDbTrack* t = NewTrack(PathParam(p), p, 10000 + p);
    GetTrackName_TaiJie(t->m_oParam.m_szName, p);
    AddPassTrack(tracks, t, m_listPassTaiJie[p], forward, P);
    forward = !forward;
    if (p == 0) PauseAfterTab(t, marks && m_pPath->m_GY_bPauseAfterTaiJie);
  }
  return true;
}

bool CAcDbPathHelper3::Add_TaiJieOnceTrack_Repaire(CTrackPtrList& tracks, AcGePoint2d& P, bool notFirst,
                                                   const CNode_Repaire* node) {
  if (notFirst && !m_listTaiJieOnce.IsEmpty()) AddInterim(*this, tracks, m_listTaiJieOnce, P, node);
  const bool marks = !m_bIsNeiKong && m_bTaiJieOneTime && std::fabs(m_doTaiJie) >= 0.001;
  PauseBeforeTab(tracks, marks && m_pPath->m_GY_bPauseBeforeTaiJie);
  if (m_listTaiJieOnce.IsEmpty()) return true;
  CAcDbTrack* t = NewTrack(PathParam(0), 0, 0);
  GetTrackName_Times(t->m_oParam.m_szName, 0);
  AddPassTrack(tracks, t, m_listTaiJieOnce, true, P);
  PauseAfterTab(t, marks && m_pPath->m_GY_bPauseAfterTaiJie);
  return true;
}

void CAcDbPathHelper3::Mark_TrackBeforeDryRun(CTrackPtrList& tracks) {
  CAcDbTrack* before = nullptr;
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    CAcDbTrack* t = tracks.GetNext(pos);
    if (before != nullptr && DWORD{t->m_oParam.m_dwDryRun} == 1) before->m_bBeforeDryRun = 1;
    before = t;
  }
}
