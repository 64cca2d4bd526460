// Shared helpers of the track generator tests: paths built from point lists, settings that are
// restored after each test, track summaries and distances to a contour.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/cad.h"
#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/codec.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/trackgen/PathHelper3.h"

namespace tgtest {

// A contour piece: a line to `to`, or (bulge != 0) an arc with that bulge.
struct Piece {
  double x, y, bulge;
};

struct PathSetup {
  std::vector<Piece> contour;   // first entry is the start point; bulge belongs to the segment ending there
  int nTimes = 0;               // last pass index
  std::vector<double> passOffsets{0.1};
  int offsetType = 1;
  double baseOffset = 0.1;
  double tab = 0.0;
  bool pauseBefore = false;
  bool pauseAfter = false;
  bool neiKong = false;
  int oneTime = 0;
  double tabPause = 0.0;
  double overCut = 0.0;
  AcGePoint3d start{-5, -5, 0};
  AcGePoint3d end{-5, -5, 0};
};

// Builds the path: lines as AcDbLine, arcs as AcDbArc (counter-clockwise host arcs; a negative
// bulge adds the arc with a reversed running flag).
inline std::unique_ptr<CAcDbPath> MakePath(const PathSetup& s) {
  auto path = std::make_unique<CAcDbPath>();
  for (size_t i = 1; i < s.contour.size(); ++i) {
    const Piece& a = s.contour[i - 1];
    const Piece& b = s.contour[i];
    if (b.bulge == 0.0) {
      path->AddCurve(new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0)), true);
      continue;
    }
    double chord = std::hypot(b.x - a.x, b.y - a.y);
    double theta = 4.0 * std::atan(std::fabs(b.bulge));
    double r = chord / (2.0 * std::sin(theta / 2.0));
    double h = r * std::cos(theta / 2.0);
    double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
    double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    // Centre on the left of the chord for a counter-clockwise (positive) bulge.
    double sgn = b.bulge > 0 ? 1.0 : -1.0;
    double cx = mx - sgn * uy * h, cy = my + sgn * ux * h;
    double aa = std::atan2(a.y - cy, a.x - cx), ab = std::atan2(b.y - cy, b.x - cx);
    if (b.bulge > 0)
      path->AddCurve(new AcDbArc(AcGePoint3d(cx, cy, 0), r, aa, ab), true);
    else
      path->AddCurve(new AcDbArc(AcGePoint3d(cx, cy, 0), r, ab, aa), false);
  }
  path->m_GY_nTimes = s.nTimes;
  for (int i = 0; i < 7; ++i)
    path->TrackParam(i).m_doOffset = i < static_cast<int>(s.passOffsets.size()) ? s.passOffsets[i] : 0.0;
  path->m_GY_nOffsetType = s.offsetType;
  path->m_GY_doOffset = s.baseOffset;
  path->m_GY_doTaiJie = s.tab;
  path->m_GY_bPauseBeforeTaiJie = s.pauseBefore;
  path->m_GY_bPauseAfterTaiJie = s.pauseAfter;
  path->m_GY_bIsNeiKong = s.neiKong;
  path->m_GY_bTaiJieOneTime = s.oneTime;
  path->m_GY_doTaiJiePause = s.tabPause;
  path->m_GY_doOverCut = s.overCut;
  path->m_GY_doZoomOffset = 0.0;
  path->m_GY_doExtra = 0.0;
  path->m_GY_nClearAngle = 0;
  path->m_ptStart = s.start;
  path->SetPtEnd(s.end);
  return path;
}

// A counter-clockwise square of side a from the origin.
inline std::vector<Piece> Square(double a) {
  return {{0, 0, 0}, {a, 0, 0}, {a, a, 0}, {0, a, 0}, {0, 0, 0}};
}

// Settings the tests change, restored afterwards.
class SettingsGuard {
 public:
  SettingsGuard() : saved_(*g_pGlobalParam) {}
  ~SettingsGuard() { *g_pGlobalParam = saved_; }

 private:
  CGlobalParam saved_;
};

// The generator's tests: Chinese texts, the command line captured, settings restored, dialogs and
// message boxes answered by the test driver.
class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pGlobalParam->m_dwLanguageID = 1;
    previousSink_ = kes::SetCadPrintSink([this](const std::string& t) { printed_ += t; });
  }
  void TearDown() override { kes::SetCadPrintSink(previousSink_); }
  std::string printed_;
  std::function<void(const std::string&)> previousSink_;
  SettingsGuard guard_;
  kes::ui::TestDriver driver_;
};

inline std::string Label(CAcDbTrack* t) {
  return kes::GbkToUtf8(std::string(t->m_oParam.m_szName, strnlen(t->m_oParam.m_szName, 32)));
}

inline AcGePoint2d Vertex(CAcDbTrack* t, int i) {
  AcGePoint2d p;
  int n = static_cast<int>(t->m_oPolyline.numVerts());
  t->m_oPolyline.getPointAt(i < 0 ? n + i : i, p);
  return p;
}

inline std::vector<CAcDbTrack*> Tracks(CAcDbPath& p) {
  std::vector<CAcDbTrack*> v;
  for (POSITION pos = p.m_listTrack.GetHeadPosition(); pos;) v.push_back(p.m_listTrack.GetNext(pos));
  return v;
}

// Distance from a point to a segment.
inline double SegDist(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b) {
  AcGeVector2d ab = b - a, ap = p - a;
  double l2 = ab.x * ab.x + ab.y * ab.y;
  double t = l2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / l2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  AcGePoint2d f(a.x + t * ab.x, a.y + t * ab.y);
  return p.distanceTo(f);
}

}  // namespace tgtest

namespace tgtest {

// A track of straight segments through the points, appended to the path's track list.
inline CAcDbTrack* AddTrack(CAcDbPath& path, std::initializer_list<AcGePoint2d> pts) {
  CAcDbTrack* t = new CAcDbTrack();
  int id = 0;
  for (const AcGePoint2d& p : pts) trackgen::AddTrackVertex(t, p, id++);
  path.m_listTrack.AddTail(t);
  return t;
}

inline CNode_Pause* AddPauseNode(CAcDbPath& path, double x, double y) {
  CNode_Pause* n = new CNode_Pause();
  n->m_ptNode.set(x, y, 0);
  path.m_listPause.AddTail(n);
  return n;
}

inline CNode_TimeWait* AddTimeWaitNode(CAcDbPath& path, double x, double y, int ms) {
  CNode_TimeWait* n = new CNode_TimeWait();
  n->m_ptNode.set(x, y, 0);
  n->m_nWaitValue = ms;
  path.m_listTimeWait.AddTail(n);
  path.m_nTimeWaitCount = static_cast<int>(path.m_listTimeWait.GetCount());
  return n;
}

// The node fixture: a 20 mm square cut outside in two passes (total offsets 0.35 and 0.15),
// threaded and left at (-5, -5); a pause in the middle of pass 0's bottom edge and three
// time-wait points (the corner where pass 1 starts, the middle of its right edge, three quarters
// along its top edge), each remembering its pass, element and parameter.
inline std::unique_ptr<CAcDbPath> MakeNodePath() {
  PathSetup s;
  s.contour = Square(20);
  s.offsetType = 2;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  auto path = MakePath(s);
  CNode_Pause* pause = AddPauseNode(*path, 10, -0.35);
  pause->m_nPass = 0;
  pause->m_nEntId = 10000;
  pause->m_doParam = 0.5;
  struct Wait {
    double x, y;
    int ms, id;
    double t;
  } waits[] = {{-0.15, -0.15, 1500, 10000, 0.0}, {20.15, 10, 2000, 10100, 0.5}, {4.925, 20.15, 3000, 10200, 0.75}};
  for (const Wait& w : waits) {
    CNode_TimeWait* n = AddTimeWaitNode(*path, w.x, w.y, w.ms);
    n->m_nPass = 1;
    n->m_nEntId = w.id;
    n->m_doParam = w.t;
  }
  path->m_bApplyPauseNodes = true;
  return path;
}

}  // namespace tgtest

namespace tgtest {

// A graft chain of straight pieces through the points, filed into graft slot `slot`.
inline void FillGraftSlot(CAcDbPath& path, int slot, std::initializer_list<AcGePoint2d> pts) {
  const AcGePoint2d* prev = nullptr;
  for (const AcGePoint2d& p : pts) {
    if (prev)
      path.m_listGraftCurve[slot].AddTail(new AcDbLine(AcGePoint3d(prev->x, prev->y, 0), AcGePoint3d(p.x, p.y, 0)));
    if (prev) path.m_listGraftDir[slot].AddTail(new bool(true));
    prev = &p;
  }
}

// The excursion fixture: a 20 mm square cut inside in two passes (total offsets 0.35 and 0.15),
// threaded and left at its centre, carrying every excursion kind:
// - corner clearing: a bisector spliced into pass 0 at its corner near (20, 0), and a chamfer as
//   a separate track at pass 1's corner near (20, 20);
// - a wire change in the middle of pass 0's bottom edge, its legs running into the square;
// - grafts on pass 1: a two-piece chain from the middle of its top edge spliced into the track,
//   and one from the middle of its left edge as a separate track.
inline std::unique_ptr<CAcDbPath> MakeExcursionPath() {
  PathSetup s;
  s.contour = Square(20);
  s.offsetType = 1;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  s.start = AcGePoint3d(10, 10, 0);
  s.end = AcGePoint3d(10, 10, 0);
  auto path = MakePath(s);
  struct Corner {
    AcGePoint2d ref, node;
    int pass, kind;
    bool inTrack;
  } corners[] = {{{20, 0}, {19.65, 0.35}, 0, 1, true}, {{20, 20}, {19.85, 19.85}, 1, 6, false}};
  for (const Corner& c : corners) {
    CNode_ClearAngle* n = new CNode_ClearAngle();
    n->m_ptRef.set(c.ref.x, c.ref.y, 0);
    n->m_ptNode.set(c.node.x, c.node.y, 0);
    n->m_nPass = c.pass;
    n->m_nType = c.kind;
    n->m_bInTrack = c.inTrack ? 1 : 0;
    n->m_nParamIndex = c.pass;
    n->m_doL1 = 1.0;
    n->m_doL2 = 1.0;
    path->m_listClearAngle.AddTail(n);
  }
  path->m_nClearAngleCount = static_cast<INT>(path->m_listClearAngle.GetCount());
  CNode_WireChange* w = new CNode_WireChange();
  w->m_ptNode.set(10, 0.35, 0);
  w->m_nPass = 0;
  w->m_nEntId = 10000;
  w->m_doParam = 0.5;
  w->m_doLegLength = 3.0;
  w->m_doHoleRadius = 1.0;
  w->m_doRingStep = 0.5;
  w->m_oTrackParam = path->TrackParam(0);
  path->m_listWireChange.AddTail(w);
  path->m_nWireChangeCount = 1;
  struct Graft {
    AcGePoint2d at;
    int id;
    bool inTrack;
    AcGePoint2d mid, far;
  } grafts[] = {{{10, 19.85}, 10200, true, {10, 17}, {12, 17}}, {{0.15, 10}, 10300, false, {3, 10}, {3, 12}}};
  int slot = 0;
  for (const Graft& g : grafts) {
    CNode_Graft* n = new CNode_Graft();
    n->m_ptNode.set(g.at.x, g.at.y, 0);
    n->m_nPass = 1;
    n->m_nEntId = g.id;
    n->m_doParam = 0.5;
    n->m_bInTrack = g.inTrack ? 1 : 0;
    n->m_oTrackParam = path->TrackParam(1);
    path->m_listGraft.AddTail(n);
    FillGraftSlot(*path, slot++, {g.at, g.mid, g.far});
  }
  path->m_nGraftCount = static_cast<INT>(path->m_listGraft.GetCount());
  return path;
}

// Generator elements made directly: a line from (x1, y1) to (x2, y2), an arc around (cx, cy)
// from angle a1 to a2 (radians), run counter-clockwise when ccw.
inline CGeLine2d* TestLine(double x1, double y1, double x2, double y2, int id = 10000) {
  CGeLine2d* l = trackgen::NewLine(AcGePoint2d(x1, y1), AcGePoint2d(x2, y2));
  l->m_nID = id;
  return l;
}

inline CGeArc2d* TestArc(double cx, double cy, double r, double a1, double a2, bool ccw, int id = 10100) {
  CGeArc2d* a = new CGeArc2d();
  a->m_nID = id;
  a->m_ptCenter.set(cx, cy);
  a->m_dRadius = r;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->m_bDir = ccw ? 1 : 0;
  a->UpdateTangents();
  return a;
}

// The path drawn into a new drawing's model space and saved to the file.
inline void SavePathDrawing(std::unique_ptr<CAcDbPath> path, const std::string& file) {
  AcDbDatabase db;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(space->appendAcDbEntity(path.get()), Acad::eOk);
  path.release()->close();
  space->close();
  ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);
}

// A repair node over the contour between two positions (element id, parameter), cutting
// lastPass + 1 times with the given pass offsets (record i holds the offset of repair pass i).
inline CNode_Repaire* AddRepaireNode(CAcDbPath& path, int startId, double startParam, int endId, double endParam,
                                     std::vector<double> offsets = {0.02}) {
  CNode_Repaire* n = new CNode_Repaire();
  n->m_nStartEntId = startId;
  n->m_doStartParam = startParam;
  n->m_nEndEntId = endId;
  n->m_doEndParam = endParam;
  n->m_nLastPass = static_cast<int>(offsets.size()) - 1;
  for (size_t i = 0; i < offsets.size(); ++i) n->m_oTrackParam[i].m_doOffset = offsets[i];
  path.m_listRepaire.AddTail(n);
  path.m_nRepaireCount = static_cast<int>(path.m_listRepaire.GetCount());
  return n;
}

// A 20 mm square whose bottom edge is split where a repair section may begin or end:
// (0,0) (5,0) (15,0) (20,0) (20,20) (0,20) back to (0,0), elements 10000 .. 10500.
inline std::vector<Piece> SplitSquare() {
  return {{0, 0, 0}, {5, 0, 0}, {15, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {0, 0, 0}};
}

// The repair fixture: the split square cut outside in two passes (total offsets 0.35 and 0.15),
// threaded and left at (-5, -5), with one repair section over the middle of its bottom edge,
// (5,0) to (15,0), recut once at a total offset of 0.12.
inline std::unique_ptr<CAcDbPath> MakeRepairPath() {
  PathSetup s;
  s.contour = SplitSquare();
  s.offsetType = 2;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  auto path = MakePath(s);
  AddRepaireNode(*path, 10000, 1.0, 10100, 1.0);
  return path;
}

}  // namespace tgtest

namespace tgtest {

// The first path of model space, opened for read (closed by the caller), or null.
inline CAcDbPath* OpenFirstPath(AcDbDatabase& db) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
  CAcDbPath* found = nullptr;
  for (const AcDbObjectId& id : space->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (found == nullptr && ent->isA() == CAcDbPath::desc()) {
      found = static_cast<CAcDbPath*>(ent);
      continue;
    }
    ent->close();
  }
  space->close();
  return found;
}

}  // namespace tgtest

namespace tgtest {

// The committed fixture drawing testdata/trackgen/<name>.
inline std::filesystem::path CommittedDrawing(const char* name) {
  return std::filesystem::path(KES_SOURCE_DIR) / "testdata/trackgen" / name;
}

}  // namespace tgtest

namespace tgtest {

inline std::vector<AcGePoint2d> Points(CAcDbTrack* t) {
  std::vector<AcGePoint2d> v;
  for (int i = 0; i < static_cast<int>(t->m_oPolyline.numVerts()); ++i) v.push_back(Vertex(t, i));
  return v;
}

// One letter per track: P pass, O wire-change way out, B way back, C corner clearing, G graft.
inline std::string Kinds(CAcDbPath& path) {
  std::string s;
  for (CAcDbTrack* t : Tracks(path)) {
    const std::string label = Label(t);
    if (label == "换丝轨迹") s += t->m_oParam.m_byPauseAtEnd ? 'O' : 'B';
    else if (label == "清角轨迹") s += 'C';
    else if (label == "拼接轨迹") s += 'G';
    else s += 'P';
  }
  return s;
}

}  // namespace tgtest
