/*
 * Generates the path of a drop hole as two joined parts, an upright one and a tapered one, from a
 * single contour. GetParamAndContour shows the dialog and fills two work paths: the picked or
 * selected contour goes into m_pPathStraight, and DeriveTaperPath spreads it into m_pPathTaper.
 * Run then lets one builder per part turn its work path into four-axis passes, checks the upright
 * part, moves the second part's passes behind the first's and appends the one joined entity. The
 * work paths stay owned by the command, so the builders' pointers to them are cleared after the
 * builds.
 */
#include "plugin/commands/create/CmdKVCreateTaper.h"

#include <cmath>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/ed/EdSelect.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/win/debug.h"
#include "plugin/commands/create/CmdCreateNTimesPath.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"
#include "plugin/path/AcDbTrack.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/PlineBuilders.h"

namespace {

// Largest gap between first and last vertex that still counts as closed. PlineClosed and
// CalcCGPoint share it, so a contour accepted as closed by its ends also has its repeated end
// vertex left out of the mean.
constexpr double kClosedGap = 0.0005;

// A copy of a pass polyline without its first vertex (the lead-in's start), owned by the caller.
std::unique_ptr<AcDbPolyline> WithoutFirstVertex(AcDbPolyline* pass) {
  std::unique_ptr<AcDbPolyline> copy(static_cast<AcDbPolyline*>(pass->clone()));
  if (copy->numVerts() > 0) copy->removeVertexAt(0);
  return copy;
}

void DumpPolyline(const AcDbPolyline& pl) {
  OutputDebugString("\n");
  CString line;
  line.Format(" \n本Polyline 有 %d 个节点", static_cast<int>(pl.numVerts()));
  OutputDebugString(line);
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p = kesgeo::PlineVertex(pl, i);
    line.Format("\n    %f,%f", p.x, p.y);
    OutputDebugString(line);
  }
}

AcDbPolyline* FirstPassPolyline(CAcDbPath& path) {
  if (path.m_listTrack.IsEmpty()) return nullptr;
  CAcDbTrack* pass = path.m_listTrack.GetHead();
  return pass != nullptr ? pass->GetPolyline() : nullptr;
}

// The order is start, end, cut-in, whereas DeriveTaperPath takes threading point, entry, exit;
// mixing the two up would exchange the exit with the entry.
void SetPoints(CAcDbPath& path, const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& cutIn) {
  path.SetPtStart(start);
  path.SetPtEnd(end);
  path.SetPtCutIn(cutIn);
}

// Closed by its flag, or by its first and last vertex meeting.
bool PlineClosed(const AcDbPolyline& pl) {
  const unsigned n = pl.numVerts();
  if (pl.isClosed()) return true;
  // A single vertex would otherwise be compared with itself and pass as closed.
  if (n < 2) return false;
  AcGePoint2d f, last;
  f = kesgeo::PlineVertex(pl, 0);
  last = kesgeo::PlineVertex(pl, n - 1);
  return f.distanceTo(last) <= kClosedGap;
}

}  // namespace

// Call it before any setting that differs: DeriveTaperPath gives the widening path its offset
// afterwards, and this would reset it to 0. The offset side and m_bClosed are not touched here. A
// repeat count of 0 means one cut.
void PrepareBareContour(CAcDbPath& path) {
  path.m_GY_doOffset = 0.0;
  path.m_bCreating = false;
  path.m_GY_bIsNeiKong = true;
  path.m_GY_doTaiJie = 0.0;
  path.m_GY_nTimes = 0;
  path.m_GY_bPauseAfterTaiJie = false;
  path.m_GY_oTrackParam0.m_doOffset = 0.0;
}

CCmdKVCreateTaper::CCmdKVCreateTaper()
    : m_bPickContour(true),
      m_bDirection(true),
      m_doRadius(10.0),
      m_doAngleTaper(5.0),
      m_doHeightStraight(20.0),
      m_doHeight(20.0),
      m_bNormalHole(true),
      m_bStraightFirst(true),
      m_blPause(true) {}

// With 5 degrees, height 30 and straight height 20, the tapered part is 10 high and the result is
// about 0.875; equal heights give 0.
double CCmdKVCreateTaper::Spread(double angle, double height, double heightStraight) {
  return std::tan(angle * M_PI / 180.0) * (height - heightStraight);
}

void CCmdKVCreateTaper::Run() {
  if (g_pGlobalParam->m_dwOemSkin != 2) return;
  CCmdCreatePath4Axis straight, taper;
  for (CCmdCreatePath4Axis* b : {&straight, &taper}) {
    b->m_pPath = new CAcDbPath4AxisEx;
    b->m_pPath->ReadDefaultHFParam4Axis();
  }
  m_pPathStraight = std::make_unique<CAcDbPath>();
  m_pPathTaper = std::make_unique<CAcDbPath>();
  if (!GetParamAndContour(straight.m_pPath, taper.m_pPath)) return;
  straight.m_pPathBtm = m_pPathStraight.get();
  taper.m_pPathBtm = m_pPathTaper.get();
  // The drawn contour the wire's lead-in meets: the straight part's.
  straight.Keep_LeadInContour();
  straight.m_pPath->m_zd_doAngle = 0.0;
  // The dialog's angle is stored without its sign, so the hole type alone sets it here: 5 becomes
  // -5 for a normal hole.
  taper.m_pPath->m_zd_doAngle = m_bNormalHole ? -m_doAngleTaper : m_doAngleTaper;
  const bool builtStraight = straight.Create_Countersink(0.0, m_doHeight, m_bNormalHole, false);
  const bool builtTaper = builtStraight && taper.Create_Countersink(taper.m_pPath->m_zd_doAngle, m_doHeight,
                                                                    m_bNormalHole, false);
  // The work paths are this command's, whatever the builds did with them.
  straight.m_pPathBtm = taper.m_pPathBtm = nullptr;
  // A failed build has said why; half a drop hole is not added.
  if (!builtStraight || !builtTaper) return;
  // Passes that would cut into the part make no path: the straight part's, whose upright wire meets
  // the picked contour at every level, held to it on the side they are built on. A lead-in through
  // the part is added only when the user says so: the threading point against the picked contour,
  // the wire on the side picked for it. The features the passes go across are named.
  std::vector<passclear::BridgedFeature> bridged;
  const int side = m_pPathStraight->m_GY_nOffsetType == 1 ? -1 : m_pPathStraight->m_GY_nOffsetType == 2 ? 1 : 0;
  if (!straight.CheckNewClearance(straight.BuiltSide(), bridged) || !straight.ConfirmNewLeadIn(side)) return;
  for (const passclear::BridgedFeature& b : bridged) Say_BridgedFeature(b.x, b.y, b.width, std::fabs(straight.m_doOffset));
  // Must come before MoveTracks, after which the straight entity holds either both parts' passes
  // or none, depending on the order chosen.
  SetStraightWire(*straight.m_pPath);
  CCmdCreatePath4Axis& first = m_bStraightFirst ? straight : taper;
  CCmdCreatePath4Axis& second = m_bStraightFirst ? taper : straight;
  // The tail is still the first part's last pass here; after MoveTracks it would be the second
  // part's.
  if (!m_blPause && !first.m_pPath->m_listTrack.IsEmpty())
    first.m_pPath->m_listTrack.GetTail()->m_oParam.m_byPauseAtEnd = 0;
  MoveTracks(*second.m_pPath, *first.m_pPath);
  first.AppendToModelSpace();
}

bool CCmdKVCreateTaper::GetParamAndContour(CAcDbPath4AxisEx* straight, CAcDbPath4AxisEx* taper) {
  if (!m_pPathStraight) m_pPathStraight = std::make_unique<CAcDbPath>();
  m_pEntityStraight = straight;
  m_pEntityTaper = taper;
  {
    CDlgCmdCreateCountersink dlg(CDlgCmdCreateCountersink::TemplateFor(g_pGlobalParam->m_dwLanguageID), nullptr);
    dlg.m_pPath4AxisStraight = straight;
    dlg.m_pPath4AxisTaper = taper;
    if (dlg.DoModal() != IDOK) return false;
    m_doHeightStraight = dlg.m_doHeightStraight;
    m_doHeight = dlg.m_doHeight;
    m_doAngleTaper = std::fabs(dlg.m_doAngleTaper);
    if (dlg.m_nPosCountersink != 0 && dlg.m_nPosCountersink != 1) return false;
    m_bNormalHole = dlg.m_nPosCountersink == 0;
    m_blPause = dlg.m_blPause;
    m_bStraightFirst = dlg.m_bStraightFirst;
  }
  return m_bPickContour ? PickContours() : SelectFigure();
}

bool CCmdKVCreateTaper::PickContours() {
  if (!m_pPathStraight || !m_pPathTaper) return false;
  CAcDbPath& s = *m_pPathStraight;
  PrepareBareContour(s);
  m_pPathTaper->m_bClosed = true;
  {
    CCmdCreateNTimesPath picker(&s);
    picker.m_bAutoDir = false;
    if (!picker.PickContourAndCalc()) return false;
  }
  // An open contour without a side gives no side to spread to.
  if (s.m_GY_nOffsetType != 1 && s.m_GY_nOffsetType != 2) {
    acutPrintf("\n%s", (LPCTSTR)g_pLangStrings->m_strCountersinkOpenNoSide);
    return false;
  }
  return DeriveTaperPath(s.m_ptStart, s.m_ptCutIn, s.m_ptEnd);
}

// The straight part's first pass without its lead-in serves as contour p1. A helper path offsets
// p1 by the spread, and its first pass, again without lead-in, gives p2, the contour of the
// tapered part. A missing pass at either stage ends the method with false.
bool CCmdKVCreateTaper::DeriveTaperPath(const AcGePoint3d& t, const AcGePoint3d& e, const AcGePoint3d& x) {
  CAcDbPath& s = *m_pPathStraight;
  AcDbPolyline* pass = FirstPassPolyline(s);
  if (pass == nullptr) return false;
  const std::unique_ptr<AcDbPolyline> p1 = WithoutFirstVertex(pass);
  DumpPolyline(*p1);
  const double spread = Spread(m_doAngleTaper, m_doHeight, m_doHeightStraight);
  std::unique_ptr<AcDbPolyline> p2;
  {
    // The widening path: the pass path moved by the spread to the side away from the wire.
    CAcDbPath w;
    SetPoints(w, t, t, e);
    PrepareBareContour(w);
    w.m_bClosed = true;
    // 3 minus the type swaps the sides, 1 to 2 and 2 to 1, which is why the type has to be one of
    // these two.
    w.m_GY_nOffsetType = 3 - s.m_GY_nOffsetType;
    w.m_GY_doOffset = spread;
    w.AddPolyline(p1.get(), true, e);
    w.Calc_Track();
    AcDbPolyline* wPass = FirstPassPolyline(w);
    if (wPass == nullptr) return false;
    // Has to be a clone, because w ends with this block while p2 is still needed below.
    p2 = WithoutFirstVertex(wPass);
  }
  DumpPolyline(*p2);
  if (p2->numVerts() == 0) return false;
  // With the lead-in's start gone, vertex 0 is the point where the lead-in met the contour, and so
  // the tapered part's entry.
  AcGePoint2d e2 = kesgeo::PlineVertex(*p2, 0);
  const AcGePoint3d entry(e2.x, e2.y, 0.0);
  CAcDbPath& tp = *m_pPathTaper;
  SetPoints(tp, t, x, entry);
  PrepareBareContour(tp);
  tp.m_bClosed = true;
  tp.m_GY_nOffsetType = s.m_GY_nOffsetType;
  tp.AddPolyline(p2.get(), true, entry);
  tp.Calc_Track();
  return true;
}

void CCmdKVCreateTaper::SetStraightWire(CAcDbPath4AxisEx& entity) {
  for (POSITION pos = entity.m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack4Axis* pass = entity.m_listTrack.GetNext(pos);
    for (POSITION n = pass->m_listTrackPoint.GetHeadPosition(); n;) {
      CAcDbTrack4AxisNode* node = pass->m_listTrackPoint.GetNext(n);
      // The z stays as it is, so the lower point keeps its level and the wire merely becomes
      // upright. A lower (3,4,0) under an upper (5,6,20) becomes (5,6,0).
      node->m_ptLower.x = node->m_ptUpper.x;
      node->m_ptLower.y = node->m_ptUpper.y;
    }
  }
}

void CCmdKVCreateTaper::MoveTracks(CAcDbPath4AxisEx& source, CAcDbPath4AxisEx& target) {
  // The pointers are handed over, not the objects copied. Emptying the source lists afterwards
  // keeps a pass or node from being held by two paths.
  for (POSITION pos = source.m_listTrack.GetHeadPosition(); pos;) target.m_listTrack.AddTail(source.m_listTrack.GetNext(pos));
  for (POSITION pos = source.m_listNode.GetHeadPosition(); pos;) target.m_listNode.AddTail(source.m_listNode.GetNext(pos));
  source.m_listTrack.RemoveAll();
  source.m_listNode.RemoveAll();
}

bool CCmdKVCreateTaper::CalcCGPoint(AcDbEntity* figure, AcGePoint3d& out) {
  if (figure == nullptr) return false;
  if (AcDbCircle* c = AcDbCircle::cast(figure)) {
    out = c->center();
    return true;
  }
  if (figure->isA() == AcDbLine::desc() || figure->isA() == AcDbArc::desc()) {
    AcDbCurve* curve = static_cast<AcDbCurve*>(figure);
    AcGePoint3d a, b;
    curve->getStartPoint(a);
    curve->getEndPoint(b);
    // For an arc this is the middle of the chord, not a point on the arc.
    out = AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    return true;
  }
  if (AcDbPolyline* pl = AcDbPolyline::cast(figure)) {
    unsigned n = pl->numVerts();
    if (n == 0) return false;
    AcGePoint2d first, last;
    first = kesgeo::PlineVertex(*pl, 0);
    last = kesgeo::PlineVertex(*pl, n - 1);
    // Every vertex counts, a closing vertex on the first one once.
    if (n > 1 && first.distanceTo(last) <= kClosedGap) --n;
    // Bulges and edge lengths have no weight: this is the mean of the vertices, not the centre of
    // the area.
    double sx = 0.0, sy = 0.0;
    for (unsigned i = 0; i < n; ++i) {
      AcGePoint2d p = kesgeo::PlineVertex(*pl, i);
      sx += p.x;
      sy += p.y;
    }
    out = AcGePoint3d(sx / n, sy / n, 0.0);
    return true;
  }
  OutputDebugString("CCmdKVCreateTaper类的CalcCGPoint()函数未检测到类别！！！");
  return false;
}

bool CCmdKVCreateTaper::SelectFigure() {
  acutPrintf("请选择需要生成落料孔轨迹的 图形 :");
  ads_name ss;
  if (acedSSGet(":S", nullptr, nullptr, nullptr, ss) != RTNORM) return false;
  ads_name name;
  AcDbObjectId id;
  const bool named = acedSSName(ss, 0, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk;
  acedSSFree(ss);
  AcDbEntity* e = nullptr;
  if (!named || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || e == nullptr) return false;
  bool ok = false;
  if (AcDbCircle* c = AcDbCircle::cast(e)) {
    m_doRadius = c->radius();
    ok = CreateFromCircle(c);
    e->close();
    return ok;
  }
  if (AcDbPolyline* pl = AcDbPolyline::cast(e); pl != nullptr && PlineClosed(*pl)) {
    ok = CreateFromPolyline(pl, m_bDirection);
    e->close();
    return ok;
  }
  const bool curve = e->isKindOf(AcDbCurve::desc());
  const bool closedCurve = curve && static_cast<AcDbCurve*>(e)->isClosed();
  // Closed before the chain is followed, since from here on the curves are reached by id.
  e->close();
  // A closed curve that is neither circle nor polyline, a full ellipse for one, is not supported;
  // an open polyline goes on to the chain.
  if (!curve || closedCurve) return false;
  // An open curve: the curves joined to it end to end, as one polyline when they close.
  CCurveHelper::IdList ids;
  CCurveHelper::BoolPtrList dirs;
  const bool closed = CCurveHelper::FollowChain(id, ids, dirs);
  if (closed) {
    std::unique_ptr<AcDbPolyline> joined = JoinChain(ids, dirs);
    ok = joined != nullptr && CreateFromPolyline(joined.get(), true);
  } else {
    AfxMessageBox("图形不封闭，生成喇叭孔轨迹失败");
  }
  CCurveHelper::DeleteBoolList(dirs);
  return ok;
}

std::unique_ptr<AcDbPolyline> CCmdKVCreateTaper::JoinChain(const CCurveHelper::IdList& ids,
                                                           const CCurveHelper::BoolPtrList& dirs) {
  auto pl = std::make_unique<AcDbPolyline>();
  POSITION d = dirs.GetHeadPosition();
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr && d != nullptr;) {
    const AcDbObjectId id = ids.GetNext(pos);
    // Read before the curve is opened, so that a curve skipped below still uses up its own
    // direction and the two lists stay in step.
    const bool forward = *dirs.GetNext(d);
    AcDbCurve* curve = nullptr;
    if (!CCurveHelper::OpenCurve(id, curve)) continue;
    if (pl->numVerts() == 0) {
      // The chain's start: the first curve's start in the chain direction.
      AcGePoint3d p;
      if (forward) curve->getStartPoint(p);
      else curve->getEndPoint(p);
      pl->addVertexAt(0, AcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
    }
    const AcRxClass* kind = curve->isA();
    if (kind == AcDbLine::desc()) AppendLineToPline(pl.get(), curve, forward);
    else if (kind == AcDbArc::desc()) AppendArcToPline(pl.get(), curve, forward);
    else if (kind == AcDbPolyline::desc()) AppendPlineToPline(pl.get(), static_cast<AcDbPolyline*>(curve), forward);
    else OutputDebugString("CCmdKVCreateTaper类的CalcCGPoint()函数未检测到类别！！！");
    curve->close();
  }
  return pl;
}

bool CCmdKVCreateTaper::CreateFromCircle(AcDbCircle* circle) {
  const AcGePoint3d centre = circle->center();
  const double r = circle->radius();
  const double angle = m_doAngleTaper * M_PI / 180.0;
  // Both parts' offsets must fit inside the circle beside the tapered wall.
  auto offsets = [](const CAcDbPath4AxisEx* p) {
    if (p == nullptr) return 0.0;
    double sum = p->m_GY_doOffset;
    for (const CTrackParam& rec : p->m_GY_oTrackParam) sum += double{rec.m_doOffset};
    return sum;
  };
  // The offset stands at right angles to the slanted wall, so its horizontal width is larger by
  // 1/cos: 0.1 at 60 degrees takes 0.2.
  const double taperOffsets = offsets(m_pEntityTaper) / std::cos(angle);
  if (2.0 * r <= std::tan(angle) * m_doHeightStraight + taperOffsets + offsets(m_pEntityStraight)) {
    AfxMessageBox("轨迹生成失败！锥度轨迹将会干涉直伸轨迹！");
    return false;
  }
  CAcDbPath& s = *m_pPathStraight;
  // The entry lies straight below the centre, so the lead-in is one radius long: centre (0,0) and
  // radius 10 give (0,-10).
  const AcGePoint3d entry(centre.x, centre.y - r, 0.0);
  SetPoints(s, centre, centre, entry);
  PrepareBareContour(s);
  s.m_bClosed = true;
  s.m_GY_nOffsetType = m_bDirection ? 1 : 2;
  s.AddCircle(circle, m_bDirection, entry);
  if (!s.Calc_Track()) return false;
  return DeriveTaperPath(centre, entry, centre);
}

bool CCmdKVCreateTaper::CreateFromPolyline(AcDbPolyline* pline, bool direction) {
  const unsigned n = pline->numVerts();
  if (n < 3) return false;
  AcGePoint2d f, sv, last;
  f = kesgeo::PlineVertex(*pline, 0);
  sv = kesgeo::PlineVertex(*pline, 1);
  last = kesgeo::PlineVertex(*pline, n - 1);
  if (!PlineClosed(*pline)) return false;
  AcGePoint3d c;
  if (!CalcCGPoint(pline, c)) return false;
  // Positive when the first edge runs counterclockwise around the mean point. With c (0,0), f
  // (10,0) and next vertex (10,10) it is 10*10 - 0 = 100, giving type 1; with (10,-10) it is -100,
  // giving type 2. Zero, an edge in line with the mean point, also gives type 2.
  const double cross = (f.x - c.x) * (sv.y - f.y) - (f.y - c.y) * (sv.x - f.x);
  CAcDbPath& s = *m_pPathStraight;
  const AcGePoint3d entry(f.x, f.y, 0.0);
  const AcGePoint3d centre(c.x, c.y, 0.0);
  SetPoints(s, centre, centre, entry);
  PrepareBareContour(s);
  s.m_bClosed = true;
  s.m_GY_nOffsetType = cross > 0.00001 ? 1 : 2;
  s.AddPolyline(pline, direction, entry);
  if (!s.Calc_Track()) return false;
  return DeriveTaperPath(centre, entry, centre);
}
