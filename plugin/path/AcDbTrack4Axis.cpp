/*
 * Keeps one taper pass as an owned list of heap-allocated nodes, each with the wire's upper and
 * lower point, and moves, files, draws and refines that list. Nodes and the process record are
 * filed as raw memory, so their layout is part of the drawing format. Refinement measures the
 * guide error of neighbouring nodes and lets the shared taper templates insert midpoints, which
 * needs the heights, radii and guide type to be set first. Node pointers change owner when lists
 * are joined, while copying a pass's settings leaves its nodes behind.
 */
#include "plugin/path/AcDbTrack4Axis.h"

#include <cmath>
#include <cstring>

#include "common/taskio/GuideConversion.h"
#include "plugin/path/CustomEntity.h"
#include "plugin/path/PlaneTransform.h"

namespace {

TaperWirePoints WireOf(const CAcDbTrack4AxisNode& n) {
  return TaperWirePoints{n.m_ptUpper.x, n.m_ptUpper.y, n.m_ptLower.x, n.m_ptLower.y};
}

// A node halfway between p and q in plan (upper and lower x, y); everything else zero.
CAcDbTrack4AxisNode* MidNode(const CAcDbTrack4AxisNode& p, const CAcDbTrack4AxisNode& q) {
  // The caller owns the new node. Points (0, 0) and (10, 4) give (5, 2); z stays 0 even for the
  // upper point, so code that needs the height must take it from the pass.
  CAcDbTrack4AxisNode* r = new CAcDbTrack4AxisNode;
  r->m_ptUpper.x = (p.m_ptUpper.x + q.m_ptUpper.x) / 2.0;
  r->m_ptUpper.y = (p.m_ptUpper.y + q.m_ptUpper.y) / 2.0;
  r->m_ptLower.x = (p.m_ptLower.x + q.m_ptLower.x) / 2.0;
  r->m_ptLower.y = (p.m_ptLower.y + q.m_ptLower.y) / 2.0;
  return r;
}
}  // namespace

// ---- Node ----
void CAcDbTrack4AxisNode::Init() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

// A byte copy is enough because the node holds plain values and no pointers of its own; a virtual
// method or an owning member would break this, the zero fill and the filed layout alike. The
// caller owns the copy.
CAcDbTrack4AxisNode* CAcDbTrack4AxisNode::Clone() const {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  std::memcpy(static_cast<void*>(n), static_cast<const void*>(this), sizeof *this);
  return n;
}

// The nodes now belong to dst, and RemoveAll drops only the pointers. The two lists must be
// different: appending to the list being walked would keep extending it ahead of the loop.
void MoveTrack4AxisNodeList(CTrack4AxisNodeList& src, CTrack4AxisNodeList& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) dst.AddTail(src.GetNext(pos));
  src.RemoveAll();
}

// ---- Pass ----
CAcDbTrack4Axis::CAcDbTrack4Axis()
    : m_listTrackPoint(10),
      m_doH1(0.0),
      m_doH2(0.0),
      m_doh(0.0),
      m_doR1(0.0),
      m_doR2(0.0),
      m_nMachineType(0),
      m_nParamIndex(0),
      m_bEndMark(0),
      m_byMark1(0),
      m_byMark2(0),
      m_nMarkWord1(0),
      m_nMarkWord2(0),
      m_byMark3(0),
      m_byMark4(0),
      m_byMark5(0),
      m_byMark6(0),
      m_byMark7(0),
      m_byMark8(0) {
  m_oParam.m_dwVersion = 1;
}

CAcDbTrack4Axis::~CAcDbTrack4Axis() { DeleteNodes(); }

// The list frees its own cells but not the nodes they point to, so these are deleted first.
// Emptying the list afterwards leaves no dangling pointers and makes a second call harmless.
void CAcDbTrack4Axis::DeleteNodes() {
  for (POSITION pos = m_listTrackPoint.GetHeadPosition(); pos != nullptr;) delete m_listTrackPoint.GetNext(pos);
  m_listTrackPoint.RemoveAll();
}

// Only the points change. Height, guide distances and wheel radii stay as they are, even under a
// scaling matrix.
void CAcDbTrack4Axis::transformBy(const AcGeMatrix3d& xform) {
  for (POSITION pos = m_listTrackPoint.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4AxisNode* n = m_listTrackPoint.GetNext(pos);
    TransformXYInPlane(n->m_ptUpper.x, n->m_ptUpper.y, xform);
    TransformXYInPlane(n->m_ptLower.x, n->m_ptLower.y, xform);
  }
}

// Different offsets for the two surfaces change the wire's slant: with upper x 5 and lower x 4,
// MoveBy(1, 0, 0, 0) widens the difference from 1 to 2.
void CAcDbTrack4Axis::MoveBy(double ux, double uy, double lx, double ly) {
  for (POSITION pos = m_listTrackPoint.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4AxisNode* n = m_listTrackPoint.GetNext(pos);
    n->m_ptUpper.x += ux;
    n->m_ptUpper.y += uy;
    n->m_ptLower.x += lx;
    n->m_ptLower.y += ly;
  }
}

// The record does not say whether the guide type is in it, so the reader must be called with the
// same flag; otherwise every field after the radii is read from the wrong place.
void CAcDbTrack4Axis::FileOut(AcDbDwgFiler* filer, bool withGuideType) {
  // A nonzero number tells FileIn that the marks follow the nodes, so it has to be in the record
  // before the record is written.
  m_oParam.m_dwVersion_KV = 1;
  FilePut(filer, m_doH1);
  FilePut(filer, m_doH2);
  FilePut(filer, m_doh);
  FilePut(filer, m_doR1);
  FilePut(filer, m_doR2);
  if (withGuideType) FilePut(filer, m_nMachineType);
  filer->writeBytes(m_oParam.Bytes(), sizeof(CTrackParam));
  const INT n = static_cast<INT>(m_listTrackPoint.GetCount());
  FilePut(filer, n);
  for (POSITION pos = m_listTrackPoint.GetHeadPosition(); pos != nullptr;)
    filer->writeBytes(m_listTrackPoint.GetNext(pos), sizeof(CAcDbTrack4AxisNode));
  FilePut(filer, m_byMark1);
  FilePut(filer, m_byMark2);
  FilePut(filer, m_nMarkWord1);
  FilePut(filer, m_nMarkWord2);
  FilePut(filer, m_byMark3);
  FilePut(filer, m_byMark4);
  FilePut(filer, m_byMark5);
  FilePut(filer, m_byMark6);
  FilePut(filer, m_byMark7);
  FilePut(filer, m_byMark8);
}

void CAcDbTrack4Axis::FileIn(AcDbDwgFiler* filer, bool withGuideType) {
  FileGet(filer, m_doH1);
  FileGet(filer, m_doH2);
  FileGet(filer, m_doh);
  FileGet(filer, m_doR1);
  FileGet(filer, m_doR2);
  // Without a filed guide type the member keeps its value; on a new pass that is 0, for which
  // Calc_NodeTaper does nothing.
  if (withGuideType) FileGet(filer, m_nMachineType);
  filer->readBytes(m_oParam.Bytes(), sizeof(CTrackParam));
  // The filed number is needed further down to decide about the marks, so it is saved before the
  // record is brought up to date.
  const DWORD version = m_oParam.m_dwVersion_KV;
  m_oParam.m_dwVersion_KV = 1;
  INT n = 0;
  FileGet(filer, n);
  // A count the data cannot hold stops at the filer's first failure.
  for (INT i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    CAcDbTrack4AxisNode* node = new CAcDbTrack4AxisNode;
    filer->readBytes(node, sizeof(CAcDbTrack4AxisNode));
    // A node that was cut short is not in the list yet and would leak, so it is deleted here. If
    // the data ends inside the second of three nodes, the list keeps only the first.
    if (filer->filerStatus() != Acad::eOk) {
      delete node;
      break;
    }
    m_listTrackPoint.AddTail(node);
  }
  // Records with number 0 end after the nodes; their marks keep the values they had before the
  // call.
  if (version == 0 || filer->filerStatus() != Acad::eOk) return;
  FileGet(filer, m_byMark1);
  FileGet(filer, m_byMark2);
  FileGet(filer, m_nMarkWord1);
  FileGet(filer, m_nMarkWord2);
  FileGet(filer, m_byMark3);
  FileGet(filer, m_byMark4);
  FileGet(filer, m_byMark5);
  FileGet(filer, m_byMark6);
  FileGet(filer, m_byMark7);
  FileGet(filer, m_byMark8);
}

void CAcDbTrack4Axis::dwgOutFields_V1(AcDbDwgFiler* filer) { FileOut(filer, false); }
void CAcDbTrack4Axis::dwgInFields_V1(AcDbDwgFiler* filer) { FileIn(filer, false); }
void CAcDbTrack4Axis::dwgOutFields(AcDbDwgFiler* filer) { FileOut(filer, true); }
void CAcDbTrack4Axis::dwgInFields(AcDbDwgFiler* filer) { FileIn(filer, true); }

void CAcDbTrack4Axis::Draw(AcGiWorldDraw* mode) const {
  if (mode == nullptr) return;
  AcGiWorldGeometry& geom = mode->geometry();
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  const double top = std::fabs(m_doh);
  // Lower chain, then upper chain: one two-point polyline per pair of consecutive nodes.
  for (int chain = 0; chain < 2; ++chain) {
    traits.setColor(chain == 0 ? 6 : 201);
    const CAcDbTrack4AxisNode* prev = nullptr;
    for (POSITION pos = m_listTrackPoint.GetHeadPosition(); pos != nullptr;) {
      const CAcDbTrack4AxisNode* cur = m_listTrackPoint.GetNext(pos);
      // The first node only provides a start point, so n nodes give n - 1 segments and a single
      // node draws nothing.
      if (prev != nullptr) {
        const AcGePoint3d& a = chain == 0 ? prev->m_ptLower : prev->m_ptUpper;
        const AcGePoint3d& b = chain == 0 ? cur->m_ptLower : cur->m_ptUpper;
        // The height comes from the pass and not from the node, because inserted midpoint nodes
        // carry z 0 and would pull the upper chain down.
        const double z = chain == 0 ? 0.0 : top;
        AcGePoint3d seg[2] = {AcGePoint3d(a.x, a.y, z), AcGePoint3d(b.x, b.y, z)};
        geom.polyline(2, seg);
      }
      prev = cur;
    }
  }
}

// Only the workpiece height and the upper wheel radius enter here; the guide distances and the
// lower radius have no influence.
double CAcDbTrack4Axis::NodeGuideError(const CAcDbTrack4AxisNode& node) const {
  return TaperGuideError(m_doh, m_doR1, WireOf(node));
}

void CAcDbTrack4Axis::RefineSpan(const CAcDbTrack4AxisNode* p, CAcDbTrack4AxisNode* q, double a, double b,
                                 CTrack4AxisNodeList& out, int depth) const {
  // These four callables adapt the shared template to this node type; the halving itself is done
  // there. Appending stores the pointer, so q and the new midpoints end up in out without being
  // copied.
  auto wire = [](const CAcDbTrack4AxisNode& n) { return WireOf(n); };
  auto error = [this](const CAcDbTrack4AxisNode& n) { return NodeGuideError(n); };
  auto mid = [](const CAcDbTrack4AxisNode& x, const CAcDbTrack4AxisNode& y) { return MidNode(x, y); };
  auto append = [&out](CAcDbTrack4AxisNode* n) { out.AddTail(n); };
  TaperRefineSpan(p, q, a, b, depth, wire, error, mid, append);
}

void CAcDbTrack4Axis::Calc_NodeTaper() {
  // A guide that translates needs no extra nodes, and a single node has no neighbour to compare
  // with.
  if (m_nMachineType == 0 || m_listTrackPoint.GetCount() < 2) return;
  TaperGuideGeometry g{m_doH1, m_doH2, m_doh, m_doR1, m_doR2};
  // A pass without height has no guide error to follow; its writer refuses it.
  if (!TaperGeometryIsValid(g)) return;
  auto wire = [](const CAcDbTrack4AxisNode& n) { return WireOf(n); };
  auto error = [this](const CAcDbTrack4AxisNode& n) { return NodeGuideError(n); };
  auto mid = [](const CAcDbTrack4AxisNode& x, const CAcDbTrack4AxisNode& y) { return MidNode(x, y); };
  // Works on the pass's own list, so the inserted midpoints are freed with the other nodes by
  // DeleteNodes.
  TaperRefineList(m_listTrackPoint, wire, error, mid);
}

// Passes cannot be copied by assignment, so each field is listed here and a new member must be
// added by hand. Nodes already in dst stay there.
void CopyFrom(const CAcDbTrack4Axis& src, CAcDbTrack4Axis& dst) {
  dst.m_oParam = src.m_oParam;
  dst.m_doH1 = src.m_doH1;
  dst.m_doH2 = src.m_doH2;
  dst.m_doh = src.m_doh;
  dst.m_doR1 = src.m_doR1;
  dst.m_doR2 = src.m_doR2;
  dst.m_nMachineType = src.m_nMachineType;
  dst.m_nParamIndex = src.m_nParamIndex;
  dst.m_bEndMark = src.m_bEndMark;
  dst.m_byMark1 = src.m_byMark1;
  dst.m_byMark2 = src.m_byMark2;
  dst.m_nMarkWord1 = src.m_nMarkWord1;
  dst.m_nMarkWord2 = src.m_nMarkWord2;
  dst.m_byMark3 = src.m_byMark3;
  dst.m_byMark4 = src.m_byMark4;
  dst.m_byMark5 = src.m_byMark5;
  dst.m_byMark6 = src.m_byMark6;
  dst.m_byMark7 = src.m_byMark7;
  dst.m_byMark8 = src.m_byMark8;
}

// ---- Working node pair ----
void CAcGePoint4Axis::Init() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  // Zero angles would describe a wire lying flat. For an upright wire of height 40, atan2(40, 0)
  // gives this pi/2.
  m_doAngleX = m_doAngleY = m_doAngle = 1.5707963267948966;
}

CAcGePoint4Axis* CAcGePoint4Axis::Clone() const {
  CAcGePoint4Axis* p = new CAcGePoint4Axis;
  std::memcpy(static_cast<void*>(p), static_cast<const void*>(this), sizeof *this);
  return p;
}

// Passing a point's coordinates makes that point the origin: (10, 5) turns (12, 5) into (2, 0).
// Differences such as m_doDx remain valid after the shift, but result points computed earlier stay
// in the old coordinates.
void CAcGePoint4Axis::Translate(double dx, double dy) {
  AcGePoint3d* pts[] = {&m_ptUpperGuide, &m_ptUpper, &m_ptLower, &m_ptLowerGuide, &m_ptUpperGuideR, &m_ptLowerGuideR};
  for (AcGePoint3d* p : pts) {
    p->x -= dx;
    p->y -= dy;
  }
}
