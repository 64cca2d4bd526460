// What the host asks of a path to show, list, snap, grip, move and explode it.
#include <cmath>
#include <cstdio>
#include <string>

#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4Axis.h"

namespace {
// Sets no colour of its own; the caller chooses it beforehand.
void DrawCurves(const CCurvePtrList& curves, AcGiWorldDraw* mode) {
  POSITION pos = curves.GetHeadPosition();
  while (pos) curves.GetNext(pos)->worldDraw(mode);
}

void SnapCurves(const CCurvePtrList& curves, AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& snaps, AcDbIntArray& ids,
                const AcGeMatrix3d& insertion) {
  // Every curve is handed the same two result arrays, so the hits of the whole list collect in one
  // place.
  POSITION pos = curves.GetHeadPosition();
  while (pos) curves.GetNext(pos)->getOsnapPoints(mode, marker, pick, last, view, snaps, ids, insertion);
}

void TransformCurves(CCurvePtrList& curves, const AcGeMatrix3d& xform) {
  POSITION pos = curves.GetHeadPosition();
  while (pos) curves.GetNext(pos)->transformBy(xform);
}

// A node point moves as (x, y, 0); only x and y are stored back.
void TransformXY(AcGePoint3d& pt, const AcGeMatrix3d& xform) {
  // z counts as 0 in the calculation and the stored z is kept: moving (3, 4, 7) by (1, 1, 5) gives
  // (4, 5, 7).
  AcGePoint3d p(pt.x, pt.y, 0.0);
  p.transformBy(xform);
  pt.x = p.x;
  pt.y = p.y;
}

// A template because the node lists have different types; a list fits if its nodes have m_ptNode
// and m_ptRef.
template <typename ListT>
void TransformNodePoints(ListT& nodes, const AcGeMatrix3d& xform) {
  POSITION pos = nodes.GetHeadPosition();
  while (pos) {
    auto* node = nodes.GetNext(pos);
    TransformXY(node->m_ptNode, xform);
    TransformXY(node->m_ptRef, xform);
  }
}

}  // namespace

Adesk::Boolean CAcDbPath::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  AcGiWorldGeometry& geom = mode->geometry();
  AcGiSubEntityTraits& traits = mode->subEntityTraits();

  // 1. A 0.1 mm square per time-wait mark.
  traits.setColor(0);
  // A mark's x and y sit in two parallel arrays; stopping at the shorter one keeps both indexes in
  // range.
  for (int i = 0; i < m_arTimeWaitX.GetSize() && i < m_arTimeWaitY.GetSize(); ++i) {
    const double x = m_arTimeWaitX[i], y = m_arTimeWaitY[i];
    // The half side is 0.05: a mark at (10, 20) spans 9.95 to 10.05 and 19.95 to 20.05. The fifth
    // point repeats the first to close the outline.
    AcGePoint3d sq[5] = {AcGePoint3d(x + 0.05, y + 0.05, 0), AcGePoint3d(x - 0.05, y + 0.05, 0),
                         AcGePoint3d(x - 0.05, y - 0.05, 0), AcGePoint3d(x + 0.05, y - 0.05, 0),
                         AcGePoint3d(x + 0.05, y + 0.05, 0)};
    geom.polyline(5, sq);
  }
  // 2. The contour.
  traits.setColor(3);
  DrawCurves(m_listCurve, mode);
  // 3. The passes; dry runs in grey.
  traits.setColor(6);
  POSITION pos = m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = m_listTrack.GetNext(pos);
    const bool dry = track->m_oParam.m_dwDryRun == 1;
    if (dry) traits.setColor(250);
    track->m_oPolyline.worldDraw(mode);
    // Back to the pass colour, or the tracks after a dry run would turn grey as well.
    if (dry) traits.setColor(6);
  }
  // 4. While the points are being placed: the lead line only.
  if (m_bPreview) {
    // The early return below leaves out the arrow, sub-paths, pause circles and label; the marks,
    // contour and passes have been drawn by then.
    AcGePoint3d lead[2] = {m_ptCutIn, m_ptStart};
    traits.setColor(6);
    geom.polyline(2, lead);
    return Adesk::kTrue;
  }
  // 5. The direction arrow.
  if (!m_listTrack.IsEmpty()) {
    traits.setColor(10);
    // Brings a nonzero direction to length 1, so the arrow is one unit long whatever length was
    // stored. This changes the member itself, not a copy.
    m_vecArrow.normalize();
    const AcGeVector3d u = m_vecArrow;
    const AcGePoint3d tip = m_ptArrow + u;
    // The direction turned 90 degrees counterclockwise in the plane. For an arrow at the origin
    // pointing along x, the tip is (1, 0) and the barbs start at (0.6, 0.2) and (0.6, -0.2).
    const AcGeVector3d side(-u.y, u.x, 0.0);
    AcGePoint3d shaft[2] = {m_ptArrow, tip};
    AcGePoint3d barb1[2] = {m_ptArrow + u * 0.6 + side * 0.2, tip};
    AcGePoint3d barb2[2] = {m_ptArrow + u * 0.6 - side * 0.2, tip};
    geom.polyline(2, shaft);
    geom.polyline(2, barb1);
    geom.polyline(2, barb2);
  }
  // 6. Corner-clearing sub-paths.
  traits.setColor(2);
  if (m_bShowClearAngle)
    for (int i = 0; i < UsedClearAngleSlots(); ++i) DrawCurves(m_listClearAngleCurve[i], mode);
  // 7. Pause circles.
  pos = m_listPause.GetHeadPosition();
  while (pos) geom.circle(m_listPause.GetNext(pos)->m_ptNode, 0.05, AcGeVector3d::kZAxis);
  // 8. Wire-change sub-paths.
  traits.setColor(2);
  if (m_bShowWireChange)
    for (int i = 0; i < UsedWireChangeSlots(); ++i) {
      // Each wire change has two curve lists under the same slot index, so they are handled as a
      // pair here, in snapping and in transformBy.
      DrawCurves(m_listWireChangeCurveA[i], mode);
      DrawCurves(m_listWireChangeCurveB[i], mode);
    }
  // 9. Graft sub-paths.
  traits.setColor(2);
  if (m_bShowGraft)
    for (int i = 0; i < UsedGraftSlots(); ++i) DrawCurves(m_listGraftCurve[i], mode);
  // 10. The compensation label.
  if (m_bDisTipInPath && m_pTipLabel) {
    traits.setColor(3);
    m_pTipLabel->worldDraw(mode);
  }
  // kTrue tells the host that the drawing is complete and no viewport-dependent pass is needed.
  return Adesk::kTrue;
}

void CAcDbPath::list() const {
  assertReadEnabled();
  AcDbCurve::list();
  // The version is padded to four digits: 12 would print as 0-0012.
  acutPrintf(_T("版本:%d-%04d\n"), 0, kFileVersion);
  acutPrintf(_T("生成轨迹:%s\n"), m_bTrackOK ? _T("正常") : _T("错误,请重新设置轨迹参数"));
  acutPrintf(_T("起  点:x=%f,y=%f\n"), m_ptStart.x, m_ptStart.y);
  acutPrintf(_T("切入点:x=%f,y=%f\n"), m_ptCutIn.x, m_ptCutIn.y);
  acutPrintf(_T("终  点:x=%f,y=%f\n"), m_ptEnd.x, m_ptEnd.y);
  switch (m_GY_nOffsetType) {
    case 0: acutPrintf(_T("补偿类型:没有补偿\n")); break;
    case 1: acutPrintf(_T("补偿类型:左补偿\n")); break;
    case 2: acutPrintf(_T("补偿类型:右补偿\n")); break;
    default: break;
  }
  // A size below 0.1 in magnitude is listed as none, and the sign is dropped when printing: -1.5
  // shows as 1.500000mm, 0.05 as none. The two pause lines appear only when there is a size to
  // show.
  if (std::fabs(m_GY_doTaiJie) < 0.1) {
    acutPrintf(_T("支撑凸台:无\n"));
  } else {
    acutPrintf(_T("支撑凸台:%fmm\n"), std::fabs(m_GY_doTaiJie));
    if (m_GY_bPauseBeforeTaiJie) acutPrintf(_T("开始加工凸台前:暂停\n"));
    if (m_GY_bPauseAfterTaiJie) acutPrintf(_T("凸台加工完成后:暂停\n"));
  }
  // m_GY_nTimes is the last cut's index, limited here to the existing records. A negative value
  // gives -1, so the loop below prints nothing; 9 with seven records gives 6.
  const int lastCut = m_GY_nTimes < 0 ? -1 : (m_GY_nTimes > kMaxCuts - 1 ? kMaxCuts - 1 : m_GY_nTimes);
  // The text is passed as an argument and not as the format, so a percent sign in it prints as it
  // is.
  for (int k = 0; k <= lastCut; ++k) acutPrintf(_T("%s"), TaperPassText(k, TrackParam(k), true).c_str());
  for (int i = 0; i < m_arSynPoint.GetSize(); ++i) {
    const tagAcDbPathSynPoint& s = m_arSynPoint[i];
    // Points are numbered from 1 for the reader; m_nIndex is printed as stored.
    acutPrintf(_T("同步点%d: (%d)--- [%.1f](%.3f, %.3f)[%.1f]\n"), i + 1, s.m_nIndex, s.m_doValue40, s.m_pt.x,
               s.m_pt.y, s.m_doValue48);
  }
  POSITION pos = m_listTrack.GetHeadPosition();
  while (pos) m_listTrack.GetNext(pos)->Dump();
}

Acad::ErrorStatus CAcDbPath::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // Only the tracks count towards the box, not the contour, sub-paths or label. They all receive
  // the same extents object, so the result relies on each track adding to it.
  POSITION pos = m_listTrack.GetHeadPosition();
  while (pos) m_listTrack.GetNext(pos)->getGeomExtents(extents);
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPath::getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                            const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const {
  assertReadEnabled();
  // One switch governs the tracks together with the sync points, another the contour. The sub-path
  // curves further down depend on neither.
  if (m_bOsnapTrack) {
    POSITION pos = m_listTrack.GetHeadPosition();
    while (pos)
      m_listTrack.GetNext(pos)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                               snapPoints, geomIds, insertionMat);
    // Added without looking at osnapMode, so sync points are offered in every snap mode.
    for (int i = 0; i < m_arSynPoint.GetSize(); ++i) snapPoints.append(m_arSynPoint[i].m_pt);
  }
  if (m_bOsnapContour && !m_listCurve.IsEmpty())
    SnapCurves(m_listCurve, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
               insertionMat);
  for (int i = 0; i < UsedClearAngleSlots(); ++i)
    SnapCurves(m_listClearAngleCurve[i], osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
               geomIds, insertionMat);
  for (int i = 0; i < UsedWireChangeSlots(); ++i) {
    SnapCurves(m_listWireChangeCurveA[i], osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
               geomIds, insertionMat);
    SnapCurves(m_listWireChangeCurveB[i], osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
               geomIds, insertionMat);
  }
  for (int i = 0; i < UsedGraftSlots(); ++i)
    SnapCurves(m_listGraftCurve[i], osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
               insertionMat);
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPath::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  // The order fixes the grip indices: start 0, entry 1, end 2, and sync point i at 3 + i.
  gripPoints.append(m_ptStart);
  gripPoints.append(m_ptCutIn);
  gripPoints.append(m_ptEnd);
  for (int i = 0; i < m_arSynPoint.GetSize(); ++i) gripPoints.append(m_arSynPoint[i].m_pt);
  return Acad::eOk;
}

// The grip indices name the path's own grips (start, entry, end, sync points), not track
// vertices; handing them to the track polylines would deform what goes to the machine. Grip
// editing of a path is therefore not applicable: the path stays as it is.
Acad::ErrorStatus CAcDbPath::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus CAcDbPath::transformBy(const AcGeMatrix3d& xform) {
  // Whatever holds a position has to be moved here. A new member with coordinates must be added,
  // or it stays behind when the path is moved.
  assertWriteEnabled();
  POSITION pos = m_listTrack.GetHeadPosition();
  while (pos) m_listTrack.GetNext(pos)->transformBy(xform);
  m_ptStart.transformBy(xform);
  m_ptCutIn.transformBy(xform);
  m_ptEnd.transformBy(xform);
  for (int i = 0; i < m_arSynPoint.GetSize(); ++i) m_arSynPoint[i].m_pt.transformBy(xform);
  TransformCurves(m_listCurve, xform);
  pos = m_listOffsetNodeAngle.GetHeadPosition();
  while (pos) {
    COffsetNode_Angle* node = m_listOffsetNodeAngle.GetNext(pos);
    // These nodes hold bare x and y values, so a temporary point at z 0 carries them through the
    // matrix.
    AcGePoint3d p(node->m_dPosX, node->m_dPosY, 0.0);
    p.transformBy(xform);
    node->m_dPosX = p.x;
    node->m_dPosY = p.y;
  }
  TransformNodePoints(m_listClearAngle, xform);
  for (int i = 0; i < UsedClearAngleSlots(); ++i) TransformCurves(m_listClearAngleCurve[i], xform);
  TransformNodePoints(m_listPause, xform);
  TransformNodePoints(m_listWireChange, xform);
  for (int i = 0; i < UsedWireChangeSlots(); ++i) {
    TransformCurves(m_listWireChangeCurveA[i], xform);
    TransformCurves(m_listWireChangeCurveB[i], xform);
  }
  TransformNodePoints(m_listTimeWait, xform);
  TransformNodePoints(m_listGraft, xform);
  for (int i = 0; i < UsedGraftSlots(); ++i) TransformCurves(m_listGraftCurve[i], xform);
  m_ptArrow.transformBy(xform);
  // The arrow's direction and the time-wait marks go with the path.
  m_vecArrow.transformBy(xform);
  // Same rule as in drawing: the shorter array sets the limit.
  for (int i = 0; i < m_arTimeWaitX.GetSize() && i < m_arTimeWaitY.GetSize(); ++i) {
    AcGePoint3d p(m_arTimeWaitX[i], m_arTimeWaitY[i], 0.0);
    p.transformBy(xform);
    m_arTimeWaitX[i] = p.x;
    m_arTimeWaitY[i] = p.y;
  }
  if (m_pTipLabel) m_pTipLabel->transformBy(xform);
  return Acad::eOk;
}

// A transformed copy is a real copy, or the request is refused; success never comes without one.
Acad::ErrorStatus CAcDbPath::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const {
  assertReadEnabled();
  AcDbEntity* copy = AcDbEntity::cast(clone());
  // The cast also gives null when there was no clone, so this one test covers both cases.
  if (!copy) return Acad::eNotApplicable;
  Acad::ErrorStatus es = copy->transformBy(xform);
  if (es != Acad::eOk) {
    // The copy is still owned here, so it must be freed before the error is returned; ent keeps
    // the value the caller passed in.
    delete copy;
    return es;
  }
  // From here on the caller owns the copy.
  ent = copy;
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPath::explode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  // m_oPolyline is part of its track, so a clone goes into the set; the caller can then change or
  // delete the pieces without touching the path.
  POSITION pos = m_listTrack.GetHeadPosition();
  while (pos) entitySet.append(m_listTrack.GetNext(pos)->m_oPolyline.clone());
  // Start and end become point entities of their own; the entry point and the sync points are not
  // put out.
  entitySet.append(new AcDbPoint(m_ptStart));
  entitySet.append(new AcDbPoint(m_ptEnd));
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPath::getEndPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  if (m_listCurve.IsEmpty()) return Acad::eInvalidInput;
  const AcDbCurve* last = m_listCurve.GetTail();
  // A curve keeps its own direction, and the matching entry says whether the path runs along it. A
  // line from (0, 0) to (5, 0) followed backwards ends the path at (0, 0). With no entries stored
  // the curve counts as forward.
  const bool forward = m_arDirection.GetSize() > 0 ? m_arDirection[m_arDirection.GetSize() - 1] : true;
  return forward ? last->getEndPoint(point) : last->getStartPoint(point);
}
