// Run-time class information of the ready-made collections; the string hash.
#include "platform/mfc/Coll.h"

// Multiplies the running value by 33 and adds the next character, wrapping on overflow: "ab" gives
// 97 * 33 + 98 = 3299. Null and the empty string both give 0.
UINT KesHashString(const char* key) {
  UINT nHash = 0;
  if (key == nullptr) return 0;
  while (*key) nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(*key++));
  return nHash;
}

// Each macro must pair with the DECLARE_ macro of the class in Coll.h. The SERIAL form also lets
// an archive create the object by its class; its last argument is the schema number.
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
void CPtrList::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
// The throw comes before the archive is touched. SerializeElements would accept void* as a plain
// type and store raw addresses, which mean nothing in another run.
void CPtrArray::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
void CMapPtrToPtr::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
void CMapPtrToWord::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
void CMapWordToPtr::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
void CMapStringToPtr::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
