/*
 * Keeps a taper path as a chain of lower and upper node pairs plus the passes generated from it,
 * and draws, moves and dumps them. Both lists own their items, and ClearAll is the common way to
 * empty them. The lower threading point serves as the single grip and snap point. Settings travel
 * between the path and the INI file through a CTaperDefaults record, so reading and writing both
 * go by way of GetTaperDefaults, and reading ends with SetTaperDefaults.
 */
#include "plugin/path/AcDbPath4AxisEx.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugin/path/AcDbPath.h"
#include "plugin/path/PlaneTransform.h"
#include "plugin/path/TaperSettings.h"

KES_DEFINE_ENTITY_CLASS(CAcDbPath4AxisEx, "VOSKPATH4AxisEx", KesTaperAppBanner())

CAcDbPath4AxisEx::CAcDbPath4AxisEx()
    : m_listNode(10),
      m_listTrack(10),
      m_GY_nTimes(0),
      m_GY_bPauseBeforeTaiJie(false),
      m_GY_bPauseAfterTaiJie(false),
      m_GY_doTaiJie(0.0),
      m_GY_nOffsetType(0),
      m_GY_doOffset(0.1),
      m_GY_bTaiJieIsOnTop(false),
      m_GY_bIsNeiKong(false),
      m_GY_bTaiJieOneTime(false),
      m_GY_doOffsetOfTaiJie(0.01),
      m_zd_doH1(300.0),
      m_zd_doH2(70.0),
      m_zd_doh(30.0),
      m_zd_doR1(15.5),
      m_zd_doR2(15.5),
      m_zd_doAngle(0.0),
      m_zd_n4AxisType(0),
      m_zd_nMachineType(0),
      m_zd_nAngleOrRadius(0),
      m_zd_nTopIsBaseLevel(0) {
  // The reserved values are copied into the drawing header on every save, so they need a defined
  // content from the start.
  for (double& d : m_doReserved) d = 0.0;
}

CAcDbPath4AxisEx::~CAcDbPath4AxisEx() { ClearAll(); }

// Also used by the drawing and DXF readers before they fill the path, so an entity read twice does
// not keep items from the first read.
void CAcDbPath4AxisEx::ClearAll() {
  DeleteOwnedItems(m_listNode);
  DeleteOwnedItems(m_listTrack);
}

// ---- drawing ----

namespace {
AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
}  // namespace

Adesk::Boolean CAcDbPath4AxisEx::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  // The upper surface is drawn above the table whatever the sign of the height: -30 and 30 both
  // give 30.
  const double top = std::fabs(m_zd_doh);
  // 1. The wire at every node, and at the first and the last node of the passes.
  mode->subEntityTraits().setColor(108);
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) {
    const CAcDbPath4AxisNode* n = m_listNode.GetNext(pos);
    DrawTaperLine(mode, n->m_ptLower, 0.0, n->m_ptUpper, top);
  }
  if (!m_listTrack.IsEmpty()) {
    const CAcDbTrack4Axis* first = m_listTrack.GetHead();
    const CAcDbTrack4Axis* last = m_listTrack.GetTail();
    // A pass pointer may be null and a pass may have no points; GetHead and GetTail are valid only
    // after both tests. With one pass, first and last are the same object, and its first and last
    // points supply the two wires.
    if (first && !first->m_listTrackPoint.IsEmpty()) {
      const CAcDbTrack4AxisNode* n = first->m_listTrackPoint.GetHead();
      DrawTaperLine(mode, Plan(n->m_ptLower), 0.0, Plan(n->m_ptUpper), top);
    }
    if (last && !last->m_listTrackPoint.IsEmpty()) {
      const CAcDbTrack4AxisNode* n = last->m_listTrackPoint.GetTail();
      DrawTaperLine(mode, Plan(n->m_ptLower), 0.0, Plan(n->m_ptUpper), top);
    }
  }
  // 2. The lower and the upper contour.
  mode->subEntityTraits().setColor(3);
  DrawNodeChains(mode, m_listNode, top);
  // 3. The passes.
  for (POSITION pos = m_listTrack.GetHeadPosition(); pos != nullptr;) {
    const CAcDbTrack4Axis* t = m_listTrack.GetNext(pos);
    if (t) t->Draw(mode);
  }
  // 4. The start marker of a swinging guide.
  if (m_zd_nMachineType == 1 && !m_listNode.IsEmpty())
    mode->geometry().text(AcGePoint3d(m_ptStartLower.x, m_ptStartLower.y, 0.0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 1.0, 0.0,
                          _T("_>15"));
  // kTrue tells the host that the drawing is complete, so it does not ask for a separate one per
  // viewport.
  return Adesk::kTrue;
}

Acad::ErrorStatus CAcDbPath4AxisEx::getOsnapPoints(AcDb::OsnapMode, int, const AcGePoint3d&, const AcGePoint3d&,
                                                   const AcGeMatrix3d&, AcGePoint3dArray& snapPoints, AcDbIntArray&,
                                                   const AcGeMatrix3d&) const {
  assertReadEnabled();
  // The same point is offered for every snap mode, at height 0 because m_ptStartLower is a plan
  // point.
  snapPoints.append(AcGePoint3d(m_ptStartLower.x, m_ptStartLower.y, 0.0));
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPath4AxisEx::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(AcGePoint3d(m_ptStartLower.x, m_ptStartLower.y, 0.0));
  return Acad::eOk;
}

void CAcDbPath4AxisEx::list() const {
  assertReadEnabled();
  AcDbCurve::list();
}

// Threading points, end points, nodes and passes have to move together, or the wires would no
// longer meet the contour. The height, wheel sizes and offsets are not touched here, even when the
// matrix scales.
Acad::ErrorStatus CAcDbPath4AxisEx::transformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  for (AcGePoint2d* p : {&m_ptStartLower, &m_ptStartUpper, &m_ptEndLower, &m_ptEndUpper})
    TransformXYInPlane(p->x, p->y, xform);
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) m_listNode.GetNext(pos)->transformBy(xform);
  for (POSITION pos = m_listTrack.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4Axis* t = m_listTrack.GetNext(pos);
    if (t) t->transformBy(xform);
  }
  return Acad::eOk;
}

bool CAcDbPath4AxisEx::DumpNodeList() const {
  DumpTaperNodeList(m_listNode);
  return true;
}

// Shared with CAcDbPath4AxisNew. One buffer serves every line in turn, and snprintf cuts a text
// that would not fit its 160 bytes. The count is cast because GetCount returns a pointer-sized
// integer while "%d" expects an int.
void DumpTaperNodeList(const CPath4AxisNodeList& nodes) {
  char text[160];
  OutputDebugStringA("\n");
  std::snprintf(text, sizeof text, "\n本链表有 %d 个Node", static_cast<int>(nodes.GetCount()));
  OutputDebugStringA(text);
  int i = 0;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CAcDbPath4AxisNode* n = nodes.GetNext(pos);
    std::snprintf(text, sizeof text, "\nNode %d :", ++i);
    OutputDebugStringA(text);
    std::snprintf(text, sizeof text, "下表面: %f,%f ; 上表面: %f,%f ;", n->m_ptLower.x, n->m_ptLower.y,
                  n->m_ptUpper.x, n->m_ptUpper.y);
    OutputDebugStringA(text);
  }
}

// ---- default settings ----

static_assert(CTaperDefaults::kMaxCuts == CAcDbPath4AxisEx::kMaxCuts);

// The pass records are copied as raw bytes: their assignment would mark the copy as version 1.
CTaperDefaults CAcDbPath4AxisEx::GetTaperDefaults() const {
  CTaperDefaults record;
  // ForEachTaperDefault pairs each path member with its record member, and the lambda only sets
  // the direction. SetTaperDefaults uses the same pairing with the roles swapped, so both
  // directions cover the same settings.
  ForEachTaperDefault(*this, record, [](const auto& from, auto& to) { to = from; });
  CopyPassRecords(record, *this);
  return record;
}

void CAcDbPath4AxisEx::SetTaperDefaults(const CTaperDefaults& record) {
  ForEachTaperDefault(*this, record, [](auto& to, const auto& from) { to = from; });
  // The destination comes first, here the path and in GetTaperDefaults the record.
  CopyPassRecords(*this, record);
}

void CAcDbPath4AxisEx::ReadDefaultHFParam4Axis() {
  // The record starts from the current settings, so any value the reader leaves alone comes back
  // unchanged. The leading :: is needed because the member of the same name hides the free
  // function.
  CTaperDefaults record = GetTaperDefaults();
  ::ReadDefaultHFParam4Axis(record, GetVoskArxIniPath());
  SetTaperDefaults(record);
}

void CAcDbPath4AxisEx::WriteDefaultHFParam4Axis() { ::WriteDefaultHFParam4Axis(GetTaperDefaults(), GetVoskArxIniPath()); }
