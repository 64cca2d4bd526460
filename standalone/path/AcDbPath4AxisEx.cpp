/*
 * Stores, draws, picks and files a 4-axis taper path and turns it into task-file records. The path
 * owns two lists, the taper nodes and the passes. ForEachLine turns the nodes and the outermost
 * pass nodes into line segments in a fixed group order; drawing, hit test, distance, line listing
 * and 3D output all consume that stream and then hand over to the passes themselves. Filing writes
 * one fixed record followed by the two counted lists. The task writers share the caller's running
 * counter, and the process defaults travel to and from the INI file through a plain CTaperDefaults
 * value.
 */
#include "standalone/path/AcDbPath4AxisEx.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "common/path/TaperDefaults.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcPassPresets.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcTrack.h"

// MFC stores the class name in the archive and creates the object through the default constructor
// when loading, so renaming the class makes existing documents unreadable.
IMPLEMENT_SERIAL(CAcDbPath4AxisEx, CAcDbCurve, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr INT kRecordVersion = 2;
constexpr int kHitPixels = 3;
// COLORREF holds its bytes as 0x00BBGGRR, so 0x008080 is red 128, green 128, blue 0.
constexpr COLORREF kOlive = 0x008080;
constexpr COLORREF kGreen = 0x00FF00;
constexpr int kStippleFactor = 2;
constexpr WORD kStipplePattern = 0xAAAA;

// The groups of lines a taper path draws with one pen each.
enum class LineGroup { Wire, Lower, Upper };

// These four overloads give taper nodes and pass nodes the same access, so ForEachLine can build
// wire lines from either kind.
CAcGePoint2d LowerOf(const tagNcTaperPointPair* n) { return CAcGePoint2d(n->m_doLowerX, n->m_doLowerY); }
CAcGePoint2d UpperOf(const tagNcTaperPointPair* n) { return CAcGePoint2d(n->m_doUpperX, n->m_doUpperY); }
CAcGePoint2d LowerOf(const CNcTrack4AxisNode* n) { return CAcGePoint2d(n->m_doLowerX, n->m_doLowerY); }
CAcGePoint2d UpperOf(const CNcTrack4AxisNode* n) { return CAcGePoint2d(n->m_doUpperX, n->m_doUpperY); }

// Measures to the piece between a and b, not to the endless line through them. For a (0,0), b
// (4,0) and p (5,3) the closest point is b and the result is about 3.16, not 3.
double DistanceToPiece(const CAcGePoint2d& p, const CAcGePoint2d& a, const CAcGePoint2d& b) {
  return p.DistanceTo(ClosestPointOnSegment(a, b, p));
}

// Copies all sizeof(CTrackParam) bytes, the same span Serialize files, so nothing in the record is
// dropped on the way.
void CopyRecord(CTrackParam& to, const CTrackParam& from) { std::memcpy(to.Bytes(), from.Bytes(), sizeof(CTrackParam)); }
}  // namespace

// The reserved arrays start at zero because Serialize files them as they stand. The 10 given to
// each list is its allocation block size, not a limit or a starting count.
CAcDbPath4AxisEx::CAcDbPath4AxisEx()
    : m_doReserved1{}, m_doReserved2{}, m_GY_nTimes(0), m_GY_bPauseBeforeTaiJie(0), m_GY_bPauseAfterTaiJie(0),
      m_GY_doTaiJie(0.0), m_GY_nOffsetType(0), m_GY_doOffset(0.1), m_GY_bTaiJieIsOnTop(0), m_GY_bIsNeiKong(0),
      m_zd_doH1(300.0), m_zd_doH2(70.0), m_zd_doh(30.0), m_zd_doR1(15.5), m_zd_doR2(15.5), m_zd_doAngle(0.0),
      m_zd_n4AxisType(0), m_zd_nMachineType(0), m_nodes(10), m_passes(10) {
  for (CTrackParam& p : m_GY_oTrackParam) NcResetPassRecord(p);
  // The drawing's window and crossing selection ask the path library how these paths meet an edge.
  AcDbSetPathEdgeTest(NcPathMeetsEdge);
}

// Copies the lists deeply: both objects delete their own nodes and passes on destruction, so a
// shared pointer would be deleted twice.
CAcDbPath4AxisEx::CAcDbPath4AxisEx(const CAcDbPath4AxisEx& o)
    : CAcDbCurve(o), m_ptLeadInLower(o.m_ptLeadInLower), m_ptLeadInUpper(o.m_ptLeadInUpper),
      m_GY_nTimes(o.m_GY_nTimes), m_GY_bPauseBeforeTaiJie(o.m_GY_bPauseBeforeTaiJie),
      m_GY_bPauseAfterTaiJie(o.m_GY_bPauseAfterTaiJie), m_GY_doTaiJie(o.m_GY_doTaiJie),
      m_GY_nOffsetType(o.m_GY_nOffsetType), m_GY_doOffset(o.m_GY_doOffset), m_GY_bTaiJieIsOnTop(0),
      m_GY_bIsNeiKong(o.m_GY_bIsNeiKong), m_zd_doH1(o.m_zd_doH1), m_zd_doH2(o.m_zd_doH2), m_zd_doh(o.m_zd_doh),
      m_zd_doR1(o.m_zd_doR1), m_zd_doR2(o.m_zd_doR2), m_zd_doAngle(o.m_zd_doAngle),
      m_zd_n4AxisType(o.m_zd_n4AxisType), m_zd_nMachineType(o.m_zd_nMachineType), m_nodes(10), m_passes(10) {
  std::memcpy(m_doReserved1, o.m_doReserved1, sizeof m_doReserved1);
  std::memcpy(m_doReserved2, o.m_doReserved2, sizeof m_doReserved2);
  for (int i = 0; i < kNcTaperPasses; ++i) CopyRecord(m_GY_oTrackParam[i], o.m_GY_oTrackParam[i]);
  for (POSITION pos = o.m_nodes.GetHeadPosition(); pos;) m_nodes.AddTail(new tagNcTaperPointPair(*o.m_nodes.GetNext(pos)));
  // Clone gives the copy its own pass objects, which later edits to the source's passes do not
  // replace.
  for (POSITION pos = o.m_passes.GetHeadPosition(); pos;) m_passes.AddTail(o.m_passes.GetNext(pos)->Clone());
}

CAcDbPath4AxisEx::~CAcDbPath4AxisEx() { ClearAll(); }

// Deletes the objects first and then empties the lists, which hold plain pointers and free nothing
// themselves. Pointers obtained earlier from GetPass or GetNodes dangle afterwards; the path can
// be filled again.
void CAcDbPath4AxisEx::ClearAll() {
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) delete m_nodes.GetNext(pos);
  m_nodes.RemoveAll();
  for (POSITION pos = m_passes.GetHeadPosition(); pos;) delete m_passes.GetNext(pos);
  m_passes.RemoveAll();
}

CNcTrack4Axis* CAcDbPath4AxisEx::GetPass(int i) const {
  // The range check must come first, since FindIndex yields a null position for an index past the
  // end and GetAt needs a valid one. FindIndex walks the list, so a loop over all passes is
  // cheaper with positions.
  if (i < 0 || i >= GetPassCount()) return nullptr;
  return m_passes.GetAt(m_passes.FindIndex(i));
}

// Storing and loading must keep the same order: base entity, fixed record, node count and nodes,
// pass count and passes. A field added to one branch needs its partner in the other.
void CAcDbPath4AxisEx::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  tagNcPath4AxisExRecord rec;
  if (ar.IsStoring()) {
    // Zeroing first gives the record's reserved byte ranges, which nothing below fills, a defined
    // value in the file.
    std::memset(&rec, 0, sizeof rec);
    rec.m_nVersion = kRecordVersion;
    std::memcpy(rec.m_doReserved1, m_doReserved1, sizeof m_doReserved1);
    rec.m_zd_doH1 = m_zd_doH1;
    rec.m_zd_doH2 = m_zd_doH2;
    rec.m_zd_doh = m_zd_doh;
    rec.m_zd_doR1 = m_zd_doR1;
    rec.m_zd_doR2 = m_zd_doR2;
    rec.m_zd_doAngle = m_zd_doAngle;
    rec.m_zd_n4AxisType = m_zd_n4AxisType;
    rec.m_GY_nTimes = m_GY_nTimes;
    rec.m_GY_bPauseBeforeTaiJie = m_GY_bPauseBeforeTaiJie;
    rec.m_GY_bPauseAfterTaiJie = m_GY_bPauseAfterTaiJie;
    rec.m_GY_doTaiJie = m_GY_doTaiJie;
    rec.m_GY_nOffsetType = m_GY_nOffsetType;
    rec.m_GY_doOffset = m_GY_doOffset;
    const double leadIn[2][2] = {{m_ptLeadInLower.x, m_ptLeadInLower.y}, {m_ptLeadInUpper.x, m_ptLeadInUpper.y}};
    std::memcpy(rec.m_doLeadInLower, leadIn[0], sizeof rec.m_doLeadInLower);
    std::memcpy(rec.m_doLeadInUpper, leadIn[1], sizeof rec.m_doLeadInUpper);
    std::memcpy(rec.m_doReserved2, m_doReserved2, sizeof m_doReserved2);
    rec.m_GY_bIsNeiKong = m_GY_bIsNeiKong;
    rec.m_zd_nMachineType = m_zd_nMachineType;
    for (int i = 0; i < kNcTaperPasses; ++i)
      std::memcpy(rec.m_byTrackParam[i], m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
    ar.Write(&rec, sizeof rec);
    const INT nodes = GetNodeCount();
    // Counts are filed as exactly 4 bytes, matching the 32-bit reads in the loading branch.
    ar.Write(&nodes, 4);
    // Each pair is filed as its raw memory image, so changing the layout of tagNcTaperPointPair
    // changes the file format.
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) ar.Write(m_nodes.GetNext(pos), sizeof(tagNcTaperPointPair));
    const INT passes = GetPassCount();
    ar.Write(&passes, 4);
    for (POSITION pos = m_passes.GetHeadPosition(); pos;) m_passes.GetNext(pos)->Serialize(ar);
    return;
  }
  // Loading replaces the contents. Without this, nodes and passes already in the path would stay
  // ahead of the loaded ones.
  ClearAll();
  acge::ReadBlock(ar, &rec, sizeof rec);
  std::memcpy(m_doReserved1, rec.m_doReserved1, sizeof m_doReserved1);
  m_zd_doH1 = rec.m_zd_doH1;
  m_zd_doH2 = rec.m_zd_doH2;
  m_zd_doh = rec.m_zd_doh;
  m_zd_doR1 = rec.m_zd_doR1;
  m_zd_doR2 = rec.m_zd_doR2;
  m_zd_doAngle = rec.m_zd_doAngle;
  m_zd_n4AxisType = rec.m_zd_n4AxisType;
  m_GY_nTimes = rec.m_GY_nTimes;
  m_GY_bPauseBeforeTaiJie = rec.m_GY_bPauseBeforeTaiJie;
  m_GY_bPauseAfterTaiJie = rec.m_GY_bPauseAfterTaiJie;
  m_GY_doTaiJie = rec.m_GY_doTaiJie;
  m_GY_nOffsetType = rec.m_GY_nOffsetType;
  m_GY_doOffset = rec.m_GY_doOffset;
  double leadIn[2][2];
  std::memcpy(leadIn[0], rec.m_doLeadInLower, sizeof leadIn[0]);
  std::memcpy(leadIn[1], rec.m_doLeadInUpper, sizeof leadIn[1]);
  m_ptLeadInLower = CAcGePoint2d(leadIn[0][0], leadIn[0][1]);
  m_ptLeadInUpper = CAcGePoint2d(leadIn[1][0], leadIn[1][1]);
  std::memcpy(m_doReserved2, rec.m_doReserved2, sizeof m_doReserved2);
  m_GY_bIsNeiKong = rec.m_GY_bIsNeiKong;
  m_zd_nMachineType = rec.m_zd_nMachineType;
  // This switch has no place in the record, so it is reset here rather than keeping a value from
  // before the load.
  m_GY_bTaiJieIsOnTop = 0;
  for (int i = 0; i < kNcTaperPasses; ++i)
    std::memcpy(m_GY_oTrackParam[i].Bytes(), rec.m_byTrackParam[i], sizeof(CTrackParam));
  // Nodes and passes are read one at a time and owned before the next is read: a count beyond the
  // data meets the end of the archive instead of a huge allocation, and leaves nothing behind.
  const int32_t nodes = acge::ReadCount32(ar);
  for (int32_t i = 0; i < nodes; ++i) {
    tagNcTaperPointPair pair;
    acge::ReadBlock(ar, &pair, sizeof pair);
    m_nodes.AddTail(new tagNcTaperPointPair(pair));
  }
  const int32_t passes = acge::ReadCount32(ar);
  for (int32_t i = 0; i < passes; ++i) {
    auto pass = std::make_unique<CNcTrack4Axis>();
    // While the pass is being read the unique_ptr owns it, so an archive exception frees it; the
    // list takes over only a completely read pass.
    pass->Serialize(ar);
    m_passes.AddTail(pass.release());
  }
}

void CAcDbPath4AxisEx::WriteDxf(CStdioFile*) {}

CAcDbEntity* CAcDbPath4AxisEx::Clone() const { return new CAcDbPath4AxisEx(*this); }

// The wire lines (every taper node, the first node of the first pass, the last node of the last
// pass), then the lower and the upper contour through the taper nodes.
template <class Visit>
void CAcDbPath4AxisEx::ForEachLine(Visit&& visit) const {
  // With three taper nodes and no passes this visits three wire lines, then two lower and two
  // upper pieces. The groups come strictly as Wire, Lower, Upper, and Draw and DrawGL rely on that
  // to switch pen or colour only when the group changes.
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
    const tagNcTaperPointPair* n = m_nodes.GetNext(pos);
    visit(LineGroup::Wire, LowerOf(n), UpperOf(n));
  }
  if (!m_passes.IsEmpty()) {
    const CNcTrack4Axis* first = m_passes.GetHead();
    // A pass may hold no nodes, and GetHead and GetTail require a non-empty list. With a single
    // pass, both its first and its last node are visited.
    if (!first->m_nodes.IsEmpty()) {
      const CNcTrack4AxisNode* n = first->m_nodes.GetHead();
      visit(LineGroup::Wire, LowerOf(n), UpperOf(n));
    }
    const CNcTrack4Axis* last = m_passes.GetTail();
    if (!last->m_nodes.IsEmpty()) {
      const CNcTrack4AxisNode* n = last->m_nodes.GetTail();
      visit(LineGroup::Wire, LowerOf(n), UpperOf(n));
    }
  }
  for (const LineGroup g : {LineGroup::Lower, LineGroup::Upper}) {
    POSITION pos = m_nodes.GetHeadPosition();
    // Without nodes there is no previous point to start from. A single node passes this test but
    // yields no piece, because the loop below needs a second one.
    if (pos == nullptr) continue;
    const tagNcTaperPointPair* prev = m_nodes.GetNext(pos);
    while (pos != nullptr) {
      const tagNcTaperPointPair* cur = m_nodes.GetNext(pos);
      if (g == LineGroup::Lower)
        visit(g, LowerOf(prev), LowerOf(cur));
      else
        visit(g, UpperOf(prev), UpperOf(cur));
      prev = cur;
    }
  }
}

void CAcDbPath4AxisEx::DrawCached(CNcViewport* pViewport) {
  if (!m_bHighlight) Draw(pViewport);
}

void CAcDbPath4AxisEx::Draw(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  // Without a viewport or device context nothing is drawn and no pen is created.
  if (pDC == nullptr) return;
  CPen wire(m_bHighlight ? PS_DASHDOT : PS_DOT, 1, kOlive);
  CPen lower(m_bHighlight ? PS_DOT : PS_SOLID, 1, kGreen);
  CPen upper(m_bHighlight ? PS_DASH : PS_SOLID, 1, kGreen);
  CPen* pOld = pDC->SelectObject(&wire);
  // The wire pen is already selected, so the lambda selects a pen only when the group changes, at
  // most twice per drawing.
  LineGroup current = LineGroup::Wire;
  ForEachLine([&](LineGroup g, const CAcGePoint2d& a, const CAcGePoint2d& b) {
    if (g != current) {
      pDC->SelectObject(g == LineGroup::Lower ? &lower : &upper);
      current = g;
    }
    pViewport->DrawLine(a, b);
  });
  for (POSITION pos = m_passes.GetHeadPosition(); pos;) m_passes.GetNext(pos)->Draw(pViewport);
  // The old pen must go back before the three local pens are destroyed, since GDI cannot properly
  // delete a pen still selected in a device context.
  pDC->SelectObject(pOld);
}

// Needs the current database and its viewport to convert pixels to drawing units; without either,
// the answer is no hit.
BOOL CAcDbPath4AxisEx::IsPointOn(const CAcGePoint2d& pt) {
  CAcDbDatabase* db = AcDbCurrentDatabase();
  CNcViewport* vp = db ? db->GetViewport() : nullptr;
  return vp ? IsPointOnInView(pt, *vp) : 0;
}

BOOL CAcDbPath4AxisEx::IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp) {
  double tol = 0.0;
  // The tolerance is converted to world units, so the pick distance stays 3 pixels on screen at
  // every zoom.
  vp.PixelsToWorld(kHitPixels, tol);
  bool hit = false;
  ForEachLine([&](LineGroup, const CAcGePoint2d& a, const CAcGePoint2d& b) {
    // ForEachLine cannot be stopped early, so the flag spares the distance calculation for the
    // remaining lines once one is hit.
    if (!hit && DistanceToPiece(pt, a, b) <= tol) hit = true;
  });
  for (POSITION pos = m_passes.GetHeadPosition(); pos && !hit;)
    hit = m_passes.GetNext(pos)->IsPointOnInView(pt, vp) != 0;
  return hit ? 1 : 0;
}

// Takes the smallest distance over the path's own lines and all passes that report one. When there
// is nothing to measure it returns 0 and leaves dist untouched.
BOOL CAcDbPath4AxisEx::GetDistanceTo(double x, double y, double& dist) {
  const CAcGePoint2d p(x, y);
  bool found = false;
  double best = HUGE_VAL;
  ForEachLine([&](LineGroup, const CAcGePoint2d& a, const CAcGePoint2d& b) {
    best = std::fmin(best, DistanceToPiece(p, a, b));
    found = true;
  });
  for (POSITION pos = m_passes.GetHeadPosition(); pos;) {
    double d = 0.0;
    if (m_passes.GetNext(pos)->GetDistanceTo(x, y, d)) {
      best = std::fmin(best, d);
      found = true;
    }
  }
  if (!found) return 0;
  dist = best;
  return 1;
}

void CAcDbPath4AxisEx::EnumLines(CNcLineCallback& callback, void* a, void* b) {
  ForEachLine([&](LineGroup, const CAcGePoint2d& from, const CAcGePoint2d& to) {
    // The line object lives only for this one call, so a callback that needs it later must make
    // its own copy.
    CAcGeLine2d line(from, to);
    callback.OnLine(line, a, b);
  });
  for (POSITION pos = m_passes.GetHeadPosition(); pos;) m_passes.GetNext(pos)->EnumLines(callback, a, b);
}

BOOL CAcDbPath4AxisEx::GetStartPoint(CAcGePoint2d& pt) {
  // Only the first pass counts: if it has no nodes the result is 0, even when a later pass has
  // some.
  if (m_passes.IsEmpty() || m_passes.GetHead()->m_nodes.IsEmpty()) return 0;
  pt = LowerOf(m_passes.GetHead()->m_nodes.GetHead());
  return 1;
}

// Reports no end point in any state and leaves the argument unchanged.
BOOL CAcDbPath4AxisEx::GetEndPoint(CAcGePoint2d&) { return 0; }

void CAcDbPath4AxisEx::DrawGL(CNcGLLineSink& sink) const {
  // The sign of the height is dropped, so the upper contour is drawn above the lower one even for
  // a negative height.
  const double h = std::fabs(m_zd_doh);
  sink.LineStipple(kStippleFactor, kStipplePattern);
  sink.Color(0.5, 0.5, 0.0);
  bool contours = false;
  ForEachLine([&](LineGroup g, const CAcGePoint2d& a, const CAcGePoint2d& b) {
    if (g == LineGroup::Wire) {
      sink.Line(a.x, a.y, 0.0, b.x, b.y, h);
      return;
    }
    // The first contour piece ends the wire group, so stippling and colour are switched once here
    // instead of for each piece.
    if (!contours) {
      sink.StippleOff();
      sink.Color(0.0, 1.0, 0.0);
      contours = true;
    }
    const double z = g == LineGroup::Upper ? h : 0.0;
    sink.Line(a.x, a.y, z, b.x, b.y, z);
  });
  // With fewer than two nodes no contour piece has turned stippling off; without this the passes
  // would inherit the wire lines' pattern.
  if (!contours) sink.StippleOff();
  for (POSITION pos = m_passes.GetHeadPosition(); pos;) m_passes.GetNext(pos)->DrawGL(sink);
}

void CAcDbPath4AxisEx::WriteTaskHeaders(CArchive& ar, int& counter) {
  for (POSITION pos = m_passes.GetHeadPosition(); pos;) {
    CNcTrack4Axis* t = m_passes.GetNext(pos);
    t->WriteTaskHeader(ar, counter);
    // GetNext has already moved pos on, so null means t is the last pass. The flag is rewritten
    // for each pass, so after a pass is appended another call moves it to the new last one.
    t->m_bLastPass = pos == nullptr ? 1 : 0;
  }
}

int CAcDbPath4AxisEx::WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy) {
  for (POSITION pos = m_passes.GetHeadPosition(); pos;)
    if (!m_passes.GetNext(pos)->WriteTaskSegments(ar, counter, ox, oy)) return 0;
  return 1;
}

int CAcDbPath4AxisEx::WriteTaskLeadIn(CArchive& ar, int& counter, double ox, double oy) {
  const double h = m_zd_doh;
  // The slopes below divide by the height. The negated comparison also turns away NaN, which a
  // plain "less than" test would let through.
  if (!(std::fabs(h) >= kNcTaperMinHeight)) return 0;
  const double X1 = m_ptLeadInLower.x, Y1 = m_ptLeadInLower.y;
  const double X2 = m_ptLeadInUpper.x, Y2 = m_ptLeadInUpper.y;
  // A is the wire's angle in the x-z view, and R / s is the distance along x from the wire to a
  // point lying R away at right angles to it. An upright wire has s = 1, so the shift is R itself.
  const double A = std::atan2(h, X2 - X1), s = std::sin(std::fabs(A));
  // Slopes of the wire in x and y per unit of height: the wire passes x = X1 + m * z, with z = 0
  // on the lower plane.
  const double m = (X2 - X1) / h, t = (Y2 - Y1) / h;
  // u and v belong to the level H2 below the lower plane, and the upper values to H1 above that
  // level. With X1 = 0, X2 = 30, h = 30, H2 = 70 and R2 = 15.5, m is 1, s about 0.707 and u about
  // -91.9.
  const double u = X1 - m * m_zd_doH2 - m_zd_doR2 / s, v = Y1 - t * m_zd_doH2;
  // Adding R2 back makes an upright wire give X = X1 - ox and, with equal radii, U = 0. In the
  // example above, with ox = 0, H1 = 300 and R1 = 15.5, X is about -76.4 and U is 300. The two V
  // terms add up to t * H1.
  const double axes[4] = {u - (ox - m_zd_doR2), v - oy, X1 + m * (m_zd_doH1 - m_zd_doH2) - m_zd_doR1 / s - u,
                          t * (m_zd_doH1 - m_zd_doH2) + t * m_zd_doH2};
  // Checked before anything is converted or written, so a failure leaves both the archive and the
  // counter as they were.
  for (double a : axes)
    if (!std::isfinite(a)) return 0;
  tagTaskMoveXYUV rec;
  std::memset(&rec, 0, sizeof rec);
  // The record carries the counter's value from before the increment below, which happens only
  // once the record is written.
  rec.m_nZero1 = counter;
  rec.m_nLowerX = NcTaskMicrometres(X1 - ox);
  rec.m_nLowerY = NcTaskMicrometres(Y1 - oy);
  rec.m_nUpperX = NcTaskMicrometres(X2 - ox);
  rec.m_nUpperY = NcTaskMicrometres(Y2 - oy);
  rec.m_nHeight = NcTaskMicrometres(h);
  rec.m_nX = NcTaskMicrometres(axes[0]);
  rec.m_nY = NcTaskMicrometres(axes[1]);
  rec.m_nU = NcTaskMicrometres(axes[2]);
  rec.m_nV = NcTaskMicrometres(axes[3]);
  rec.m_byPause = 1;
  ar.Write(&rec, sizeof rec);
  ++counter;
  return 1;
}

CTaperDefaults CAcDbPath4AxisEx::GetTaperDefaults() const {
  CTaperDefaults values;
  // The path is passed first here and in SetTaperDefaults; only the lambda's parameter order
  // decides the direction of the copy. Both share one field list, so reading and writing cannot
  // cover different fields.
  ForEachSharedTaperDefault(*this, values, [](const auto& from, auto& to) { to = from; });
  for (int k = 0; k < kNcTaperPasses; ++k) CopyRecord(values.m_GY_oTrackParam[k], m_GY_oTrackParam[k]);
  return values;
}

void CAcDbPath4AxisEx::SetTaperDefaults(const CTaperDefaults& values) {
  ForEachSharedTaperDefault(*this, values, [](auto& to, const auto& from) { to = from; });
  for (int k = 0; k < kNcTaperPasses; ++k) CopyRecord(m_GY_oTrackParam[k], values.m_GY_oTrackParam[k]);
}

BOOL CAcDbPath4AxisEx::ReadDefaultHFParam4Axis(LPCTSTR file) {
  // Starting from the path's present values means that whatever the reader does not touch returns
  // unchanged.
  CTaperDefaults values = GetTaperDefaults();
  // The leading :: is needed, because the member functions of the same name hide the free function
  // inside the class.
  const BOOL ok = ::ReadDefaultHFParam4Axis(values, file, false);
  // Applied whatever the reader returns, so a result of 0 does not by itself mean the path was
  // left as it was.
  SetTaperDefaults(values);
  return ok;
}

void CAcDbPath4AxisEx::WriteDefaultHFParam4Axis(LPCTSTR file) {
  ::WriteDefaultHFParam4Axis(GetTaperDefaults(), file, false);
}

// The settings object must exist before this or the matching write is called, since its pointer is
// used directly.
BOOL CAcDbPath4AxisEx::ReadDefaultHFParam4Axis() {
  return ReadDefaultHFParam4Axis(g_pNcSettings->DefaultHFParamFile());
}

void CAcDbPath4AxisEx::WriteDefaultHFParam4Axis() { WriteDefaultHFParam4Axis(g_pNcSettings->DefaultHFParamFile()); }
