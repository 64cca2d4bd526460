/*
 * Implements two in-memory filers. The binary one appends each value to a growing buffer behind a
 * one-byte tag and gives it back only to a read of the same type in the same order; its first read
 * or write error stays in m_status and stops the reads and writes after it. Its filer type decides
 * whether ids and strings are kept as they are or in the form a drawing file needs. The DXF one
 * holds a list of code and value groups with a cursor, and a reader can push back a group it does
 * not own for the next class in the chain.
 */
#include "platform/cad/AcDbFiler.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/cad/AcDbDatabase.h"
#include "platform/win/codec.h"

// Releases what readString(ACHAR**) and AcDbEntity::layer allocate with malloc.
void acdbFree(void* p) { std::free(p); }

// The numbers are part of the filed bytes: add new tags at the end and do not renumber, or stored
// data no longer matches.
enum KesTypedDwgFiler::Tag : uint8_t {
  kTagInt8 = 1, kTagInt16, kTagInt32, kTagUInt8, kTagUInt16, kTagUInt32, kTagBool, kTagDouble,
  kTagPoint2d, kTagPoint3d, kTagVector2d, kTagVector3d, kTagString, kTagBChunk, kTagBytes,
  kTagHandle, kTagId, kTagAddress,  // addresses are no longer filed; the tag keeps its number
};

KesTypedDwgFiler::KesTypedDwgFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_db(db) {}

KesTypedDwgFiler::KesTypedDwgFiler(const std::vector<uint8_t>& bytes, AcDb::FilerType type, AcDbDatabase* db)
    : m_type(type), m_db(db) {
  if (bytes.empty()) return;
  // Allocated with malloc because append may realloc this block and the destructor frees it.
  m_data = static_cast<uint8_t*>(std::malloc(bytes.size()));
  if (m_data == nullptr) {
    m_status = Acad::eOutOfMemory;
    return;
  }
  std::memcpy(m_data, bytes.data(), bytes.size());
  m_size = m_cap = bytes.size();
}

KesTypedDwgFiler::~KesTypedDwgFiler() { std::free(m_data); }

uint8_t* KesTypedDwgFiler::append(Tag tag, size_t len) {
  // Writing always appends at the current position; a filer rewound for writing starts over.
  if (m_pos < m_size) m_size = m_pos;
  // One byte for the tag, then the payload.
  const size_t need = m_size + 1 + len;
  // The buffer at least doubles when it grows, so filing n items grows it a logarithmic number
  // of times; realloc lets a big buffer grow in place (its pages remapped, not copied and
  // touched again). It starts small: most filers hold one entity, copied or undone by the
  // hundred thousand, and a small block is reused at once where a page-sized one is sought
  // through the allocator's free lists each time.
  if (need > m_cap) {
    // With a full buffer of 256 bytes, a double needs 9 more, 265 in all, and the buffer grows to
    // 512. A single item beyond the doubled size gets just what it needs.
    size_t grown = m_cap * 2;
    if (grown < 256) grown = 256;
    if (grown < need) grown = need;
    // Kept in its own variable: when realloc fails, the old block is still valid and m_data must
    // go on owning it.
    void* more = std::realloc(m_data, grown);
    if (more == nullptr) {
      m_status = Acad::eOutOfMemory;
      return nullptr;
    }
    m_data = static_cast<uint8_t*>(more);
    m_cap = grown;
  }
  uint8_t* at = m_data + m_size;
  at[0] = tag;
  // Position and size move together, so the next write appends instead of cutting the data off.
  // The returned address holds only until the next append, which may move the buffer.
  m_size = m_pos = need;
  return at + 1;
}

Acad::ErrorStatus KesTypedDwgFiler::put(Tag tag, const void* data, size_t len) {
  if (m_status != Acad::eOk) return m_status;
  uint8_t* to = append(tag, len);
  if (to == nullptr) return m_status;
  if (len) std::memcpy(to, data, len);
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::putCounted(Tag tag, const void* data, uint32_t len) {
  if (m_status != Acad::eOk) return m_status;
  // Layout is tag, 4-byte length, bytes, so "abc" takes 8 bytes. The length is widened before 4 is
  // added so that the sum does not wrap in 32 bits.
  uint8_t* to = append(tag, 4 + static_cast<size_t>(len));
  if (to == nullptr) return m_status;
  std::memcpy(to, &len, 4);
  if (len) std::memcpy(to + 4, data, len);
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::get(Tag tag, void* data, size_t len) {
  if (m_status != Acad::eOk) return m_status;
  // The first test guards the second: with the position past the size, the unsigned difference
  // would wrap to a huge number.
  if (m_pos >= m_size || m_size - m_pos < 1 + len) {
    m_status = Acad::eEndOfFile;
    return m_status;
  }
  // Asking for another type than was written is an error that sticks. The position and the
  // caller's data stay untouched.
  if (m_data[m_pos] != tag) {
    m_status = Acad::eDwgObjectImproperlyRead;
    return m_status;
  }
  std::memcpy(data, &m_data[m_pos + 1], len);
  m_pos += 1 + len;
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::writeText(Tag tag, const std::string& text) {
  if (m_status != Acad::eOk) return m_status;
  return putCounted(tag, text.data(), static_cast<uint32_t>(text.size()));
}

Acad::ErrorStatus KesTypedDwgFiler::readText(Tag tag, std::string& out) {
  if (m_status != Acad::eOk) return m_status;
  // 5 is the tag plus the 4-byte length.
  if (m_pos >= m_size || m_size - m_pos < 5) { m_status = Acad::eEndOfFile; return m_status; }
  if (m_data[m_pos] != tag) { m_status = Acad::eDwgObjectImproperlyRead; return m_status; }
  uint32_t n;
  std::memcpy(&n, &m_data[m_pos + 1], 4);
  // Compares what is left against n instead of adding n to the position, and does so before
  // assign, so a damaged length cannot cause a read past the buffer.
  if (m_size - m_pos - 5 < n) { m_status = Acad::eEndOfFile; return m_status; }
  out.assign(reinterpret_cast<const char*>(&m_data[m_pos + 5]), n);
  m_pos += 5 + n;
  return Acad::eOk;
}

// In the drawing file a string is code page 936 as the Windows programs read it; a character the
// code page cannot hold is kept as its \U+XXXX units, which the reader turns back.
Acad::ErrorStatus KesTypedDwgFiler::writeString(const std::string& s) {
  return writeText(kTagString, m_type == AcDb::kFileFiler ? kes::Utf8ToGbkEscaped(s) : s);
}

// A null pointer is filed as an empty string and reads back as one.
Acad::ErrorStatus KesTypedDwgFiler::writeString(const ACHAR* s) { return writeString(std::string(s ? s : "")); }

Acad::ErrorStatus KesTypedDwgFiler::readString(std::string& s) {
  std::string raw;
  if (readText(kTagString, raw) != Acad::eOk) return m_status;
  // Every string of the file is written in the code page: read so, though its bytes may also read
  // as UTF-8 (the code page's bytes of many a Chinese character alone do).
  s = m_type == AcDb::kFileFiler ? kes::UnescapeUnits(kes::GbkToUtf8(raw)) : raw;
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::readString(ACHAR** s) {
  std::string text;
  if (readString(text) != Acad::eOk) return m_status;
  // The caller owns the copy and frees it with acdbFree; *s is set only on success.
  char* p = static_cast<char*>(std::malloc(text.size() + 1));
  if (p == nullptr) { m_status = Acad::eOutOfMemory; return m_status; }
  std::memcpy(p, text.c_str(), text.size() + 1);
  *s = p;
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::writeBChunk(const ads_binary& chunk) {
  // A null buffer or a length of 0 or less becomes an empty chunk, so the reader still finds its
  // tag.
  std::string bytes(chunk.buf ? chunk.buf : "", chunk.buf && chunk.clen > 0 ? chunk.clen : 0);
  return writeText(kTagBChunk, bytes);
}

Acad::ErrorStatus KesTypedDwgFiler::readBChunk(ads_binary* chunk) {
  std::string bytes;
  if (readText(kTagBChunk, bytes) != Acad::eOk) return m_status;
  chunk->clen = static_cast<int16_t>(bytes.size());
  chunk->buf = static_cast<char*>(std::malloc(bytes.size() + 1));
  std::memcpy(chunk->buf, bytes.data(), bytes.size());
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::writeAcDbHandle(const AcDbHandle& h) {
  uint64_t v = h.value();
  return put(kTagHandle, &v, 8);
}

Acad::ErrorStatus KesTypedDwgFiler::readAcDbHandle(AcDbHandle* h) {
  uint64_t v;
  if (get(kTagHandle, &v, 8) != Acad::eOk) return m_status;
  *h = AcDbHandle(v);
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::writeId(const AcDbObjectId& id) {
  // Copies keep the id itself; files keep the handle, resolved in the reading database.
  uint64_t v = m_type == AcDb::kFileFiler ? id.handle().value() : static_cast<uint64_t>(id.asOldId());
  return put(kTagId, &v, 8);
}

Acad::ErrorStatus KesTypedDwgFiler::readId(AcDbObjectId* id) {
  uint64_t v;
  if (get(kTagId, &v, 8) != Acad::eOk) return m_status;
  // A copy gets the very id back. From a file, handle 0 or a filer without a database gives a null
  // id and no error; other handles are looked up in the reading database.
  if (m_type != AcDb::kFileFiler) {
    id->setFromOldId(static_cast<intptr_t>(v));
  } else if (v == 0 || m_db == nullptr) {
    id->setNull();
  } else {
    AcDbObjectId found;
    m_db->getAcDbObjectId(found, true, AcDbHandle(v));
    *id = found;
  }
  return Acad::eOk;
}

// Makes a read and write pair for each scalar type. The bytes are those in memory, and the tag
// catches a value written as Int16 but read as Int32.
#define KES_SCALAR(NAME, TYPE, TAG)                                                                          \
  Acad::ErrorStatus KesTypedDwgFiler::read##NAME(TYPE* v) { return get(TAG, v, sizeof(TYPE)); }              \
  Acad::ErrorStatus KesTypedDwgFiler::write##NAME(TYPE v) { return put(TAG, &v, sizeof(TYPE)); }
KES_SCALAR(Int8, Adesk::Int8, kTagInt8)
KES_SCALAR(Int16, Adesk::Int16, kTagInt16)
KES_SCALAR(Int32, Adesk::Int32, kTagInt32)
KES_SCALAR(UInt8, Adesk::UInt8, kTagUInt8)
KES_SCALAR(UInt16, Adesk::UInt16, kTagUInt16)
KES_SCALAR(UInt32, Adesk::UInt32, kTagUInt32)
#undef KES_SCALAR

// A drawing file holds finite numbers only: a non-finite one is damage, refused as it is read.
Acad::ErrorStatus KesTypedDwgFiler::getReals(Tag tag, void* v, size_t count) {
  // Room for three doubles, the most a point or vector needs; count must not exceed it.
  double d[3];
  if (get(tag, d, count * sizeof(double)) != Acad::eOk) return m_status;
  for (size_t k = 0; k < count; ++k)
    if (m_type == AcDb::kFileFiler && !std::isfinite(d[k])) return m_status = Acad::eDwgObjectImproperlyRead;
  // Copied out only after the checks, so a refused value does not reach the caller.
  std::memcpy(v, d, count * sizeof(double));
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::putReals(Tag tag, const void* v, size_t count) {
  if (m_status != Acad::eOk) return m_status;
  double d[3];
  std::memcpy(d, v, count * sizeof(double));
  // The test runs before put, so a refused number leaves no bytes in the buffer, only the error
  // status.
  for (size_t k = 0; k < count; ++k)
    if (m_type == AcDb::kFileFiler && !std::isfinite(d[k])) return m_status = Acad::eInvalidInput;
  return put(tag, d, count * sizeof(double));
}

Acad::ErrorStatus KesTypedDwgFiler::readDouble(double* v) { return getReals(kTagDouble, v, 1); }
Acad::ErrorStatus KesTypedDwgFiler::writeDouble(double v) { return putReals(kTagDouble, &v, 1); }

Acad::ErrorStatus KesTypedDwgFiler::readBoolean(Adesk::Boolean* v) {
  // Filed as one byte whatever the size of Adesk::Boolean; anything but 0 reads as true.
  uint8_t b;
  if (get(kTagBool, &b, 1) != Acad::eOk) return m_status;
  *v = b != 0;
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::writeBoolean(Adesk::Boolean v) {
  uint8_t b = v ? 1 : 0;
  return put(kTagBool, &b, 1);
}

// sizeof(TYPE) / 8 gives 2 or 3 reals. This relies on the geometry types holding their doubles and
// nothing else.
#define KES_GEOM(NAME, TYPE, TAG)                                                                            \
  Acad::ErrorStatus KesTypedDwgFiler::read##NAME(TYPE* v) { return getReals(TAG, v, sizeof(TYPE) / 8); }     \
  Acad::ErrorStatus KesTypedDwgFiler::write##NAME(const TYPE& v) { return putReals(TAG, &v, sizeof(TYPE) / 8); }
KES_GEOM(Point2d, AcGePoint2d, kTagPoint2d)
KES_GEOM(Point3d, AcGePoint3d, kTagPoint3d)
KES_GEOM(Vector2d, AcGeVector2d, kTagVector2d)
KES_GEOM(Vector3d, AcGeVector3d, kTagVector3d)
#undef KES_GEOM

Acad::ErrorStatus KesTypedDwgFiler::writeBytes(const void* buf, Adesk::UInt32 len) {
  return putCounted(kTagBytes, buf, len);
}

Acad::ErrorStatus KesTypedDwgFiler::readBytes(void* buf, Adesk::UInt32 len) {
  if (m_status != Acad::eOk) return m_status;
  if (m_pos >= m_size || m_size - m_pos < 5) { m_status = Acad::eEndOfFile; return m_status; }
  if (m_data[m_pos] != kTagBytes) { m_status = Acad::eDwgObjectImproperlyRead; return m_status; }
  uint32_t n;
  std::memcpy(&n, &m_data[m_pos + 1], 4);
  if (m_size - m_pos - 5 < n) { m_status = Acad::eEndOfFile; return m_status; }
  // The caller's buffer has a fixed size, so the stored length must match it exactly. Truncated
  // data is reported first, as end of file.
  if (n != len) { m_status = Acad::eDwgObjectImproperlyRead; return m_status; }
  if (len) std::memcpy(buf, &m_data[m_pos + 5], len);
  m_pos += 5 + n;
  return Acad::eOk;
}

Acad::ErrorStatus KesTypedDwgFiler::seek(int64_t offset, int method) {
  // Method 1 counts from the current position, 2 from the end, others from the start: with 100
  // bytes filed, offset -10 and method 2 lead to 90.
  int64_t base = method == 1 ? static_cast<int64_t>(m_pos) : method == 2 ? static_cast<int64_t>(m_size) : 0;
  int64_t at = base + offset;
  // The end itself is allowed, being where the next write goes. A bad offset returns an error
  // without touching m_status, so the filer stays usable. Writing after a seek back discards what
  // followed that position.
  if (at < 0 || at > static_cast<int64_t>(m_size)) return Acad::eInvalidInput;
  m_pos = static_cast<size_t>(at);
  return Acad::eOk;
}

// ---- DXF filer ----

AcDbDxfFiler::AcDbDxfFiler() = default;
AcDbDxfFiler::AcDbDxfFiler(std::vector<KesDxfGroup> groups) : m_groups(std::move(groups)) {}

const KesDxfGroup* AcDbDxfFiler::readGroup() {
  // Running out of groups gives null and sets no error status; reading loops end on it.
  if (m_pos >= m_groups.size()) return nullptr;
  // The pointer leads into the list, so it holds only until a write adds a group and perhaps moves
  // the storage.
  return &m_groups[m_pos++];
}

Acad::ErrorStatus AcDbDxfFiler::readItem(resbuf* rb) {
  const KesDxfGroup* g = readGroup();
  if (g == nullptr) return Acad::eEndOfFile;
  // Strings stay owned by the filer (valid while it lives), so callers need not free them.
  rb->restype = static_cast<int16_t>(g->code);
  // The group code alone decides which member of the result union is filled; a caller must pick
  // the member by the same rule.
  switch (kesValueKindOf(g->code)) {
    case KesValueKind::kString:
    case KesValueKind::kHandle: {
      // Each string has a block of its own, so pointers given out earlier stay valid when
      // m_strings grows.
      m_strings.emplace_back(new char[g->text.size() + 1]);
      std::memcpy(m_strings.back().get(), g->text.c_str(), g->text.size() + 1);
      rb->resval.rstring = m_strings.back().get();
      break;
    }
    case KesValueKind::kReal: rb->resval.rreal = g->real; break;
    case KesValueKind::kPoint:
      for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = g->point[i];
      break;
    case KesValueKind::kShort: rb->resval.rint = static_cast<int16_t>(g->integer); break;
    case KesValueKind::kLong: rb->resval.rlong = static_cast<int32_t>(g->integer); break;
    default: rb->resval.mnLongPtr = g->integer; break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::pushBackItem() {
  // Steps back one group per call. Call it only after readGroup returned a group: a null at the
  // end did not advance, and stepping back would offer the last group again.
  if (m_pos == 0) return Acad::eInvalidInput;
  --m_pos;
  return Acad::eOk;
}

bool AcDbDxfFiler::atSubclassData(const char* name) {
  // Consumes the marker only on a match; otherwise the position stays and the caller can try
  // another name or read the group itself.
  if (m_pos < m_groups.size() && m_groups[m_pos].code == AcDb::kDxfSubclass && m_groups[m_pos].text == name) {
    ++m_pos;
    return true;
  }
  return false;
}

int AcDbDxfFiler::currentLine() const {
  if (m_groups.empty()) return 0;
  // The cursor stands after the group read last, so that one's line is reported, or the first
  // group's before any read.
  size_t i = m_pos == 0 ? 0 : m_pos - 1;
  if (i >= m_groups.size()) i = m_groups.size() - 1;
  return m_groups[i].line;
}

Acad::ErrorStatus AcDbDxfFiler::writeString(int code, const char* s) {
  KesDxfGroup g;
  g.code = code;
  g.text = s ? s : "";
  m_groups.push_back(std::move(g));
  // The group is added whatever the status says; the returned status is the filer's, not this
  // write's.
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::writeInt16(int code, Adesk::Int16 v) {
  KesDxfGroup g;
  g.code = code;
  g.integer = v;
  m_groups.push_back(g);
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::writeInt32(int code, Adesk::Int32 v) {
  KesDxfGroup g;
  g.code = code;
  // Shares the integer field with writeInt16; the group code, not the field, tells the two apart
  // when read.
  g.integer = v;
  m_groups.push_back(g);
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::writeDouble(int code, double v, int) {
  KesDxfGroup g;
  g.code = code;
  g.real = v;
  m_groups.push_back(g);
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::writeAngle(int code, double radians, int prec) {
  // DXF angle groups are in degrees, so pi/2 is written as 90. Values meant to stay in radians,
  // like the ellipse parameters, go through writeDouble.
  return writeDouble(code, radians * 180.0 / AcGe::kPi, prec);
}

Acad::ErrorStatus AcDbDxfFiler::writePoint3d(int code, const AcGePoint3d& p, int) {
  KesDxfGroup g;
  g.code = code;
  g.point[0] = p.x; g.point[1] = p.y; g.point[2] = p.z;
  m_groups.push_back(g);
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::writePoint2d(int code, const AcGePoint2d& p, int prec) {
  // Two-dimensional points carry no z line.
  KesDxfGroup g;
  g.code = code;
  g.point[0] = p.x; g.point[1] = p.y;
  g.integer = 2;  // marks a 2-D point for the text writer
  m_groups.push_back(g);
  (void)prec;
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::writeVector3d(int code, const AcGeVector3d& v, int prec) {
  // A DXF vector has the same three-number form as a point.
  return writePoint3d(code, AcGePoint3d(v.x, v.y, v.z), prec);
}

Acad::ErrorStatus AcDbDxfFiler::writeAcDbHandle(int code, const AcDbHandle& h) {
  char buf[20];
  h.getIntoAsciiBuffer(buf);
  return writeString(code, buf);
}

Acad::ErrorStatus AcDbDxfFiler::writeObjectId(int code, const AcDbObjectId& id) {
  // An id means something only in the running session, so the object's handle is written in its
  // place.
  return writeAcDbHandle(code, id.handle());
}

Acad::ErrorStatus AcDbDxfFiler::writeResBuf(const resbuf& rb) {
  // Chooses the union member by group code as readItem does, so restype must be set to match the
  // value.
  switch (kesValueKindOf(rb.restype)) {
    case KesValueKind::kString:
    case KesValueKind::kHandle: return writeString(rb.restype, rb.resval.rstring);
    case KesValueKind::kReal: return writeDouble(rb.restype, rb.resval.rreal);
    case KesValueKind::kPoint:
      return writePoint3d(rb.restype, AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]));
    case KesValueKind::kShort: return writeInt16(rb.restype, rb.resval.rint);
    case KesValueKind::kLong: return writeInt32(rb.restype, rb.resval.rlong);
    default: return writeInt32(rb.restype, 0);
  }
}
