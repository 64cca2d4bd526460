// The newer taper path for the host's display and editing: drawing, listing, grips, snaps and
// transforms, and the pair-line drawing.
#include <cmath>

#include "plugin/path/AcDbPath4Axis.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/PlaneTransform.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Drops the height, because worldDraw gives DrawTaperLine plane points and passes the two heights
// on their own.
AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// The curves draw with whatever color the caller has set in the traits, so traits.setColor has to
// come before this call. Null entries are skipped, and an empty list draws nothing.
void DrawCurves(const CCurvePtrList& curves, AcGiWorldDraw* mode) {
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* c = curves.GetNext(pos);
    if (c) c->worldDraw(mode);
  }
}

// Moves the curve objects in place. The order of the list does not change, which matters because
// the direction flags are matched to the curves by position.
void TransformCurves(CCurvePtrList& curves, const AcGeMatrix3d& xform) {
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* c = curves.GetNext(pos);
    if (c) c->transformBy(xform);
  }
}

// The points found are added to snaps and ids, so several calls with different lists collect into
// the same arrays. A curve that has no point for the mode does not stop the search through the
// rest.
void SnapCurves(const CCurvePtrList& curves, AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& snaps, AcDbIntArray& ids,
                const AcGeMatrix3d& insertion) {
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    const AcDbCurve* c = curves.GetNext(pos);
    if (c) c->getOsnapPoints(mode, marker, pick, last, view, snaps, ids, insertion);
  }
}

// The direction arrow from p along v: a shaft of length 1 and a head from 0.6 to 1 with
// half-width 0.2, all at the height of p.
void DrawArrow(AcGiWorldDraw* mode, const AcGePoint3d& p, AcGeVector3d v) {
  // v is the function's own copy, so the stored arrow vector keeps its length while the drawn
  // arrow does not depend on it.
  v.normalize();
  const AcGePoint3d tip(p.x + v.x, p.y + v.y, p.z);
  // For p = (10, 5) and v = (0, 3), v becomes (0, 1): the tip is (10, 6), mid is (10, 5.6) and the
  // barbs start at (9.8, 5.6) and (10.2, 5.6). The offset (-v.y, v.x) is v turned by 90 degrees,
  // which puts the barbs on either side of the shaft.
  const AcGePoint3d mid(p.x + 0.6 * v.x, p.y + 0.6 * v.y, p.z);
  AcGePoint3d shaft[2] = {p, tip};
  AcGePoint3d barb1[2] = {AcGePoint3d(mid.x - 0.2 * v.y, mid.y + 0.2 * v.x, p.z), tip};
  AcGePoint3d barb2[2] = {AcGePoint3d(mid.x + 0.2 * v.y, mid.y - 0.2 * v.x, p.z), tip};
  mode->geometry().polyline(2, shaft);
  mode->geometry().polyline(2, barb1);
  mode->geometry().polyline(2, barb2);
}

// A point moved by the transform at height z, its z then set to z.
void TransformAtHeight(AcGePoint3d& p, double z, const AcGeMatrix3d& xform) {
  // The height is set before the transform so that x and y come out right for a point at z, and
  // again after it so that a move along z cannot lift the point. With z = 40 and a move by (5, 0,
  // 3), (1, 2) becomes (6, 2, 43) and is stored as (6, 2, 40).
  p.z = z;
  p.transformBy(xform);
  p.z = z;
}

// An angle to the table shown as the taper in degrees.
double Taper(double a) { return 90.0 - a * 180.0 / kPi; }

// Indexed by taper kind minus 1, so the order has to follow the values kTaperPositive = 1 to
// kTaperDifferentContour = 5. A new kind needs an entry here and a wider range check in list().
const char* const kKindLines[5] = {
    "轨迹类型:                  正锥轨迹\n", "轨迹类型:                  倒锥轨迹\n",
    "轨迹类型:                  不封闭锥度轨迹\n", "轨迹类型:                  变锥轨迹\n",
    "轨迹类型:                  上下异形轨迹\n",
};
}  // namespace

// Draws from the stored data alone and changes nothing in the path. Each group sets its color just
// before drawing, so a group that is moved or added must bring its own setColor.
Adesk::Boolean CAcDbPath4AxisNew::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  // The sign of the height is dropped for drawing: -40 and 40 both put the upper wire ends at 40.
  const double top = std::fabs(m_zd_doh);
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  // 1. The wire at every node; only the first for a contour that is one full circle.
  const bool wholeCircle =
      m_nTaperType == kTaperDifferentContour
          ? (m_bWholeCircle_Btm && m_bWholeCircle_Top)
          : (m_bWholeCircle && (m_nTaperType == kTaperPositive || m_nTaperType == kTaperNegative ||
                                m_nTaperType == kTaperVariable));
  traits.setColor(108);
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) {
    const CAcDbPath4AxisNode* n = m_listNode.GetNext(pos);
    DrawTaperLine(mode, n->m_ptLower, 0.0, n->m_ptUpper, top);
    // The test comes after the draw, so a circle still shows the wire at its first node. Kind 5
    // counts as a circle when both its contours are full circles; the open kind does not count,
    // whatever m_bWholeCircle holds.
    if (wholeCircle) break;
  }
  // 2. The wire at the first node of the first pass and at the last node of the last pass.
  if (!m_listTrack.IsEmpty()) {
    // With a single pass, first and last are the same object, and the two lines show the wire at
    // its start and its end. GetHead and GetTail need a list that is not empty, hence the check
    // around this block.
    const CAcDbTrack4Axis* first = m_listTrack.GetHead();
    const CAcDbTrack4Axis* last = m_listTrack.GetTail();
    if (first && !first->m_listTrackPoint.IsEmpty()) {
      const CAcDbTrack4AxisNode* n = first->m_listTrackPoint.GetHead();
      DrawTaperLine(mode, Plan(n->m_ptLower), 0.0, Plan(n->m_ptUpper), top);
    }
    if (last && !last->m_listTrackPoint.IsEmpty()) {
      const CAcDbTrack4AxisNode* n = last->m_listTrackPoint.GetTail();
      DrawTaperLine(mode, Plan(n->m_ptLower), 0.0, Plan(n->m_ptUpper), top);
    }
  }
  // 3. The passes.
  for (POSITION pos = m_listTrack.GetHeadPosition(); pos != nullptr;) {
    const CAcDbTrack4Axis* t = m_listTrack.GetNext(pos);
    if (t) t->Draw(mode);
  }
  // 4. The tip label.
  if (!m_listNode.IsEmpty() && m_bDisTipInPath && m_pTipLabel) {
    // The label needs a node chain, the display flag and a label object; without any one of them
    // it is left out.
    traits.setColor(3);
    m_pTipLabel->worldDraw(mode);
  }
  // 5. The contours and the sync lines.
  traits.setColor(1);
  // The contour lists need no test of the kind, because a list the kind leaves empty draws
  // nothing.
  DrawCurves(m_listCurve, mode);
  traits.setColor(3);
  DrawCurves(m_listCurveUpper, mode);
  DrawCurves(m_listCurveLower, mode);
  traits.setColor(2);
  DrawCurves(m_listSyncLineEnt, mode);
  // 6. The attached paths.
  if (m_bShowAttach)
    for (int i = 0; i < kMaxAttach; ++i) {
      // The color is set again for each slot, since the lower and the upper curves of a slot
      // alternate between 3 and 2. The loop covers the seven slots without looking at
      // m_nAttachCount.
      traits.setColor(3);
      DrawCurves(m_listAttachLower[i], mode);
      traits.setColor(2);
      DrawCurves(m_listAttachUpper[i], mode);
    }
  // 7. The direction arrows.
  traits.setColor(10);
  // Kind 5 has a direction for each of its two contours, the other kinds have one for the whole
  // path. transformBy makes the same split and has to stay in step with this one.
  if (m_nTaperType == kTaperDifferentContour) {
    DrawArrow(mode, m_ptArrowLower, m_vecArrowLower);
    DrawArrow(mode, m_ptArrowUpper, m_vecArrowUpper);
  } else {
    DrawArrow(mode, m_ptArrow, m_vecArrow);
  }
  // 8. The pause circles, lower then upper of each pair.
  if (!m_listTaperPause.IsEmpty()) {
    traits.setColor(2);
    POSITION lo = m_listPauseCircleLower.GetHeadPosition();
    POSITION up = m_listPauseCircleUpper.GetHeadPosition();
    // Both lists are walked together and the loop ends with the shorter one, so a circle without a
    // partner is not drawn.
    while (lo && up) {
      AcDbCurve* a = m_listPauseCircleLower.GetNext(lo);
      AcDbCurve* b = m_listPauseCircleUpper.GetNext(up);
      if (a) a->worldDraw(mode);
      if (b) b->worldDraw(mode);
    }
  }
  return Adesk::kTrue;
}

void CAcDbPath4AxisNew::list() const {
  assertReadEnabled();
  AcDbCurve::list();
  acutPrintf(_T("\n"));
  acutPrintf(_T("-----------------------锥度------------------------------------\n"));
  acutPrintf(_T("\n"));
  // The drop-hole flag wins over the kind. A kind outside 1 to 5 prints no kind line, which also
  // keeps the index into kKindLines in range.
  if (m_bIsDropHole)
    acutPrintf(_T("轨迹类型:                  落料孔轨迹\n"));
  else if (m_nTaperType >= 1 && m_nTaperType <= 5)
    acutPrintf(_T("%s"), kKindLines[m_nTaperType - 1]);
  acutPrintf(_T("工件的高度(h):             %.3f\n"), m_zd_doh);
  acutPrintf(_T("\n"));
  acutPrintf(_T("X轴运动范围(mm):            %.3f->%.3f\n"), m_doXFrom, m_doXTo);
  acutPrintf(_T("Y轴运动范围(mm):            %.3f->%.3f\n"), m_doYFrom, m_doYTo);
  acutPrintf(_T("U轴运动范围(mm):            %.3f->%.3f\n"), m_doUFrom, m_doUTo);
  acutPrintf(_T("V轴运动范围(mm):            %.3f->%.3f\n"), m_doVFrom, m_doVTo);
  // The angles are stored in radians from the table, so an upright wire (pi/2) is listed as 0. A
  // stored range of about 1.518 to 1.623 is listed as about 3 to -3: a larger angle gives a
  // smaller taper.
  acutPrintf(_T("X轴锥度范围(度):            %.3f->%.3f\n"), Taper(m_doAngleXFrom), Taper(m_doAngleXTo));
  acutPrintf(_T("Y轴锥度范围(度):            %.3f->%.3f\n"), Taper(m_doAngleYFrom), Taper(m_doAngleYTo));
  acutPrintf(_T("空间最大锥度(度):           %.3f\n"), Taper(m_doAngleMax));
  acutPrintf(_T("--------------------------------------------------------------\n"));
  // The pass records exist for passes 0 to 6 only.
  const int last = m_GY_nTimes < kMaxCuts ? m_GY_nTimes : kMaxCuts - 1;
  // last is included: m_GY_nTimes = 3 lists passes 0 to 3, a value of 7 or more stops at pass 6,
  // and a negative one lists none.
  for (int i = 0; i <= last; ++i) acutPrintf(_T("%s"), TaperPassText(i, m_GY_oTrackParam[i], false).c_str());
}

// Offers a single grip, the lower start point at table height. The two integer arrays are left as
// the host passed them.
Acad::ErrorStatus CAcDbPath4AxisNew::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(AcGePoint3d(m_ptStartLower.x, m_ptStartLower.y, 0.0));
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPath4AxisNew::getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                                    const AcGePoint3d& last, const AcGeMatrix3d& view,
                                                    AcGePoint3dArray& snaps, AcDbIntArray& ids,
                                                    const AcGeMatrix3d& insertion) const {
  assertReadEnabled();
  // Binds the host's arguments once, so that the lines below just name the list to search.
  const auto snap = [&](const CCurvePtrList& curves) {
    SnapCurves(curves, mode, marker, pick, last, view, snaps, ids, insertion);
  };
  if (m_bOsnapContour) snap(m_listCurve);
  if (m_bOsnapContourUpper) snap(m_listCurveUpper);
  if (m_bOsnapContourLower) snap(m_listCurveLower);
  // The sync lines, like the pause circles at the end, can be snapped to whatever the osnap flags
  // say.
  snap(m_listSyncLineEnt);
  if (m_bOsnapPass) {
    snap(m_listTaiJieOnceUpper);
    snap(m_listTaiJieOnceLower);
    // The attached paths share this loop and the pass flag. That works because kMaxCuts and
    // kMaxAttach are both 7; if one of them changes, the attached lists need a loop of their own,
    // here and in transformBy.
    for (int k = 0; k < kMaxCuts; ++k) {
      snap(m_listPassUpper[k]);
      snap(m_listPassTaiJieUpper[k]);
      snap(m_listPassLower[k]);
      snap(m_listPassTaiJieLower[k]);
      snap(m_listAttachUpper[k]);
      snap(m_listAttachLower[k]);
    }
  }
  snap(m_listPauseCircleLower);
  snap(m_listPauseCircleUpper);
  return Acad::eOk;
}

// Moves the stored geometry in place without generating anything again, so whatever is drawn or
// used by the builders has to be moved here by its own step. The kind decides which guide geometry
// goes along.
Acad::ErrorStatus CAcDbPath4AxisNew::transformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  // 1. The four points in the plane z = 0.
  for (AcGePoint2d* p : {&m_ptStartLower, &m_ptStartUpper, &m_ptEndLower, &m_ptEndUpper})
    TransformXYInPlane(p->x, p->y, xform);
  // 2. Nodes and passes.
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) m_listNode.GetNext(pos)->transformBy(xform);
  for (POSITION pos = m_listTrack.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4Axis* t = m_listTrack.GetNext(pos);
    if (t) t->transformBy(xform);
  }
  // 3. The kind's own inputs: sync lines and arrows, per-edge nodes, or the arrow.
  if (m_nTaperType == kTaperDifferentContour) {
    // Kind 5 holds its sync lines twice, as curves to draw and as the point pairs in
    // m_listSyncLine. Both have to move, or the picture and the data would part.
    TransformCurves(m_listSyncLineEnt, xform);
    for (POSITION pos = m_listSyncLine.GetHeadPosition(); pos != nullptr;) {
      CSyncLine* s = m_listSyncLine.GetNext(pos);
      TransformXYInPlane(s->m_ptUpper[0], s->m_ptUpper[1], xform);
      TransformXYInPlane(s->m_ptLower[0], s->m_ptLower[1], xform);
    }
    // A transform moves a point but applies just its turning and scaling to a vector, so a plain
    // shift moves the arrow and leaves its direction alone.
    m_ptArrowLower.transformBy(xform);
    m_vecArrowLower.transformBy(xform);
    m_ptArrowUpper.transformBy(xform);
    m_vecArrowUpper.transformBy(xform);
  } else if (m_nTaperType == kTaperVariable) {
    for (POSITION pos = m_listOffsetNode.GetHeadPosition(); pos != nullptr;) {
      COffsetNode* n = m_listOffsetNode.GetNext(pos);
      TransformXYInPlane(n->m_dPosX, n->m_dPosY, xform);
    }
  } else {
    m_ptArrow.transformBy(xform);
    m_vecArrow.transformBy(xform);
  }
  // 4. Every curve list.
  for (CCurvePtrList* l : {&m_listCurve, &m_listCurveUpper, &m_listCurveLower, &m_listTaiJieOnceUpper,
                           &m_listTaiJieOnceLower})
    TransformCurves(*l, xform);
  for (int k = 0; k < kMaxCuts; ++k)
    for (CCurvePtrList* l : {&m_listPassUpper[k], &m_listPassTaiJieUpper[k], &m_listPassLower[k],
                             &m_listPassTaiJieLower[k], &m_listAttachUpper[k], &m_listAttachLower[k]})
      TransformCurves(*l, xform);
  // 5. Pause nodes at their heights, each circle re-centred on its node.
  const double h = m_zd_doh;
  // Node, lower circle and upper circle belong together by position, so the three lists advance in
  // step until the shortest ends.
  POSITION pn = m_listTaperPause.GetHeadPosition();
  POSITION lo = m_listPauseCircleLower.GetHeadPosition();
  POSITION up = m_listPauseCircleUpper.GetHeadPosition();
  while (pn && lo && up) {
    CNode_TaperPause* n = m_listTaperPause.GetNext(pn);
    // The cast gives null for a curve that is not a circle; the node still moves and just the
    // re-centring is skipped.
    AcDbCircle* lower = AcDbCircle::cast(m_listPauseCircleLower.GetNext(lo));
    AcDbCircle* upper = AcDbCircle::cast(m_listPauseCircleUpper.GetNext(up));
    TransformAtHeight(n->m_ptLower, 0.0, xform);
    TransformAtHeight(n->m_ptUpper, h, xform);
    TransformAtHeight(n->m_ptLower2, 0.0, xform);
    TransformAtHeight(n->m_ptUpper2, h, xform);
    // The circle is given a new center instead of being transformed, so its radius stays the same
    // under a scaling and it stays flat under a tilt.
    if (lower) lower->setCenter(n->m_ptLower);
    if (upper) upper->setCenter(n->m_ptUpper);
  }
  return Acad::eOk;
}

// A null record is skipped, but a null pair is not checked for, so the lists handed in must hold
// real pairs.
void DrawPointPairLines(AcGiWorldDraw* mode, const CPointPairLinesList& records) {
  for (POSITION pos = records.GetHeadPosition(); pos != nullptr;) {
    const CPointPairLines* rec = records.GetNext(pos);
    if (!rec) continue;
    for (POSITION q = rec->m_listPair.GetHeadPosition(); q != nullptr;) {
      const CPointPair3dRec* pair = rec->m_listPair.GetNext(q);
      AcGePoint3d line[2] = {pair->m_pt2, pair->m_pt1};
      mode->geometry().polyline(2, line);
    }
  }
}
