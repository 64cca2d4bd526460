#include "platform/cad/ed/SnapIndex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbObject.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcGeCircArc.h"
#include "platform/cad/AcGeLinear.h"
#include "platform/cad/ed/HostSnap.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace kes::ed {
namespace {
using BgPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BgBox = bg::model::box<BgPoint>;
using PointValue = std::pair<BgPoint, uint32_t>;  // a special point and its slot
using BoxValue = std::pair<BgBox, uint32_t>;      // a piece's box and its slot
using TreeParams = bgi::quadratic<16>;

struct Box2d {
  double x0, y0, x1, y1;
  double DistSq(double x, double y) const {
    const double dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0.0);
    const double dy = y < y0 ? y0 - y : (y > y1 ? y - y1 : 0.0);
    return dx * dx + dy * dy;
  }
};

// A finite, ordered box of the extents; false for extents that are empty or not finite.
bool BoxOf(const AcDbExtents& e, Box2d& out) {
  if (e.isEmpty()) return false;
  out = {e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y};
  return std::isfinite(out.x0) && std::isfinite(out.y0) && std::isfinite(out.x1) && std::isfinite(out.y1) &&
         out.x0 <= out.x1 && out.y0 <= out.y1;
}

BgBox ToBg(const Box2d& b) { return BgBox(BgPoint(b.x0, b.y0), BgPoint(b.x1, b.y1)); }

// What one entity offers: its special points in the order it offers them, and its pieces.
struct Offer {
  std::vector<SpecialPoint> points;
  std::vector<std::pair<Piece, Box2d>> pieces;
  void Add(SnapKind kind, const AcGePoint3d& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) points.push_back({p.x, p.y, kind, 0});
  }
};

unsigned SegCount(const AcDbPolyline* pl) {
  const unsigned n = pl->numVerts();
  return n < 2 ? 0 : pl->closed() ? n : n - 1;
}

// A polyline, segment by segment: its vertices, the middle of each segment and the centre of each
// arc segment; each segment is a piece (one of no length boxed by its vertex).
void OfferPolyline(const AcDbPolyline* pl, AcDbObjectId id, uint32_t order, Offer& out) {
  const unsigned n = pl->numVerts(), segs = SegCount(pl);
  AcGePoint3d p;
  for (unsigned i = 0; i < n; ++i)
    if (pl->getPointAt(i, p) == Acad::eOk) out.Add(SnapKind::kEnd, p);
  if (pl->closed() && n > 0 && pl->getPointAt(0u, p) == Acad::eOk) out.Add(SnapKind::kEnd, p);
  for (unsigned i = 0; i < segs; ++i)
    if (pl->getPointAtParam(i + 0.5, p) == Acad::eOk) out.Add(SnapKind::kMid, p);
  AcGeCircArc3d arc;
  for (unsigned i = 0; i < n; ++i)
    if (pl->segType(i) == AcDbPolyline::kArc && pl->getArcSegAt(i, arc) == Acad::eOk)
      out.Add(SnapKind::kCenter, arc.center());
  std::vector<KesPiece> one(1);
  for (unsigned i = 0; i < segs; ++i) {
    AcDbExtents e;
    if (PolylineSegPiece(pl, i, one[0]))
      kesAddPieceExtents(one, e);
    else if (pl->getPointAt(i, p) == Acad::eOk)
      e.addPoint(p);
    Box2d box;
    if (BoxOf(e, box)) out.pieces.push_back({{id, order, static_cast<int32_t>(i)}, box});
  }
}

// Another curve: its two ends and the middle of its length when it is open, and the centre of an
// arc, circle or ellipse; the curve is one piece. A curve whose extents are not finite (a radius
// that is no number, ends past what a double holds once measured) offers nothing: what it would
// offer is not a point of it.
void OfferCurve(const AcDbCurve* c, AcDbObjectId id, uint32_t order, Offer& out) {
  AcDbExtents e;
  Box2d box;
  if (c->getGeomExtents(e) != Acad::eOk || !BoxOf(e, box)) return;
  AcGePoint3d p;
  if (!c->isClosed()) {
    double p0 = 0, p1 = 0, da = 0, db = 0;
    if (c->getStartPoint(p) == Acad::eOk) out.Add(SnapKind::kEnd, p);
    if (c->getEndPoint(p) == Acad::eOk) out.Add(SnapKind::kEnd, p);
    if (c->getStartParam(p0) == Acad::eOk && c->getEndParam(p1) == Acad::eOk && c->getDistAtParam(p0, da) == Acad::eOk &&
        c->getDistAtParam(p1, db) == Acad::eOk && std::isfinite(da) && std::isfinite(db) &&
        c->getPointAtDist((da + db) / 2, p) == Acad::eOk)
      out.Add(SnapKind::kMid, p);
  }
  if (const AcDbArc* a = AcDbArc::cast(c)) out.Add(SnapKind::kCenter, a->center());
  if (const AcDbCircle* ci = AcDbCircle::cast(c)) out.Add(SnapKind::kCenter, ci->center());
  if (const AcDbEllipse* el = AcDbEllipse::cast(c)) out.Add(SnapKind::kCenter, el->center());
  out.pieces.push_back({{id, order, -1}, box});
}
}  // namespace

bool PolylineSegPiece(const AcDbPolyline* pl, unsigned i, KesPiece& p) {
  switch (pl->segType(i)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d ln;
      if (pl->getLineSegAt(i, ln) != Acad::eOk) return false;
      p.kind = KesPiece::kSeg;
      p.a = ln.startPoint();
      p.b = ln.endPoint();
      return true;
    }
    case AcDbPolyline::kArc:
      p.kind = KesPiece::kArc;
      return pl->getArcSegAt(i, p.arc) == Acad::eOk;
    default:
      return false;
  }
}

struct SnapIndex::Impl {
  // An entity of model space: its order there and the slots of what it offers now.
  struct Entry {
    uint32_t order = 0;
    std::vector<uint32_t> points, pieces;
  };
  const AcDbDatabase* db = nullptr;
  uint64_t serial = 0;
  unsigned long long stamp = ~0ull;
  std::unordered_map<const KesObjectStub*, Entry> entities;
  uint32_t nextOrder = 0;
  std::vector<SpecialPoint> points;
  std::vector<uint32_t> freePoints;
  std::vector<Piece> pieces;
  std::vector<Box2d> pieceBoxes;
  std::vector<uint32_t> freePieces;
  bgi::rtree<PointValue, TreeParams> pointTree;
  bgi::rtree<BoxValue, TreeParams> pieceTree;

  // What the entity offers, when it is a live curve of model space.
  bool Collect(AcDbObjectId id, AcDbObjectId modelSpace, uint32_t order, Offer& out) const {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool inModel = ent->ownerId() == modelSpace;
    if (const AcDbPolyline* pl = inModel ? AcDbPolyline::cast(ent) : nullptr)
      OfferPolyline(pl, id, order, out);
    else if (const AcDbCurve* c = inModel ? AcDbCurve::cast(ent) : nullptr)
      OfferCurve(c, id, order, out);
    ent->close();
    for (size_t k = 0; k < out.points.size(); ++k) out.points[k].seq = (static_cast<uint64_t>(order) << 32) + k;
    return inModel;
  }

  uint32_t Slot(std::vector<uint32_t>& freeSlots, size_t size) {
    if (freeSlots.empty()) return static_cast<uint32_t>(size);
    uint32_t s = freeSlots.back();
    freeSlots.pop_back();
    return s;
  }

  // Stores what an entity offers; into the trees, or into the lists a whole build packs.
  void Store(const Offer& o, Entry& e, std::vector<PointValue>* packPoints, std::vector<BoxValue>* packBoxes) {
    for (const SpecialPoint& p : o.points) {
      const uint32_t s = Slot(freePoints, points.size());
      if (s == points.size()) points.push_back(p);
      else points[s] = p;
      e.points.push_back(s);
      PointValue v(BgPoint(p.x, p.y), s);
      if (packPoints) packPoints->push_back(v);
      else pointTree.insert(v);
    }
    for (const auto& [piece, box] : o.pieces) {
      const uint32_t s = Slot(freePieces, pieces.size());
      if (s == pieces.size()) {
        pieces.push_back(piece);
        pieceBoxes.push_back(box);
      } else {
        pieces[s] = piece;
        pieceBoxes[s] = box;
      }
      e.pieces.push_back(s);
      BoxValue v(ToBg(box), s);
      if (packBoxes) packBoxes->push_back(v);
      else pieceTree.insert(v);
    }
  }

  void Forget(Entry& e) {
    for (uint32_t s : e.points) {
      pointTree.remove(PointValue(BgPoint(points[s].x, points[s].y), s));
      freePoints.push_back(s);
    }
    for (uint32_t s : e.pieces) {
      pieceTree.remove(BoxValue(ToBg(pieceBoxes[s]), s));
      pieces[s].id = AcDbObjectId();
      freePieces.push_back(s);
    }
    e.points.clear();
    e.pieces.clear();
  }

  // The whole drawing afresh, the trees packed in one go.
  void Build(AcDbDatabase* d) {
    entities.clear();
    points.clear();
    freePoints.clear();
    pieces.clear();
    pieceBoxes.clear();
    freePieces.clear();
    nextOrder = 0;
    db = d;
    serial = d->kesContentSerial();
    d->kesTakeTouched();
    std::vector<PointValue> packPoints;
    std::vector<BoxValue> packBoxes;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, d->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
      const std::vector<AcDbObjectId> ids = ms->kesEntities();
      ms->close();
      entities.reserve(ids.size());
      for (const AcDbObjectId& id : ids) {
        Entry& e = entities[id.stub()];
        e.order = nextOrder++;
        Offer o;
        if (Collect(id, d->modelSpaceId(), e.order, o)) Store(o, e, &packPoints, &packBoxes);
      }
    }
    pointTree = bgi::rtree<PointValue, TreeParams>(packPoints.begin(), packPoints.end());
    pieceTree = bgi::rtree<BoxValue, TreeParams>(packBoxes.begin(), packBoxes.end());
  }
};

SnapIndex::SnapIndex() : impl_(std::make_unique<Impl>()) {}
SnapIndex::~SnapIndex() = default;

void SnapIndex::Update(AcDbDatabase* db) {
  Impl& m = *impl_;
  if (db == nullptr) return;
  if (m.db == db && m.serial == db->kesContentSerial() && m.stamp == kesEditStamp()) return;
  m.stamp = kesEditStamp();
  if (m.db != db || m.serial != db->kesContentSerial()) {
    m.Build(db);
    return;
  }
  const std::vector<AcDbObjectId> touched = db->kesTakeTouched();
  // Most of the drawing changed: packing it afresh is quicker than one change at a time.
  if (touched.size() > 1000 && touched.size() > m.entities.size() / 2) {
    m.Build(db);
    return;
  }
  const AcDbObjectId modelSpace = db->modelSpaceId();
  for (const AcDbObjectId& id : touched) {
    auto it = m.entities.find(id.stub());
    if (it != m.entities.end()) m.Forget(it->second);
    Offer o;
    const uint32_t order = it != m.entities.end() ? it->second.order : m.nextOrder;
    if (!m.Collect(id, modelSpace, order, o)) continue;
    if (it == m.entities.end()) {
      it = m.entities.emplace(id.stub(), Impl::Entry{}).first;
      it->second.order = m.nextOrder++;
    }
    m.Store(o, it->second, nullptr, nullptr);
  }
}

void SnapIndex::NearPoints(double x, double y, double r, size_t maxItems,
                           const std::function<bool(const SpecialPoint&, double)>& visit) const {
  const Impl& m = *impl_;
  if (!(r >= 0) || maxItems == 0 || m.pointTree.empty()) return;
  const double r2 = r * r;
  size_t visited = 0;
  for (auto it = m.pointTree.qbegin(bgi::nearest(BgPoint(x, y), static_cast<unsigned>(maxItems)));
       it != m.pointTree.qend() && visited < maxItems; ++it) {
    const SpecialPoint& p = m.points[it->second];
    const double d2 = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    if (!(d2 <= r2)) return;  // nearest first: every later one lies farther
    ++visited;
    if (!visit(p, d2)) return;
  }
}

void SnapIndex::NearPieces(double x, double y, double r, size_t maxItems,
                           const std::function<bool(const Piece&)>& visit) const {
  const Impl& m = *impl_;
  if (!(r >= 0) || maxItems == 0 || m.pieceTree.empty()) return;
  const double r2 = r * r;
  size_t visited = 0;
  for (auto it = m.pieceTree.qbegin(bgi::nearest(BgPoint(x, y), static_cast<unsigned>(maxItems)));
       it != m.pieceTree.qend() && visited < maxItems; ++it) {
    if (!(m.pieceBoxes[it->second].DistSq(x, y) <= r2)) return;
    ++visited;
    if (!visit(m.pieces[it->second])) return;
  }
}
}  // namespace kes::ed
