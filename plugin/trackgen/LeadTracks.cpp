// Pass tracks of the run with node lists: the lead-in and lead-out shapes, the retract split off
// the lead-out, and the entry points into the shared layouts.
#include <cmath>

#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/winuser.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"
#include "plugin/trackgen/TrackNames.h"

using namespace trackgen;

void CAcDbPathHelper3::Calc_PassTracksWithNodes() {
  // The _NeiKong layout needs m_bIsNeiKong set and the global m_bTaiJie_NeiKong off; every other
  // combination takes the normal one.
  if (m_bIsNeiKong && !g_pGlobalParam->m_bTaiJie_NeiKong) Calc_PassTracksWithNodes_NeiKong();
  else Calc_PassTracksWithNodes_Normal();
}

int CAcDbPathHelper3::Calc_PassTracksWithNodes_NeiKong() {
  // The flag switches AddMainPass and AddLeadInStart to their node behaviour. It is cleared again
  // after the layout, or a later run without node lists would take the same branches.
  m_bWithNodes = true;
  Calc_PassTracks_NeiKong();
  m_bWithNodes = false;
  return 1;
}

int CAcDbPathHelper3::Calc_PassTracksWithNodes_Normal() {
  m_bWithNodes = true;
  Calc_PassTracks_Normal();
  m_bWithNodes = false;
  return 1;
}

void CAcDbPathHelper3::AddMainPass(CAcDbTrack* track, CGeEnt2dList& list, bool forward) {
  if (m_bWithNodes) Add_EntListToTrack_ChangeTimes(track, list, forward, m_doLength_AddPath_ChangeTimes,
                                                   m_bAddPath_ChangeTimes);
  else Add_EntListToTrack(track, list, forward);
}

bool CAcDbPathHelper3::AddLeadInStart(CAcDbTrack* track, CGeEnt2dList* tabLists) {
  // On false the track is untouched and the caller still has to start it in its own way.
  if (!m_bWithNodes || m_nTechnicType != 1) return false;
  Add_LeadInToTrack(m_pPath, m_listPass, tabLists, m_bClosed, track);
  Set_PathArrow(m_listPass, m_pPath->m_ptArrow, m_pPath->m_vecArrow);
  return true;
}

// ---------------------------------------------------------------- list ends

bool CAcDbPathHelper3::Get_FirstStartTangent(AcGeVector3d& v, CGeEnt2dList& list) {
  // On an empty list v keeps its old value. The lead routines ignore the result and rely on this:
  // they preset their vectors to (1, 0, 0).
  if (list.IsEmpty()) return false;
  CGeEnt2d* e = list.GetHead();
  e->UpdateTangents();
  AcGeVector2d t = StartTan(e);
  v.set(t.x, t.y, 0.0);
  return true;
}

bool CAcDbPathHelper3::Get_LastEndTangent(AcGeVector3d& v, CGeEnt2dList& list) {
  if (list.IsEmpty()) return false;
  CGeEnt2d* e = list.GetTail();
  // Refreshed before reading, so that the tangent fits the element's present geometry.
  e->UpdateTangents();
  AcGeVector2d t = EndTan(e);
  v.set(t.x, t.y, 0.0);
  return true;
}

bool CAcDbPathHelper3::Get_FirstStartPoint(AcGePoint3d& p, CGeEnt2dList& list) {
  if (list.IsEmpty()) return false;
  AcGePoint2d s = StartPt(list.GetHead());
  p.set(s.x, s.y, 0.0);
  return true;
}

bool CAcDbPathHelper3::Get_LastEndPoint(AcGePoint3d& p, CGeEnt2dList& list) {
  if (list.IsEmpty()) return false;
  AcGePoint2d e = EndPt(list.GetTail());
  p.set(e.x, e.y, 0.0);
  return true;
}

void CAcDbPathHelper3::Add_LineFromPoint(double x, double y, CGeEnt2dList& list) {
  // An empty list has no point to join, so it stays empty: a lead kind outside 1 to 4 gives no
  // connecting line either, and nothing is added to the track.
  if (list.IsEmpty()) return;
  list.AddHead(CCurveHelper::NewLine2d(AcGePoint2d(x, y), StartPt(list.GetHead())));
}

void CAcDbPathHelper3::Add_LineToPoint(double x, double y, CGeEnt2dList& list) {
  if (list.IsEmpty()) return;
  list.AddTail(CCurveHelper::NewLine2d(EndPt(list.GetTail()), AcGePoint2d(x, y)));
}

// ---------------------------------------------------------------- lead frames and shapes

void CAcDbPathHelper3::Get_LeadInFrame(AcGePoint3d& P, AcGeVector3d& V1, AcGeVector3d& V2, CGeEnt2dList* passLists,
                                       CGeEnt2dList* tabLists, bool closed) {
  // Only entry 0 of each array is read.
  CGeEnt2dList& A = passLists[0];
  CGeEnt2dList& B = tabLists[0];
  Get_FirstStartTangent(V1, A);
  Get_FirstStartPoint(P, A);
  // On a closed contour the element arriving at P is the tab's last one, or the pass's own last
  // one without a tab. Nothing arrives at the start of an open contour, so V2 repeats V1.
  if (closed) Get_LastEndTangent(V2, B.IsEmpty() ? A : B);
  else V2 = V1;
}

void CAcDbPathHelper3::Get_LeadOutFrame(AcGePoint3d& P, AcGeVector3d& V1, AcGeVector3d& V2, CGeEnt2dList* passLists,
                                        CGeEnt2dList* tabLists, bool closed) {
  CGeEnt2dList& A = passLists[0];
  // The lead-out starts where the cutting ends: at the end of the tab, or of the pass when the tab
  // list is empty.
  CGeEnt2dList& Z = tabLists[0].IsEmpty() ? A : tabLists[0];
  Get_LastEndPoint(P, Z);
  // V1 is the direction leaving the closing point and V2 the one arriving there, the same roles as
  // in Get_LeadInFrame. An open chain has only the arriving one.
  if (closed) {
    Get_FirstStartTangent(V1, A);
    Get_LastEndTangent(V2, Z);
  } else {
    Get_LastEndTangent(V1, Z);
    V2 = V1;
  }
}

namespace {
// Lead shapes 1 to 4; any other kind leaves the list empty.
void LeadShape(bool in, int kind, const AcGePoint3d& P, const AcGeVector3d& V1, const AcGeVector3d& V2, double radius,
               double angle, double length, int side, CGeEnt2dList& list) {
  const AcGePoint2d p(P.x, P.y);
  switch (kind) {
    // Kinds 1 and 3 hand on half the angle: 90 goes in as 45. Kinds 2 and 4 do not use it.
    case 1:
      (in ? CCurveHelper::CreateWireChangePath_Type1A : CCurveHelper::CreateWireChangePath_Type1B)(
          &p, &V1, &V2, radius, angle / 2.0, side, list);
      break;
    case 2:
      (in ? CCurveHelper::CreateWireChangePath_Type2A : CCurveHelper::CreateWireChangePath_Type2B)(
          &p, &V1, &V2, radius, length, side, list);
      break;
    case 3:
      (in ? CCurveHelper::CreateWireChangePath_Type3A : CCurveHelper::CreateWireChangePath_Type3B)(
          &p, &V1, &V2, radius, angle / 2.0, length, side, list);
      break;
    case 4:
      (in ? CCurveHelper::CreateWireChangePath_Type4A : CCurveHelper::CreateWireChangePath_Type4B)(
          &p, &V1, &V2, radius, length, side, list);
      break;
    default: break;
  }
}
}  // namespace

void CAcDbPathHelper3::Calc_LeadInShape(CAcDbPath* path, const AcGePoint3d& P, const AcGeVector3d& V1,
                                        const AcGeVector3d& V2, CGeEnt2dList& list) {
  // Offset type 1 gives side -1 and every other value, 0 included, gives 1, so a shape always has
  // a side. Calc_LeadOutShape has to use the same rule to keep both leads on one side.
  LeadShape(true, path->m_nLeadPathType, P, V1, V2, m_doLeadPath_Radius, m_doLeadPath_Angle, m_doLeadPath_Length,
            m_nOffsetType == 1 ? -1 : 1, list);
}

void CAcDbPathHelper3::Calc_LeadOutShape(CAcDbPath* path, const AcGePoint3d& P, const AcGeVector3d& V1,
                                         const AcGeVector3d& V2, CGeEnt2dList& list) {
  LeadShape(false, path->m_nLeadPathType, P, V1, V2, m_doLeadPath_Radius, m_doLeadPath_Angle, m_doLeadPath_Length,
            m_nOffsetType == 1 ? -1 : 1, list);
}

// ---------------------------------------------------------------- leads on tracks

void CAcDbPathHelper3::Add_LeadInToTrack(CAcDbPath* path, CGeEnt2dList* passLists, CGeEnt2dList* tabLists,
                                         bool closed, CAcDbTrack* track) {
  if (path == nullptr || track == nullptr || path->m_nTechnicType != 1) return;
  AcGePoint3d P;
  AcGeVector3d V1(1, 0, 0), V2(1, 0, 0);
  Get_LeadInFrame(P, V1, V2, passLists, tabLists, closed);
  // The arriving tangent is dropped, so the start tangent alone shapes this lead-in, on a closed
  // contour too.
  V2 = V1;
  CGeEnt2dList L;
  Calc_LeadInShape(path, P, V1, V2, L);
  // Has to follow the shape, because the line from the threading point is joined to the shape's
  // first element.
  Add_LineFromPoint(path->m_ptStart.x, path->m_ptStart.y, L);
  Add_EntListToTrack(track, L, true);
  FreeList_Ent(L);
}

void CAcDbPathHelper3::Add_LeadOutToTrack(CAcDbPath* path, CGeEnt2dList* passLists, CGeEnt2dList* tabLists,
                                          bool closed, CAcDbTrack* track) {
  if (path == nullptr || track == nullptr || path->m_nTechnicType != 1) return;
  AcGePoint3d P;
  AcGeVector3d V1(1, 0, 0), V2(1, 0, 0);
  Get_LeadOutFrame(P, V1, V2, passLists, tabLists, closed);
  // The mirror of the lead-in: here the arriving tangent V2 replaces V1. Add_LeadOutWithRetract
  // passes both on unchanged.
  V1 = V2;
  CGeEnt2dList L;
  Calc_LeadOutShape(path, P, V1, V2, L);
  Add_LineToPoint(path->m_ptEnd.x, path->m_ptEnd.y, L);
  Add_EntListToTrack(track, L, true);
  FreeList_Ent(L);
}

// Moves the first `length` of source to dest, cutting the element in which it ends. With elements
// of 3 and 5 and length 4, the 3 moves whole, r drops to 1 and the 5 is cut at 1/5 = 0.2: dest
// holds 3 and 1, source keeps 4. A length up to 0.0001 moves nothing and still counts as success.
bool CAcDbPathHelper3::Split_RetractHead(CGeEnt2dList& source, CGeEnt2dList& dest, double length) {
  double r = length;
  if (r <= 0.0001 || source.IsEmpty()) return true;
  while (!source.IsEmpty() && std::fabs(r) > 0.0001) {
    CGeEnt2d* e = source.GetHead();
    const double b = e->GetLength();
    // A cut this close to the element's end would leave a sliver, so the element moves whole.
    if (std::fabs(r - b) < 0.0001) {
      dest.AddTail(source.RemoveHead());
      return true;
    }
    // r is above 0.0001 here, so b is too and r / b cannot divide by zero.
    if (r <= b) {
      double x = 0, y = 0;
      e->GetPtAtParam(x, y, r / b);
      // The clone becomes the part before the cut and e, still in source, the part after it. The
      // point is computed first, while e still has its full length.
      CGeEnt2d* head = e->Clone();
      SetEndAtPt(head, AcGePoint2d(x, y));
      head->UpdateTangents();
      dest.AddTail(head);
      SetStartAtPt(e, AcGePoint2d(x, y));
      e->UpdateTangents();
      return true;
    }
    r -= b;
    dest.AddTail(source.RemoveHead());
    // Source ran out with some length still to go. The moved elements stay in dest, which the
    // caller has to free.
    if (source.IsEmpty()) {
      FreeEntLists();
      AfxMessageBox("退刀轨迹比 加工轨迹 还要长!", MB_OK);
      return false;
    }
  }
  return true;
}

bool CAcDbPathHelper3::Add_LeadOutWithRetract(CGeEnt2dList* tabLists, double retract) {
  // The list must already hold the last pass, since the lead-out's head is appended to its tail
  // track.
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  AcGePoint3d P;
  AcGeVector3d V1(1, 0, 0), V2(1, 0, 0);
  Get_LeadOutFrame(P, V1, V2, m_listPass, tabLists, m_bClosed);
  CGeEnt2dList L, L2;
  Calc_LeadOutShape(m_pPath, P, V1, V2, L);
  Add_LineToPoint(m_pPath->m_ptEnd.x, m_pPath->m_ptEnd.y, L);
  // The wire leaves the contour by the lead-out's head at the end of the last pass.
  const bool ok = Split_RetractHead(L, L2, retract);
  if (ok) Add_EntListToTrack(tracks.GetTail(), L2, true);
  // The rest is the retract track to the (new) exit point; nothing left, no retract.
  if (ok && !L.IsEmpty()) {
    CAcDbTrack* R = MakeTrack(0, kLabelBack, 0, 0);
    AcGePoint2d X = EndPt(L.GetTail());
    // L is not empty, so its tail is the element that reaches the exit, and its end is stored as
    // the path's end point.
    m_pPath->m_ptEnd.x = X.x;
    m_pPath->m_ptEnd.y = X.y;
    AcGePoint3d& S = m_pPath->m_ptStart;
    if (m_bClosed && AcGePoint2d(S.x, S.y).distanceTo(X) > 0.0001) {
      // The wire is threaded where it leaves: the first track starts there.
      CAcDbTrack* first = tracks.GetHead();
      // Bulge 0 makes the new first segment a straight line from the exit point to the old start.
      first->m_oPolyline.addVertexAt(0, X, 0.0, -1.0, -1.0);
      first->m_arrEntId.Add(0);
      // S refers to the path's own m_ptStart, so this moves the threading point itself onto the
      // exit.
      S = m_pPath->m_ptEnd;
    }
    Add_EntListToTrack(R, L, true);
    tracks.AddTail(R);
  }
  // Both lists are freed on success and failure alike, since the split shares the elements out
  // between them.
  FreeList_Ent(L);
  FreeList_Ent(L2);
  // Lets the rest of the run see that the retract was longer than the lead-out; no track was added
  // or extended here in that case.
  if (!ok) m_bAborted = true;
  return ok;
}
