// Pass track building: one labelled track per pass, tab passes, the transition before the tabs,
// the overcut return and the retract; the shared track helpers and the path arrow.
#include <cmath>
#include <cstring>

#include "platform/win/win32.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/trackgen/PathHelper3.h"
#include "plugin/trackgen/TrackNames.h"

using namespace trackgen;

// Turns the finished element lists of the passes into tracks, each a polyline with one element id
// per vertex, and appends them to the path's own track list. Inner holes cut each pass forward
// with its tab directly behind it; outer contours swing back and forth through the main passes
// first and cut the tabs afterwards. In both ways a running point carries the end of one track
// into the start of the next, so the tracks must be built in cutting order. The end of the job is
// a lead-out or a retract to the path's exit point. The pass lists and the index of the last valid
// pass have to be ready beforehand; an index of -1 yields no tracks.
CAcDbTrack* CAcDbPathHelper3::MakeTrack(int k, int labelKind, int labelIndex, int marker) {
  CAcDbTrack* t = new CAcDbTrack();
  // The whole settings record is copied first, because the name and the pass index written below
  // live inside it and a later copy would wipe them out.
  t->m_oParam = PathParam(k);
  switch (labelKind) {
    case kLabelTimes: GetTrackName_Times(t->m_oParam.m_szName, labelIndex); break;
    case kLabelTaiJie: GetTrackName_TaiJie(t->m_oParam.m_szName, labelIndex); break;
    default: GetTrackName_Back(t->m_oParam.m_szName); break;
  }
  Set_BM1PassIndex(&t->m_oParam.m_dwBM1, marker);
  return t;
}

// Forward, the vertices run from the head's start to the tail's end; backward, from the tail's end
// to the head's start. Elements 1001 and 1002 give the ids 0, 1001, 1002 forward and 0, 1002, 1001
// backward. The starting vertex is added even when the track already ends there; Calc_Track merges
// such doubles later. An empty list leaves the track untouched and returns 0.
int CAcDbPathHelper3::Add_EntListToTrack(CAcDbTrack* track, CGeEnt2dList& list, bool forward) {
  if (list.IsEmpty()) return 0;
  AcDbPolyline& pl = track->m_oPolyline;
  // The ids of all the vertices added (one per element and the first) sized at once, then filled.
  CArray<INT, INT>& ids = track->m_arrEntId;
  // Ids already on the track stay in front; the new ones are written behind them, so the array
  // remains parallel to the vertices.
  const int had = ids.GetSize();
  ids.SetSize(had + list.GetCount() + 1);
  INT* id = ids.GetData() + had;
  // Each vertex goes in with the bulge of the element that leaves it, once that element is read.
  AcGePoint2d at = forward ? StartPt(list.GetHead()) : EndPt(list.GetTail());
  int atId = 0;
  unsigned n = pl.numVerts();
  POSITION pos = forward ? list.GetHeadPosition() : list.GetTailPosition();
  while (pos) {
    CGeEnt2d* e = forward ? list.GetNext(pos) : list.GetPrev(pos);
    double x = 0, y = 0, bulge = 0;
    if (forward) e->GetEndVertex(x, y, bulge);
    else e->GetStartVertex(x, y, bulge);
    pl.addVertexAt(n++, at, bulge, -1.0, -1.0);
    *id++ = atId;
    at.set(x, y);
    atId = e->m_nID;
  }
  // The closing vertex has no element leaving it, so its bulge is 0. A later list appended to this
  // track starts with a vertex of its own.
  pl.addVertexAt(n, at, 0.0, -1.0, -1.0);
  *id = atId;
  return 1;
}

// The results of both branches are dropped here. A failure inside reaches Calc_Track through
// m_bAborted, which it clears before this call and tests after it.
void CAcDbPathHelper3::Calc_PassTracks() {
  if (m_bIsNeiKong) Calc_PassTracks_NeiKong();
  else Calc_PassTracks_Normal();
}

int CAcDbPathHelper3::Calc_PassTracks_NeiKong() {
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  AcGePoint2d P(m_pPath->m_ptStart.x, m_pPath->m_ptStart.y);
  Calc_XieQie();
  const bool skin7 = g_pGlobalParam->m_dwOemSkin == 7;
  // The valid count is the index of the last pass, not a number of passes: 2 means the passes 0, 1
  // and 2.
  for (int i = 0; i <= m_nTimesValid && i < kPasses; ++i) {
    CAcDbTrack* T = MakeTrack(i, kLabelTimes, i, i);
    if (m_listPassTaiJie[i].IsEmpty()) {
      // Without a tab of its own, pass 0 is the only track that can carry the pauses, so either
      // setting stops the machine at its end.
      if (i == 0 && (m_bPauseBeforeTaiJie || m_bPauseAfterTaiJie)) {
        T->m_oParam.m_byPauseAtEnd = 1;
        T->m_bTaiJiePause_Before = 1;
        // The run with nodes marks only the pause before the tab.
        T->m_bTaiJiePause_After = m_bWithNodes ? 0 : 1;
      } else {
        T->m_oParam.m_byPauseAtEnd = 0;
      }
    } else if (i == 0 && m_bPauseBeforeTaiJie) {
      T->m_oParam.m_byPauseAtEnd = 1;
      T->m_bTaiJiePause_Before = 1;
    } else {
      T->m_oParam.m_byPauseAtEnd = 0;
    }
    // Only pass 0 may begin with a lead-in. If none was added, and for the later passes, the track
    // begins at the point where the previous one ended.
    if (i != 0 || !AddLeadInStart(T, m_listPassTaiJie)) AddTrackVertex(T, P, 0);
    AddMainPass(T, m_listPass[i], true);
    tracks.AddTail(T);
    if (!m_listPassTaiJie[i].IsEmpty()) {
      CAcDbTrack* U = MakeTrack(i, kLabelTaiJie, i, i);
      if (skin7 && (i == 0 || i == 1)) {
        // With this skin the tabs of passes 0 and 1 cut with the settings of the next pass: tab 0
        // takes record 1 and tab 1 takes record 2. Assigning the record overwrites the name and
        // the pass index that MakeTrack filled in, so both are written again with the tab's own i.
        U->m_oParam = PathParam(i + 1);
        U->m_nTrackParamIndex = i + 1;
        GetTrackName_TaiJie(U->m_oParam.m_szName, i);
        Set_BM1PassIndex(&U->m_oParam.m_dwBM1, i);
      }
      if (i == 0 && m_bPauseAfterTaiJie) {
        U->m_oParam.m_byPauseAtEnd = 1;
        U->m_bTaiJiePause_After = 1;
      } else {
        U->m_oParam.m_byPauseAtEnd = 0;
      }
      AddTrackVertex(U, TrackEnd(T), 0);
      Add_EntListToTrack(U, m_listPassTaiJie[i], true);
      tracks.AddTail(U);
    }
    // The tail is the tab track if this pass had one, otherwise the main track; the next pass
    // starts from there.
    P = TrackEnd(tracks.GetTail());
  }
  return Add_Retract_NeiKong();
}

// The inner hole's end: the lead-out (with nodes and leads), else the retract to the exit point.
int CAcDbPathHelper3::Add_Retract_NeiKong() {
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  if (tracks.IsEmpty()) return 1;
  CAcDbTrack* last = tracks.GetTail();
  if (m_bWithNodes && m_nTechnicType == 1) {
    // With more than one pass the lead-out gets a separate retract; a single pass has the lead-out
    // put straight on its last track.
    if (m_nTimesValid != 0) return Add_LeadOutWithRetract(m_listPassTaiJie, 0.4) ? 1 : 0;
    Add_LeadOutToTrack(m_pPath, m_listPass, m_listPassTaiJie, m_bClosed, last);
    return 1;
  }
  AcGePoint2d X(m_pPath->m_ptEnd.x, m_pPath->m_ptEnd.y);
  AcGePoint2d E = TrackEnd(last);
  CAcDbTrack* R = MakeTrack(0, kLabelBack, 0, 0);
  if (m_nTimesValid != 0) {
    double d = E.distanceTo(X);
    // The last track is prolonged 0.4 towards the exit, or halfway if the exit is nearer than 0.8.
    // A distance of 2 gives 0.4 and one of 0.6 gives 0.3. The halfway branch also keeps a distance
    // of zero out of the division.
    AcGePoint2d M = d < 0.8 ? AcGePoint2d((E.x + X.x) / 2, (E.y + X.y) / 2) : E + (X - E) * (0.4 / d);
    AddTrackVertex(last, M, 0);
    AddTrackVertex(R, M, 1);
    AddTrackVertex(R, X, 2);
  } else {
    AddTrackVertex(R, E, 0);
    AddTrackVertex(R, X, 1);
  }
  tracks.AddTail(R);
  return 1;
}

int CAcDbPathHelper3::Calc_PassTracks_Normal() {
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  // D is the direction of the pass about to be built: forward for pass 0, backward for pass 1, and
  // so on.
  bool D = true;
  AcGePoint2d P(m_pPath->m_ptStart.x, m_pPath->m_ptStart.y);
  const int valid = m_nTimesValid;
  // Main passes, back and forth.
  for (int i = 0; i <= valid && i < kPasses; ++i) {
    CAcDbTrack* T = MakeTrack(i, kLabelTimes, i, i);
    // The tabs follow all the main passes, so only the last main pass can stand before them. If a
    // tab phase follows, it moves this pause on to its transition track.
    if (i == valid && m_bPauseBeforeTaiJie && !m_listPass[i].IsEmpty()) {
      T->m_oParam.m_byPauseAtEnd = 1;
      // The run with nodes marks no main track as before the tab.
      T->m_bTaiJiePause_Before = m_bWithNodes ? 0 : 1;
    } else {
      T->m_oParam.m_byPauseAtEnd = 0;
    }
    // The lead-in is given the list of the tab cut once if there is one, otherwise the array of
    // tabs per pass.
    CGeEnt2dList* leadTabs = m_listTaiJieOnce.IsEmpty() ? m_listPassTaiJie : &m_listTaiJieOnce;
    if (i != 0 || !AddLeadInStart(T, leadTabs)) AddTrackVertex(T, P, 0);
    AddMainPass(T, m_listPass[i], D);
    D = !D;
    tracks.AddTail(T);
    P = TrackEnd(T);
  }
  return Add_TaiJiePhaseAndRetract_Normal(D, P);
}

// After the main passes of an outer contour: the transition and the tab tracks, the overcut
// return and the retract. D is the direction the next pass would run, P the current point.
int CAcDbPathHelper3::Add_TaiJiePhaseAndRetract_Normal(bool D, AcGePoint2d P) {
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  const int valid = m_nTimesValid;
  if (valid < 0) return 1;
  // Tab phase.
  const int n = valid + 1;
  // Case A cuts the tab once for all passes, case B cuts one tab per pass. A single pass goes to
  // case B even when the tab is set to be cut once.
  bool caseA = !m_listPassTaiJie[0].IsEmpty() && m_bTaiJieOneTime && valid != 0 && !m_listTaiJieOnce.IsEmpty();
  bool caseB = !caseA && !m_listPassTaiJie[0].IsEmpty();
  if (caseA || caseB) {
    // This turns D back to the direction of the last main pass, which the tab continues. After one
    // pass the tab runs forward from its start; after two it runs backward from its end.
    D = !D;
    CGeEnt2dList& L = caseA ? m_listTaiJieOnce : m_listPassTaiJie[0];
    AcGePoint2d Q = D ? StartPt(L.GetHead()) : EndPt(L.GetTail());
    // The gap between the last main pass and the tab is shared at its midpoint: the main track is
    // prolonged to M, and the transition track runs from M to Q.
    AcGePoint2d M((P.x + Q.x) / 2, (P.y + Q.y) / 2);
    CAcDbTrack* prevLast = tracks.GetTail();
    AddTrackVertex(prevLast, M, 0);
    CAcDbTrack* V = MakeTrack(1, kLabelTaiJie, n, 1);
    V->m_oParam.m_byPauseAtEnd = m_bPauseBeforeTaiJie ? 1 : 0;
    V->m_bTaiJiePause_Before = m_bPauseBeforeTaiJie ? 1 : 0;
    // The stop now belongs to the end of the transition, directly before the tab; left here as
    // well, the machine would stop twice.
    prevLast->m_oParam.m_byPauseAtEnd = 0;
    AddTrackVertex(V, M, 0);
    AddTrackVertex(V, Q, 0);
    tracks.AddTail(V);
    // The limit grows with the length of the transition: 0.2 from M to Q gives 50.
    V->m_oParam.m_doLimitSpeed = M.distanceTo(Q) * 1000.0 / 4.0;
    if (g_pGlobalParam->m_dwOemSkin == 2) {
      V->m_oParam.m_doLimitSpeed = 0;
      V->m_oParam.m_dwSwitchCode = PathParam(valid).m_dwSwitchCode;
    } else {
      V->m_oParam.m_dwSwitchCode = PathParam(1).m_dwSwitchCode;
    }
    P = Q;
  }
  // An index of 1, 3 or 5 means an even number of passes. The tab cut once is then also run back
  // in the other direction.
  const bool evenPasses = valid == 1 || valid == 3 || valid == 5;
  if (caseA) {
    CAcDbTrack* W = MakeTrack(0, kLabelTaiJie, n, 0);
    CAcDbTrack* current = W;
    bool split = false;
    if (m_pPath->m_GY_doTaiJiePause > 0.005) {
      // The split is measured along the direction of the cut, so the configured length is what
      // remains after the stop, whichever way the tab is run.
      split = Split_TaiJiePause(D) != 0;
      if (m_bAborted) {
        // W is not in the track list yet, so it has to be freed here.
        delete W;
        return 0;
      }
    }
    // With nodes a pause point that splits nothing drops the first tab track; the second is
    // then made from the empty head and tail lists.
    const bool dropFirst = m_bWithNodes && !split && m_pPath->m_GY_doTaiJiePause > 0.005;
    if (split || dropFirst) {
      if (dropFirst) {
        delete W;
      } else {
        W->m_oParam.m_byPauseAtEnd = 1;
        // The piece met first in the direction of the cut goes into the first track, which stops
        // at its end; the second track takes the other piece.
        Add_EntListToTrack(W, D ? m_listTaiJieOnce_Head : m_listTaiJieOnce_Tail, D);
        tracks.AddTail(W);
      }
      CAcDbTrack* W2 = MakeTrack(0, kLabelTaiJie, n, 0);
      if (m_bPauseAfterTaiJie && !m_listTaiJieOnce_Tail.IsEmpty()) {
        W2->m_oParam.m_byPauseAtEnd = 1;
        W2->m_bTaiJiePause_After = 1;
      } else {
        W2->m_oParam.m_byPauseAtEnd = 0;
      }
      Add_EntListToTrack(W2, D ? m_listTaiJieOnce_Tail : m_listTaiJieOnce_Head, D);
      current = W2;
      if (evenPasses) {
        // A stop between the cut and the way back needs a track boundary, so the way back gets its
        // own track; without a stop it is added to the same one.
        if (W2->m_oParam.m_byPauseAtEnd) {
          tracks.AddTail(W2);
          current = MakeTrack(0, kLabelBack, 0, 0);
        }
        // After an even number of passes D is false here, so the way back runs forward, and head
        // before tail is the order along the contour.
        Add_EntListToTrack(current, m_listTaiJieOnce_Head, !D);
        Add_EntListToTrack(current, m_listTaiJieOnce_Tail, !D);
      }
    } else {
      // Without a pause point (or when nothing could be split) the tab is cut whole.
      if (m_bPauseAfterTaiJie) {
        W->m_oParam.m_byPauseAtEnd = 1;
        W->m_bTaiJiePause_After = 1;
      } else {
        W->m_oParam.m_byPauseAtEnd = 0;
      }
      Add_EntListToTrack(W, m_listTaiJieOnce, D);
      if (evenPasses) {
        tracks.AddTail(W);
        current = MakeTrack(0, kLabelBack, 0, 0);
        Add_EntListToTrack(current, m_listTaiJieOnce, !D);
      }
    }
    D = !D;
    // A track left without vertices is not kept: the later steps read its end.
    if (current->m_oPolyline.numVerts() > 0) {
      tracks.AddTail(current);
      P = TrackEnd(current);
    } else {
      delete current;
    }
  } else if (caseB) {
    for (int i = 0; i <= valid && i < kPasses; ++i) {
      CAcDbTrack* U = MakeTrack(i, kLabelTaiJie, i, i);
      if (i == 0 && m_bPauseAfterTaiJie && !m_listPassTaiJie[i].IsEmpty()) {
        U->m_oParam.m_byPauseAtEnd = 1;
        U->m_bTaiJiePause_After = 1;
      } else {
        U->m_oParam.m_byPauseAtEnd = 0;
      }
      // The first tab starts where the transition ended, and its list brings that vertex along.
      // Later tabs need the line from the previous tab's end.
      if (i != 0) AddTrackVertex(U, P, 0);
      Add_EntListToTrack(U, m_listPassTaiJie[i], D);
      D = !D;
      tracks.AddTail(U);
      if (U->m_oPolyline.numVerts() > 0) P = TrackEnd(U);
    }
    CAcDbTrack* last = tracks.GetTail();
    AcGePoint2d S = StartPt(m_listPassTaiJie[0].GetHead()), F = EndPt(m_listPassTaiJie[0].GetTail());
    AcGePoint2d E = TrackEnd(last);
    // The last tab track is closed on to the nearer end of pass 0's tab, since the offsets of the
    // later passes leave it beside that contour.
    AddTrackVertex(last, E.distanceTo(S) < E.distanceTo(F) ? S : F, 0);
  }
  // Overcut return.
  if (!tracks.IsEmpty() && !m_listOverCut.IsEmpty()) Add_EntListToTrack(tracks.GetTail(), m_listOverCut, true);
  // Retract.
  if (tracks.IsEmpty()) return 1;
  CAcDbTrack* last = tracks.GetTail();
  AcGePoint2d X(m_pPath->m_ptEnd.x, m_pPath->m_ptEnd.y);
  AcGePoint2d E = TrackEnd(last);
  const bool leads = m_bWithNodes && m_nTechnicType == 1;
  // A single pass, or an exit nearer than 0.6, leaves no room for a separate retract, so the
  // lead-out goes on the last track.
  if (leads && (valid == 0 || E.distanceTo(X) < 0.6)) {
    Add_LeadOutToTrack(m_pPath, m_listPass, m_listPassTaiJie, m_bClosed, last);
    return 1;
  }
  if (leads) {
    CGeEnt2dList* tabs = m_listPassTaiJie;
    if (m_bTaiJieOneTime && !m_listTaiJieOnce.IsEmpty()) {
      // The joining line back to pass 0 is no part of the lead-out's frame.
      if (m_bTaiJieOnce_Added) delete m_listTaiJieOnce.RemoveTail();
      m_bTaiJieOnce_Added = false;
      tabs = &m_listTaiJieOnce;
    }
    return Add_LeadOutWithRetract(tabs, 0.5) ? 1 : 0;
  }
  if (valid != 0) {
    double d = E.distanceTo(X);
    // A near exit is reached on the last track itself. Otherwise the first 0.5 belongs to that
    // track and the rest to the retract: a distance of 2 splits into 0.5 and 1.5.
    if (d < 0.6) {
      AddTrackVertex(last, X, 0);
    } else {
      AcGePoint2d M = E + (X - E) * (0.5 / d);
      AddTrackVertex(last, M, 0);
      CAcDbTrack* R = MakeTrack(0, kLabelBack, 0, 0);
      AddTrackVertex(R, M, 1);
      AddTrackVertex(R, X, 2);
      tracks.AddTail(R);
    }
  } else {
    CAcDbTrack* R = MakeTrack(0, kLabelBack, 0, 0);
    AddTrackVertex(R, E, 0);
    AddTrackVertex(R, X, 1);
    tracks.AddTail(R);
  }
  return 1;
}

// ---------------------------------------------------------------- track helpers

void CAcDbPathHelper3::Set_BM1PassIndex(DWORD* word, int pass) {
  // Only one skin uses this field. Passes 0 to 6 are stored as 1 to 7 in the top four bits, and
  // the other 28 bits are kept: pass 2 turns 0x00000005 into 0x30000005.
  if (word == nullptr || g_pGlobalParam->m_dwOemSkin != 17 || pass < 0 || pass > 6) return;
  // The word sits in a packed record: copy it rather than dereference a misaligned pointer.
  DWORD value = 0;
  std::memcpy(&value, word, sizeof value);
  value = (value & 0x0FFFFFFFu) | (static_cast<DWORD>(pass + 1) << 28);
  std::memcpy(word, &value, sizeof value);
}

// Puts a sideways step before the list's first vertex. The step vertex goes in at index 1 while
// its id goes to the end of the id array, so the two match when the track holds exactly one vertex
// on entry. An empty list adds nothing, not even the step.
bool CAcDbPathHelper3::Add_EntListToTrack_ChangeTimes(CAcDbTrack* track, CGeEnt2dList& list, bool forward,
                                                      double step, bool stepOn) {
  if (list.IsEmpty()) return false;
  if (std::fabs(step) >= 0.001 && stepOn && m_nOffsetType != 0) {
    AcGeVector2d t;
    AcGePoint2d p;
    if (forward) {
      CGeEnt2d* e = list.GetHead();
      e->UpdateTangents();
      t = StartTan(e);
      p = StartPt(e);
    } else {
      CGeEnt2d* e = list.GetTail();
      e->UpdateTangents();
      // Running backward reverses the tangent, so the sign of s is reversed below as well; the
      // step then falls on the same side of the contour in both directions.
      t = -EndTan(e);
      p = EndPt(e);
    }
    int s = m_nOffsetType == 1 ? -1 : 1;
    if (!forward) s = -s;
    // Positive s steps to the right of travel, negative to the left. From (0,0) heading along +x,
    // a step of 0.5 lands on (0,-0.5) or (0,0.5).
    AcGePoint2d q = s > 0 ? AcGePoint2d(p.x + step * t.y, p.y - step * t.x)
                          : AcGePoint2d(p.x - step * t.y, p.y + step * t.x);
    track->m_oPolyline.addVertexAt(1, q, 0.0, -1.0, -1.0);
    track->m_arrEntId.Add(0);
  }
  return Add_EntListToTrack(track, list, forward) != 0;
}

// Called for outer contours with one pass, after all tracks are made. It sets the stop on the main
// track again, which the tab phase took off, and marks the last two tracks for the pause after the
// tab. A lone track is marked once.
void CAcDbPathHelper3::Set_TaiJiePause_Single(CTrackPtrList& tracks) {
  if (tracks.IsEmpty()) return;
  if (m_pPath->m_GY_bPauseBeforeTaiJie) {
    CAcDbTrack* first = tracks.GetHead();
    first->m_oParam.m_byPauseAtEnd = 1;
    first->m_bTaiJiePause_Before = 1;
  }
  if (m_pPath->m_GY_bPauseAfterTaiJie) {
    POSITION pos = tracks.GetTailPosition();
    for (int k = 0; k < 2 && pos; ++k) {
      CAcDbTrack* t = tracks.GetPrev(pos);
      t->m_oParam.m_byPauseAtEnd = 1;
      t->m_bTaiJiePause_After = 1;
    }
  }
}

void CAcDbPathHelper3::Remove_TrackDupVertices(CTrackPtrList& tracks) {
  for (POSITION pos = tracks.GetHeadPosition(); pos;) Remove_PlineDupVertices(tracks.GetNext(pos));
}

// The element-id array is kept one entry per vertex: the removed vertex's id moves to the vertex
// kept when that one had none.
void CAcDbPathHelper3::Remove_PlineDupVertices(CAcDbTrack* track) {
  AcDbPolyline& pl = track->m_oPolyline;
  unsigned i = 0, n = pl.numVerts();
  // At least two vertices always remain. After a removal i stands still, so a run of equal points
  // collapses into its first vertex.
  while (n > 2 && i + 1 < n) {
    const AcGePoint2d& a = pl.kesVertices()[i].pt;
    const AcGePoint2d& b = pl.kesVertices()[i + 1].pt;
    // Points a coordinate 0.0001 apart are no nearer (the distance is at least that).
    const bool near = std::fabs(a.x - b.x) < 0.0001 && std::fabs(a.y - b.y) < 0.0001 && a.distanceTo(b) < 0.0001;
    if (near) {
      // A bulge describes the segment leaving its vertex. The removed vertex's bulge therefore
      // moves to the kept one, or the arc that follows would become a straight line.
      double bulge = kesgeo::PlineBulge(pl, i + 1);
      pl.setBulgeAt(i, bulge);
      pl.removeVertexAt(i + 1);
      --n;
      CArray<INT, INT>& ids = track->m_arrEntId;
      if (static_cast<int>(i + 1) < ids.GetSize()) {
        if (ids[i] == 0) ids[i] = ids[i + 1];
        ids.RemoveAt(i + 1);
      }
    } else {
      ++i;
    }
  }
}

void CAcDbPathHelper3::Set_PathArrow(CGeEnt2dList* passLists, AcGePoint3d& point, AcGeVector3d& vector) {
  // Without a first pass element the arrow keeps its previous value.
  if (passLists == nullptr || passLists[0].IsEmpty()) return;
  CGeEnt2d* e = passLists[0].GetHead();
  AcGePoint2d s = StartPt(e);
  point.set(s.x, s.y, 0.0);
  e->UpdateTangents();
  AcGeVector2d t = StartTan(e);
  vector.set(t.x, t.y, 0.0);
}

// Joins the later passes of an inner hole to the exit through one shared point (not used by the
// runs themselves).
int CAcDbPathHelper3::Link_NeiKongPassesToExit(CAcDbTrack* mainTracks[kPasses], CAcDbTrack* lastTracks[kPasses]) {
  // The shared point is derived from the second vertex of the first main track, so that track
  // needs at least two.
  if (mainTracks == nullptr || mainTracks[0] == nullptr || mainTracks[0]->m_oPolyline.numVerts() < 2) return 0;
  AcGePoint2d P0 = kesgeo::PlineVertex(mainTracks[0]->m_oPolyline, 1);
  AcGePoint2d X(m_pPath->m_ptEnd.x, m_pPath->m_ptEnd.y);
  double d = P0.distanceTo(X);
  AcGePoint2d M = d < 0.8 ? AcGePoint2d((P0.x + X.x) / 2, (P0.y + X.y) / 2) : P0 + (X - P0) * (0.3 / d);
  auto insertFront = [](CAcDbTrack* t, const AcGePoint2d& p) {
    t->m_oPolyline.addVertexAt(0, p, 0.0, -1.0, -1.0);
    t->m_arrEntId.Add(static_cast<int>(t->m_oPolyline.numVerts()) + 1);
  };
  auto append = [](CAcDbTrack* t, const AcGePoint2d& p) {
    t->m_oPolyline.addVertexAt(t->m_oPolyline.numVerts(), p, 0.0, -1.0, -1.0);
    t->m_arrEntId.Add(static_cast<int>(t->m_oPolyline.numVerts()) + 1);
  };
  // The walk ends at the first missing main track; last tracks beyond it are not looked at.
  for (int i = 0; i < kPasses && mainTracks[i] != nullptr; ++i) {
    if (i == 1) {
      insertFront(mainTracks[i], M);
    } else if (i > 1) {
      // Each insertion goes to the very front, so P0 is put in before M to make the track start
      // with M, then P0.
      insertFront(mainTracks[i], P0);
      insertFront(mainTracks[i], M);
    }
    if (lastTracks != nullptr && lastTracks[i] != nullptr) {
      // The ends mirror the starts: later passes leave through P0 and M, pass 0 through M alone.
      if (i >= 1) append(lastTracks[i], P0);
      append(lastTracks[i], M);
    }
  }
  CAcDbTrack* R = MakeTrack(0, kLabelBack, 0, 0);
  AddTrackVertex(R, M, 1);
  AddTrackVertex(R, X, 2);
  m_pPath->m_listTrack.AddTail(R);
  return 1;
}

void CAcDbPathHelper3::Free_PartialEditLists() {
  for (int i = 0; i < kPasses; ++i) {
    FreeList(m_listPartialEditPass[i]);
    FreeList(m_listPartialEditPassTaiJie[i]);
  }
}

void CAcDbPathHelper3::Dump_TaiJiePause(int checkMark) {
  static const char* const kPath[4] = {"\r\n 轨迹中: 前暂停, 后暂停", "\r\n 轨迹中: 前暂停, 后不暂停",
                                       "\r\n 轨迹中: 前不暂停, 后暂停", "\r\n 轨迹中: 前不暂停, 后不暂停"};
  static const char* const kActual[4] = {"\r\n 实际: 前暂停, 后暂停", "\r\n 实际: 前暂停, 后不暂停",
                                         "\r\n 实际: 前不暂停, 后暂停", "\r\n 实际: 前不暂停, 后不暂停"};
  // Gives the index into both text tables: both pauses 0, only before 1, only after 2, neither 3.
  // The order of the strings must match.
  auto pick = [](bool before, bool after) { return (before ? 0 : 2) + (after ? 0 : 1); };
  CString text;
  text.Format("\r\n nCheckMark: %d", checkMark);
  OutputDebugString(text);
  OutputDebugString(kPath[pick(m_pPath->m_GY_bPauseBeforeTaiJie, m_pPath->m_GY_bPauseAfterTaiJie)]);
  OutputDebugString(kActual[pick(m_bPauseBeforeTaiJie, m_bPauseAfterTaiJie)]);
  text.Format("\r\n  工件分割: 工件:%d, 台阶:%d", static_cast<int>(m_listEnt_Main.GetCount()),
              static_cast<int>(m_listEnt_TaiJie.GetCount()));
  OutputDebugString(text);
  text.Format("\r\n  轨迹分割: 工件:%d, 台阶:%d", static_cast<int>(m_listPass[0].GetCount()),
              static_cast<int>(m_listPassTaiJie[0].GetCount()));
  OutputDebugString(text);
}

// The leading :: in the body selects the free function; without it the method would call itself.
void CAcDbPathHelper3::GetTrackName_PartialEdit(char* dest, int index, bool partialEdit) {
  ::GetTrackName_PartialEdit(dest, index, partialEdit);
}
