// Block references of the DXF import: what a block definition holds, where an INSERT puts it, and
// the planar map from block coordinates to drawing coordinates.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// p' = (a x + b y + e, c x + d y + f).
struct NcDxfPlace {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  void Apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + b * y + e;
    oy = c * x + d * y + f;
  }
  // This map after inner: p -> this(inner(p)).
  NcDxfPlace After(const NcDxfPlace& inner) const;
  double Det() const { return a * d - b * c; }
  // True when the map keeps circles circles (rotation and uniform scale, maybe mirrored): the
  // scale, the rotation of the x axis and whether it mirrors.
  bool Similar(double& scale, double& angle, bool& mirrored) const;
  bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
};

// The map from an entity's own coordinates (the plane of its extrusion direction, by the format's
// arbitrary-axis rule, at the given elevation) to the drawing's, seen from above: the identity for
// the extrusion (0, 0, 1), a mirror in x for (0, 0, -1). The direction is brought to unit length
// without overflow or underflow (divided by its largest component first), so that any finite
// direction but zero gives its plane; zero, or numbers that are not finite (which the import
// refuses before), count as (0, 0, 1).
NcDxfPlace NcDxfPlaneToWorld(double nx, double ny, double nz, double elevation);

// One recorded item of a block definition, in block coordinates as the file has them.
struct NcDxfItem {
  enum Kind { Point, Line, Arc, Circle, Segment, Insert };
  Kind kind = Point;
  // Point: x y. Line: x1 y1 x2 y2. Arc: cx cy r a1 a2 (radians, counter-clockwise). Circle: cx cy
  // r. Segment (of a polyline): x1 y1 x2 y2 bulge. Insert: see NcDxfInsert.
  double v[5] = {};
  int insert = -1;  // index into the inserts of the block store
  // Segment: the polyline's place among the file's polylines, and whether it is a lightweight one.
  int polyline = -1;
  bool lightweight = false;
};

// An INSERT as the file gives it: block name, insertion point, scales, rotation (degrees), the
// columns and rows of an array with their spacings, and the extrusion direction.
struct NcDxfInsert {
  std::string block;
  double x = 0, y = 0, z = 0, sx = 1, sy = 1, angle = 0;
  int cols = 1, rows = 1;
  double colStep = 0, rowStep = 0;
  double nx = 0, ny = 0, nz = 1;
};

class CNcDxfBlocks {
public:
  struct Block {
    double baseX = 0, baseY = 0;
    std::vector<NcDxfItem> items;
  };

  // Opens a definition; items recorded from now on belong to it until Close. A name defined
  // before keeps its first definition (the later one collects into a throw-away block).
  void Open(const std::string& name, double baseX, double baseY);
  void Close() { m_pOpen = nullptr; }
  bool IsOpen() const { return m_pOpen != nullptr; }
  void Record(const NcDxfItem& item) { m_pOpen->items.push_back(item); }
  // Keeps an insert and returns the item that refers to it.
  NcDxfItem Keep(const NcDxfInsert& insert);
  const NcDxfInsert& InsertOf(const NcDxfItem& item) const { return m_inserts[item.insert]; }
  // The definition of a name (case does not matter), or null.
  const Block* Find(const std::string& name) const;

  // The maps of one reference (one per cell of an array, rows then columns) from block
  // coordinates into the coordinates of the reference's owner.
  static std::vector<NcDxfPlace> Cells(const NcDxfInsert& insert, const Block& block);

private:
  std::map<std::string, Block> m_blocks;  // by upper-case name
  Block m_spare;                          // a repeated definition collects here
  Block* m_pOpen = nullptr;
  std::vector<NcDxfInsert> m_inserts;
};

// What an import left out, per kind, in the order the kinds first occurred, as one line:
// "3 entities not imported: 2 ARC, 1 INSERT" ("" when nothing was left out).
class CNcDxfLeftOut {
public:
  // Counts n of the kind; n = 0 keeps the kind's place in the order without counting it yet.
  void Add(const std::string& kind, int n = 1);
  std::string Text() const;

private:
  std::vector<std::pair<std::string, int>> m_kinds;
};
