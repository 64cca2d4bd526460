#include "standalone/path/NcDxfImporter.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <new>
#include <streambuf>
#include <string_view>
#include <utility>

#include "platform/win/point_tolerance.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/path/NcDxfGuard.h"

namespace {
constexpr double kMinBulge = 0.00001;
// An arc turning by a quarter radian or more (its bulge the tangent of a sixteenth radian) stays
// an arc, however short.
const double kTurningBulge = std::tan(0.0625);
constexpr int kMaxNesting = 32;              // references within references
constexpr long long kMaxCells = 100000;      // rows times columns of one array reference
// Entities references may add to one import (a reference that adds none counts one). Each placed
// entity costs the drawing about a kilobyte with its undo images: this many stay within a few
// hundred megabytes and seconds, however many a small file's fan-outs of blocks ask for.
constexpr long long kMaxPlaced = 100000;
const char* const kPaperSpace = "paper space";  // what the import names the entities of paper space

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The library's input: the text and then a tail, read in place (neither is copied). Nothing writes
// into the get area: the library only reads lines.
class TextBuf : public std::streambuf {
 public:
  TextBuf(std::string_view text, std::string_view tail) : m_tail(tail) { Show(text); }

 protected:
  int_type underflow() override {
    while (gptr() == egptr() && !m_tail.empty()) Show(std::exchange(m_tail, std::string_view()));
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  void Show(std::string_view part) {
    char* const b = const_cast<char*>(part.data());
    setg(b, b, b + part.size());
  }
  std::string_view m_tail;
};

// Runs the library's reader on a stream. The library is outside code: whatever it throws on
// damaged input stays here, and what it reported before is kept.
void LibraryRead(std::istream& stream, CNcDxfImporter& importer) {
  auto reader = std::make_unique<DL_Dxf>();  // over a megabyte: not on the stack
  try {
    reader->in(stream, &importer);
  } catch (...) {
  }
}

// The arc a polyline segment from s to e with the bulge describes, or false when it is a line: a
// bulge below the smallest one, or an arc whose height over the chord stays within the point
// tolerance (the chord is that arc, as near as the drawing tells points apart). The construction
// through the arc's middle point is kept where it finds a centre; where it cannot (the chord and
// the arc are too nearly straight for it) the centre comes from the bulge.
bool BulgeArc(const CAcGePoint2d& s, const CAcGePoint2d& e, double bulge, CAcDbArc*& pArc) {
  // A small fillet turns the contour's direction however low it stands over its chord: read as
  // its chord, it would make two corners where the drawing has none.
  const bool turns = std::fabs(bulge) >= kTurningBulge && s.DistanceTo(e) >= AcGePointTol();
  if (std::fabs(bulge) < kMinBulge || !(std::fabs(bulge) * s.DistanceTo(e) / 2.0 >= AcGePointTol() || turns)) return false;
  const CAcGeVector2d chord = e - s;
  const CAcGePoint2d mid((s.x + e.x) / 2.0, (s.y + e.y) / 2.0);
  const CAcGePoint2d m(mid.x + chord.y * bulge / 2.0, mid.y - chord.x * bulge / 2.0);
  CAcGePoint2d centre;
  if (AcGeCentreOfThreePoints(s, m, e, centre)) {
    pArc = new CAcDbArc(s, e, bulge);
    return true;
  }
  // The centre lies on the chord's perpendicular, to the left of the travel for a positive bulge.
  const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
  centre = CAcGePoint2d(mid.x - chord.y * k, mid.y + chord.x * k);
  pArc = new CAcDbArc(centre, s.DistanceTo(centre), (s - centre).Angle(), (e - centre).Angle(), bulge > 0 ? 0 : 1);
  return true;
}

}  // namespace

CNcDxfImporter::CNcDxfImporter(CNcDoc* pDocument, CNcCommandView* pView)
    : scale(1.0), announcedCount(0), closed(0), vertexCount(0), prevX(0), prevY(0), firstX(0), firstY(0),
      prevBulge(0), m_budget(kMaxPlaced), m_budgetSet(kMaxPlaced), m_undo(pDocument, pView) {}

CNcDxfImporter::~CNcDxfImporter() = default;  // the undo scope commits

void CNcDxfImporter::AddEntity(CAcDbEntity* pEntity) {
  m_undo.AddCreated(pEntity);
  ++m_imported;
}

bool CNcDxfImporter::Reached(NcDxfReported kind) {
  const int k = static_cast<int>(kind);
  const std::vector<size_t>& at = m_reportedAt[k];
  size_t& next = m_reportedNext[k];
  while (next < at.size() && at[next] < m_mark) ++next;
  if (next == at.size()) return false;  // not seen by the scan: where it stands is unknown
  PassTo(at[next]);
  m_mark = at[next++] + 1;
  if (!m_paper[m_mark - 1]) return false;
  m_leftOut.Add(kPaperSpace);
  return true;
}

void CNcDxfImporter::PassTo(size_t mark) {
  for (; m_mark < mark && m_mark < m_marks.size(); ++m_mark)
    if (m_marks[m_mark] >= 0) m_leftOut.Add(m_paper[m_mark] ? kPaperSpace : m_leftOutKinds[static_cast<size_t>(m_marks[m_mark])]);
}

void CNcDxfImporter::addPoint(const DL_PointData& d) {
  if (Reached(NcDxfReported::Point)) return;
  NcDxfItem item;
  item.kind = NcDxfItem::Point;
  item.v[0] = d.x, item.v[1] = d.y;
  Put(item);
}

void CNcDxfImporter::addLine(const DL_LineData& d) {
  if (Reached(NcDxfReported::Line)) return;
  NcDxfItem item;
  item.kind = NcDxfItem::Line;
  item.v[0] = d.x1, item.v[1] = d.y1, item.v[2] = d.x2, item.v[3] = d.y2;
  Put(item);
}

void CNcDxfImporter::addArc(const DL_ArcData& d) {
  if (Reached(NcDxfReported::Arc)) return;
  if (!(d.radius > 0)) return m_leftOut.Add("invalid ARC");  // no arc: left out and named
  NcDxfItem item;
  item.kind = NcDxfItem::Arc;
  item.v[0] = d.cx, item.v[1] = d.cy, item.v[2] = d.radius;
  item.v[3] = d.angle1 * kAcGePi / 180.0, item.v[4] = d.angle2 * kAcGePi / 180.0;
  if (FromOwnPlane(item, EntityPlane())) Put(item);
}

void CNcDxfImporter::addCircle(const DL_CircleData& d) {
  if (Reached(NcDxfReported::Circle)) return;
  if (!(d.radius > 0)) return m_leftOut.Add("invalid CIRCLE");  // no circle: left out and named
  NcDxfItem item;
  item.kind = NcDxfItem::Circle;
  item.v[0] = d.cx, item.v[1] = d.cy, item.v[2] = d.radius;
  if (FromOwnPlane(item, EntityPlane())) Put(item);
}

bool CNcDxfImporter::EntityPlane(NcDxfPlace& place) {
  const DL_Extrusion* extrusion = getExtrusion();
  const double* n = extrusion ? extrusion->getDirection() : nullptr;
  if (n == nullptr || (n[0] == 0 && n[1] == 0 && n[2] == 1)) return false;
  place = NcDxfPlaneToWorld(n[0], n[1], n[2], extrusion->getElevation());
  return !place.IsIdentity();
}

const NcDxfPlace* CNcDxfImporter::EntityPlane() { return EntityPlane(m_entityPlace) ? &m_entityPlace : nullptr; }

bool CNcDxfImporter::FromOwnPlane(NcDxfItem& item, const NcDxfPlace* place) {
  if (place == nullptr) return true;  // drawn in the drawing's own plane
  double* v = item.v;
  double size = 1, turn = 0;
  bool mirrored = false;
  const bool curved = item.kind == NcDxfItem::Arc || item.kind == NcDxfItem::Circle ||
                      (item.kind == NcDxfItem::Segment && std::fabs(v[4]) >= kMinBulge);
  if (curved && !place->Similar(size, turn, mirrored)) {  // a tilted plane: seen from above, an ellipse
    LeaveOutCurve(item, "tilted");
    return false;
  }
  double x = v[0], y = v[1];
  place->Apply(x, y, v[0], v[1]);
  switch (item.kind) {
    case NcDxfItem::Segment:
      x = v[2], y = v[3];
      place->Apply(x, y, v[2], v[3]);
      if (mirrored) v[4] = -v[4];
      break;
    case NcDxfItem::Arc: {
      // Mirrored, the arc runs counter-clockwise from the image of its end.
      const double a1 = v[3], a2 = v[4];
      v[3] = mirrored ? turn - a2 : a1 + turn;
      v[4] = mirrored ? turn - a1 : a2 + turn;
      v[2] *= size;
      break;
    }
    case NcDxfItem::Circle:
      v[2] *= size;
      break;
    default:
      break;
  }
  return true;
}

void CNcDxfImporter::LeaveOutCurve(const NcDxfItem& item, const char* why) {
  std::string kind = item.kind == NcDxfItem::Circle ? "CIRCLE" : "ARC";
  if (item.kind == NcDxfItem::Segment) {
    const std::pair<int, long long> at(item.polyline, m_cell);
    if (at == m_polylineLeftOut) return;  // this polyline is counted here already
    m_polylineLeftOut = at;
    kind = item.lightweight ? "LWPOLYLINE" : "POLYLINE";
  }
  m_leftOut.Add(kind + " (" + why + ")");
}

void CNcDxfImporter::addBlock(const DL_BlockData& d) {
  m_blocks.Open(d.name, d.bpx, d.bpy);
  m_counts.clear();  // a block counted before may refer to this one
}

void CNcDxfImporter::endBlock() {
  EndPolyline3d();
  m_blocks.Close();
}

void CNcDxfImporter::addInsert(const DL_InsertData& d) {
  if (Reached(NcDxfReported::Insert)) return;
  NcDxfInsert in;
  in.block = d.name;
  in.x = d.ipx, in.y = d.ipy, in.z = d.ipz, in.sx = d.sx, in.sy = d.sy, in.angle = d.angle;
  in.cols = d.cols, in.rows = d.rows, in.colStep = d.colSp, in.rowStep = d.rowSp;
  if (const double* n = getExtrusion()->getDirection()) in.nx = n[0], in.ny = n[1], in.nz = n[2];
  Put(m_blocks.Keep(in));
}

void CNcDxfImporter::Put(const NcDxfItem& item) {
  if (m_blocks.IsOpen()) m_blocks.Record(item);
  else Emit(item, NcDxfPlace(), 0);
}

void CNcDxfImporter::Emit(const NcDxfItem& item, const NcDxfPlace& place, int depth, const char* why) {
  const double* v = item.v;
  double x1, y1, x2, y2, size = 1, turn = 0;
  bool mirrored = false;
  if (item.kind == NcDxfItem::Insert) return Expand(item, place, depth, why);
  if (depth > 0 && m_budget-- <= 0) return m_leftOut.Add("INSERT");
  const bool curved = item.kind == NcDxfItem::Arc || item.kind == NcDxfItem::Circle ||
                      (item.kind == NcDxfItem::Segment && std::fabs(v[4]) >= kMinBulge);
  if (curved && !place.Similar(size, turn, mirrored))  // an ellipse under this reference
    return LeaveOutCurve(item, why != nullptr ? why : "scaled unevenly");
  place.Apply(v[0], v[1], x1, y1);
  x1 *= scale, y1 *= scale;
  switch (item.kind) {
    case NcDxfItem::Point:
      if (Finite({x1, y1})) AddEntity(new CAcDbPoint(CAcGePoint2d(x1, y1)));
      break;
    case NcDxfItem::Line:
    case NcDxfItem::Segment:
      place.Apply(v[2], v[3], x2, y2);
      x2 *= scale, y2 *= scale;
      if (!Finite({x1, y1, x2, y2, v[4]})) break;
      if (CAcDbArc* pArc = nullptr;
          item.kind == NcDxfItem::Segment && BulgeArc(CAcGePoint2d(x1, y1), CAcGePoint2d(x2, y2), mirrored ? -v[4] : v[4], pArc))
        AddEntity(pArc);
      else AddEntity(new CAcDbLine(CAcGePoint2d(x1, y1), CAcGePoint2d(x2, y2)));
      break;
    case NcDxfItem::Circle:
      if (Finite({x1, y1, v[2] * size * scale})) AddEntity(new CAcDbCircle(CAcGePoint2d(x1, y1), v[2] * size * scale));
      break;
    case NcDxfItem::Arc: {
      // A mirror runs the arc the other way: counter-clockwise from the image of its end.
      const double a1 = mirrored ? turn - v[4] : v[3] + turn, a2 = mirrored ? turn - v[3] : v[4] + turn;
      if (Finite({x1, y1, v[2] * size * scale, a1, a2}))
        AddEntity(new CAcDbArc(CAcGePoint2d(x1, y1), v[2] * size * scale, a1, a2, 0));
      break;
    }
    case NcDxfItem::Insert:
      break;
  }
}

long long CNcDxfImporter::PlacedBy(const NcDxfInsert& in, int depth) {
  const CNcDxfBlocks::Block* block = m_blocks.Find(in.block);
  const long long cells = static_cast<long long>(std::max(in.cols, 1)) * std::max(in.rows, 1);
  // What Expand leaves out places nothing.
  if (block == nullptr || depth >= kMaxNesting || cells > kMaxCells ||
      std::find(m_counting.begin(), m_counting.end(), block) != m_counting.end())
    return 0;
  const long long each = std::max(1LL, CountOf(*block, depth).placed);  // at most the budget and one
  return std::min(m_budgetSet + 1, cells * each);
}

const CNcDxfImporter::Count& CNcDxfImporter::CountOf(const CNcDxfBlocks::Block& block, int depth) {
  const auto key = std::make_pair(&block, depth);
  if (auto known = m_counts.find(key); known != m_counts.end()) return known->second;
  // Depth first through the references, each block and depth counted once: the work grows with
  // the items of the blocks, not with what they place.
  m_counting.push_back(&block);
  Count count;
  count.cut = block.items.size();
  bool full = false;
  for (size_t i = 0; i < block.items.size(); ++i) {
    const NcDxfItem& item = block.items[i];
    if (item.kind != NcDxfItem::Insert) {
      count.placed = std::min(m_budgetSet + 1, count.placed + 1);
      continue;
    }
    if (full) continue;
    const long long adds = PlacedBy(m_blocks.InsertOf(item), depth + 1);
    if (count.placed + adds > m_budgetSet) {
      full = true;
      count.cut = i;
      continue;
    }
    count.placed += adds;
  }
  m_counting.pop_back();
  return m_counts[key] = count;
}

void CNcDxfImporter::Expand(const NcDxfItem& item, const NcDxfPlace& place, int depth, const char* why) {
  const NcDxfInsert& in = m_blocks.InsertOf(item);
  const CNcDxfBlocks::Block* block = m_blocks.Find(in.block);
  if (block == nullptr && depth == 0 && !m_readDone) {
    m_leftOut.Add("INSERT", 0);  // should it come to nothing, it is named where it stands
    return m_deferred.push_back(item);
  }
  // A missing block, one that would hold itself, nesting deeper than drawings do, an array too
  // large or a reference that flattens its block are left out.
  if (block == nullptr || depth >= kMaxNesting || static_cast<long long>(in.cols) * in.rows > kMaxCells ||
      std::find(m_expanding.begin(), m_expanding.end(), block) != m_expanding.end() || m_budget <= 0)
    return m_leftOut.Add("INSERT");
  // A reference of the drawing is counted before it places anything: one that would pass what is
  // left of the budget is left out whole, as is every one after it.
  if (depth == 0) {
    const long long adds = std::max(1LL, PlacedBy(in, 0));
    if (m_budgetFull || adds > m_budget) {
      m_budgetFull = true;
      return m_leftOut.Add("INSERT");
    }
  }
  const std::vector<NcDxfPlace> cells = CNcDxfBlocks::Cells(in, *block);
  if (cells.empty() || !(std::fabs(cells.front().Det()) > 0) || !std::isfinite(cells.front().Det()))
    return m_leftOut.Add("INSERT");
  // A reference tilted out of the drawing's plane distorts its arcs for that reason.
  double size, turn;
  bool mirrored;
  if (!NcDxfPlaneToWorld(in.nx, in.ny, in.nz, in.z).Similar(size, turn, mirrored)) why = "tilted";
  // The references the count cut from the block are left out; they are named once.
  CountOf(*block, depth);
  Count& count = m_counts[std::make_pair(block, depth)];
  const bool name = !count.named;
  count.named = true;
  const size_t cut = count.cut;
  if (name)
    for (size_t i = cut; i < block->items.size(); ++i)
      if (block->items[i].kind == NcDxfItem::Insert) m_leftOut.Add("INSERT");
  // Each cell counts what it places, and one at least: a cell that places nothing (an empty
  // block, or references left out) is still walked, and arrays of such cells would otherwise be
  // walked without bound.
  m_expanding.push_back(block);
  for (const NcDxfPlace& cell : cells) {
    ++m_cell;
    if (block->items.empty()) {
      if (m_budget-- <= 0) m_leftOut.Add("INSERT");
      continue;
    }
    const long long before = m_budget;
    const NcDxfPlace to = place.After(cell);
    for (size_t i = 0; i < block->items.size(); ++i)
      if (i < cut || block->items[i].kind != NcDxfItem::Insert) Emit(block->items[i], to, depth + 1, why);
    if (m_budget == before && m_budget > 0) --m_budget;
  }
  m_expanding.pop_back();
}

void CNcDxfImporter::addPolyline(const DL_PolylineData& d) {
  EndPolyline3d();
  const bool paper = Reached(NcDxfReported::Polyline);
  announcedCount = static_cast<INT>(d.number);
  m_polylineLightweight = false;
  // The library announces no count for a classic polyline: the count of its vertices in the file.
  if (!m_polylineCounts.empty()) {
    if (m_polylineCounts.front() >= 0) announcedCount = m_polylineCounts.front();
    m_polylineLightweight = m_polylineCounts.front() < 0;
    m_polylineCounts.pop_front();
  }
  ++m_polylines;
  if (paper) announcedCount = 0;  // its vertices are dropped
  // A mesh (a polygon mesh, 16, or a polyface mesh, 64) is a surface, no contour: its vertices
  // are dropped and it is named as the host names it.
  if ((d.flags & (16 | 64)) != 0) {
    if (!paper) m_leftOut.Add("POLYLINE");
    announcedCount = 0;
  }
  closed = (d.flags & 1) ? 1 : 0;
  vertexCount = 0;
  prevX = prevY = 0.0;
  // The vertices of a 2-D polyline lie in its own plane; those of a 3-D polyline or a mesh are
  // drawing coordinates.
  m_polylineInPlane = (d.flags & (8 | 16 | 64)) == 0 && EntityPlane(m_polylinePlace);
  m_polyline3d = (d.flags & 8) != 0 && (d.flags & (16 | 64)) == 0;
  m_polylineFlat = true;
}

void CNcDxfImporter::EndPolyline3d() {
  if (!m_polyline3d) return;
  m_polyline3d = false;
  std::vector<NcDxfItem> waiting;
  waiting.swap(m_polylineWaiting);
  if (!m_polylineFlat) return m_leftOut.Add("POLYLINE (not flat)");
  for (const NcDxfItem& item : waiting) Put(item);
}

void CNcDxfImporter::addVertex(const DL_VertexData& d) {
  if (vertexCount >= announcedCount) {
    vertexCount = 0;
    announcedCount = 0;
    return;
  }
  ++vertexCount;
  if (m_polyline3d) {
    // Flat as near as the drawing tells points apart: the heights spread no more than that.
    if (vertexCount == 1) m_polylineLowZ = m_polylineHighZ = d.z;
    m_polylineLowZ = std::min(m_polylineLowZ, d.z), m_polylineHighZ = std::max(m_polylineHighZ, d.z);
    if (!(m_polylineHighZ - m_polylineLowZ <= kes::kPointTolerance)) m_polylineFlat = false;
  }
  if (vertexCount == 1) {
    prevX = firstX = d.x;
    prevY = firstY = d.y;
    prevBulge = d.bulge;
  } else {
    AddSegment(prevX, prevY, d.x, d.y, prevBulge);
    prevX = d.x;
    prevY = d.y;
    prevBulge = d.bulge;
    if (vertexCount == announcedCount && closed) AddSegment(d.x, d.y, firstX, firstY, d.bulge);
  }
  if (vertexCount == announcedCount) EndPolyline3d();
}

void CNcDxfImporter::AddSegment(double x1, double y1, double x2, double y2, double bulge) {
  NcDxfItem item;
  item.kind = NcDxfItem::Segment;
  item.v[0] = x1, item.v[1] = y1, item.v[2] = x2, item.v[3] = y2, item.v[4] = bulge;
  item.polyline = m_polylines, item.lightweight = m_polylineLightweight;
  if (!FromOwnPlane(item, m_polylineInPlane ? &m_polylinePlace : nullptr)) return;
  if (m_polyline3d) m_polylineWaiting.push_back(item);
  else Put(item);
}

void CNcDxfImporter::setVariableDouble(const std::string& key, double value, int code) {
  if (key == "$DIMLFAC" && code == 40) scale = value;
}

BOOL CNcDxfImporter::ReadText(const std::string& text) {
  NcDxfScan scan;
  std::string mended;
  const std::string& guarded = NcDxfGuardMend(text, scan, mended) ? mended : text;
  // A text without a section is no drawing, and a direction that is not a finite number tells of
  // a damaged file, as the host's reader holds: neither reaches the library.
  if (scan.badDirection || !scan.hasSection) return FALSE;
  m_polylineCounts = std::move(scan.polylineCounts);
  m_marks = std::move(scan.marks);
  m_paper = std::move(scan.paper);
  m_leftOutKinds = std::move(scan.leftOutKinds);
  m_mark = 0;
  for (int k = 0; k < static_cast<int>(NcDxfReported::Count); ++k) m_reportedAt[k].clear(), m_reportedNext[k] = 0;
  for (size_t i = 0; i < m_marks.size(); ++i)
    if (m_marks[i] < 0) m_reportedAt[-1 - m_marks[i]].push_back(i);
  // The library reports an entity when the next one begins: a file cut short gets the end marker,
  // so that its last whole entity is imported too.
  TextBuf buffer(guarded, scan.ended ? "" : "\n0\nEOF\n");
  std::istream stream(&buffer);
  m_readDone = false;
  LibraryRead(stream, *this);
  EndPolyline3d();
  PassTo(m_marks.size());
  // The drawing's references to blocks the file defines after them.
  m_readDone = true;
  m_blocks.Close();
  std::vector<NcDxfItem> deferred;
  deferred.swap(m_deferred);
  for (const NcDxfItem& item : deferred) Emit(item, NcDxfPlace(), 0);
  return TRUE;
}

BOOL CNcDxfImporter::ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return FALSE;
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kNcDxfMaxFileBytes) return FALSE;
  file.seekg(0);
  std::string text;
  try {
    text.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (!file.read(text.data(), size)) return FALSE;
  return ReadText(text);
}
