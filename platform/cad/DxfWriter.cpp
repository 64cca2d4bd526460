// ASCII DXF: writing the layers, the blocks and model space, the standard entities and custom
// ones through their DXF filers, as a stream; the \U+XXXX code of texts both ways.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/ReadOnlyTarget.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/DxfValues.h"
#include "platform/win/codec.h"
#include "platform/win/file_failures.h"
#include "platform/win/paths.h"
#include "platform/win/replace_file.h"

namespace {
// The first 16-bit group holding a value beyond 16 bits (a count an entity gave unnarrowed), as
// "value 40000 of group 73"; "" when there is none. Written so, a reader would take the group
// for another count or refuse it.
std::string shortOutOfRange(const std::vector<KesDxfGroup>& groups) {
  for (const KesDxfGroup& g : groups)
    if (kesValueKindOf(g.code) == KesValueKind::kShort && (g.integer < INT16_MIN || g.integer > INT16_MAX))
      return "value " + std::to_string(g.integer) + " of group " + std::to_string(g.code);
  return std::string();
}

void putGroup(std::ostream& out, const KesDxfGroup& g) {
  char buf[64];
  auto code = [&](int c) { out << (c < 10 ? "  " : c < 100 ? " " : "") << c << "\n"; };
  switch (kesValueKindOf(g.code)) {
    case KesValueKind::kPoint:
      for (int axis = 0; axis < (g.integer == 2 ? 2 : 3); ++axis) {
        code(g.code + 10 * axis);
        std::snprintf(buf, sizeof buf, "%.16g", g.point[axis]);
        out << buf << "\n";
      }
      return;
    case KesValueKind::kReal:
      code(g.code);
      std::snprintf(buf, sizeof buf, "%.16g", g.real);
      out << buf << "\n";
      return;
    case KesValueKind::kShort:
    case KesValueKind::kLong:
      code(g.code);
      out << g.integer << "\n";
      return;
    default:
      code(g.code);
      out << kesDxfEncodeText(g.text) << "\n";
      return;
  }
}

// The bytes written, kept by a buffer of its own and handed to the file a piece at a time, or only
// counted (no file): a drawing is written as it goes, never held whole in memory.
class DxfSink : public std::streambuf {
 public:
  explicit DxfSink(kes::ReplacingFile* file) : m_file(file) { setp(m_buf, m_buf + sizeof m_buf); }
  ~DxfSink() override = default;
  long long written() const { return m_written + (pptr() - pbase()); }
  // 0 while every piece reached the file, else the errno of the failure.
  int error() const { return m_error; }
  bool finish() { return flushBuffer() && m_error == 0; }

 protected:
  int_type overflow(int_type c) override {
    if (!flushBuffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return flushBuffer() ? 0 : -1; }

 private:
  bool flushBuffer() {
    const std::ptrdiff_t n = pptr() - pbase();
    m_written += n;
    if (m_file != nullptr && n > 0 && m_error == 0 && !m_file->Write(std::string_view(pbase(), static_cast<size_t>(n))))
      m_error = errno != 0 ? errno : EIO;
    setp(m_buf, m_buf + sizeof m_buf);
    return m_error == 0;
  }
  kes::ReplacingFile* m_file;
  char m_buf[1 << 16];
  long long m_written = 0;
  int m_error = 0;
};

void putText(std::ostream& out, int c, const std::string& v) {
  KesDxfGroup g;
  g.code = c;
  g.text = v;
  putGroup(out, g);
}
struct ClosedOnLeaving {
  AcDbObject* object;
  ~ClosedOnLeaving() { object->close(); }
};

// The groups an entity writes, with its extended data; false when it refuses DXF (its filer fails).
bool groupsOf(const AcDbEntity* ent, std::vector<KesDxfGroup>& groups) {
  AcDbDxfFiler filer;
  if (ent->dxfOutFields(&filer) != Acad::eOk || filer.filerStatus() != Acad::eOk) return false;
  groups = filer.groups();
  resbuf* xd = ent->xData();
  for (resbuf* rb = xd; rb; rb = rb->rbnext) {
    AcDbDxfFiler one;
    one.writeResBuf(*rb);
    groups.insert(groups.end(), one.groups().begin(), one.groups().end());
  }
  acutRelRb(xd);
  return true;
}

std::string typeOf(const AcDbEntity* ent) {
  const char* dxf = ent->isA()->dxfName();
  return *dxf ? dxf : ent->isA()->name();
}

// Each live entity through its DXF filer, with its extended data. Entities that refuse DXF are
// counted per class into *leftOut (when given), in the order their classes first refuse. False,
// with the entity named in why, when an entity holds a number the reader would refuse or a count
// its 16-bit group cannot hold: nothing is written then.
bool writeDxfEntities(std::ostream& out, const std::vector<AcDbObjectId>& ids,
                      std::vector<std::pair<std::string, int>>* leftOut, std::string& why) {
  std::vector<KesDxfGroup> groups;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (id.isErased() || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    const ClosedOnLeaving closer{ent};  // also when an allocation fails on the way
    // An entity that refuses DXF is left out of the file.
    if (groupsOf(ent, groups)) {
      const std::string type = typeOf(ent);
      std::string bad = kesDxfValueOutOfRange(groups);
      if (bad.empty()) bad = shortOutOfRange(groups);
      if (!bad.empty()) {
        char h[20];
        id.handle().getIntoAsciiBuffer(h);
        why = type + " (handle " + h + "): " + bad + " is out of range";
        return false;
      }
      putText(out, 0, type);
      for (const KesDxfGroup& g : groups) putGroup(out, g);
    } else if (leftOut) {
      const std::string name = ent->isA()->name();
      auto seen = std::find_if(leftOut->begin(), leftOut->end(), [&](const auto& c) { return c.first == name; });
      if (seen == leftOut->end()) leftOut->emplace_back(name, 1);
      else ++seen->second;
    }
  }
  return true;
}
}  // namespace

std::string kesDxfEncodeText(const std::string& utf8) { return kes::Utf8ToGbkEscaped(utf8); }

std::string kesDxfDecodeText(const std::string& text) { return kes::UnescapeUnits(text); }

long long kesDxfSizeOf(const AcDbEntity* ent) {
  std::vector<KesDxfGroup> groups;
  if (ent == nullptr || !groupsOf(ent, groups)) return 0;
  DxfSink counter(nullptr);
  std::ostream out(&counter);
  putText(out, 0, typeOf(ent));
  for (const KesDxfGroup& g : groups) putGroup(out, g);
  return counter.written();
}

std::string kesEntityOutOfRange(const AcDbEntity* ent) {
  AcDbDxfFiler filer;
  if (ent == nullptr || ent->dxfOutFields(&filer) != Acad::eOk) return std::string();
  std::vector<KesDxfGroup> groups;
  for (const KesDxfGroup& g : filer.groups())
    if (g.code < 1000) groups.push_back(g);
  return kesDxfValueOutOfRange(groups);
}

Acad::ErrorStatus AcDbDatabase::dxfOut(const char* fileName, std::string* errorMessage) {
  return kesDxfOut(fileName, nullptr, errorMessage);
}

Acad::ErrorStatus AcDbDatabase::kesDxfOut(const char* fileName, std::vector<std::pair<std::string, int>>* leftOut,
                                          std::string* errorMessage) {
  if (leftOut) leftOut->clear();
  if (fileName == nullptr) return Acad::eInvalidInput;
  // Written as it goes into a file of its own beside the target, which takes the target's place
  // only when whole: a drawing the reader would refuse, a failed write or a failed allocation
  // leave the file as it was, and the reason is told.
  std::string why;
  auto refuse = [&] {
    if (errorMessage) *errorMessage = why;
    return Acad::eInvalidInput;
  };
  auto failed = [&](int err) {
    if (errorMessage) *errorMessage = kes::SaveFailureReason(fileName, err);
    return Acad::eFileAccessErr;
  };
  if (kesRefuseReadOnlyTarget(fileName, errorMessage)) return Acad::eFileAccessErr;
  kes::ReplacingFile file(kes::MapPath(fileName));
  if (!file.Ok()) return failed(errno);
  DxfSink sink(&file);
  std::ostream out(&sink);
  try {
    char seed[20];
    m_nextHandle.getIntoAsciiBuffer(seed);
    putText(out, 0, "SECTION");
    putText(out, 2, "HEADER");
    putText(out, 9, "$ACADVER");
    putText(out, 1, "AC1015");
    putText(out, 9, "$DWGCODEPAGE");
    putText(out, 3, "ANSI_936");
    putText(out, 9, "$HANDSEED");
    putText(out, 5, seed);
    putText(out, 0, "ENDSEC");

    putText(out, 0, "SECTION");
    putText(out, 2, "TABLES");
    putText(out, 0, "TABLE");
    putText(out, 2, "LAYER");
    AcDbLayerTable* lt = nullptr;
    if (getLayerTable(lt, AcDb::kForRead) != Acad::eOk) return Acad::eNotOpenForRead;
    std::vector<AcDbObjectId> layers = lt->kesRecords();
    lt->close();
    for (const AcDbObjectId& id : layers) {
      AcDbLayerTableRecord* rec = nullptr;
      if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
      std::string name;
      KesDxfGroup color;
      color.code = 62;
      {
        const ClosedOnLeaving closer{rec};
        name = rec->kesName();
        color.integer = rec->isOff() ? -rec->color().colorIndex() : rec->color().colorIndex();
      }
      char h[20];
      id.handle().getIntoAsciiBuffer(h);
      putText(out, 0, "LAYER");
      putText(out, 5, h);
      putText(out, 100, "AcDbSymbolTableRecord");
      putText(out, 100, "AcDbLayerTableRecord");
      putText(out, 2, name);
      KesDxfGroup flags;
      flags.code = 70;
      putGroup(out, flags);
      putGroup(out, color);
      putText(out, 6, "CONTINUOUS");
    }
    putText(out, 0, "ENDTAB");
    putText(out, 0, "ENDSEC");

    // Blocks other than the spaces, each with its entities.
    AcDbBlockTable* bt = nullptr;
    if (getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return Acad::eNotOpenForRead;
    std::vector<AcDbObjectId> blockIds = bt->kesRecords();
    bt->close();
    putText(out, 0, "SECTION");
    putText(out, 2, "BLOCKS");
    for (const AcDbObjectId& id : blockIds) {
      AcDbBlockTableRecord* rec = nullptr;
      if (id.isErased() || acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
      if (rec->isLayout()) {
        rec->close();
        continue;
      }
      const std::string name = rec->kesName();
      const AcGePoint3d base = rec->origin();
      const std::vector<AcDbObjectId> ents = rec->kesEntities();
      rec->close();
      putText(out, 0, "BLOCK");
      putText(out, 100, "AcDbEntity");
      putText(out, 8, "0");
      putText(out, 100, "AcDbBlockBegin");
      putText(out, 2, name);
      KesDxfGroup flags;
      flags.code = 70;
      putGroup(out, flags);
      KesDxfGroup origin;
      origin.code = 10;
      origin.point[0] = base.x;
      origin.point[1] = base.y;
      origin.point[2] = base.z;
      for (double v : origin.point)
        if (!std::isfinite(v)) {
          why = "the base point of block " + name + " is not finite";
          return refuse();
        }
      putGroup(out, origin);
      putText(out, 3, name);
      putText(out, 1, "");
      if (!writeDxfEntities(out, ents, leftOut, why)) return refuse();
      putText(out, 0, "ENDBLK");
      putText(out, 100, "AcDbEntity");
      putText(out, 8, "0");
      putText(out, 100, "AcDbBlockEnd");
    }
    putText(out, 0, "ENDSEC");

    putText(out, 0, "SECTION");
    putText(out, 2, "ENTITIES");
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, m_modelSpaceId, AcDb::kForRead) != Acad::eOk) return Acad::eNotOpenForRead;
    const std::vector<AcDbObjectId> modelEnts = ms->kesEntities();
    ms->close();
    if (!writeDxfEntities(out, modelEnts, leftOut, why)) return refuse();
    putText(out, 0, "ENDSEC");
    putText(out, 0, "EOF");
    if (!sink.finish()) return failed(sink.error());
  } catch (const std::bad_alloc&) {
    if (errorMessage) *errorMessage = "not enough memory";
    return Acad::eOutOfMemory;
  }
  if (!file.Commit()) return failed(errno);
  if (errorMessage) errorMessage->clear();
  return Acad::eOk;
}
