/*
 * Draws one of four kinds of content, chosen by m_nType: a curve chain with extra curve groups, a
 * line through points, circles at pause nodes, or curve lists held by the caller. The chain is
 * shifted to the base point at each draw of type 0, so setting the point is enough to drag it.
 * Curve lists run parallel to flag lists, where true means a curve is run from its start to its
 * end. Groups may be borrowed or owned, and m_bGroupsOwned decides whether clearing deletes them.
 * DWG filing covers the type, the groups and the points, but not the chain, pause nodes or added
 * lists.
 */
#include "plugin/path/AcDbDrag.h"

#include <cmath>

KES_DEFINE_ENTITY_CLASS(CAcDbDrag, "VOSKDRAG", KesAppBanner())

namespace {
// A curve list with its flags: count, flags as int32 1/0, then the curves. Lists whose lengths
// differ are not written.
void WriteCurveListWithFlags(AcDbDwgFiler* filer, const CCurvePtrList& curves, const CBoolPtrList& flags) {
  if (curves.GetCount() != flags.GetCount()) return;
  const INT n = static_cast<INT>(curves.GetCount());
  FilePut(filer, n);
  POSITION pos = flags.GetHeadPosition();
  while (pos) {
    const INT v = *flags.GetNext(pos) ? 1 : 0;
    FilePut(filer, v);
  }
  pos = curves.GetHeadPosition();
  while (pos) WriteOwnedCurve(filer, curves.GetNext(pos));
}

// Moves a line's ends or an arc's or circle's centre; other curves stay.
void MoveCurve(AcDbCurve* curve, const AcGeVector3d& d) {
  // Both ends take the same vector, so length and direction stay; an arc or circle keeps its
  // radius and angles when only the centre moves.
  if (AcDbLine* line = AcDbLine::cast(curve)) {
    line->setStartPoint(line->startPoint() + d);
    line->setEndPoint(line->endPoint() + d);
  } else if (AcDbArc* arc = AcDbArc::cast(curve)) {
    arc->setCenter(arc->center() + d);
  } else if (AcDbCircle* circle = AcDbCircle::cast(curve)) {
    circle->setCenter(circle->center() + d);
  }
}
}  // namespace

CAcDbDrag::CAcDbDrag()
    : m_nVersion(1),
      m_nType(0),
      m_nColor(3),
      m_nGroupCount(0),
      m_nCurGroup(0),
      m_nListCount{},
      m_bReserved1(false),
      m_bReverse(false),
      m_bReserved2(false),
      m_nPauseListCount(0),
      m_nCurPauseList(0),
      m_pPrevPause(nullptr),
      m_bPauseFirst(true),
      m_nObjectCount(0),
      m_pObject{} {}

// The lists passed to AddObject are not deleted here, since the entity only points at them. Pause
// and marker lists are freed up to m_nPauseListCount, so that count has to cover the lists in use.
CAcDbDrag::~CAcDbDrag() {
  ClearGroups();
  DeleteCurveList(m_listCurve);
  DeleteFlagList(m_listDir);
  DeletePointList(m_listPoint);
  for (int i = 0; i < UsedPauseLists(); ++i) {
    DeletePauseList(m_listTaperPause[i]);
    DeleteCurveList(m_listMarkA[i]);
    DeleteCurveList(m_listMarkB[i]);
  }
}

// Walks all slots, not just the counted ones. Owned curves and flags are deleted; borrowed ones
// are only dropped from the lists. Afterwards the groups count as borrowed again, so whoever fills
// them with objects to be freed here must set m_bGroupsOwned. The group and list counts are left
// as they are.
void CAcDbDrag::ClearGroups() {
  for (int g = 0; g < kMaxGroups; ++g)
    for (int l = 0; l < kMaxListsPerGroup; ++l) {
      if (m_bGroupsOwned) {
        DeleteCurveList(m_listGroupCurve[g][l]);
        DeleteFlagList(m_listGroupDir[g][l]);
      } else {
        m_listGroupCurve[g][l].RemoveAll();
        m_listGroupDir[g][l].RemoveAll();
      }
    }
  m_bGroupsOwned = false;
}

// Clamps the count to the array: -1 gives 0, and anything above kMaxPauseLists gives
// kMaxPauseLists.
int CAcDbDrag::UsedPauseLists() const {
  return m_nPauseListCount < 0 ? 0 : (m_nPauseListCount > kMaxPauseLists ? kMaxPauseLists : m_nPauseListCount);
}

// Only records the point; the chain follows at the next draw of type 0.
void CAcDbDrag::SetBasePoint(double x, double y) {
  m_ptBase.x = x;
  m_ptBase.y = y;
}

// Shifts the whole chain so that the point where it begins lands on (x, y). With a beginning at
// (4, 5) and a target of (10, 5), every curve moves by (6, 0). A repeated call with the same
// target gives a zero shift, which is why worldDraw can call it each time.
void CAcDbDrag::MoveToPoint(double x, double y) {
  m_ptBase.x = x;
  m_ptBase.y = y;
  if (m_listCurve.IsEmpty()) return;
  AcDbCurve* first = m_listCurve.GetHead();
  // A chain whose first curve runs backwards begins at that curve's end point. Without flags the
  // curve counts as forward.
  const bool forward = m_listDir.IsEmpty() ? true : *m_listDir.GetHead();
  AcGePoint3d at;
  if (forward)
    first->getStartPoint(at);
  else
    first->getEndPoint(at);
  const AcGeVector3d d(x - at.x, y - at.y, 0.0);
  POSITION pos = m_listCurve.GetHeadPosition();
  while (pos) MoveCurve(m_listCurve.GetNext(pos), d);
}

// Keeps the pointer, not a copy, so the caller's list must outlive the drawing. A null list, or
// one beyond kMaxObjects, is ignored without notice.
void CAcDbDrag::AddObject(CCurvePtrList* curves) {
  if (!curves || m_nObjectCount >= kMaxObjects) return;
  m_pObject[m_nObjectCount++] = curves;
}

// Appends to the marker lists without emptying them. The previous node carries over from one pause
// list to the next, so the first node of a list is joined to the last node of the list before it.
void CAcDbDrag::BuildPauseMarkers() {
  for (int i = 0; i < UsedPauseLists(); ++i) {
    POSITION pos = m_listTaperPause[i].GetHeadPosition();
    while (pos) AddPauseMarker(m_listTaperPause[i].GetNext(pos), i);
  }
}

// Joins each node to the one added before it, lower points in list A and upper points in list B.
// Nodes P1, P2, P3 give a zero-length line at P1, then P1-P2 and P2-P3. The chain starts afresh
// with a zero-length line when the previous node has been deleted.
void CAcDbDrag::AddPauseMarker(CNode_TaperPause* node, int listIndex) {
  if (!node || listIndex < 0 || listIndex >= kMaxPauseLists) return;
  if (m_bPauseFirst || !m_pPrevPause) {
    m_listMarkA[listIndex].AddTail(new AcDbLine(node->m_ptLower, node->m_ptLower));
    m_listMarkB[listIndex].AddTail(new AcDbLine(node->m_ptUpper, node->m_ptUpper));
    m_bPauseFirst = false;
  } else {
    m_listMarkA[listIndex].AddTail(new AcDbLine(m_pPrevPause->m_ptLower, node->m_ptLower));
    m_listMarkB[listIndex].AddTail(new AcDbLine(m_pPrevPause->m_ptUpper, node->m_ptUpper));
  }
  m_pPrevPause = node;
}

void CAcDbDrag::DeletePauseList(CTaperPausePtrList& nodes) {
  if (nodes.IsEmpty()) return;
  POSITION pos = nodes.GetHeadPosition();
  while (pos) {
    CNode_TaperPause* node = nodes.GetNext(pos);
    // AddPauseMarker reads the previous node's points, so the pointer must not outlive the node.
    if (node == m_pPrevPause) m_pPrevPause = nullptr;
    delete node;
  }
  nodes.RemoveAll();
}

// Marker lines already built stay, as they hold their own copies of the points.
void CAcDbDrag::DeleteCurrentPauseList() {
  if (m_nCurPauseList >= 0 && m_nCurPauseList < kMaxPauseLists) DeletePauseList(m_listTaperPause[m_nCurPauseList]);
}

// Finds the node whose lower (or upper) point lies within 0.001 of the first point and whose
// other point lies within 0.001 of the second, and deletes it.
void CAcDbDrag::RemovePauseNode(const AcGePoint3d& first, const AcGePoint3d& second) {
  if (m_nCurPauseList < 0 || m_nCurPauseList >= kMaxPauseLists) return;
  CTaperPausePtrList& nodes = m_listTaperPause[m_nCurPauseList];
  POSITION pos = nodes.GetHeadPosition();
  while (pos) {
    // GetNext moves pos on, so the node's own position is kept for RemoveAt.
    POSITION at = pos;
    CNode_TaperPause* node = nodes.GetNext(pos);
    const AcGePoint3d* other = nullptr;
    if (Distance2d(node->m_ptLower.x, node->m_ptLower.y, first.x, first.y) < 0.001)
      other = &node->m_ptUpper;
    else if (Distance2d(node->m_ptUpper.x, node->m_ptUpper.y, first.x, first.y) < 0.001)
      other = &node->m_ptLower;
    // The two points may come in either order: a node from (0, 0) to (5, 0) is also found by (5,
    // 0), (0, 0). Only the first match is removed.
    if (other && Distance2d(other->x, other->y, second.x, second.y) < 0.001) {
      nodes.RemoveAt(at);
      if (node == m_pPrevPause) m_pPrevPause = nullptr;
      delete node;
      return;
    }
  }
}

double CAcDbDrag::Distance2d(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2, dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

// Replaces the main chain by new curves that run it the other way: last curve first, each with
// its running direction inverted.
void CAcDbDrag::ReverseMainList() {
  CCurvePtrList curves;
  CBoolPtrList flags;
  POSITION pc = m_listCurve.GetTailPosition();
  POSITION pf = m_listDir.GetTailPosition();
  while (pc) {
    AcDbCurve* curve = m_listCurve.GetPrev(pc);
    // The flag is read before the clone is checked, so both positions step together and a curve
    // that cannot be cloned drops out with its flag. A forward, B backward becomes B forward, A
    // backward.
    const bool forward = pf ? *m_listDir.GetPrev(pf) : true;
    AcDbCurve* copy = AcDbCurve::cast(curve->clone());
    if (!copy) continue;
    curves.AddTail(copy);
    flags.AddTail(new bool(!forward));
  }
  DeleteCurveList(m_listCurve);
  DeleteFlagList(m_listDir);
  // Only pointers are copied over; the local lists go away without deleting the new curves and
  // flags.
  m_listCurve.AddTail(&curves);
  m_listDir.AddTail(&flags);
}

Adesk::Boolean CAcDbDrag::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  switch (m_nType) {
    case 0: {
      mode->subEntityTraits().setColor(static_cast<Adesk::UInt16>(m_nColor));
      // Reversal comes before the move, because it changes which curve is first and so where the
      // chain begins. Clearing the flag keeps the next redraw from turning the chain back.
      if (m_bReverse) {
        ReverseMainList();
        m_bReverse = false;
      }
      MoveToPoint(m_ptBase.x, m_ptBase.y);
      POSITION pos = m_listCurve.GetHeadPosition();
      while (pos) m_listCurve.GetNext(pos)->worldDraw(mode);
      const int groups = m_nGroupCount < 0 ? 0 : (m_nGroupCount > kMaxGroups ? kMaxGroups : m_nGroupCount);
      for (int g = 0; g < groups; ++g) {
        const int lists = m_nListCount[g] < 0 ? 0 : (m_nListCount[g] > kMaxListsPerGroup ? kMaxListsPerGroup : m_nListCount[g]);
        for (int l = 0; l < lists; ++l) {
          POSITION p = m_listGroupCurve[g][l].GetHeadPosition();
          while (p) m_listGroupCurve[g][l].GetNext(p)->worldDraw(mode);
        }
      }
      break;
    }
    case 1: {
      // Each pair of neighbours is drawn as its own segment, so n points give n - 1 segments and
      // fewer than two draw nothing.
      if (m_listPoint.GetCount() < 2) break;
      POSITION pos = m_listPoint.GetHeadPosition();
      AcGePoint3d prev = *m_listPoint.GetNext(pos);
      while (pos) {
        AcGePoint3d pts[2] = {prev, *m_listPoint.GetNext(pos)};
        mode->geometry().polyline(2, pts);
        prev = pts[1];
      }
      break;
    }
    case 2:
      for (int i = 0; i < UsedPauseLists(); ++i) {
        POSITION pos = m_listTaperPause[i].GetHeadPosition();
        while (pos) {
          const CNode_TaperPause* node = m_listTaperPause[i].GetNext(pos);
          mode->geometry().circle(node->m_ptLower, 0.05, AcGeVector3d::kZAxis);
          mode->geometry().circle(node->m_ptUpper, 0.05, AcGeVector3d::kZAxis);
        }
      }
      break;
    case 3:
      for (int i = 0; i < m_nObjectCount && i < kMaxObjects; ++i) {
        if (!m_pObject[i]) continue;
        bool firstColour = true;
        POSITION pos = m_pObject[i]->GetHeadPosition();
        while (pos) {
          // Colours alternate within a list and start again at 4 for the next one: three curves
          // get 4, 2, 4.
          mode->subEntityTraits().setColor(firstColour ? 4 : 2);
          firstColour = !firstColour;
          m_pObject[i]->GetNext(pos)->worldDraw(mode);
        }
      }
      break;
    default:
      break;
  }
  // True tells AutoCAD that the drawing is complete and needs no viewportDraw.
  return Adesk::kTrue;
}

Acad::ErrorStatus CAcDbDrag::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  AcDbCurve::dwgInFields(filer);
  // Reading replaces the filed content: groups and points are emptied first; what is read
  // belongs to the entity.
  ClearGroups();
  for (int g = 0; g < kMaxGroups; ++g) m_nListCount[g] = 0;
  m_nGroupCount = 0;
  // Set before any list is read, so that curves from a read that breaks off halfway are still
  // freed.
  m_bGroupsOwned = true;
  DeletePointList(m_listPoint);

  INT version = 0;
  FileGet(filer, version);
  FileGet(filer, m_nType);
  INT groups = 0;
  Acad::ErrorStatus es = ReadCount(filer, groups, kMaxGroups);
  for (INT g = 0; es == Acad::eOk && g < groups; ++g) es = ReadCount(filer, m_nListCount[g], kMaxListsPerGroup);
  // The group count is taken over only once all list counts have been read; a failure before that
  // leaves the entity with no groups.
  if (es == Acad::eOk) m_nGroupCount = groups;
  for (INT g = 0; es == Acad::eOk && g < m_nGroupCount; ++g)
    for (INT l = 0; es == Acad::eOk && l < m_nListCount[g]; ++l)
      es = ReadCurveListWithFlags(filer, this, m_listGroupCurve[g][l], m_listGroupDir[g][l]);
  if (es == Acad::eOk) {
    INT n = 0;
    es = ReadCount(filer, n, kMaxFiledListCount);
    for (INT i = 0; es == Acad::eOk && i < n; ++i) {
      AcGePoint3d pt;
      FileGet(filer, pt);
      es = filer->filerStatus();
      if (es == Acad::eOk) m_listPoint.AddTail(new AcGePoint3d(pt));
    }
  }
  if (es != Acad::eOk) return es;
  return filer->filerStatus();
}

// The order must match dwgInFields: version, type, group count, all list counts, the lists, then
// the point count and points.
Acad::ErrorStatus CAcDbDrag::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  AcDbCurve::dwgOutFields(filer);
  const INT version = 1;
  FilePut(filer, version);
  FilePut(filer, m_nType);
  const INT groups = m_nGroupCount < 0 ? 0 : (m_nGroupCount > kMaxGroups ? kMaxGroups : m_nGroupCount);
  FilePut(filer, groups);
  for (INT g = 0; g < groups; ++g) FilePut(filer, m_nListCount[g]);
  for (INT g = 0; g < groups; ++g)
    for (INT l = 0; l < m_nListCount[g] && l < kMaxListsPerGroup; ++l)
      WriteCurveListWithFlags(filer, m_listGroupCurve[g][l], m_listGroupDir[g][l]);
  const INT n = static_cast<INT>(m_listPoint.GetCount());
  FilePut(filer, n);
  POSITION pos = m_listPoint.GetHeadPosition();
  while (pos) FilePut(filer, *m_listPoint.GetNext(pos));
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbDrag::dxfInFields(AcDbDxfFiler* filer) { return filer->filerStatus(); }
Acad::ErrorStatus CAcDbDrag::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbDrag::getGeomExtents(AcDbExtents&) const { return Acad::eOk; }

// Type 0 offers snaps on the group curves, not on the dragged chain. Type 2 offers them on the
// marker lines, so none appear until the markers have been built. Other types add no snap points.
Acad::ErrorStatus CAcDbDrag::getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                            const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const {
  assertReadEnabled();
  auto snapAll = [&](const CCurvePtrList& curves) {
    POSITION pos = curves.GetHeadPosition();
    while (pos)
      curves.GetNext(pos)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                          geomIds, insertionMat);
  };
  if (m_nType == 0) {
    for (int g = 0; g < m_nGroupCount && g < kMaxGroups; ++g)
      for (int l = 0; l < m_nListCount[g] && l < kMaxListsPerGroup; ++l) snapAll(m_listGroupCurve[g][l]);
  } else if (m_nType == 2) {
    for (int i = 0; i < UsedPauseLists(); ++i) {
      snapAll(m_listMarkA[i]);
      snapAll(m_listMarkB[i]);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbDrag::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const { return Acad::eOk; }
Acad::ErrorStatus CAcDbDrag::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }

void CAcDbDrag::list() const {
  assertReadEnabled();
  AcDbCurve::list();
}

// Reports success but moves nothing; the chain's position comes from the base point.
Acad::ErrorStatus CAcDbDrag::transformBy(const AcGeMatrix3d&) { return Acad::eOk; }

// No copy is made; a null entity with success keeps the host safe.
Acad::ErrorStatus CAcDbDrag::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const {
  ent = nullptr;
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbDrag::explode(AcDbVoidPtrArray&) const { return Acad::eOk; }
Acad::ErrorStatus CAcDbDrag::getEndPoint(AcGePoint3d&) const { return Acad::eOk; }
