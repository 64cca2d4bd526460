/*
 * Lets the user choose one of several directions from a base point by moving the cursor.
 * GetDirection puts a temporary line in model space for the jig to drag, sorts the candidates by
 * angle and repeats the drag until a point is given or the prompt is ended. Meanwhile the sampler
 * turns each cursor position into the index of the nearest candidate and redraws the arrows. That
 * index, m_nChosen, is valid for both the angle array and the candidate list only because the two
 * share one ascending order.
 */
#include "plugin/curvetools/PickJigDirection.h"

#include <cmath>
#include <vector>

#include "platform/cad/ed/HostTransients.h"

namespace {
constexpr double kTwoPi = 6.28318530717958647692;
// In radians, about 0.06 degrees.
constexpr double kSameAngle = 0.001;
}  // namespace

// Both pointers are kept, not what they point to, so the base point and the list must outlive the
// jig.
CSelectDirection::CSelectDirection(const AcGePoint3d* basePoint, VectorList* candidates, bool showAll)
    : m_pBase(basePoint), m_pCandidates(candidates), m_bShowAll(showAll) {}

CSelectDirection::~CSelectDirection() { m_arrAngles.RemoveAll(); }

void CSelectDirection::SetArrowSize(int lengthPixels, int halfWidthPixels) {
  m_nArrowLength = lengthPixels;
  m_nArrowHalfWidth = halfWidthPixels;
}

// Reorders the caller's list, and drawing scales its vectors to unit length in place. Returns
// false with *result untouched on cancel, on Enter, or when there is nothing to choose from.
bool CSelectDirection::GetDirection(AcGeVector3d* result) {
  if (m_pBase == nullptr || m_pCandidates == nullptr || m_pCandidates->IsEmpty()) return false;
  if (!AppendPlaceholder()) return false;
  SortByAngle(m_pCandidates);
  m_arrAngles.RemoveAll();
  for (POSITION p = m_pCandidates->GetHeadPosition(); p;) {
    const AcGeVector3d* v = m_pCandidates->GetNext(p);
    m_arrAngles.Add(std::atan2(v->y, v->x));
  }
  for (;;) {
    // The host reads the dragged entity during the drag: keep it open for reading meanwhile.
    AcDbEntity* open = nullptr;
    if (acdbOpenAcDbEntity(open, m_idPlaceholder, AcDb::kForRead) == Acad::eOk) m_pPlaceholder = open;
    const DragStatus s = drag();
    if (open != nullptr) open->close();
    if (s == kCancel || s == kNull) {
      ErasePlaceholder();
      return false;
    }
    if (s != kNormal) continue;
    POSITION pos = m_pCandidates->FindIndex(m_nChosen);
    if (pos == nullptr) continue;
    if (result != nullptr) *result = *m_pCandidates->GetAt(pos);
    ErasePlaceholder();
    return true;
  }
}

bool CSelectDirection::AppendPlaceholder() {
  // Until the append succeeds the line belongs to this function, so each earlier exit deletes it;
  // afterwards the database owns it and it is only closed.
  AcDbLine* line = new AcDbLine(AcGePoint3d(1000, 1000, 0), AcGePoint3d(1001, 1001, 0));
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
    AfxMessageBox("\n获得符号表失败!");
    delete line;
    return false;
  }
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
  table->close();
  if (es != Acad::eOk) {
    AfxMessageBox("\n获得块表记录失败!");
    delete line;
    return false;
  }
  line->setLayer("Brennic-Helper");  // a missing layer is no reason to stop
  AcDbObjectId id;
  if (space->appendAcDbEntity(id, line) != Acad::eOk) {
    space->close();
    AfxMessageBox("\n向模型空间添加实体失败!");
    delete line;
    return false;
  }
  space->close();
  line->close();
  m_pPlaceholder = line;
  m_idPlaceholder = id;
  return true;
}

void CSelectDirection::ErasePlaceholder() {
  AcDbEntity* ent = nullptr;
  if (!m_idPlaceholder.isNull() && acdbOpenAcDbEntity(ent, m_idPlaceholder, AcDb::kForWrite) == Acad::eOk) {
    ent->erase();
    ent->close();
  }
  m_pPlaceholder = nullptr;
  m_idPlaceholder = AcDbObjectId::kNull;
}

// Insertion sort by atan2 angle, from -pi to pi. Only a strictly greater angle stops the search,
// so equal angles keep their order. Pointers are moved, not the vectors.
void CSelectDirection::SortByAngle(VectorList* list) {
  if (list == nullptr || list->GetCount() < 2) return;
  VectorList sorted;
  for (POSITION p = list->GetHeadPosition(); p;) {
    AcGeVector3d* v = list->GetNext(p);
    const double a = std::atan2(v->y, v->x);
    POSITION at = sorted.GetHeadPosition();
    while (at != nullptr) {
      const AcGeVector3d* w = sorted.GetAt(at);
      if (std::atan2(w->y, w->x) > a) break;
      sorted.GetNext(at);
    }
    if (at != nullptr) sorted.InsertBefore(at, v);
    else sorted.AddTail(v);
  }
  list->RemoveAll();
  list->AddTail(&sorted);
}

// Expects th in ascending order. A cursor exactly on the base counts as angle 0.
int CSelectDirection::ChooseNearest(const CArray<double, double>& th, const AcGePoint3d& base,
                                    const AcGePoint3d& cursor) {
  const int n = static_cast<int>(th.GetSize());
  if (n == 0) return 0;
  const double a = std::atan2(cursor.y - base.y, cursor.x - base.x);
  if (std::fabs(th[0] - a) <= kSameAngle) return 0;
  for (int k = 1; k < n; ++k) {
    if (std::fabs(th[k] - a) <= kSameAngle) return k;
    // Between two neighbours the nearer wins and a tie goes to the upper one: with 0 and 1, a
    // cursor at 0.4 gives the lower.
    if (a > th[k - 1] && a < th[k]) return std::fabs(a - th[k - 1]) < std::fabs(th[k] - a) ? k - 1 : k;
  }
  // The gap from the last angle round to the first crosses pi. With -3.0, 0.5 and 3.0, a cursor at
  // -3.1 becomes 3.18 and the first angle 3.28, so index 0 is nearer than index 2.
  const double wrapped = a < th[n - 1] ? a + kTwoPi : a;
  const double upper = th[0] + kTwoPi;
  if (wrapped > th[n - 1] && wrapped < upper)
    return std::fabs(wrapped - th[n - 1]) < std::fabs(upper - wrapped) ? n - 1 : 0;
  return 0;
}

AcEdJig::DragStatus CSelectDirection::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kAcceptOtherInputString | kAccept3dCoordinates |
                                                      kNullResponseAccepted));
  setSpecialCursorType(kEntitySelectNoPersp);
  m_status = acquirePoint(m_ptCur);
  if (m_status == kNormal) UpdatePreview();
  // The arrows are already redrawn and the dragged line itself never moves, so no change is
  // reported.
  return kNoChange;
}

void CSelectDirection::UpdatePreview() {
  m_nChosen = ChooseNearest(m_arrAngles, *m_pBase, m_ptCur);
  DrawArrows();
}

void CSelectDirection::DrawArrows() {
  // On the view's transient layer, in place of the arrows shown at the last cursor position:
  // every repaint shows them again until the prompt ends.
  constexpr Adesk::UInt16 kRed = 1, kGreen = 3;
  std::vector<KesGiPrimitive> shapes;
  int i = 0;
  for (POSITION p = m_pCandidates->GetHeadPosition(); p; ++i) {
    AcGeVector3d* v = m_pCandidates->GetNext(p);
    if (i == m_nChosen) AddArrow(shapes, kGreen, v);
    else if (m_bShowAll) AddArrow(shapes, kRed, v);
  }
  kes::ed::ClearTransient();
  kes::ed::ShowTransient(shapes);
}

// Measures n pixels at the current zoom, so arrows keep their screen size; if the conversion
// fails, n is used as drawing units.
double CSelectDirection::PixelsToWorld(int n) const {
  ads_point a, b;
  if (!acedCoordFromPixelToWorld(0, CPoint(0, 0), a) || !acedCoordFromPixelToWorld(0, CPoint(n, 0), b)) return n;
  return std::hypot(b[0] - a[0], b[1] - a[1]);
}

void CSelectDirection::AddArrow(std::vector<KesGiPrimitive>& shapes, Adesk::UInt16 colour, AcGeVector3d* v) const {
  const double L = PixelsToWorld(m_nArrowLength), W = PixelsToWorld(m_nArrowHalfWidth);
  // A zero vector is left alone, and its arrow collapses onto the base.
  if (v->length() > 0.0) v->normalize();
  const AcGePoint3d& base = *m_pBase;
  const AcGeVector3d n(-v->y, v->x, 0.0);
  const AcGePoint3d tip = base + (*v) * L;
  // With direction (1,0), L 40 and W 5, the tip lies at (40,0) from the base and the head corners
  // at (20,5) and (20,-5).
  const AcGePoint3d left = base + (*v) * (L / 2) + n * W, right = base + (*v) * (L / 2) - n * W;
  KesGiPrimitive shaft;
  shaft.color = colour;
  shaft.points = {base, tip};
  shapes.push_back(shaft);
  KesGiPrimitive head;
  head.kind = KesGiPrimitive::kPolygon;
  head.color = colour;
  head.points = {tip, left, right, tip};
  shapes.push_back(head);
}
