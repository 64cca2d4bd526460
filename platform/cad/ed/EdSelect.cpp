/*
 * Finds model-space entities by pick point, window, mode letter or filter, and keeps the results
 * as numbered selection sets. Searches start from Selectable, measure entities by their closest
 * curve point or drawn outline, and go through Filtered before acedSSGet stores what is left. A
 * set lives in the table behind Sets, and its ads_name holds the table key and a tag. A successful
 * acedSSGet also copies its ids to g_previous for a later previous selection. Each set stays in
 * the table until acedSSFree gets its name, so whoever receives one has to free it.
 */
#include "platform/cad/ed/EdSelect.h"
#include "platform/cad/ed/HostTracking.h"
#include "platform/cad/ed/HostTransients.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/EdInput.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/EdText.h"
#include "platform/cad/ed/HostWindows.h"

namespace kes::ed {
namespace {
constexpr int64_t kSetTag = 0x5353;  // name[1] of a selection set ("SS"); entity names have 0

// Map nodes do not move, so a pointer from SetOf stays valid while other sets are added or freed,
// until its own set is erased.
std::map<int64_t, std::vector<AcDbObjectId>>& Sets() {
  static std::map<int64_t, std::vector<AcDbObjectId>> s;
  return s;
}
// Keys only go up and are not reused, so the name of a freed set cannot come to mean a newer one.
int64_t g_nextSet = 1;
// A separate copy of the ids from the last successful acedSSGet; freeing or editing that set does
// not change it.
std::vector<AcDbObjectId> g_previous;

// Gives null for a null name, a name without the tag and a set already freed, so callers need just
// one test before using the set.
std::vector<AcDbObjectId>* SetOf(const ads_name name) {
  if (name == nullptr || name[1] != kSetTag) return nullptr;
  auto it = Sets().find(name[0]);
  return it == Sets().end() ? nullptr : &it->second;
}

void NewSet(std::vector<AcDbObjectId> ids, ads_name out) {
  int64_t key = g_nextSet++;
  Sets()[key] = std::move(ids);
  out[0] = key;
  out[1] = kSetTag;
}

// An entity name is accepted only when it names a live entity of the working database.
bool EntityOf(const ads_name name, AcDbObjectId& id) {
  // Slot 1 must be 0, which turns away selection set names before the search through model space.
  if (name == nullptr || name[1] != 0 || name[0] == 0) return false;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  bool found = false;
  for (const AcDbObjectId& e : ms->kesEntities())
    if (e.asOldId() == static_cast<intptr_t>(name[0])) {
      id = e;
      found = true;
      break;
    }
  ms->close();
  return found;
}

// Model-space entities that can be selected, in drawing order.
std::vector<AcDbObjectId> Selectable() {
  std::vector<AcDbObjectId> out;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
  // The ids are copied so that the block record can be closed before the loop opens entities and
  // layers.
  std::vector<AcDbObjectId> ids = ms->kesEntities();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    bool visible = ent->visibility() == AcDb::kVisible;
    AcDbObjectId layer = ent->layerId();
    ent->close();
    if (!visible) continue;
    AcDbLayerTableRecord* rec = nullptr;
    // Only a layer that opens and is off or frozen hides its entity; with a null or unopenable
    // layer id the entity stays selectable.
    if (!layer.isNull() && acdbOpenObject(rec, layer, AcDb::kForRead) == Acad::eOk) {
      bool hidden = rec->isOff() || rec->isFrozen();
      rec->close();
      if (hidden) continue;
    }
    out.push_back(id);
  }
  return out;
}

// The entity as drawn: polylines of points.
std::vector<std::vector<AcGePoint3d>> Outline(AcDbEntity* ent) {
  KesGiRecorder rec;
  rec.drawEntity(ent);
  std::vector<std::vector<AcGePoint3d>> out;
  // Sampling takes the size of a pixel, so the points, and the window tests built on them, can
  // vary with the view.
  for (const KesGiPrimitive& p : rec.primitives()) out.push_back(p.sample(PixelSize()));
  return out;
}

// Projects p onto the line through a and b and clamps the parameter so that the nearest point
// stays on the segment. For p (5,3), a (0,0), b (4,0), t is 20/16 = 1.25, clamped to 1, and the
// distance is hypot(1,3), about 3.16. A zero-length segment uses t = 0, which measures to a and
// avoids dividing by zero.
double SegmentDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Plan distance from a point to an entity; a large value when it cannot be measured.
double DistanceTo(AcDbEntity* ent, const AcGePoint3d& pt) {
  // A curve is asked for its exact closest point; if that fails, control falls through to the
  // drawn outline like any other entity.
  if (AcDbCurve* c = AcDbCurve::cast(ent)) {
    AcGePoint3d on;
    if (c->getClosestPointTo(AcGePoint3d(pt.x, pt.y, 0.0), on) == Acad::eOk) return std::hypot(on.x - pt.x, on.y - pt.y);
  }
  double best = 1e300;
  for (const auto& line : Outline(ent)) {
    // A one-point line has no segment, so the loop below would pass over it.
    if (line.size() == 1) best = std::min(best, std::hypot(line[0].x - pt.x, line[0].y - pt.y));
    for (size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(pt, line[i - 1], line[i]));
  }
  // A value still at 1e300 means the outline gave no points, and the extents box is measured
  // instead.
  if (best < 1e300) return best;
  AcDbExtents e;
  if (ent->getGeomExtents(e) != Acad::eOk || e.isEmpty()) return 1e300;
  // Each max is the gap to the box along one axis, or 0 between its sides. With x from 2 to 6, a
  // point at 9 gives max(-7, 0, 3) = 3 and a point at 4 gives 0, so any point inside the box has
  // distance 0.
  double dx = std::max({e.minPoint().x - pt.x, 0.0, pt.x - e.maxPoint().x});
  double dy = std::max({e.minPoint().y - pt.y, 0.0, pt.y - e.maxPoint().y});
  return std::hypot(dx, dy);
}

// Needs x0 <= x1 and y0 <= y1, which EntitiesInWindow ensures by sorting the corners. Points on
// the edge count as inside, and z is ignored.
struct Box {
  double x0, y0, x1, y1;
  bool Inside(const AcGePoint3d& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

bool SegmentCrossesBox(const AcGePoint3d& a, const AcGePoint3d& b, const Box& r) {
  if (r.Inside(a) || r.Inside(b)) return true;
  // Clip the segment against the box (Liang-Barsky).
  double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
  // One entry each for the left, right, bottom and top edge. A negative p means the segment heads
  // inward across that edge and raises t0; a positive p means it heads outward and lowers t1. For
  // a box from 0 to 10 and a segment from (-5,5) to (15,5), left gives t0 = 5/20 = 0.25 and right
  // gives t1 = 15/20 = 0.75, so it crosses.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it lies wholly outside when q is negative, otherwise
    // the edge sets no limit. This also keeps the division below from dividing by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// One filter condition.
struct Condition {
  // The code decides which field counts: text for 0 and 8, number for 62.
  int code;
  std::string text;
  int number = 0;
};

// A null filter succeeds with no conditions. An unsupported group code fails the whole filter
// instead of being skipped, so a caller never gets a wider selection than it asked for.
bool ParseFilter(const resbuf* filter, std::vector<Condition>& out) {
  for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
    // Group 0 is written RTDXF0 in a list built with acutBuildList (0 ends such a list).
    Condition c{rb->restype == RTDXF0 ? 0 : rb->restype, {}, 0};
    switch (c.code) {
      case 0: case 8:
        if (rb->resval.rstring == nullptr) return false;
        c.text = rb->resval.rstring;
        break;
      case 62: c.number = rb->resval.rint; break;
      default: return false;
    }
    out.push_back(c);
  }
  return true;
}

// Every condition must hold, and the first that fails ends the test. Without conditions the entity
// is not even opened, so an id that cannot be opened passes here but fails under a filter.
bool Matches(const AcDbObjectId& id, const std::vector<Condition>& conds) {
  if (conds.empty()) return true;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
  bool ok = true;
  for (const Condition& c : conds) {
    if (c.code == 0) {
      const char* dxf = ent->isA() ? ent->isA()->dxfName() : nullptr;
      ok = dxf != nullptr && WildMatch(c.text, dxf);
    } else if (c.code == 8) {
      ok = WildMatch(c.text, ent->layerName());
    } else if (c.code == 62) {
      ok = ent->colorIndex() == c.number;
    }
    if (!ok) break;
  }
  ent->close();
  return ok;
}

// Keeps the input order, which callers rely on when they take front() of the hits as the nearest
// match.
std::vector<AcDbObjectId> Filtered(const std::vector<AcDbObjectId>& ids, const std::vector<Condition>& conds) {
  std::vector<AcDbObjectId> out;
  for (const auto& id : ids)
    if (Matches(id, conds)) out.push_back(id);
  return out;
}

// Adds the ids not chosen yet, in their order; chosen holds the ids of to (a set: a window over a
// large drawing adds each of many ids in constant time).
void AddUnique(std::vector<AcDbObjectId>& to, std::unordered_set<const KesObjectStub*>& chosen,
               const std::vector<AcDbObjectId>& add) {
  for (const auto& id : add)
    if (chosen.insert(id.stub()).second) to.push_back(id);
}

AcGePoint3d ToPoint(const double* p) { return AcGePoint3d(p[0], p[1], p[2]); }

// The last entity drawn (not erased).
std::vector<AcDbObjectId> LastEntity() {
  // Selectable has already dropped invisible entities and those on off or frozen layers, so this
  // can be an older entity than the newest in the drawing.
  std::vector<AcDbObjectId> all = Selectable();
  if (all.empty()) return {};
  return {all.back()};
}

// The interactive selection: picks and windows until Enter (single: after one operation that
// selected something). RTNORM, RTERROR (nothing) or RTCAN.
int Interactive(bool single, const std::vector<Condition>& conds, std::vector<AcDbObjectId>& chosen) {
  const char* prompt = "\nSelect objects: ";
  TransientScope shown;  // the objects picked show highlighted until the selection ends
  std::unordered_set<const KesObjectStub*> inChosen;
  for (const AcDbObjectId& id : chosen) inChosen.insert(id.stub());
  auto corner = [](const ads_point from) {
    Tracking t;
    t.kind = TrackKind::kCorner;
    t.baseX = from[0];
    t.baseY = from[1];
    return t;
  };
  for (;;) {
    HostInput in;
    {
      // The pick box applies to this read alone; its scope ends before a corner prompt sets up its
      // own tracking.
      Tracking box;
      box.kind = TrackKind::kPickBox;
      TrackingScope tracking(box);
      in = NextHostInput(prompt);
    }
    // Esc discards the picks made so far, since acedSSGet returns before it stores anything.
    if (in.kind == HostInput::kEsc) return RTCAN;
    std::string t = Trim(in.text);
    if (in.kind == HostInput::kEnter || t.empty()) return chosen.empty() ? RTERROR : RTNORM;
    std::string u = Upper(t);
    if (!u.empty() && u[0] == '_') u.erase(0, 1);
    std::vector<AcDbObjectId> got;
    ads_point p1, p2;
    if (u == "ALL") {
      got = Filtered(Selectable(), conds);
    } else if (u == "L" || u == "LAST") {
      got = Filtered(LastEntity(), conds);
    } else if (u == "P" || u == "PREVIOUS") {
      got = Filtered(g_previous, conds);
    } else if (u == "W" || u == "WINDOW" || u == "C" || u == "CROSSING") {
      // Both "C" and "CROSSING" begin with C, and neither window keyword does.
      bool crossing = u[0] == 'C';
      HostInput a = NextHostInput("\nSpecify first corner: ");
      if (a.kind == HostInput::kEsc) return RTCAN;
      // Text that is not a point goes back to the main prompt, with everything chosen so far kept.
      if (!ParsePointInput(a.text, p1)) { acutPrintf("\nInvalid point."); continue; }
      HostInput b;
      {
        TrackingScope tracking(corner(p1));
        b = NextHostInput("\nSpecify opposite corner: ");
      }
      if (b.kind == HostInput::kEsc) return RTCAN;
      if (!ParsePointInput(b.text, p2)) { acutPrintf("\nInvalid point."); continue; }
      got = Filtered(EntitiesInWindow(ToPoint(p1), ToPoint(p2), crossing), conds);
    } else if (ParsePointInput(t, p1)) {
      // The filter runs before the nearest hit is taken, so a closer entity that does not match
      // cannot hide one that does.
      std::vector<AcDbObjectId> hits = Filtered(EntitiesAt(ToPoint(p1), PickAperture()), conds);
      if (!hits.empty()) {
        got.push_back(hits.front());
      } else {
        // A pick on empty space starts a window: to the right a window, to the left a crossing.
        HostInput b;
        {
          TrackingScope tracking(corner(p1));
          b = NextHostInput("\nSpecify opposite corner: ");
        }
        if (b.kind == HostInput::kEsc) return RTCAN;
        if (!ParsePointInput(b.text, p2)) { acutPrintf("\nInvalid point."); continue; }
        // A second corner with a smaller x makes it a crossing: from x 10 to x 4 crosses, from 4
        // to 10 is a window, and equal x values also give a window.
        got = Filtered(EntitiesInWindow(ToPoint(p1), ToPoint(p2), p2[0] < p1[0]), conds);
      }
    } else {
      acutPrintf("\n*Invalid selection*");
      continue;
    }
    // Comparing sizes lets single mode end only when something new was added; an operation that
    // finds nothing prompts again.
    size_t before = chosen.size();
    AddUnique(chosen, inChosen, got);
    for (const AcDbObjectId& id : got) HighlightPicked(id);
    acutPrintf("\n%d found", static_cast<int>(got.size()));
    if (single && chosen.size() > before) return RTNORM;
  }
}
}  // namespace

// With PICKBOX at 3 and a pixel 0.5 units wide the result is 1.5. EntitiesAt compares it with a
// straight distance, so it acts as a radius around the pick.
double PickAperture() { return GetSysVarInt("PICKBOX", 3) * PixelSize(); }

std::vector<AcDbObjectId> EntitiesAt(const AcGePoint3d& pt, double aperture) {
  struct Hit {
    AcDbObjectId id;
    double d;
    size_t order;
  };
  std::vector<Hit> hits;
  std::vector<AcDbObjectId> all = Selectable();
  for (size_t i = 0; i < all.size(); ++i) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, all[i], AcDb::kForRead) != Acad::eOk) continue;
    double d = DistanceTo(ent, pt);
    ent->close();
    if (d <= aperture) hits.push_back({all[i], d, i});
  }
  // The order index differs for every hit, so ties are fully settled: of two entities at distance
  // 0.2 with indexes 4 and 9, the one at 9 comes first.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.d != b.d) return a.d < b.d;
    return a.order > b.order;
  });
  std::vector<AcDbObjectId> out;
  for (const Hit& h : hits) out.push_back(h.id);
  return out;
}

std::vector<AcDbObjectId> EntitiesInWindow(const AcGePoint3d& a, const AcGePoint3d& b, bool crossing) {
  Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& id : Selectable()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    auto outline = Outline(ent);
    ent->close();
    // Since all starts true, any is needed to keep out an entity that draws no points. A window
    // wants every sampled point inside, while a crossing wants one segment or lone point to touch
    // the box, which also takes in entities wholly inside.
    bool any = false, all = true, crosses = false;
    for (const auto& line : outline) {
      for (size_t i = 0; i < line.size(); ++i) {
        any = true;
        if (!box.Inside(line[i])) all = false;
        if (i > 0 && SegmentCrossesBox(line[i - 1], line[i], box)) crosses = true;
        if (line.size() == 1 && box.Inside(line[i])) crosses = true;
      }
    }
    if (any && (crossing ? crosses : all)) out.push_back(id);
  }
  return out;
}

int OpenSelectionSetCount() { return static_cast<int>(Sets().size()); }

// Entities that cannot be opened are skipped, and the result is still true. The entity is closed
// right after act returns, so act must neither close it nor keep the pointer.
bool ForEachSelectedEntity(AcDb::OpenMode mode, const std::function<void(AcDbEntity*)>& act) {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return false;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name en;
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    if (acedSSName(ss, i, en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk) continue;
    if (acdbOpenAcDbEntity(ent, id, mode) != Acad::eOk) continue;
    act(ent);
    ent->close();
  }
  // acedSSGet made this set for the loop alone; without this call it would stay in the table.
  acedSSFree(ss);
  return true;
}
}  // namespace kes::ed

using namespace kes::ed;

int acedEntSel(const char* str, ads_name entres, ads_point ptres) {
  if (entres == nullptr || ptres == nullptr) return RTERROR;
  Tracking box;
  box.kind = TrackKind::kPickBox;
  TrackingScope tracking(box);
  int r = acedGetPoint(nullptr, str ? str : "\nSelect object: ", ptres);
  // Enter becomes RTERROR, while RTCAN, RTKWORD and other codes pass through unchanged.
  if (r != RTNORM) return r == RTNONE ? RTERROR : r;
  std::vector<AcDbObjectId> hits = EntitiesAt(AcGePoint3d(ptres[0], ptres[1], ptres[2]), PickAperture());
  // On a miss ptres already holds the picked point, though entres is left unset.
  if (hits.empty()) return RTERROR;
  acdbGetAdsName(entres, hits.front());
  return RTNORM;
}

int acedSSGet(const char* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  if (ss == nullptr) return RTERROR;
  std::vector<Condition> conds;
  // Parsed before any mode runs, so a bad filter fails without prompting the user.
  if (!ParseFilter(filter, conds)) return RTERROR;
  std::string mode = str ? Upper(Trim(str)) : std::string();
  if (!mode.empty() && mode[0] == '_') mode.erase(0, 1);
  const double* p1 = static_cast<const double*>(pt1);
  const double* p2 = static_cast<const double*>(pt2);
  std::vector<AcDbObjectId> chosen;
  // A blank mode string counts as null here, and pt1 must then point to three doubles; the W and C
  // modes read just two from each point.
  if (mode.empty() && p1 != nullptr) {
    std::vector<AcDbObjectId> hits = Filtered(EntitiesAt(AcGePoint3d(p1[0], p1[1], p1[2]), PickAperture()), conds);
    if (!hits.empty()) chosen.push_back(hits.front());
  } else if (mode.empty() || mode == ":S" || mode.rfind(":S", 0) == 0 || mode == ":E") {
    // Any mode beginning with ":S" ends after one successful operation; ":E" and an empty mode go
    // on until Enter.
    int r = Interactive(mode.rfind(":S", 0) == 0, conds, chosen);
    if (r != RTNORM) return r;
  } else if (mode == "W" || mode == "C") {
    if (p1 == nullptr || p2 == nullptr) return RTERROR;
    chosen = Filtered(EntitiesInWindow(AcGePoint3d(p1[0], p1[1], 0), AcGePoint3d(p2[0], p2[1], 0), mode == "C"), conds);
  } else if (mode == "X" || mode == "A") {
    chosen = Filtered(Selectable(), conds);
  } else if (mode == "P") {
    chosen = Filtered(g_previous, conds);
  } else if (mode == "L") {
    chosen = Filtered(LastEntity(), conds);
  } else {
    return RTERROR;
  }
  // Entities erased since the previous selection are no longer part of it.
  chosen.erase(std::remove_if(chosen.begin(), chosen.end(), [](const AcDbObjectId& id) { return id.isErased(); }),
               chosen.end());
  // An empty result leaves g_previous, the table and ss as they were.
  if (chosen.empty()) return RTERROR;
  // Has to come before NewSet, which moves the ids out of chosen.
  g_previous = chosen;
  NewSet(std::move(chosen), ss);
  return RTNORM;
}

int acedSSFree(const ads_name sname) {
  // The tag check matters here: without it, an entity name whose first slot equals a live key
  // would erase that set. Freeing the same name twice gives RTERROR.
  if (SetOf(sname) == nullptr) return RTERROR;
  Sets().erase(sname[0]);
  return RTNORM;
}

int acedSSLength(const ads_name sname, Adesk::Int32* len) {
  std::vector<AcDbObjectId>* s = SetOf(sname);
  if (s == nullptr || len == nullptr) return RTERROR;
  *len = static_cast<Adesk::Int32>(s->size());
  return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres) {
  std::vector<AcDbObjectId>* s = SetOf(ss);
  if (s == nullptr || entres == nullptr || i < 0 || static_cast<size_t>(i) >= s->size()) return RTERROR;
  acdbGetAdsName(entres, (*s)[static_cast<size_t>(i)]);
  return RTNORM;
}

int acedXformSS(const ads_name ssname, ads_matrix genmat) {
  std::vector<AcDbObjectId>* s = SetOf(ssname);
  if (s == nullptr || genmat == nullptr) return RTERROR;
  AcGeMatrix3d m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.entry[r][c] = genmat[r][c];
  int status = RTNORM;
  for (const AcDbObjectId& id : *s) {
    AcDbEntity* ent = nullptr;
    // One failure does not stop the loop or undo earlier moves, so after RTERROR a repeated call
    // would transform the entities that succeeded a second time.
    if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) {
      status = RTERROR;
      continue;
    }
    if (ent->transformBy(m) != Acad::eOk) status = RTERROR;
    ent->close();
  }
  return status;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
  if (result == nullptr) return RTERROR;
  AcDbObjectId id;
  bool haveEnt = ename != nullptr;
  // Checked before any set is made, so a bad entity name does not leave a new set behind.
  if (haveEnt && !EntityOf(ename, id)) return RTERROR;
  if (sname == nullptr) {
    NewSet(haveEnt ? std::vector<AcDbObjectId>{id} : std::vector<AcDbObjectId>{}, result);
    return RTNORM;
  }
  std::vector<AcDbObjectId>* s = SetOf(sname);
  if (s == nullptr) return RTERROR;
  // An entity already in the set is not added again, and the call still returns RTNORM.
  if (haveEnt && std::find(s->begin(), s->end(), id) == s->end()) s->push_back(id);
  // The set is changed in place and result receives the same name, so both names refer to one set
  // that is freed once.
  result[0] = sname[0];
  result[1] = sname[1];
  return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss) {
  std::vector<AcDbObjectId>* s = SetOf(ss);
  AcDbObjectId id;
  if (s == nullptr || !EntityOf(ename, id)) return RTERROR;
  auto it = std::find(s->begin(), s->end(), id);
  if (it == s->end()) return RTERROR;
  // Later entities move down one index, so a loop that deletes while calling acedSSName should run
  // from the last index to 0.
  s->erase(it);
  return RTNORM;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
  std::vector<AcDbObjectId>* s = SetOf(ss);
  AcDbObjectId id;
  if (s == nullptr || !EntityOf(ename, id)) return RTERROR;
  return std::find(s->begin(), s->end(), id) != s->end() ? RTNORM : RTERROR;
}

int acdbEntLast(ads_name result) {
  if (result == nullptr) return RTERROR;
  std::vector<AcDbObjectId> last = LastEntity();
  if (last.empty()) return RTERROR;
  acdbGetAdsName(result, last.front());
  return RTNORM;
}
