// The drawing filer and the DXF filer through which objects file their data.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcAdesk.h"
#include "platform/cad/AcDbEnums.h"
#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/AcGe3d.h"
#include "platform/cad/AcadStatus.h"
#include "platform/cad/ResBuf.h"

// Frees memory the host handed out (strings read through a filer).
void acdbFree(void* p);

class AcDbDwgFiler {
 public:
  virtual ~AcDbDwgFiler() = default;
  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
  virtual void resetFilerStatus() = 0;
  virtual Acad::ErrorStatus dwgVersion(int& ver, int& maintVer) const {
    ver = AcDb::kDHL_CURRENT;
    maintVer = AcDb::kMReleaseCurrent;
    return Acad::eOk;
  }

  virtual Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) = 0;
  virtual Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) = 0;
  virtual Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) = 0;
  virtual Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) = 0;

  // A string read is allocated for the caller, who frees it with acdbFree.
  virtual Acad::ErrorStatus readString(ACHAR** s) = 0;
  virtual Acad::ErrorStatus writeString(const ACHAR* s) = 0;
  virtual Acad::ErrorStatus readString(std::string& s) = 0;
  virtual Acad::ErrorStatus writeString(const std::string& s) = 0;
  virtual Acad::ErrorStatus readBChunk(ads_binary* chunk) = 0;
  virtual Acad::ErrorStatus writeBChunk(const ads_binary& chunk) = 0;
  virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* h) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& h) = 0;

  virtual Acad::ErrorStatus readInt8(Adesk::Int8* v) = 0;
  virtual Acad::ErrorStatus writeInt8(Adesk::Int8 v) = 0;
  virtual Acad::ErrorStatus readInt16(Adesk::Int16* v) = 0;
  virtual Acad::ErrorStatus writeInt16(Adesk::Int16 v) = 0;
  virtual Acad::ErrorStatus readInt32(Adesk::Int32* v) = 0;
  virtual Acad::ErrorStatus writeInt32(Adesk::Int32 v) = 0;
  virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* v) = 0;
  virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) = 0;
  virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* v) = 0;
  virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) = 0;
  virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* v) = 0;
  virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) = 0;
  virtual Acad::ErrorStatus readBoolean(Adesk::Boolean* v) = 0;
  virtual Acad::ErrorStatus writeBoolean(Adesk::Boolean v) = 0;
  Acad::ErrorStatus readBool(bool* v) { return readBoolean(v); }
  Acad::ErrorStatus writeBool(bool v) { return writeBoolean(v); }
  virtual Acad::ErrorStatus readDouble(double* v) = 0;
  virtual Acad::ErrorStatus writeDouble(double v) = 0;
  virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* p) = 0;
  virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& p) = 0;
  virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* p) = 0;
  virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& p) = 0;
  virtual Acad::ErrorStatus readVector2d(AcGeVector2d* v) = 0;
  virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& v) = 0;
  virtual Acad::ErrorStatus readVector3d(AcGeVector3d* v) = 0;
  virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& v) = 0;
  // A raw block of bytes; the read must ask for exactly the length written.
  virtual Acad::ErrorStatus readBytes(void* buf, Adesk::UInt32 len) = 0;
  virtual Acad::ErrorStatus writeBytes(const void* buf, Adesk::UInt32 len) = 0;

  virtual Acad::ErrorStatus seek(int64_t offset, int method) = 0;
  virtual int64_t tell() const = 0;
};

// The stand-in's drawing filer: every item is written with a tag of its type, so a read of the
// wrong type or length, or past the end, sets the filer status instead of misreading.
// File filers store text as code page 936 and ids as handles of the owning database; copy
// filers keep text as it is and ids as they are.
class KesTypedDwgFiler : public AcDbDwgFiler {
 public:
  explicit KesTypedDwgFiler(AcDb::FilerType type = AcDb::kCopyFiler, AcDbDatabase* db = nullptr);
  // A reading filer over bytes written earlier.
  KesTypedDwgFiler(const std::vector<uint8_t>& bytes, AcDb::FilerType type, AcDbDatabase* db);
  ~KesTypedDwgFiler() override;
  KesTypedDwgFiler(const KesTypedDwgFiler&) = delete;
  KesTypedDwgFiler& operator=(const KesTypedDwgFiler&) = delete;

  // The bytes written (or read), in place.
  const uint8_t* data() const { return m_data; }
  size_t size() const { return m_size; }
  // A copy of them.
  std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(m_data, m_data + m_size); }
  void rewind() { m_pos = 0; m_status = Acad::eOk; }
  bool atEnd() const { return m_pos >= m_size; }
  void setDatabase(AcDbDatabase* db) { m_db = db; }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return m_type; }
  void setFilerStatus(Acad::ErrorStatus es) override { m_status = es; }
  void resetFilerStatus() override { m_status = Acad::eOk; }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override { return readId(id); }
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override { return writeId(id); }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override { return readId(id); }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override { return writeId(id); }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override { return readId(id); }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override { return writeId(id); }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override { return readId(id); }
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override { return writeId(id); }

  Acad::ErrorStatus readString(ACHAR** s) override;
  Acad::ErrorStatus writeString(const ACHAR* s) override;
  Acad::ErrorStatus readString(std::string& s) override;
  Acad::ErrorStatus writeString(const std::string& s) override;
  Acad::ErrorStatus readBChunk(ads_binary* chunk) override;
  Acad::ErrorStatus writeBChunk(const ads_binary& chunk) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* h) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& h) override;

  Acad::ErrorStatus readInt8(Adesk::Int8* v) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 v) override;
  Acad::ErrorStatus readInt16(Adesk::Int16* v) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 v) override;
  Acad::ErrorStatus readInt32(Adesk::Int32* v) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 v) override;
  Acad::ErrorStatus readUInt8(Adesk::UInt8* v) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) override;
  Acad::ErrorStatus readUInt16(Adesk::UInt16* v) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) override;
  Acad::ErrorStatus readUInt32(Adesk::UInt32* v) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) override;
  Acad::ErrorStatus readBoolean(Adesk::Boolean* v) override;
  Acad::ErrorStatus writeBoolean(Adesk::Boolean v) override;
  Acad::ErrorStatus readDouble(double* v) override;
  Acad::ErrorStatus writeDouble(double v) override;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* p) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& p) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* p) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& p) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* v) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& v) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* v) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& v) override;
  Acad::ErrorStatus readBytes(void* buf, Adesk::UInt32 len) override;
  Acad::ErrorStatus writeBytes(const void* buf, Adesk::UInt32 len) override;

  Acad::ErrorStatus seek(int64_t offset, int method) override;
  int64_t tell() const override { return static_cast<int64_t>(m_pos); }

 private:
  enum Tag : uint8_t;
  // Appends the tag and room for len bytes at the write position; returns the room.
  uint8_t* append(Tag tag, size_t len);
  Acad::ErrorStatus put(Tag tag, const void* data, size_t len);
  // put() of a 4-byte length and then the bytes.
  Acad::ErrorStatus putCounted(Tag tag, const void* data, uint32_t len);
  // Reads an item of exactly this tag and length; leaves the output alone on failure.
  Acad::ErrorStatus get(Tag tag, void* data, size_t len);
  // get() of count doubles; a file's non-finite value is refused.
  Acad::ErrorStatus getReals(Tag tag, void* data, size_t count);
  // put() of count doubles; a file filer refuses a non-finite one, which no file may hold.
  Acad::ErrorStatus putReals(Tag tag, const void* data, size_t count);
  Acad::ErrorStatus readId(AcDbObjectId* id);
  Acad::ErrorStatus writeId(const AcDbObjectId& id);
  Acad::ErrorStatus readText(Tag tag, std::string& out);
  Acad::ErrorStatus writeText(Tag tag, const std::string& text);

  // Grown with realloc, which may extend a big buffer in place.
  uint8_t* m_data = nullptr;
  size_t m_size = 0;
  size_t m_cap = 0;
  size_t m_pos = 0;
  AcDb::FilerType m_type;
  AcDbDatabase* m_db;
  Acad::ErrorStatus m_status = Acad::eOk;
};

// DXF group codes the objects use by name.
namespace AcDb {
enum DxfCode {
  kDxfInvalid = -9999,
  kDxfXDictionary = -6,
  kDxfEnd = -1,
  kDxfStart = 0,
  kDxfText = 1,
  kDxfShapeName = 2,
  kDxfHandle = 5,
  kDxfLinetypeName = 6,
  kDxfTextStyleName = 7,
  kDxfLayerName = 8,
  kDxfXCoord = 10,
  kDxfYCoord = 20,
  kDxfZCoord = 30,
  kDxfElevation = 38,
  kDxfThickness = 39,
  kDxfReal = 40,
  kDxfTxtSize = 40,
  kDxfAngle = 50,
  kDxfVisibility = 60,
  kDxfColor = 62,
  kDxfInt16 = 70,
  kDxfInt32 = 90,
  kDxfSubclass = 100,
  kDxfNormalX = 210,
  kDxfSoftPointerId = 330,
  kDxfHardPointerId = 340,
  kDxfSoftOwnershipId = 350,
  kDxfHardOwnershipId = 360,
  kDxfXTextString = 1000,
  kDxfRegAppName = 1001,
  kDxfControlString = 1002,
  kDxfXdXCoord = 1010,
  kDxfXdReal = 1040,
  kDxfXdInteger16 = 1070,
  kDxfXdInteger32 = 1071,
};
}  // namespace AcDb

// One DXF group: its code and the value in the field its kind uses.
struct KesDxfGroup {
  int code = 0;
  std::string text;          // strings and handles
  double real = 0.0;         // reals
  double point[3] = {0, 0, 0};
  int64_t integer = 0;       // shorts, longs, booleans
  int line = 0;              // line of the code in the source text (0 when built in memory)
};

// The DXF filer: writes groups into a list, reads them back from a list. Points are single
// groups here (code 10 with x, y, z); the text reader and writer split and join the 10/20/30 lines.
class AcDbDxfFiler {
 public:
  AcDbDxfFiler();
  explicit AcDbDxfFiler(std::vector<KesDxfGroup> groups);
  virtual ~AcDbDxfFiler() = default;

  Acad::ErrorStatus filerStatus() const { return m_status; }
  AcDb::FilerType filerType() const { return AcDb::kFileFiler; }
  void setFilerStatus(Acad::ErrorStatus es) { m_status = es; }
  void resetFilerStatus() { m_status = Acad::eOk; }
  int precision() const { return 16; }

  // Reading. A string value points into the filer and stays valid while the filer lives.
  Acad::ErrorStatus readItem(resbuf* pItem);
  Acad::ErrorStatus readResBuf(resbuf* pItem) { return readItem(pItem); }
  // The next group as read (no copy into a resbuf); null at the end.
  const KesDxfGroup* readGroup();
  // Puts the last group read back.
  Acad::ErrorStatus pushBackItem();
  bool atEOF() const { return m_pos >= m_groups.size(); }
  // True (and the marker consumed) when the next group is the subclass marker of this name.
  bool atSubclassData(const char* subClassName);
  // Skips to the next subclass marker or the end.
  bool atEmbeddedObjectStart() { return false; }

  // Writing.
  Acad::ErrorStatus writeItem(int code, const char* s) { return writeString(code, s); }
  Acad::ErrorStatus writeItem(int code, double v, int prec = 16) { return writeDouble(code, v, prec); }
  Acad::ErrorStatus writeItem(int code, const AcGePoint3d& p, int prec = 16) { return writePoint3d(code, p, prec); }
  Acad::ErrorStatus writeItem(int code, const AcGePoint2d& p, int prec = 16) { return writePoint2d(code, p, prec); }
  Acad::ErrorStatus writeItem(int code, const AcGeVector3d& v, int prec = 16) { return writeVector3d(code, v, prec); }
  Acad::ErrorStatus writeItem(int code, Adesk::Int16 v) { return writeInt16(code, v); }
  Acad::ErrorStatus writeItem(int code, Adesk::Int32 v) { return writeInt32(code, v); }
  Acad::ErrorStatus writeItem(int code, const AcDbObjectId& id) { return writeObjectId(code, id); }
  Acad::ErrorStatus writeItem(const resbuf& rb) { return writeResBuf(rb); }
  Acad::ErrorStatus writeResBuf(const resbuf& rb);
  Acad::ErrorStatus writeString(int code, const char* s);
  Acad::ErrorStatus writeString(int code, const std::string& s) { return writeString(code, s.c_str()); }
  Acad::ErrorStatus writeInt8(int code, Adesk::Int8 v) { return writeInt32(code, v); }
  Acad::ErrorStatus writeInt16(int code, Adesk::Int16 v);
  Acad::ErrorStatus writeInt32(int code, Adesk::Int32 v);
  Acad::ErrorStatus writeUInt16(int code, Adesk::UInt16 v) { return writeInt32(code, v); }
  Acad::ErrorStatus writeUInt32(int code, Adesk::UInt32 v) { return writeInt32(code, static_cast<Adesk::Int32>(v)); }
  Acad::ErrorStatus writeBool(int code, bool v) { return writeInt16(code, v ? 1 : 0); }
  Acad::ErrorStatus writeBoolean(int code, bool v) { return writeBool(code, v); }
  Acad::ErrorStatus writeDouble(int code, double v, int prec = 16);
  Acad::ErrorStatus writeAngle(int code, double radians, int prec = 16);  // written in degrees
  Acad::ErrorStatus writePoint2d(int code, const AcGePoint2d& p, int prec = 16);
  Acad::ErrorStatus writePoint3d(int code, const AcGePoint3d& p, int prec = 16);
  Acad::ErrorStatus writeVector3d(int code, const AcGeVector3d& v, int prec = 16);
  Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& id);
  Acad::ErrorStatus writeAcDbHandle(int code, const AcDbHandle& h);

  const std::vector<KesDxfGroup>& groups() const { return m_groups; }
  // Line of the group last read (for error reports).
  int currentLine() const;

 private:
  std::vector<KesDxfGroup> m_groups;
  size_t m_pos = 0;
  Acad::ErrorStatus m_status = Acad::eOk;
  std::vector<std::unique_ptr<char[]>> m_strings;  // texts handed out by readItem
};
