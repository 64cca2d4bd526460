// Helpers shared by the drawing-model tests: point comparison and archive byte images.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"

#define EXPECT_PT_NEAR(p, ex, ey, eps)   \
  do {                                   \
    EXPECT_NEAR((p).x, (ex), (eps));     \
    EXPECT_NEAR((p).y, (ey), (eps));     \
  } while (0)

// Little-endian byte image built field by field, as the file layouts describe it.
class ByteImage {
public:
  ByteImage& I32(int32_t v) { return Raw(&v, 4); }
  ByteImage& U32(uint32_t v) { return Raw(&v, 4); }
  ByteImage& U16(uint16_t v) { return Raw(&v, 2); }
  ByteImage& F64(double v) { return Raw(&v, 8); }
  ByteImage& Zeros(size_t n) {
    bytes.insert(bytes.end(), n, 0);
    return *this;
  }
  ByteImage& Text(const char* s) { return Raw(s, std::strlen(s)); }
  // A point image: type word, x, y, eight reserved zero bytes.
  ByteImage& Point(double x, double y, uint32_t typeWord = 0) { return U32(typeWord).F64(x).F64(y).Zeros(8); }
  // A box image: min x, min y, max x, max y.
  ByteImage& Box(double x0, double y0, double x1, double y1) { return F64(x0).F64(y0).F64(x1).F64(y1); }
  // A new-class tag of the archive's object format.
  ByteImage& NewClass(const char* name, uint16_t schema = 1) {
    return U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(std::strlen(name))).Text(name);
  }
  ByteImage& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
  std::vector<unsigned char> bytes;
};

// The bytes an object files through its own Serialize into a storing archive over a memory file.
inline std::vector<unsigned char> StoreSerialize(CObject& ob) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ob.Serialize(ar);
    ar.Close();
  }
  const auto n = static_cast<size_t>(file.GetLength());
  std::vector<unsigned char> out(n);
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(n));
  return out;
}

// The bytes of WriteObject of the object (class tag, schema, then its Serialize).
inline std::vector<unsigned char> StoreObject(CObject* pOb) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(pOb);
    ar.Close();
  }
  const auto n = static_cast<size_t>(file.GetLength());
  std::vector<unsigned char> out(n);
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(n));
  return out;
}

// Loads an object of the given class from bytes through its own Serialize.
inline void LoadSerialize(CObject& ob, const std::vector<unsigned char>& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  ob.Serialize(ar);
  ar.Close();
}

// Reads one class-tagged object from bytes (null on a bad archive).
inline CObject* LoadObject(const std::vector<unsigned char>& bytes, CRuntimeClass* pClass) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CObject* pOb = ar.ReadObject(pClass);
  ar.Close();
  return pOb;
}
