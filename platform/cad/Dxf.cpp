// ASCII DXF: reading the entities (with layers and blocks) of any release that writes them.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

#include "platform/cad/AcDbBlockReference.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/DxfGroups.h"
#include "platform/cad/DxfValues.h"
#include "platform/cad/PlacedBudget.h"
#include "platform/win/codec.h"
#include "platform/win/paths.h"
#include "platform/win/point_tolerance.h"

namespace {
struct DxfError {
  int line = 0;
  std::string text;
};

// The file's bytes in one read (more reads only when it grows meanwhile or cannot tell its size);
// false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  struct stat st {};
  size_t have = 0;
  if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    bytes.resize(static_cast<size_t>(st.st_size));
    have = std::fread(bytes.data(), 1, bytes.size(), f);
  }
  bytes.resize(have);
  char more[16384];
  for (size_t n; (n = std::fread(more, 1, sizeof more, f)) > 0;) bytes.append(more, n);
  std::fclose(f);
  return true;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

struct RawEntity {
  std::string type;
  int line = 0;
  size_t first = 0, end = 0;             // its groups after the 0 group, in the read list
  std::vector<KesDxfGroup> groups;       // those groups in full, while they are wanted
  std::vector<RawEntity> vertices;       // POLYLINE only
};

// Group i of the list in full; characters the file's code page cannot hold come as \U+XXXX.
void fullGroup(const KesDxfGroupList& gs, size_t i, KesDxfGroup& g) {
  gs.get(i, g);
  const KesValueKind kind = kesValueKindOf(g.code);
  if ((kind == KesValueKind::kString || kind == KesValueKind::kName) && g.text.find('\\') != std::string::npos)
    g.text = kesDxfDecodeText(g.text);
}

// The text of group i as fullGroup gives it.
std::string textAt(const KesDxfGroupList& gs, size_t i) {
  const std::string_view t = gs.textOf(i);
  if (t.find('\\') == std::string_view::npos) return std::string(t);
  KesDxfGroup g;
  fullGroup(gs, i, g);
  return std::move(g.text);
}

// The groups of an object (and of its vertices) in full, for as long as it is being built; the
// drawing's objects are made one by one, so only one of them is held so at a time.
class FullGroups {
 public:
  FullGroups(const KesDxfGroupList& gs, RawEntity& e) : m_e(e) {
    fill(gs, e);
    for (RawEntity& v : e.vertices) fill(gs, v);
  }
  ~FullGroups() {
    std::vector<KesDxfGroup>().swap(m_e.groups);
    for (RawEntity& v : m_e.vertices) std::vector<KesDxfGroup>().swap(v.groups);
  }
  FullGroups(const FullGroups&) = delete;
  FullGroups& operator=(const FullGroups&) = delete;

 private:
  static void fill(const KesDxfGroupList& gs, RawEntity& e) {
    e.groups.resize(e.end - e.first);
    for (size_t i = e.first; i < e.end; ++i) fullGroup(gs, i, e.groups[i - e.first]);
  }
  RawEntity& m_e;
};

struct RawLayer {
  std::string name;
  int color = 7;
};

// A block definition of the BLOCKS section: its name, base point and entities.
struct RawBlock {
  std::string name;
  std::string owner;  // the handle of its block record (330), as handleKey gives it
  int line = 0;
  AcGePoint3d base;
  std::vector<RawEntity> ents;
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A handle as a key: upper case without leading zeros ("001f" and "1F" are one handle).
std::string handleKey(const std::string& text) {
  const std::string h = upper(trim(text));
  const size_t first = h.find_first_not_of('0');
  return first == std::string::npos ? std::string() : h.substr(first);
}

// The owner (330) of an object's groups, the reactors between 102 braces aside; "" when none.
std::string ownerOf(const std::vector<KesDxfGroup>& groups) {
  bool inBraces = false;
  for (const KesDxfGroup& g : groups) {
    if (g.code == 102) inBraces = !g.text.empty() && trim(g.text)[0] == '{';
    else if (g.code == 330 && !inBraces) return handleKey(g.text);
  }
  return std::string();
}

// What marks paper space in a drawing: the blocks of its layouts (the *Paper_Space blocks, and any
// block a layout names whose record names that layout back) and what they own; an entity of the ENTITIES section flagged 67 = 1.
class PaperSpace {
 public:
  // A block record of the BLOCK_RECORD table.
  void addRecord(const std::vector<KesDxfGroup>& groups) {
    std::string handle, name, layout;
    for (const KesDxfGroup& g : groups) {
      if (g.code == 5) handle = handleKey(g.text);
      if (g.code == 2) name = upper(trim(g.text));
      if (g.code == 340) layout = handleKey(g.text);
    }
    if (handle.empty()) return;
    m_recordNames[handle] = name;
    if (!layout.empty()) m_recordLayouts[handle] = layout;
  }
  // A LAYOUT object other than the model's: the block record it names (330 of its AcDbLayout part).
  void addLayout(const std::vector<KesDxfGroup>& groups) {
    bool layoutPart = false;
    std::string handle, record;
    for (const KesDxfGroup& g : groups) {
      if (g.code == 5 && handle.empty()) handle = handleKey(g.text);
      if (g.code == 100) layoutPart = trim(g.text) == "AcDbLayout";
      if (!layoutPart) continue;
      if (g.code == 1 && upper(trim(g.text)) == "MODEL") return;
      if (g.code == 330 && record.empty()) record = handleKey(g.text);
    }
    if (!record.empty() && !handle.empty()) m_layoutRecords.emplace_back(handle, record);
  }
  // Once every record and layout is known: the block records of paper space, by handle and name.
  void settle() {
    for (const auto& [handle, name] : m_recordNames)
      if (isPaperName(name)) m_owners.insert(handle);
    // A layout's block is the record it names that names the layout back: a user's block a
    // layout claims (its record naming no layout, or another) stays a block.
    for (const auto& [layout, handle] : m_layoutRecords) {
      auto named = m_recordNames.find(handle);
      if (named != m_recordNames.end() && named->second.rfind("*MODEL_SPACE", 0) == 0) continue;
      auto back = m_recordLayouts.find(handle);
      if (back == m_recordLayouts.end() || back->second != layout) continue;
      m_owners.insert(handle);
    }
    for (const std::string& handle : m_owners) {
      auto named = m_recordNames.find(handle);
      if (named != m_recordNames.end() && !named->second.empty()) m_names.insert(named->second);
    }
  }
  bool isBlock(const RawBlock& b) const {
    const std::string name = upper(b.name);
    return isPaperName(name) || m_names.count(name) != 0 || (!b.owner.empty() && m_owners.count(b.owner) != 0);
  }
  // An entity of the ENTITIES section that belongs to a layout.
  bool holds(const RawEntity& e) const {
    for (const KesDxfGroup& g : e.groups)
      if (g.code == 67 && g.integer == 1) return true;
    const std::string owner = ownerOf(e.groups);
    return !owner.empty() && m_owners.count(owner) != 0;
  }

 private:
  static bool isPaperName(const std::string& upperName) { return upperName.rfind("*PAPER_SPACE", 0) == 0; }
  std::unordered_map<std::string, std::string> m_recordNames;  // upper-case names by handle
  std::unordered_map<std::string, std::string> m_recordLayouts;  // a record's layout (340), by handle
  std::vector<std::pair<std::string, std::string>> m_layoutRecords;  // (layout, its record) handles
  std::unordered_set<std::string> m_owners;
  std::unordered_set<std::string> m_names;
};

// Appends an object of an entity list: VERTEX and SEQEND join the POLYLINE before them; the
// attributes after an INSERT stay as ATTRIB objects (counted, not built) and their SEQEND ends them.
bool addToList(std::vector<RawEntity>& list, RawEntity&& e, DxfError& err) {
  if (e.type == "VERTEX" || e.type == "SEQEND") {
    if (!list.empty() && list.back().type == "POLYLINE") {
      if (e.type == "VERTEX") list.back().vertices.push_back(std::move(e));
      else list.back().type = "POLYLINE_DONE";
      return true;
    }
    if (e.type == "SEQEND" && !list.empty() && (list.back().type == "ATTRIB" || list.back().type == "INSERT"))
      return true;
    err = {e.line, e.type + " outside a POLYLINE"};
    return false;
  }
  if (!list.empty() && list.back().type == "POLYLINE") {
    err = {e.line, "POLYLINE without SEQEND"};
    return false;
  }
  list.push_back(std::move(e));
  return true;
}

// Step 2: sections; the layers of the LAYER table and the entities of the ENTITIES section.
// Each object keeps where its groups are in the list.
bool splitSections(const KesDxfGroupList& list, std::vector<RawLayer>& layers, std::vector<RawEntity>& ents,
                   std::vector<RawBlock>& blocks, PaperSpace& paper, DxfError& err) {
  const std::vector<KesDxfReadGroup>& gs = list.groups;
  size_t i = 0;
  bool sawEof = false;
  auto startsObject = [&](size_t k) { return gs[k].code == 0; };
  while (i < gs.size()) {
    const KesDxfReadGroup& g = gs[i];
    if (g.code == 999) { ++i; continue; }
    if (g.code != 0) {
      err = {g.line, "group 0 expected, found group " + std::to_string(g.code)};
      return false;
    }
    const std::string head = textAt(list, i);
    if (head == "EOF") { sawEof = true; break; }
    if (head != "SECTION") {
      err = {g.line, "SECTION expected, found \"" + head + "\""};
      return false;
    }
    if (i + 1 >= gs.size() || gs[i + 1].code != 2) {
      err = {g.line, "section name missing"};
      return false;
    }
    std::string section = textAt(list, i + 1);
    i += 2;
    bool closed = false;
    while (i < gs.size()) {
      if (!startsObject(i)) {
        if (section != "ENTITIES" && section != "TABLES" && section != "BLOCKS") { ++i; continue; }
        err = {gs[i].line, "group 0 expected, found group " + std::to_string(gs[i].code)};
        return false;
      }
      const std::string type = textAt(list, i);
      if (type == "ENDSEC") { ++i; closed = true; break; }
      if (type == "EOF" || type == "SECTION") break;
      RawEntity e;
      e.type = type;
      e.line = gs[i].line;
      ++i;
      e.first = i;
      while (i < gs.size() && gs[i].code != 0) ++i;
      e.end = i;
      // The entities' groups are made in full when each is built; those of the few other objects
      // read here, now.
      const bool readHere = (section == "TABLES" && (type == "LAYER" || type == "BLOCK_RECORD")) ||
                            (section == "OBJECTS" && type == "LAYOUT") || (section == "BLOCKS" && type == "BLOCK");
      if (readHere) {
        e.groups.resize(e.end - e.first);
        for (size_t k = e.first; k < e.end; ++k) fullGroup(list, k, e.groups[k - e.first]);
      }
      if (section == "TABLES" && type == "LAYER") {
        RawLayer l;
        for (const KesDxfGroup& x : e.groups) {
          if (x.code == 2) l.name = x.text;
          if (x.code == 62) l.color = static_cast<int>(std::llabs(x.integer));
        }
        if (!l.name.empty()) layers.push_back(l);
      } else if (section == "TABLES" && type == "BLOCK_RECORD") {
        paper.addRecord(e.groups);
      } else if (section == "OBJECTS" && type == "LAYOUT") {
        paper.addLayout(e.groups);
      } else if (section == "ENTITIES") {
        if (!addToList(ents, std::move(e), err)) return false;
      } else if (section == "BLOCKS") {
        if (type == "BLOCK") {
          RawBlock b;
          b.line = e.line;
          b.owner = ownerOf(e.groups);
          for (const KesDxfGroup& x : e.groups) {
            if (x.code == 2) b.name = x.text;
            if (x.code == 10) b.base.set(x.point[0], x.point[1], x.point[2]);
          }
          blocks.push_back(std::move(b));
        } else if (type == "ENDBLK") {
          if (!blocks.empty() && !blocks.back().ents.empty() && blocks.back().ents.back().type == "POLYLINE") {
            err = {e.line, "POLYLINE without SEQEND"};
            return false;
          }
        } else if (blocks.empty()) {
          err = {e.line, type + " outside a BLOCK"};
          return false;
        } else if (!addToList(blocks.back().ents, std::move(e), err)) {
          return false;
        }
      }
    }
    if (!closed) {
      err = {i < gs.size() ? gs[i].line : (gs.empty() ? 1 : gs.back().line), "section " + section + " not closed by ENDSEC"};
      return false;
    }
  }
  if (!sawEof) {
    err = {gs.empty() ? 1 : gs.back().line + 1, "end of file before EOF"};
    return false;
  }
  if (!ents.empty() && ents.back().type == "POLYLINE") {
    err = {ents.back().line, "POLYLINE without SEQEND"};
    return false;
  }
  paper.settle();
  return true;
}

// An R12 POLYLINE with its VERTEX records as a lightweight polyline (2-D polylines only).
// Null for a vertex without a point.
AcDbPolyline* polylineFromVertices(const RawEntity& e, int& flags, std::string& layer, int& color) {
  auto* pl = new AcDbPolyline();
  double elevation = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  flags = 0;
  color = 256;
  for (const KesDxfGroup& g : e.groups) {
    if (g.code == 70) flags = static_cast<int>(g.integer);
    if (g.code == 10) elevation = g.point[2];
    if (g.code == 38) elevation = g.real;
    if (g.code == 210) normal = kesUnitDirection(g.point);
    if (g.code == 8) layer = g.text;
    if (g.code == 62) color = static_cast<int>(g.integer);
  }
  unsigned int k = 0;
  for (const RawEntity& v : e.vertices) {
    AcGePoint2d p;
    double bulge = 0, sw = -1, ew = -1;
    int vflags = 0;
    bool havePoint = false;
    for (const KesDxfGroup& g : v.groups) {
      if (g.code == 10) { p.set(g.point[0], g.point[1]); havePoint = true; }
      if (g.code == 42) bulge = g.real;
      if (g.code == 40) sw = g.real;
      if (g.code == 41) ew = g.real;
      if (g.code == 70) vflags = static_cast<int>(g.integer);
    }
    if (!havePoint) {
      delete pl;
      return nullptr;
    }
    if (vflags & 16) continue;  // spline frame control points are not on the curve
    pl->addVertexAt(k++, p, bulge, sw, ew);
  }
  pl->setClosed((flags & 1) != 0);
  pl->setElevation(elevation);
  if (!normal.isZeroLength()) pl->setNormal(normal);
  return pl;
}

// The height of a 3-D polyline whose vertices on the curve all lie at one height, as near as the
// drawing tells points apart (their heights spread no more than the point tolerance): the first
// vertex's; false when they do not.
bool flatHeight(const RawEntity& e, double& z) {
  bool first = true;
  double low = 0.0, high = 0.0;
  for (const RawEntity& v : e.vertices) {
    double vz = 0.0;
    int vflags = 0;
    for (const KesDxfGroup& g : v.groups) {
      if (g.code == 10) vz = g.point[2];
      if (g.code == 70) vflags = static_cast<int>(g.integer);
    }
    if (vflags & 16) continue;
    if (first) z = low = high = vz, first = false;
    low = std::min(low, vz), high = std::max(high, vz);
    if (!(high - low <= kes::kPointTolerance)) return false;
  }
  return true;
}

AcDbObjectId layerFor(AcDbDatabase& db, const std::string& name) {
  AcDbLayerTable* lt = nullptr;
  if (db.getLayerTable(lt, AcDb::kForWrite) != Acad::eOk) return db.clayer();
  AcDbObjectId id;
  if (lt->getAt(name.empty() ? "0" : name.c_str(), id) != Acad::eOk) {
    auto* rec = new AcDbLayerTableRecord();
    rec->setName(name.c_str());
    if (lt->add(id, rec) == Acad::eOk) rec->close();
    else { delete rec; id = db.clayer(); }
  }
  lt->close();
  return id;
}

// Extended data groups (from 1001 on) as a chain; applications are registered in the database.
resbuf* xdataFrom(AcDbDatabase& db, const std::vector<KesDxfGroup>& gs, size_t from) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (size_t i = from; i < gs.size(); ++i) {
    const KesDxfGroup& g = gs[i];
    if (g.code < 1000) continue;
    resbuf* rb = acutNewRb(g.code);
    switch (kesValueKindOf(g.code)) {
      case KesValueKind::kString:
      case KesValueKind::kHandle: kesRbSetString(rb, g.text.c_str()); break;
      case KesValueKind::kReal: rb->resval.rreal = g.real; break;
      case KesValueKind::kPoint: for (int k = 0; k < 3; ++k) rb->resval.rpoint[k] = g.point[k]; break;
      case KesValueKind::kShort: rb->resval.rint = static_cast<int16_t>(g.integer); break;
      case KesValueKind::kLong: rb->resval.rlong = static_cast<int32_t>(g.integer); break;
      default: break;
    }
    if (g.code == 1001) {
      AcDbRegAppTable* t = nullptr;
      if (db.getRegAppTable(t, AcDb::kForWrite) == Acad::eOk) {
        if (!t->has(g.text.c_str())) {
          auto* rec = new AcDbRegAppTableRecord();
          rec->setName(g.text.c_str());
          if (t->add(rec) == Acad::eOk) rec->close(); else delete rec;
        }
        t->close();
      }
    }
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  return head;
}



// False, with the message, when a real or point group of the entity holds a value out of range:
// anything beyond is no drawing but damage, and would only send the geometry code into
// overflow or endless work.
bool checkEntityValues(const RawEntity& e, DxfError& err) {
  auto check = [&](const RawEntity& owner) {
    int line = 0;
    const std::string what = kesDxfValueOutOfRange(owner.groups, &line);
    if (what.empty()) return true;
    err = {owner.line, (owner.type == "POLYLINE_DONE" ? "POLYLINE" : owner.type) + " " + what + " (line " +
                           std::to_string(line) + ") is out of range"};
    return false;
  };
  if (!check(e)) return false;
  for (const RawEntity& v : e.vertices)
    if (!check(v)) return false;
  return true;
}

// The kind under which the entities of paper space are counted, whatever their type.
const char* const kPaperSpace = "paper space";

// The kinds of entity left out, counted in the order they first appear: types, "invalid CIRCLE"
// for an entity its data cannot make, "paper space".
class SkippedKinds {
 public:
  void add(const std::string& type, long long n = 1) {
    for (auto& k : m_kinds)
      if (k.first == type) {
        k.second += n;
        return;
      }
    m_kinds.emplace_back(type, n);
  }
  // "" when nothing was left out, else "n entities not imported: 3 HATCH, 2 DIMENSION".
  std::string text() const {
    if (m_kinds.empty()) return std::string();
    long long total = 0;
    std::string list;
    for (const auto& k : m_kinds) {
      total += k.second;
      list += (list.empty() ? "" : ", ") + std::to_string(k.second) + " " + k.first;
    }
    return std::to_string(total) + (total == 1 ? " entity" : " entities") + " not imported: " + list;
  }

 private:
  std::vector<std::pair<std::string, long long>> m_kinds;
};

// What the entities of one owner (model space or a block) are built with.
struct BuildContext {
  AcDbDatabase& db;
  std::unordered_map<std::string, AcDbObjectId> blocks;  // the blocks defined, by upper-case name
  // The references accepted so far, as the blocks referencing each block (upper-case names),
  // and the blocks filled so far: a block not yet filled references nothing yet.
  std::unordered_map<std::string, std::unordered_set<std::string>> referencedBy;
  std::unordered_set<std::string> filled;
  std::string ownerName;                                 // the block being filled, "" for model space
  std::unordered_set<std::string> reachingOwner;         // the blocks that reach it, once asked
  bool reachingKnown = false;
  SkippedKinds skipped;
  long long arrayCopies = 0;                             // references made for the cells of arrays
  long long copiedBytes = 0;                             // what they add to a file written of the drawing
  const PaperSpace* paper = nullptr;
  const KesDxfGroupList* groups = nullptr;                // the file's groups
};

// Starts filling a block (or model space, for ""): what reaches it is worked out when first asked.
void beginOwner(BuildContext& ctx, const std::string& name) {
  if (!ctx.ownerName.empty()) ctx.filled.insert(ctx.ownerName);
  ctx.ownerName = name;
  ctx.reachingOwner.clear();
  ctx.reachingKnown = false;
}

// True when the block named target reaches the block being filled by the references accepted
// so far (then a reference to it would make the block hold itself). A block not filled yet
// references nothing; for one filled, the blocks that reach the owner are gathered once per
// owner, backwards from it, so the check costs what those blocks hold, not a walk per reference.
bool reachesOwner(BuildContext& ctx, const std::string& target) {
  if (ctx.ownerName.empty()) return false;
  if (target == ctx.ownerName) return true;
  if (ctx.filled.count(target) == 0) return false;
  if (!ctx.reachingKnown) {
    ctx.reachingKnown = true;
    std::vector<std::string> todo{ctx.ownerName};
    while (!todo.empty()) {
      const std::string at = std::move(todo.back());
      todo.pop_back();
      auto it = ctx.referencedBy.find(at);
      if (it == ctx.referencedBy.end()) continue;
      for (const std::string& from : it->second)
        if (ctx.reachingOwner.insert(from).second) todo.push_back(from);
    }
  }
  return ctx.reachingOwner.count(target) != 0;
}

// A reference's block by the name read; false (counted) for a missing block or one that
// would hold itself.
bool resolveBlock(BuildContext& ctx, AcDbBlockReference* ref) {
  const std::string name = upper(ref->kesDxfBlockName());
  if (reachesOwner(ctx, name)) return false;
  auto found = ctx.blocks.find(name);
  if (found == ctx.blocks.end()) return false;
  ref->setBlockTableRecord(found->second);
  if (!ctx.ownerName.empty()) ctx.referencedBy[name].insert(ctx.ownerName);
  return true;
}

// The references of an INSERT: one, or a MINSERT's rows and columns, each placed by the
// spacings along the reference's rotated axes. False for an array whose cells would take the
// drawing's arrays past the budget of placed entities, or past what their copies may add to a
// file written of the drawing.
bool expandInsert(BuildContext& ctx, const std::vector<KesDxfGroup>& groups, AcDbBlockReference* ref, const std::string& layer,
                  std::vector<AcDbEntity*>& made) {
  int cols = 1, rows = 1;
  double colStep = 0.0, rowStep = 0.0;
  for (const KesDxfGroup& g : groups) {
    if (g.code == 70) cols = static_cast<int>(g.integer);
    if (g.code == 71) rows = static_cast<int>(g.integer);
    if (g.code == 44) colStep = g.real;
    if (g.code == 45) rowStep = g.real;
  }
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  if (static_cast<int64_t>(cols) * rows > 100000) cols = rows = 1;  // no flood from a bad count
  const long long copies = static_cast<long long>(cols) * rows - 1;
  if (ctx.arrayCopies + copies > kesPlacedBudget()) return false;
  // What the copies bring into a file written later (a long layer name in each of them, say) is
  // held to a budget of its own: an array that would pass it is left out whole.
  if (copies > 0) {
    const long long each = kesDxfSizeOf(ref) + static_cast<long long>(layer.size());
    if (ctx.copiedBytes + copies * each > kesPlacedBudget() * kKesBytesPerPlaced) return false;
    ctx.copiedBytes += copies * each;
  }
  ctx.arrayCopies += copies;
  const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(ref->normal());
  const AcGeVector3d x = toWorld * AcGeVector3d(std::cos(ref->rotation()), std::sin(ref->rotation()), 0.0);
  const AcGeVector3d y = ref->normal().crossProduct(x);
  made.push_back(ref);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (r == 0 && c == 0) continue;
      auto* copy = AcDbBlockReference::cast(ref->clone());
      if (copy == nullptr) continue;
      copy->setPosition(ref->position() + x * (c * colStep) + y * (r * rowStep));
      made.push_back(copy);
    }
  return true;
}

// Step 3: each entity made through its class and its DXF filer, into its owner (model space
// or a block); kinds this host does not build are counted.
bool buildInto(BuildContext& ctx, AcDbObjectId ownerId, std::vector<RawEntity>& ents, DxfError& err) {
  AcDbDatabase& db = ctx.db;
  AcDbBlockTableRecord* owner = nullptr;
  if (acdbOpenObject(owner, ownerId, AcDb::kForWrite) != Acad::eOk) {
    err = {0, "model space cannot be opened"};
    return false;
  }
  for (RawEntity& e : ents) {
    const FullGroups full(*ctx.groups, e);
    if (!checkEntityValues(e, err)) {
      owner->close();
      return false;
    }
    // Model space is what is imported: a layout's entities (a title block, its viewports) are counted.
    if (ctx.ownerName.empty() && ctx.paper->holds(e)) {
      ctx.skipped.add(kPaperSpace);
      continue;
    }
    AcDbEntity* ent = nullptr;
    std::string layer;
    int color = 256;
    std::optional<AcDbDxfFiler> filer;
    if (e.type == "POLYLINE_DONE") {
      int flags = 0;
      AcDbPolyline* pl = polylineFromVertices(e, flags, layer, color);
      if (pl == nullptr) {
        ctx.skipped.add("invalid POLYLINE");
        continue;
      }
      if (flags & (16 | 64)) {  // meshes are not read
        delete pl;
        ctx.skipped.add("POLYLINE");
        continue;
      }
      if (flags & 8) {  // a 3-D polyline is a contour where it lies flat: read at its height
        double z = 0.0;
        if (!flatHeight(e, z)) {
          delete pl;
          ctx.skipped.add("POLYLINE (not flat)");
          continue;
        }
        pl->setElevation(z);
        pl->setNormal(AcGeVector3d::kZAxis);
      }
      ent = pl;
    } else {
      AcRxClass* cls = acrxClassByDxfName(e.type.c_str());
      if (cls == nullptr || !cls->isDerivedFrom(AcDbEntity::desc())) {  // not a kind this host reads
        ctx.skipped.add(e.type);
        continue;
      }
      AcRxObject* made = cls->create();
      ent = AcDbEntity::cast(made);
      if (ent == nullptr) { delete made; ctx.skipped.add(e.type); continue; }
      filer.emplace(std::move(e.groups));  // the groups are the filer's now
      Acad::ErrorStatus es = ent->dxfInFields(&*filer);
      if (es != Acad::eOk) {  // an entity its data cannot make is left out, the drawing kept
        delete ent;
        ctx.skipped.add("invalid " + e.type);
        continue;
      }
      layer = ent->kesDxfLayerName();
      color = -1;
    }
    const std::vector<KesDxfGroup>& groups = filer ? filer->groups() : e.groups;
    std::vector<AcDbEntity*> made;
    if (auto* ref = AcDbBlockReference::cast(ent)) {
      if (!resolveBlock(ctx, ref) || !expandInsert(ctx, groups, ref, layer, made)) {
        delete ent;
        ctx.skipped.add(e.type);
        continue;
      }
    } else {
      made.push_back(ent);
    }
    for (AcDbEntity* one : made) {
      AcDbObjectId id;
      if (owner->appendAcDbEntity(id, one) != Acad::eOk) {
        delete one;
        owner->close();
        err = {e.line, "entity cannot be added"};
        return false;
      }
      one->setLayer(layerFor(db, layer));
      if (color >= 0) one->setColorIndex(static_cast<uint16_t>(std::abs(color) > 256 ? 256 : std::abs(color)));
      size_t firstX = 0;
      while (firstX < groups.size() && groups[firstX].code < 1000) ++firstX;
      if (firstX < groups.size() && groups[firstX].code == 1001) {
        resbuf* xd = xdataFrom(db, groups, firstX);
        one->setXData(xd);
        acutRelRb(xd);
      }
      one->close();
    }
  }
  owner->close();
  return true;
}

// The layers, the blocks (all named first, so references between them resolve, then filled)
// and model space.
bool buildEntities(AcDbDatabase& db, const KesDxfGroupList& groups, const std::vector<RawLayer>& layers,
                   std::vector<RawEntity>& ents, std::vector<RawBlock>& blocks, const PaperSpace& paper,
                   std::string& notes, DxfError& err) {
  for (const RawLayer& l : layers) {
    AcDbObjectId id = layerFor(db, l.name);
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForWrite) == Acad::eOk) {
      rec->setColor(AcCmColor(static_cast<uint16_t>(l.color)));
      rec->close();
    }
  }
  BuildContext ctx{db, {}, {}, {}, {}, {}, false, {}, 0, 0, &paper, &groups};
  std::vector<std::pair<AcDbObjectId, RawBlock*>> defined;
  AcDbBlockTable* bt = nullptr;
  if (db.getBlockTable(bt, AcDb::kForWrite) != Acad::eOk) {
    err = {0, "the block table cannot be opened"};
    return false;
  }
  for (RawBlock& b : blocks) {
    // Model space's own block record holds nothing to import, a layout's block is paper space
    // (counted); a name given twice keeps the first.
    if (paper.isBlock(b)) {
      if (!b.ents.empty()) ctx.skipped.add(kPaperSpace, static_cast<long long>(b.ents.size()));
      continue;
    }
    const std::string name = upper(b.name);
    if (name.empty() || name.rfind("*MODEL_SPACE", 0) == 0) continue;
    if (bt->has(b.name.c_str())) continue;
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(b.name.c_str());
    rec->setOrigin(b.base);
    AcDbObjectId id;
    if (bt->add(id, rec) != Acad::eOk) {
      delete rec;
      continue;
    }
    rec->close();
    defined.emplace_back(id, &b);
    ctx.blocks.emplace(name, id);
  }
  bt->close();
  for (const auto& [id, b] : defined) {
    beginOwner(ctx, upper(b->name));
    if (!buildInto(ctx, id, b->ents, err)) return false;
  }
  beginOwner(ctx, std::string());
  if (!buildInto(ctx, db.modelSpaceId(), ents, err)) return false;
  // References that would place more than the budget are left out, as the kinds not built are.
  if (const long long cut = kesBoundPlacedEntities(db)) ctx.skipped.add("INSERT", cut);
  notes = ctx.skipped.text();
  return true;
}
}  // namespace

std::string kesDxfValueOutOfRange(const std::vector<KesDxfGroup>& groups, int* lineOf) {
  for (const KesDxfGroup& g : groups) {
    const KesValueKind kind = kesValueKindOf(g.code);
    const int n = kind == KesValueKind::kPoint ? 3 : kind == KesValueKind::kReal ? 1 : 0;
    for (int k = 0; k < n; ++k) {
      const double v = kind == KesValueKind::kPoint ? g.point[k] : g.real;
      // Extended data is the application's own, and an extrusion (210) a direction, no length:
      // only a finite number is asked of them.
      if (g.code >= 1000 || g.code == 210 ? std::isfinite(v) : kesInDrawingRange(v)) continue;
      char value[32];
      std::snprintf(value, sizeof value, "%.15g", v);
      if (lineOf) *lineOf = g.line;
      return std::string("value ") + value + " of group " + std::to_string(g.code + 10 * k);
    }
  }
  return std::string();
}

Acad::ErrorStatus AcDbDatabase::dxfIn(const char* fileName, std::string* errorMessage) {
  auto fail = [&](const DxfError& e, Acad::ErrorStatus es) {
    if (errorMessage) {
      *errorMessage = e.line > 0 ? "line " + std::to_string(e.line) + ": " + e.text : e.text;
    }
    return es;
  };
  if (fileName == nullptr) return fail({0, "no file name"}, Acad::eInvalidInput);
  std::string raw;
  if (!readWholeFile(kes::MapPath(fileName), raw)) return fail({0, std::string("cannot open ") + fileName}, Acad::eFileNotFound);
  if (raw.size() >= 22 && raw.compare(0, 22, "AutoCAD Binary DXF\r\n\x1a") == 0)
    return fail({1, "binary DXF is not read"}, Acad::eInvalidDxfCode);
  // A file in UTF-8 (plain ASCII is) is taken as it stands, without a copy.
  std::string text = kes::IsValidUtf8(raw) ? std::move(raw) : kes::DiskToUtf8(raw);
  KesDxfGroupList groups;
  std::vector<RawLayer> layers;
  std::vector<RawEntity> ents;
  std::vector<RawBlock> blocks;
  PaperSpace paper;
  DxfError err;
  // The groups' texts are views into the text: it is kept until the entities are built.
  if (!kesReadDxfGroups(text, groups, err.line, err.text)) return fail(err, Acad::eInvalidDxfCode);
  if (!splitSections(groups, layers, ents, blocks, paper, err)) return fail(err, Acad::eBadDxfSequence);
  auto fresh = std::make_unique<AcDbDatabase>();
  std::string notes;
  if (!buildEntities(*fresh, groups, layers, ents, blocks, paper, notes, err)) return fail(err, Acad::eInvalidInput);
  kesTakeContentOf(*fresh);
  m_importNotes = notes;
  if (errorMessage) errorMessage->clear();
  return Acad::eOk;
}
