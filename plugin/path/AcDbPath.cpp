/*
 * Builds and owns the contour of a wire path and the node lists attached to its passes, and packs
 * the lead-in record of a task. AddEntity sends a picked entity to the routine for its class,
 * which turns it into open pieces starting at the pick point and hands them to AddCurve. That
 * stores the curve and its running direction side by side, and IsContourClosed depends on the two
 * staying in step. The node deleters free nodes together with the helper curves and flags kept in
 * fixed slot arrays, so slot counts may be reset only after the slots are emptied.
 */
#include "plugin/path/AcDbPath.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "common/taskio/MicroMeter.h"
#include "plugin/geometry/CurveFit.h"

KES_DEFINE_ENTITY_CLASS(CAcDbPath, "VOSKPATH", KesAppBanner())

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kThirdTurn = 2.0943951023931953;

// Pointers to members let a cut index reach the separately named records. The order is the cut
// order, and a change of kMaxCuts needs a matching change here.
CTrackParam CAcDbPath::*const kCutRecords[CAcDbPath::kMaxCuts] = {
    &CAcDbPath::m_GY_oTrackParam0, &CAcDbPath::m_GY_oTrackParam1, &CAcDbPath::m_GY_oTrackParam2,
    &CAcDbPath::m_GY_oTrackParam3, &CAcDbPath::m_GY_oTrackParam4, &CAcDbPath::m_GY_oTrackParam5,
    &CAcDbPath::m_GY_oTrackParam6};

int Clamp(int value, int hi) { return value < 0 ? 0 : (value > hi ? hi : value); }

double AngleOf(const AcGePoint3d& center, const AcGePoint3d& p) { return std::atan2(p.y - center.y, p.x - center.x); }
}  // namespace

CAcDbPath::CAcDbPath()
    : m_bHeadFlag(false),
      m_bPreview(false),
      m_GY_nTimes(0),
      m_GY_bPauseBeforeTaiJie(true),
      m_GY_bPauseAfterTaiJie(true),
      m_GY_doTaiJie(1.0),
      m_GY_nOffsetType(0),
      m_GY_doOffset(0.1),
      m_GY_doZoomOffset(0.0),
      m_GY_bIsNeiKong(false),
      m_GY_doOverCut(0.0),
      m_GY_doExtra(0.0),
      m_GY_bTaiJieOneTime(1),
      m_GY_doOffsetOfTaiJie(0.06),
      m_GY_nClearAngle(0),
      m_GY_doTaiJiePause(0.0),
      m_bIsOpenShape(0),
      m_bClosedShape(false),
      m_bTrackOK(false),
      m_doSynAngleStart(0.0),
      m_doSynAngleEnd(0.0),
      m_nTechnicType(0),
      m_nLeadPathType(0),
      m_nLeadPath_Right(1),
      m_doLeadPath_Length(5.0),
      m_doLeadPath_Angle(kPi / 3.0),
      m_doLeadPath_Radius(5.0),
      m_vecArrow(0.0, 0.0, 0.0),
      m_bShowClearAngle(false),
      m_nClearAngleCount(0),
      m_doClearAngleLimit(20.0 * kPi / 180.0),
      m_nTrackEntListCount(0),
      m_bOsnapTrack(true),
      m_bOsnapContour(true),
      m_bPartialEdit(false),
      m_nPartialEditTimes(0),
      m_bApplyPauseNodes(false),
      m_bShowWireChange(false),
      m_nWireChangeCount(0),
      m_nTimeWaitCount(0),
      m_bShowGraft(false),
      m_nGraftCount(0),
      m_nRepaireCount(0),
      m_nVariableParamCount(0),
      m_nNewPathType(0),
      m_bClockWise(false),
      m_bAddPath_ChangeTimes(false),
      m_doLength_AddPath_ChangeTimes(0.1),
      m_nType_DXDB(0),
      m_bIs3Bit(false),
      m_pTipLabel(nullptr),
      m_bDisTipInPath(true) {
  // Records are indexed from 0, but their defaults are chosen by a number from 1: record 0 gets
  // SetCutDefaults(1) and record 6 gets SetCutDefaults(7).
  for (int k = 0; k < kMaxCuts; ++k) TrackParam(k).SetCutDefaults(k + 1);
}

CAcDbPath::~CAcDbPath() {
  // Frees the tracks before the node lists. The deleters below still need their slot counts as
  // they stand, because those bound their loops.
  ClearAll();
  DeleteOwnedItems(m_listOffsetNodeAngle);
  DeleteClearAngleNodes();
  // Pause nodes not made for a wire change go first; DeleteWireChangeNodes takes the rest.
  POSITION pos = m_listPause.GetHeadPosition();
  while (pos) {
    // GetNext moves pos on before the removal, so the walk continues from a position that is still
    // valid, while at keeps the one to remove.
    POSITION at = pos;
    CNode_Pause* node = m_listPause.GetNext(pos);
    if (!node->m_bForWireChange) {
      m_listPause.RemoveAt(at);
      delete node;
    }
  }
  DeleteWireChangeNodes();
  DeleteTimeWaitNodes();
  DeleteGraftNodes();
  DeleteTipLabel();
  DeleteVariableParamNodes();
  DeleteRepaireNodes();
  for (int i = 0; i < kMaxCuts; ++i) DeletePointList(m_listPassCornerPoint[i]);
}

// An index out of range reaches the nearest record instead of failing: -1 gives cut 0 and 9 gives
// cut 6. Callers that must detect a bad index have to check it themselves.
CTrackParam& CAcDbPath::TrackParam(int k) { return this->*kCutRecords[Clamp(k, kMaxCuts - 1)]; }
const CTrackParam& CAcDbPath::TrackParam(int k) const { return this->*kCutRecords[Clamp(k, kMaxCuts - 1)]; }

// The counts are public fields, so they are limited here before they index the arrays: a count of
// 900 walks 700 slots, and a negative one walks none.
int CAcDbPath::UsedClearAngleSlots() const { return Clamp(m_nClearAngleCount, kClearAngleSlots); }
int CAcDbPath::UsedWireChangeSlots() const { return Clamp(m_nWireChangeCount, kWireChangeSlots); }
int CAcDbPath::UsedGraftSlots() const { return Clamp(m_nGraftCount, kGraftSlots); }
int CAcDbPath::UsedTrackEntSlots() const { return Clamp(m_nTrackEntListCount, kTrackEntSlots); }

void CAcDbPath::DeleteTipLabel() {
  delete m_pTipLabel;
  m_pTipLabel = nullptr;
}

void CAcDbPath::ClearAll() {
  // Curves and directions are cleared together, since entry i of m_arDirection belongs to the
  // curve at place i of the list.
  DeleteCurveList(m_listCurve);
  m_arDirection.RemoveAll();
  m_arSynPoint.RemoveAll();
  DeleteTracks();
  DeleteTipLabel();
}

void CAcDbPath::SetPtEnd(const AcGePoint3d& pt) {
  m_ptEnd = pt;
  // The end point has changed, so the track state no longer counts as good.
  m_bTrackOK = false;
}

BOOL CAcDbPath::DeleteTracks() {
  DeleteOwnedItems(m_listTrack);
  return TRUE;
}

void CAcDbPath::BuildTipLabel() {
  DeleteTipLabel();
  char text[64];
  // The label shows the offset with three decimals, so 0.1 reads "0.100". It is a snapshot: after
  // a change of the offset or the start point it must be built again.
  std::snprintf(text, sizeof text, "%.3f", m_GY_doOffset);
  m_pTipLabel = new AcDbText(AcGePoint3d(m_ptStart.x, m_ptStart.y, 0.0), text, AcDbObjectId::kNull, 2.0, 0.0);
}

// ---- contour ----

BOOL CAcDbPath::AddCurve(AcDbCurve* curve, bool forward) {
  // The path takes ownership: ClearAll and DeleteLastCurve delete what is stored here. The pointer
  // is not checked, so it must not be null, and the caller must not free the curve afterwards.
  m_listCurve.AddTail(curve);
  m_arDirection.Add(forward);
  return TRUE;
}

BOOL CAcDbPath::DeleteLastCurve() {
  if (m_listCurve.IsEmpty()) return FALSE;
  delete m_listCurve.RemoveTail();
  // Drops the matching direction too, so that the next AddCurve lines up again.
  if (m_arDirection.GetSize() > 0) m_arDirection.RemoveAt(m_arDirection.GetSize() - 1);
  return TRUE;
}

AcDbObjectId CAcDbPath::GetLastCurveOwnerId() const {
  if (m_listCurve.IsEmpty()) return AcDbObjectId::kNull;
  // For pieces cut from a drawing entity this is the id of that entity, because the Add routines
  // store it as the owner of the piece.
  return m_listCurve.GetTail()->ownerId();
}

BOOL CAcDbPath::AddEntity(AcDbCurve* entity, bool forward, const AcGePoint3d& pick) {
  if (!entity) return FALSE;
  // The class must match exactly, so an entity of a derived class is refused, and so is a line,
  // which has no branch here.
  AcRxClass* cls = entity->isA();
  if (cls == AcDbArc::desc()) return AddArc(AcDbArc::cast(entity), forward, pick);
  if (cls == AcDbCircle::desc()) return AddCircle(AcDbCircle::cast(entity), forward, pick);
  if (cls == AcDbPolyline::desc()) return AddPolyline(AcDbPolyline::cast(entity), forward, pick);
  if (cls == AcDbEllipse::desc()) return AddEllipse(AcDbEllipse::cast(entity), forward, pick);
  if (cls == AcDbSpline::desc()) return AddSpline(AcDbSpline::cast(entity), forward, pick);
  return FALSE;
}

// Three pieces of a third of the circle's length each, starting at the pick point.
BOOL CAcDbPath::AddArc(AcDbArc* arc, bool forward, const AcGePoint3d& pick) {
  if (!arc) return FALSE;
  // The length of the full circle, not of the arc, so the three steps go once round. A backward
  // run uses a negative step.
  const double L = 2.0 * kPi * arc->radius();
  const double step = forward ? L / 3.0 : -L / 3.0;
  double s0 = 0.0;
  if (arc->getDistAtPoint(pick, s0) != Acad::eOk) return FALSE;
  // One correction is enough, because s0 lies within 0 to L and the offsets reach at most L either
  // way. With L = 30, s0 = 25 and a step of 10, the first piece ends at 35, which wraps to 5.
  auto wrap = [L](double d) { return d > L ? d - L : (d < 0.0 ? d + L : d); };
  for (int i = 0; i < 3; ++i) {
    const double d0 = wrap(s0 + i * step);
    const double dm = wrap(s0 + i * step + step / 2.0);
    const double d1 = wrap(s0 + i * step + step);
    AcGePoint3d p0, pm, p1;
    if (arc->getPointAtDist(d0, p0) != Acad::eOk || arc->getPointAtDist(dm, pm) != Acad::eOk ||
        arc->getPointAtDist(d1, p1) != Acad::eOk)
      return FALSE;
    const AcGePoint3d c = arc->center();
    AcDbArc* piece = new AcDbArc(c, arc->radius(), AngleOf(c, p0), AngleOf(c, p1));
    double len = 0.0, endParam = 0.0;
    piece->getEndParam(endParam);
    piece->getDistAtParam(endParam, len);
    // An arc runs counter-clockwise from its first angle to its second. When p0 to p1 goes
    // clockwise, the piece covers the other two thirds, and swapping the angles gives the wanted
    // third: with L = 30 the length is 20, above 15, and becomes 10.
    if (len > L / 2.0) {
      delete piece;
      piece = new AcDbArc(c, arc->radius(), AngleOf(c, p1), AngleOf(c, p0));
    }
    piece->setOwnerId(arc->objectId());
    AcGePoint3d start;
    piece->getStartPoint(start);
    // After a swap the piece starts at p1, so it is stored as running backward; the contour still
    // passes from p0 to p1.
    AddCurve(piece, start.distanceTo(p0) < 0.001);
  }
  return TRUE;
}

// Three 120-degree arcs from the pick point, in the running direction. The host runs a circle
// counter-clockwise about its normal: one drawn about −Z runs clockwise seen from above.
BOOL CAcDbPath::AddCircle(AcDbCircle* circle, bool forward, const AcGePoint3d& pick) {
  if (!circle) return FALSE;
  const AcGePoint3d c = circle->center();
  // The two conditions cancel each other when both are false: a backward run on a circle drawn
  // about -Z is counter-clockwise seen from above.
  const bool ccw = forward == (circle->normal().z >= 0.0);
  AcGePoint3d q = pick;
  for (int i = 0; i < 3; ++i) {
    // The end of one piece becomes the start of the next. From a pick at 0 degrees,
    // counter-clockwise, the pieces span 0 to 120, 120 to 240 and 240 to 360.
    const AcGePoint3d p = q;
    q = p;
    q.rotateBy(ccw ? kThirdTurn : -kThirdTurn, AcGeVector3d::kZAxis, c);
    // The arc itself is built counter-clockwise in both cases. For a clockwise run its angles are
    // swapped and the false flag makes the path follow it from end to start.
    AcDbArc* piece = ccw ? new AcDbArc(c, circle->radius(), AngleOf(c, p), AngleOf(c, q))
                         : new AcDbArc(c, circle->radius(), AngleOf(c, q), AngleOf(c, p));
    piece->setOwnerId(circle->objectId());
    AddCurve(piece, ccw);
  }
  return TRUE;
}

BOOL CAcDbPath::AddEllipse(AcDbEllipse* ellipse, bool forward, const AcGePoint3d& pick) {
  if (!ellipse) return FALSE;
  const AcGePoint3d c = ellipse->center();
  const AcGeVector3d major = ellipse->majorAxis();
  const double majorAngle = std::atan2(major.y, major.x);
  // Turns the point back by the tilt of the major axis, so the angle is counted from that axis,
  // then brings it into 0 to 2 pi: -90 degrees becomes 270.
  auto angleOf = [&](const AcGePoint3d& p) {
    AcGePoint3d t = p;
    t.rotateBy(-majorAngle, AcGeVector3d::kZAxis, c);
    double a = std::atan2(t.y - c.y, t.x - c.x);
    if (a < 0.0) a += 2.0 * kPi;
    return a;
  };
  // The pieces run about +Z, their angles as seen from above; an ellipse drawn about −Z runs
  // clockwise seen from above.
  const bool ccw = forward == (ellipse->normal().z >= 0.0);
  AcGePoint3d q = pick;
  for (int i = 0; i < 3; ++i) {
    const AcGePoint3d p = q;
    q = p;
    // A rotated point need not lie on the ellipse; angleOf uses just its direction from the
    // centre.
    q.rotateBy(ccw ? kThirdTurn : -kThirdTurn, AcGeVector3d::kZAxis, c);
    const double a0 = angleOf(p), a1 = angleOf(q);
    AcDbEllipse* piece = ccw ? new AcDbEllipse(c, AcGeVector3d::kZAxis, major, ellipse->radiusRatio(), a0, a1)
                             : new AcDbEllipse(c, AcGeVector3d::kZAxis, major, ellipse->radiusRatio(), a1, a0);
    piece->setOwnerId(ellipse->objectId());
    AddCurve(piece, ccw);
  }
  return TRUE;
}

BOOL CAcDbPath::AddPolyline(AcDbPolyline* pline, bool forward, const AcGePoint3d& pick) {
  if (!pline) return FALSE;
  AcGePoint3d start, end;
  pline->getStartPoint(start);
  pline->getEndPoint(end);
  // At an end point there is nothing to split, so the path stores a copy of the whole polyline.
  if (pick.distanceTo(start) < 0.001 || pick.distanceTo(end) < 0.001) {
    AcDbPolyline* copy = AcDbPolyline::cast(pline->clone());
    if (!copy) return FALSE;
    if (copy->isClosed()) {
      // A closed polyline has no stored vertex for its return to the start. Opening it would drop
      // that last segment, so the first vertex is added again at the end: a square of 4 vertices
      // becomes an open run of 5. The distance test avoids a zero-length segment when the last
      // vertex already repeats the first.
      copy->setClosed(Adesk::kFalse);
      AcGePoint3d s, e;
      copy->getStartPoint(s);
      copy->getEndPoint(e);
      AcGePoint2d first;
      copy->getPointAt(0, first);  // in the polyline's own plane, as the vertex is stored
      if (s.distanceTo(e) > 0.001) copy->addVertexAt(copy->numVerts(), first, 0.0, -1.0, -1.0);
    }
    AddCurve(copy, forward);
    return TRUE;
  }
  AcGePoint3d onCurve;
  double param = 0.0;
  // The pick may lie slightly off the curve, so it is moved onto it before its parameter is asked
  // for.
  if (pline->getClosestPointTo(pick, onCurve) != Acad::eOk) return FALSE;
  if (pline->getParamAtPoint(onCurve, param) != Acad::eOk) return FALSE;
  AcGeDoubleArray params;
  params.append(param);
  AcDbVoidPtrArray pieces;
  if (pline->getSplitCurves(params, pieces) != Acad::eOk) return FALSE;
  if (pieces.length() == 2) {
    AcDbCurve* before = static_cast<AcDbCurve*>(pieces[0]);
    AcDbCurve* after = static_cast<AcDbCurve*>(pieces[1]);
    before->setOwnerId(pline->objectId());
    after->setOwnerId(pline->objectId());
    // The run must leave from the pick point. Forward, that is the part after the pick and then
    // the part before it; backward, the part before the pick comes first, and both are followed
    // from end to start.
    AddCurve(forward ? after : before, forward);
    AddCurve(forward ? before : after, forward);
  } else if (pieces.length() == 1 && pline->isClosed()) {
    // A closed polyline split once is one open ring from the pick point round to it: run
    // either way, it starts and ends at the pick point.
    AcDbCurve* ring = static_cast<AcDbCurve*>(pieces[0]);
    ring->setOwnerId(pline->objectId());
    AddCurve(ring, forward);
    return TRUE;
  } else {
    // The split pieces belong to the caller, so those not taken into the path must be freed here.
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
  }
  return FALSE;
}

BOOL CAcDbPath::AddSpline(AcDbSpline* spline, bool forward, const AcGePoint3d& pick) {
  // The converted polyline is temporary. It can be freed on return because AddPolyline stores a
  // clone or split pieces, not the polyline it was given.
  std::unique_ptr<AcDbPolyline> pline(Trans_SplineToPline(spline));
  if (!pline) return FALSE;
  return AddPolyline(pline.get(), forward, pick);
}

BOOL CAcDbPath::IsContourClosed() const {
  if (m_listCurve.IsEmpty()) return FALSE;
  const AcDbCurve* first = m_listCurve.GetHead();
  const AcDbCurve* last = m_listCurve.GetTail();
  // The flags decide which end of a curve the run enters or leaves by; without stored directions
  // the run counts as forward. One closed ring is both first and last curve, so its own two ends
  // are compared.
  const bool firstForward = m_arDirection.GetSize() > 0 ? m_arDirection[0] : true;
  const bool lastForward = m_arDirection.GetSize() > 0 ? m_arDirection[m_arDirection.GetSize() - 1] : true;
  AcGePoint3d s, e;
  if (firstForward)
    first->getStartPoint(s);
  else
    first->getEndPoint(s);
  if (lastForward)
    last->getEndPoint(e);
  else
    last->getStartPoint(e);
  // A gap of 0.004 still counts as closed, while 0.005 does not.
  return s.distanceTo(e) < 0.005;
}

void CAcDbPath::Calc_OffsetType() {
  // For other path types the stored offset type is kept as it is.
  if (m_nNewPathType != 1) return;
  // The flag swaps the side for the same running direction: a clockwise path gets 2 with
  // m_GY_bIsNeiKong set and 1 without it.
  if (m_GY_bIsNeiKong)
    m_GY_nOffsetType = m_bClockWise ? 2 : 1;
  else
    m_GY_nOffsetType = m_bClockWise ? 1 : 2;
}

double CAcDbPath::GetContourLength() const {
  double total = 0.0;
  POSITION pos = m_listCurve.GetHeadPosition();
  while (pos) {
    const AcDbCurve* curve = m_listCurve.GetNext(pos);
    double sp = 0.0, ep = 0.0, ds = 0.0, de = 0.0;
    curve->getStartParam(sp);
    curve->getEndParam(ep);
    curve->getDistAtParam(sp, ds);
    curve->getDistAtParam(ep, de);
    // Takes the difference of the distances at both ends, so the result does not rely on the start
    // parameter lying at distance 0.
    total += de - ds;
  }
  return total;
}

double CAcDbPath::GetTrackLength() const {
  double total = 0.0;
  POSITION pos = m_listTrack.GetHeadPosition();
  while (pos) {
    // Sums the polylines of the whole track list, wire change tracks included.
    const AcDbPolyline& pl = m_listTrack.GetNext(pos)->m_oPolyline;
    double sp = 0.0, ep = 0.0, ds = 0.0, de = 0.0;
    pl.getStartParam(sp);
    pl.getEndParam(ep);
    pl.getDistAtParam(sp, ds);
    pl.getDistAtParam(ep, de);
    total += de - ds;
  }
  return total;
}

// ---- node lists ----

void CAcDbPath::DeleteClearAngleNodes() {
  // The loops over slots take their limits from the counts, so the resets at the end must stay
  // last; a count cleared earlier would leave the slot contents behind.
  for (int i = 0; i < UsedClearAngleSlots(); ++i) {
    DeleteCurveList(m_listClearAngleCurve[i]);
    DeleteFlagList(m_listClearAngleDir[i]);
  }
  DeleteOwnedItems(m_listClearAngle);
  for (int i = 0; i < UsedTrackEntSlots(); ++i) DeleteOwnedItems(m_listTrackEnt[i]);
  for (int i = 0; i < kMaxCuts; ++i) DeletePointList(m_listPassEndPoint[i]);
  DeletePointList(m_listClearAnglePoint);
  m_bShowClearAngle = false;
  m_nClearAngleCount = 0;
  m_nTrackEntListCount = 0;
}

void CAcDbPath::DeletePauseNodes() {
  POSITION pos = m_listPause.GetHeadPosition();
  while (pos) {
    POSITION at = pos;
    CNode_Pause* node = m_listPause.GetNext(pos);
    if (!node->m_bForWireChange) {
      m_listPause.RemoveAt(at);
      delete node;
    }
  }
  pos = m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = m_listTrack.GetNext(pos);
    // After GetNext, pos is null on the last track, so that one keeps its pause: of three ordinary
    // tracks, the first two are cleared. Wire change tracks keep theirs, as their pause nodes do.
    if (pos && !track->m_bWireChangeTrack) track->m_oParam.m_byPauseAtEnd = 0;
  }
}

void CAcDbPath::DeleteWireChangeNodes() {
  DeleteOwnedItems(m_listWireChange);
  for (int i = 0; i < UsedWireChangeSlots(); ++i) {
    DeleteCurveList(m_listWireChangeCurveA[i]);
    DeleteCurveList(m_listWireChangeCurveB[i]);
    DeleteFlagList(m_listWireChangeDirA[i]);
    DeleteFlagList(m_listWireChangeDirB[i]);
  }
  POSITION pos = m_listTrack.GetHeadPosition();
  while (pos) {
    POSITION at = pos;
    CAcDbTrack* track = m_listTrack.GetNext(pos);
    // The tracks inserted for a wire change leave with its nodes; the other tracks stay in their
    // order.
    if (track->m_bWireChangeTrack) {
      m_listTrack.RemoveAt(at);
      delete track;
    }
  }
  m_nWireChangeCount = 0;
  pos = m_listPause.GetHeadPosition();
  while (pos) {
    POSITION at = pos;
    CNode_Pause* node = m_listPause.GetNext(pos);
    // Every flag that is set: with DeletePauseNodes, each node is one or the other, whatever byte
    // a damaged file gave the flag.
    if (node->m_bForWireChange != 0) {
      m_listPause.RemoveAt(at);
      delete node;
    }
  }
}

void CAcDbPath::DeleteTimeWaitNodes() {
  m_arTimeWaitX.RemoveAll();
  m_arTimeWaitY.RemoveAll();
  m_arTimeWaitValue.RemoveAll();
  DeleteOwnedItems(m_listTimeWait);
}

void CAcDbPath::DeleteGraftNodes() {
  // Slots are emptied while the count still tells how many are in use.
  for (int i = 0; i < UsedGraftSlots(); ++i) {
    DeleteCurveList(m_listGraftCurve[i]);
    DeleteFlagList(m_listGraftDir[i]);
  }
  DeleteOwnedItems(m_listGraft);
  m_nGraftCount = 0;
}

void CAcDbPath::DeleteRepaireNodes() {
  DeleteOwnedItems(m_listRepaire);
  m_nRepaireCount = 0;
}

void CAcDbPath::DeleteVariableParamNodes() {
  DeleteOwnedItems(m_listVariableParam);
  m_nVariableParamCount = 0;
}

// ---- task output ----

void CAcDbPath::BuildTaskLeadIn(BYTE record[52], int index, double originX, double originY, double value,
                                int flag) const {
  // Coordinates are relative to the task origin and turn from millimetres into whole microns: a
  // start at x = 12.5 with the origin at 10 gives 2500.
  const INT dx = MmToMicron(m_ptStart.x - originX);
  const INT dy = MmToMicron(m_ptStart.y - originY);
  // Twelve 4-byte words fill bytes 0 to 47, and the four single bytes below complete the 52. The
  // order is the file layout, so a word moved or added here changes what a reader finds.
  const INT words[12] = {0, index, dx, dy, 0, dx, dy, MmToMicron(value), dx, dy, 0, 0};
  std::memcpy(record, words, sizeof words);
  record[48] = 0;
  record[49] = 0;
  record[50] = flag == 0 ? 1 : 0;
  record[51] = 0;
}

void CAcDbPath::WriteTaskLeadIn(CArchive& ar, int& index, double originX, double originY, double value,
                                int flag) const {
  BYTE record[52];
  BuildTaskLeadIn(record, index, originX, originY, value, flag);
  // The record carries the index as it was passed in, and the caller's counter then stands ready
  // for the next record: 3 is written and 4 comes back.
  ++index;
  ar.Write(record, sizeof record);
}
