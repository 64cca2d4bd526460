// Corner clearing into the pass tracks: the clear-angle nodes are reconciled with the current
// offsets (dropped when their pass or corner is gone, moved when the corner moved), then each
// node's shape is built from the track elements that meet at its corner and spliced into the
// track there, or put in as a separate "清角轨迹" track.
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/cad/AcutPrint.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/PathEditHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {
const char kClearAngleLabel[] = "清角轨迹";
const char kPassesReduced[] = "\n由于加工次数减少,( %.4f, %.4f )处的清角点已经自动删除!";
const char kCornerMoved[] = "\n由于加工参数发生变化,( %.4f, %.4f )处的清角点自动移动到( %.4f, %.4f )!";
const char kEntsNotFound[] = "CAcDbPathHelper3::Calc_ClearAngleToTrack( )中没找到m_pEntIn、 m_pEntOut!!!";
const char kNotOnTrack[] = "CAcDbPathHelper3::Calc_ClearAngleToTrack(...)点不在轨迹上!";
const char kWrongKind[] = "CAcDbPathHelper3::Calc_ClearAngleToTrack(...)错误类型!";
const char kOutOfRoom[] = "\n清角点或轨迹超过700个,其余的清角点没有计算!";

constexpr int kSlots = CAcDbPath::kClearAngleSlots;
constexpr int kTrackLists = CAcDbPath::kTrackEntSlots;

int LastPass(const CAcDbPath* path) {
  return path->m_GY_nTimes > CAcDbPathHelper3::kPasses - 1 ? CAcDbPathHelper3::kPasses - 1 : path->m_GY_nTimes;
}

// Compensation side of the path: -1 left, +1 right, 0 none.
int PathSide(const CAcDbPath* path) {
  return path->m_GY_nOffsetType == 1 ? -1 : (path->m_GY_nOffsetType == 2 ? 1 : 0);
}

// The bulge of the element travelled forward (0 for a line).
double Bulge(CGeEnt2d* e) {
  double x = 0, y = 0, b = 0;
  e->GetEndVertex(x, y, b);
  return b;
}

bool ReplacesCorner(int kind) { return kind >= 4 && kind <= 7; }

// A hash grid of points answering "the first point (by its order) near this one". The phase looks
// up one point per node in lists as long as the tracks; a plain walk would make it quadratic.
class PointGrid {
 public:
  void Add(double x, double y, int order) { cells_[Key(Cell(x), Cell(y))].push_back({x, y, order}); }
  // The least order among the points within tol (strictly when `strict`), -1 for none; `accept`
  // may turn a candidate down.
  template <class Accept>
  int First(double x, double y, double tol, bool strict, Accept accept) const {
    int best = -1;
    const int64_t cx = Cell(x), cy = Cell(y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i) {
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto it = cells_.find(Key(i, j));
        if (it == cells_.end()) continue;
        for (const Item& p : it->second) {
          const double d = std::hypot(p.x - x, p.y - y);
          if ((strict ? d < tol : d <= tol) && (best < 0 || p.order < best) && accept(p.order)) best = p.order;
        }
      }
    }
    return best;
  }
  int First(double x, double y, double tol, bool strict) const {
    return First(x, y, tol, strict, [](int) { return true; });
  }

 private:
  // Cells wider than any look-up distance, so a point's neighbours lie in the 3 x 3 cells around it.
  static constexpr double kCell = 0.01;
  struct Item {
    double x, y;
    int order;
  };
  static int64_t Cell(double v) { return static_cast<int64_t>(std::floor(v / kCell)); }
  static uint64_t Key(int64_t i, int64_t j) {
    return (static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(j);
  }
  std::unordered_map<uint64_t, std::vector<Item>> cells_;
};

// A point list as a grid (order = index) and as an array.
struct IndexedPoints {
  PointGrid grid;
  std::vector<const AcGePoint3d*> points;
  explicit IndexedPoints(const CPoint3dPtrList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      const AcGePoint3d* p = list.GetNext(pos);
      if (p) grid.Add(p->x, p->y, static_cast<int>(points.size()));
      points.push_back(p);
    }
  }
  // As CCurveHelper::FindPtInPoint3dList: the first point within 0.001.
  int Find(const AcGePoint3d& pt) const { return grid.First(pt.x, pt.y, 0.001, true); }
};

// The end points of the track element lists, for the corner elements of many nodes.
class TrackEntEnds {
 public:
  explicit TrackEntEnds(CAcDbPath* path) : path_(path) {
    const int count = path->m_nTrackEntListCount < kTrackLists ? path->m_nTrackEntListCount : kTrackLists;
    for (int i = 0; i < count; ++i) {
      CGeEntPtrList& list = path->m_listTrackEnt[i];
      for (POSITION pos = list.GetHeadPosition(); pos;) {
        CGeEnt2d* e = list.GetNext(pos);
        if (e == nullptr) continue;
        const AcGePoint2d p = EndPt(e);
        grid_.Add(p.x, p.y, static_cast<int>(ents_.size()));
        ents_.push_back({e, pos ? list.GetAt(pos) : nullptr, i});
      }
    }
  }
  // As Find_ClearAngleEnts. The shapes shorten elements as they go, so a candidate is held against
  // its present end point, and a corner the grid misses is looked for the long way.
  bool Find(CGeEnt2d*& entIn, CGeEnt2d*& entOut, double x, double y) const {
    const AcGePoint2d p(x, y);
    const int k = grid_.First(x, y, 0.001, true, [&](int order) { return EndPt(ents_[order].e).distanceTo(p) < 0.001; });
    if (k < 0) return CAcDbPathHelper3::Find_ClearAngleEnts(entIn, entOut, x, y, path_);
    entIn = ents_[k].e;
    entOut = ents_[k].next;
    if (entOut == nullptr) {
      const int count = path_->m_nTrackEntListCount < kTrackLists ? path_->m_nTrackEntListCount : kTrackLists;
      const int i = ents_[k].list;
      if (i + 1 < count && !path_->m_listTrackEnt[i + 1].IsEmpty()) entOut = path_->m_listTrackEnt[i + 1].GetHead();
    }
    if (entOut == nullptr) entIn = nullptr;
    return entIn != nullptr;
  }

 private:
  struct Ent {
    CGeEnt2d* e;
    CGeEnt2d* next;
    int list;
  };
  CAcDbPath* path_;
  PointGrid grid_;
  std::vector<Ent> ents_;
};

// False only when no vertex of the polyline lies within 0.01 of (x, y) in either coordinate: far
// beyond the vertex locator's reach, so a track it rules out is one the locator would not take.
// A polyline off the world plane is left to the locator.
bool MayHoldVertex(const AcDbPolyline& pl, double x, double y) {
  const AcGeVector3d n = pl.normal();
  if (n.x != 0.0 || n.y != 0.0 || n.z != 1.0) return true;
  for (const AcDbPolyline::Vertex& v : pl.kesVertices())
    if (std::fabs(v.pt.x - x) <= 0.01 && std::fabs(v.pt.y - y) <= 0.01) return true;
  return false;
}

// The track vertices at the start of the phase, for the track holding a node's corner. Tracks the
// phase makes or cuts off are always looked at; a corner the grid misses is looked for the long way.
// Either way a track is read by the locator only when it may hold the vertex.
class TrackVertices {
 public:
  explicit TrackVertices(CTrackPtrList& tracks) {
    for (POSITION pos = tracks.GetHeadPosition(); pos;) {
      CAcDbTrack* t = tracks.GetNext(pos);
      const int order = static_cast<int>(tracks_.size());
      tracks_.push_back(t);
      for (const AcDbPolyline::Vertex& v : t->m_oPolyline.kesVertices()) grid_.Add(v.pt.x, v.pt.y, order);
    }
  }
  void AddTrack(CAcDbTrack* t) { fresh_.insert(t); }
  // The first track in list order that `looked` lets through and whose vertex the locator finds.
  template <class Looked>
  static bool FirstHolding(CAcDbTrack*& track, POSITION& pos, int& vertex, double& x, double& y, CTrackPtrList& tracks,
                           Looked looked) {
    for (POSITION p = tracks.GetHeadPosition(); p;) {
      POSITION at = p;
      CAcDbTrack* t = tracks.GetNext(p);
      if (!looked(t) || !MayHoldVertex(t->m_oPolyline, x, y)) continue;
      if (!CCurveHelper::FindPlineVertexAtPt(vertex, x, y, &t->m_oPolyline)) continue;
      track = t;
      pos = at;
      return true;
    }
    return false;
  }
  // As CCurveHelper::FindTrackVertexAtPt.
  bool Find(CAcDbTrack*& track, POSITION& pos, int& vertex, double& x, double& y, CTrackPtrList& tracks) const {
    std::unordered_set<CAcDbTrack*> near;
    grid_.First(x, y, 0.001, false, [&](int order) {
      near.insert(tracks_[order]);
      return false;
    });
    if (FirstHolding(track, pos, vertex, x, y, tracks, [&](CAcDbTrack* t) { return near.count(t) || fresh_.count(t); }))
      return true;
    // As CCurveHelper::FindTrackVertexAtPt.
    return FirstHolding(track, pos, vertex, x, y, tracks, [](CAcDbTrack* t) { return t != nullptr; });
  }

 private:
  std::vector<CAcDbTrack*> tracks_;
  std::unordered_set<CAcDbTrack*> fresh_;
  PointGrid grid_;
};

// The pass's end point of each contour element, found by the element's id: what the offset put in
// at corners (ids off the hundreds) is left out and an element it dropped leaves an empty entry,
// so the list runs beside the reference list whatever the offset inserted or removed.
void AddPassEndPoints(CPoint3dPtrList& points, CGeEnt2dList& chain, int count) {
  std::vector<AcGePoint3d*> byIndex(count, nullptr);
  for (POSITION pos = chain.GetHeadPosition(); pos;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr || e->m_nID < 10000 || e->m_nID % 100 != 0) continue;
    const int k = (e->m_nID - 10000) / 100;
    if (k >= count) continue;
    const AcGePoint2d p = EndPt(e);
    delete byIndex[k];
    byIndex[k] = new AcGePoint3d(p.x, p.y, 0.0);
  }
  for (AcGePoint3d* p : byIndex) points.AddTail(p);
}

void SpliceClearAngle(int index, CGeEnt2d* entIn, CGeEnt2d* entOut, bool inTrack, int paramIndex,
                      CNode_ClearAngle* node, int kind, CAcDbPath* path, TrackVertices* vertices);
}  // namespace

// ---------------------------------------------------------------- the phase

void CAcDbPathHelper3::Calc_ClearAngleToTrack() {
  CAcDbPath* path = m_pPath;
  if (path == nullptr || path->m_nClearAngleCount <= 0) return;
  Trans_TracksToEntLists(path);
  Calc_ClearAnglePoints(path);
  Free_ClearAngleSubPaths(path);
  Check_ClearAngleNodes(path);
  // Tracks past the element lists' room cannot hold a corner that is found: their nodes stay
  // undone, told once with the nodes past the slots' room.
  const bool tracksCut = path->m_listTrack.GetCount() > kTrackLists;
  bool outOfRoom = tracksCut;
  const TrackEntEnds ends(path);
  TrackVertices vertices(path->m_listTrack);
  int a = 0;
  for (POSITION pos = path->m_listClearAngle.GetHeadPosition(); pos; ++a) {
    CNode_ClearAngle* node = path->m_listClearAngle.GetNext(pos);
    node->m_bDone = 0;
    // The record's element slots hold no reference once the node is passed (nor one read from a file).
    node->m_pEntIn = node->m_pEntOut = 0;
    if (a >= kSlots) {
      outOfRoom = true;
      continue;
    }
    CGeEnt2d* entIn = nullptr;
    CGeEnt2d* entOut = nullptr;
    if (ends.Find(entIn, entOut, node->m_ptNode.x, node->m_ptNode.y)) {
      Calc_ClearAngleSubPath(node, entIn, entOut, path->m_listClearAngleCurve[a], path->m_listClearAngleDir[a]);
      SpliceClearAngle(a, entIn, entOut, node->m_bInTrack != 0, node->m_nParamIndex, node, node->m_nType, path,
                       &vertices);
      node->m_bDone = 1;
    } else if (!tracksCut) {
      AfxMessageBox(kEntsNotFound, MB_OK);
    }
  }
  if (outOfRoom) acutPrintf(kOutOfRoom);
  path->m_bShowClearAngle = false;
  Free_TrackEntLists(path);
  Free_ClearAnglePoints(path);
}

// ---------------------------------------------------------------- track element lists and points

void CAcDbPathHelper3::Trans_TracksToEntLists(CAcDbPath* path) {
  Free_TrackEntLists(path);
  int i = 0;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos && i < kTrackLists; ++i) {
    CAcDbTrack* t = path->m_listTrack.GetNext(pos);
    CCurveHelper::Trans_CurveToEnt_Single(path->m_listTrackEnt[i], &t->m_oPolyline, true);
  }
  path->m_nTrackEntListCount = i;
}

void CAcDbPathHelper3::Calc_ClearAnglePoints(CAcDbPath* path) {
  Free_ClearAnglePoints(path);
  CGeEnt2dList chain;
  CCurveHelper::Trans_CurveListToEnt_Array(chain, path->m_listCurve, path->m_arDirection);
  NumberEntList(chain);
  Add_EntEndPoints(path->m_listClearAnglePoint, chain);
  const int side = PathSide(path);
  const int last = LastPass(path);
  for (int i = 0; i <= last; ++i) {
    double d = path->m_GY_doOffset;
    for (int j = i; j <= last; ++j) d += path->TrackParam(j).m_doOffset;
    // Clean-up mode runs element for element beside the contour; normal mode is what the tracks use.
    CGeEnt2dList work;
    CloneEntList(chain, work);
    OffsetEntList_Ex(work, d, side);
    AddPassEndPoints(path->m_listPassEndPoint[i], work, static_cast<int>(chain.GetCount()));
    FreeList_Ent(work);
    CloneEntList(chain, work);
    OffsetEntList(work, d, side);
    Add_CornerPoints(path->m_listPassCornerPoint[i], work, path->m_doClearAngleLimit);
    FreeList_Ent(work);
  }
  FreeList_Ent(chain);
}

// Halfway between the ends of two kept elements that turn by at least the limit; the chain's
// start is not a corner.
void CAcDbPathHelper3::Add_CornerPoints(CPoint3dPtrList& points, CGeEnt2dList& chain, double limit) {
  CGeEnt2d* prev = nullptr;
  for (POSITION pos = chain.GetHeadPosition(); pos;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr) continue;
    if (prev == nullptr) {
      prev = e;
      continue;
    }
    if (e->m_bCollapsed || e->m_bOffsetFailed) continue;
    if (std::fabs(CCurveHelper::GetTurnAngle(prev, e)) >= limit) {
      const AcGePoint2d a = EndPt(prev), b = StartPt(e);
      points.AddTail(new AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0));
    }
    prev = e;
  }
}

void CAcDbPathHelper3::Add_EntEndPoints(CPoint3dPtrList& points, CGeEnt2dList& chain) {
  for (POSITION pos = chain.GetHeadPosition(); pos;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr) continue;
    const AcGePoint2d p = EndPt(e);
    points.AddTail(new AcGePoint3d(p.x, p.y, 0.0));
  }
}

// ---------------------------------------------------------------- reconciliation

void CAcDbPathHelper3::Check_ClearAngleNodes(CAcDbPath* path) {
  CClearAngleNodeList& nodes = path->m_listClearAngle;
  const IndexedPoints refs(path->m_listClearAnglePoint);
  std::unique_ptr<IndexedPoints> passEnds[kPasses], passCorners[kPasses];
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CNode_ClearAngle* node = nodes.GetNext(pos);
    bool keep = !node->m_bDelete && node->m_nPass <= path->m_GY_nTimes;
    if (!node->m_bDelete && node->m_nPass > path->m_GY_nTimes)
      acutPrintf(kPassesReduced, node->m_ptNode.x, node->m_ptNode.y);
    // The corner found again through the contour: its end point on the pass, still a corner there.
    const int pass = node->m_nPass;
    const AcGePoint3d* moved = nullptr;
    if (keep && pass >= 0 && pass < kPasses) {
      if (!passEnds[pass]) passEnds[pass] = std::make_unique<IndexedPoints>(path->m_listPassEndPoint[pass]);
      if (!passCorners[pass]) passCorners[pass] = std::make_unique<IndexedPoints>(path->m_listPassCornerPoint[pass]);
      const int index = refs.Find(node->m_ptRef);
      if (index >= 0 && index < static_cast<int>(passEnds[pass]->points.size())) moved = passEnds[pass]->points[index];
      if (moved && passCorners[pass]->Find(*moved) < 0) moved = nullptr;
    }
    keep = keep && moved != nullptr;
    if (!keep) {
      delete node;
      nodes.RemoveAt(at);
      continue;
    }
    const AcGePoint2d now(moved->x, moved->y);
    if (now.distanceTo(AcGePoint2d(node->m_ptNode.x, node->m_ptNode.y)) < 0.0005) continue;
    acutPrintf(kCornerMoved, node->m_ptNode.x, node->m_ptNode.y, now.x, now.y);
    node->m_ptNode.set(now.x, now.y, 0.0);
  }
  path->m_nClearAngleCount = static_cast<INT>(nodes.GetCount());
}

// ---------------------------------------------------------------- corner elements

bool CAcDbPathHelper3::Find_EntEndAtPt(CGeEnt2d*& found, CGeEnt2d*& next, bool& last, double x, double y,
                                       CGeEntPtrList& list) {
  found = next = nullptr;
  last = false;
  const AcGePoint2d p(x, y);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e == nullptr || EndPt(e).distanceTo(p) >= 0.001) continue;
    found = e;
    if (pos) next = list.GetAt(pos);
    else last = true;
    return true;
  }
  return false;
}

// The element ending at the corner and the one starting there, across a track joint too.
bool CAcDbPathHelper3::Find_ClearAngleEnts(CGeEnt2d*& entIn, CGeEnt2d*& entOut, double x, double y,
                                           CAcDbPath* path) {
  entIn = entOut = nullptr;
  const int count = path->m_nTrackEntListCount < kTrackLists ? path->m_nTrackEntListCount : kTrackLists;
  for (int i = 0; i < count; ++i) {
    bool last = false;
    if (!Find_EntEndAtPt(entIn, entOut, last, x, y, path->m_listTrackEnt[i])) continue;
    if (last) {
      if (i + 1 >= count || path->m_listTrackEnt[i + 1].IsEmpty()) {
        entIn = nullptr;
        return false;
      }
      entOut = path->m_listTrackEnt[i + 1].GetHead();
    }
    return entIn != nullptr && entOut != nullptr;
  }
  return false;
}

// ---------------------------------------------------------------- the node's shape

bool CAcDbPathHelper3::Calc_ClearAngleSubPath(CNode_ClearAngle* node, CGeEnt2d* entIn, CGeEnt2d* entOut,
                                              CCurvePtrList& curves, CBoolPtrList& dirs) {
  if (node == nullptr) return false;
  CGeEnt2dList shape;
  bool built = true;
  switch (node->m_nType) {
    case 1: built = CCurveHelper::ClearAngle_Bisector(entIn, entOut, node->m_doL1, node->m_nSide, shape); break;
    case 2: built = CCurveHelper::ClearAngle_OuterSpiral(entIn, entOut, node->m_doR, node->m_nSide, shape); break;
    case 3: built = CCurveHelper::ClearAngle_Extension(entIn, entOut, node->m_doL1, node->m_bExtendSide != 0, shape); break;
    case 4: built = CCurveHelper::ClearAngle_V(entIn, entOut, node->m_doL1, node->m_doL2, node->m_nSide, shape); break;
    case 5: built = CCurveHelper::ClearAngle_SemiCircle(entIn, entOut, node->m_doR, node->m_nSide, shape); break;
    case 6: built = CCurveHelper::ClearAngle_Chamfer(entIn, entOut, node->m_doL1, node->m_doL2, shape); break;
    case 7: built = CCurveHelper::ClearAngle_Groove(entIn, entOut, node->m_doL1, node->m_doL2, node->m_nSide, shape); break;
    default: break;
  }
  if (built) {
    CCurveHelper::Trans_EntToCurve(curves, dirs, 0.0, shape);
  } else {
    FreeList_Curve(curves);
    FreeList_Bool(dirs);
  }
  FreeList_Ent(shape);
  return built;
}

// ---------------------------------------------------------------- splicing

namespace {
// Kinds 4 to 7 in the track: the corner vertex v gives way to the shape between the shortened
// incoming element's end and the shortened outgoing element's start. A corner at the track's last
// vertex moves the next track's first vertex too, so the two stay joined.
void ReplaceCornerInTrack(CTrackPtrList& tracks, POSITION at, int v, CGeEnt2d* entIn, CGeEnt2d* entOut,
                          CGeEnt2dList& chain) {
  CAcDbTrack* track = tracks.GetAt(at);
  AcDbPolyline& pl = track->m_oPolyline;
  const AcGePoint2d outStart = StartPt(entOut);
  if (v > 0) pl.setBulgeAt(static_cast<unsigned>(v - 1), Bulge(entIn));
  pl.setPointAt(static_cast<unsigned>(v), outStart);
  if (v + 1 < static_cast<int>(pl.numVerts())) {
    pl.setBulgeAt(static_cast<unsigned>(v), Bulge(entOut));
  } else {
    POSITION next = at;
    tracks.GetNext(next);
    if (next) {
      AcDbPolyline& following = tracks.GetAt(next)->m_oPolyline;
      following.setPointAt(0, outStart);
      if (following.numVerts() > 1) following.setBulgeAt(0, Bulge(entOut));
    }
  }
  for (POSITION pos = chain.GetTailPosition(); pos;) {
    CGeEnt2d* e = chain.GetPrev(pos);
    pl.addVertexAt(static_cast<unsigned>(v), StartPt(e), Bulge(e), -1.0, -1.0);
  }
}

// Kinds 4 to 7 as a separate track: the neighbours end and start where the shape does.
void TrimNeighbours(CTrackPtrList& tracks, POSITION added, CGeEnt2d* entIn, CGeEnt2d* entOut) {
  POSITION before = added, after = added;
  tracks.GetPrev(before);
  tracks.GetNext(after);
  if (before) {
    AcDbPolyline& pl = tracks.GetAt(before)->m_oPolyline;
    const unsigned n = pl.numVerts();
    if (n > 0) pl.setPointAt(n - 1, EndPt(entIn));
    if (n > 1 && entIn->m_nType == GE_KIND_ARC) pl.setBulgeAt(n - 2, Bulge(entIn));
  }
  if (after) {
    AcDbPolyline& pl = tracks.GetAt(after)->m_oPolyline;
    if (pl.numVerts() > 0) pl.setPointAt(0, StartPt(entOut));
    if (pl.numVerts() > 1 && entOut->m_nType == GE_KIND_ARC) pl.setBulgeAt(0, Bulge(entOut));
  }
}
// The splice of one node; `vertices`, when given, finds the corner's track vertex quickly.
void SpliceClearAngle(int index, CGeEnt2d* entIn, CGeEnt2d* entOut, bool inTrack, int paramIndex,
                      CNode_ClearAngle* node, int kind, CAcDbPath* path, TrackVertices* vertices) {
  if (node == nullptr || path == nullptr || index < 0 || index >= kSlots) return;
  CGeEnt2dList chain;
  CCurveHelper::Trans_CurveListToEnt(chain, path->m_listClearAngleCurve[index], path->m_listClearAngleDir[index]);
  CTrackPtrList& tracks = path->m_listTrack;
  const AcGePoint3d corner(node->m_ptNode.x, node->m_ptNode.y, 0.0);
  if (inTrack) {
    CAcDbTrack* track = nullptr;
    POSITION at = nullptr;
    int v = 0;
    double x = corner.x, y = corner.y;
    const bool found = vertices ? vertices->Find(track, at, v, x, y, tracks)
                                : CCurveHelper::FindTrackVertexAtPt(track, at, v, x, y, tracks);
    if (!found) {
      AfxMessageBox(kNotOnTrack, MB_OK);
    } else if (kind < 1 || kind > 7) {
      AfxMessageBox(kWrongKind, MB_OK);
    } else if (!chain.IsEmpty()) {
      // An excursion leaves the corner and comes back to it; the other shapes replace it.
      if (!ReplacesCorner(kind)) CPathEditHelper::Pline_FromEntList(&chain, v, true, &track->m_oPolyline);
      else ReplaceCornerInTrack(tracks, at, v, entIn, entOut, chain);
    }
  } else if (!chain.IsEmpty()) {
    // A shape that could not be built leaves the tracks whole: no split, no empty track.
    CAcDbTrack* after = nullptr;
    POSITION afterPos = nullptr;
    if (CPathEditHelper::Pline_SplitAtVertex(after, afterPos, corner, &tracks)) {
      const int last = CAcDbPathHelper3::kPasses - 1;
      const int k = paramIndex < 0 ? 0 : (paramIndex > last ? last : paramIndex);
      CAcDbTrack* t = new CAcDbTrack();
      t->m_oParam = path->TrackParam(k);
      SetTrackLabel(t, kClearAngleLabel);
      t->m_bClearAngleTrack = 1;
      CAcDbPathHelper3::Add_EntListToTrack(t, chain, true);
      POSITION added = tracks.InsertBefore(afterPos, t);
      if (ReplacesCorner(kind)) TrimNeighbours(tracks, added, entIn, entOut);
      if (vertices) {
        vertices->AddTrack(t);
        vertices->AddTrack(after);
      }
    }
  }
  FreeList_Ent(chain);
}

}  // namespace

void CAcDbPathHelper3::Calc_ClearAngleToTrack(int index, CGeEnt2d* entIn, CGeEnt2d* entOut, bool inTrack,
                                              int paramIndex, CNode_ClearAngle* node, int kind, CAcDbPath* path) {
  SpliceClearAngle(index, entIn, entOut, inTrack, paramIndex, node, kind, path, nullptr);
}

// ---------------------------------------------------------------- clean-up

void CAcDbPathHelper3::Free_ClearAngleSubPaths(CAcDbPath* path) {
  const int used = path->m_nClearAngleCount < kSlots ? path->m_nClearAngleCount : kSlots;
  for (int i = 0; i < used; ++i) {
    FreeList_Curve(path->m_listClearAngleCurve[i]);
    FreeList_Bool(path->m_listClearAngleDir[i]);
  }
}

// Lists 0 to count - 1: the count is how many were filled.
void CAcDbPathHelper3::Free_TrackEntLists(CAcDbPath* path) {
  const int used = path->m_nTrackEntListCount < kTrackLists ? path->m_nTrackEntListCount : kTrackLists;
  for (int i = 0; i < used; ++i) FreeList_Ent(path->m_listTrackEnt[i]);
  path->m_nTrackEntListCount = 0;
}

void CAcDbPathHelper3::Free_ClearAnglePoints(CAcDbPath* path) {
  FreeList_Point3d(path->m_listClearAnglePoint);
  for (int i = 0; i < kPasses; ++i) {
    FreeList_Point3d(path->m_listPassEndPoint[i]);
    FreeList_Point3d(path->m_listPassCornerPoint[i]);
  }
}

void CAcDbPathHelper3::Delete_ClearAngleSubPath(int index, CAcDbPath* path) {
  const int used = path->m_nClearAngleCount < kSlots ? path->m_nClearAngleCount : kSlots;
  RemoveCurveSlot(path->m_listClearAngleCurve, path->m_listClearAngleDir, index, used);
}

namespace trackgen {
void RemoveCurveSlot(CCurvePtrList* curves, CBoolPtrList* dirs, int index, int used) {
  if (index < 0 || index >= used) return;
  FreeList_Curve(curves[index]);
  FreeList_Bool(dirs[index]);
  for (int i = index; i + 1 < used; ++i) {
    curves[i].AddTail(&curves[i + 1]);
    curves[i + 1].RemoveAll();
    dirs[i].AddTail(&dirs[i + 1]);
    dirs[i + 1].RemoveAll();
  }
}
}  // namespace trackgen
