// CArchive: the persistent object format.
//
//   null pointer          WORD 0
//   new class + object    WORD 0xFFFF, WORD schema, WORD name length, name bytes, object data
//   known class + object  WORD 0x8000 | class index (or 0x7FFF, DWORD 0x80000000 | index)
//   object seen before    WORD object index (or 0x7FFF, DWORD index)
//
// Classes and objects share one numbering that starts at 1 (0 is null), in the order they are
// first written.
#include <cstring>

#include "platform/mfc/Archive.h"

// The writer and the reader must call this at the same point in the data, or every later number
// differs between them.
void CArchive::MapObject(const CObject* pOb) {
  if (pOb == nullptr) return;
  CheckCount();
  if (IsStoring()) {
    // An object already in the table keeps its first number and uses up no new one.
    if (m_storeMap.emplace(pOb, m_nMapCount).second) m_nMapCount++;
  } else {
    m_loadArray.push_back({const_cast<CObject*>(pOb), false});
    m_nMapCount++;
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (pClassRef == nullptr) AfxThrowInvalidArgException();
  if (!IsStoring()) Fail(CArchiveException::readOnly);
  if (pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();  // not serialisable
  auto it = m_storeMap.find(pClassRef);
  if (it != m_storeMap.end()) {
    DWORD nClassIndex = it->second;
    // Index 5 becomes 0x8005. Index 0x7FFF must take the long form, because 0x8000 | 0x7FFF would
    // equal wNewClassTag.
    if (nClassIndex < wBigObjectTag) {
      *this << static_cast<WORD>(wClassTag | nClassIndex);
    } else {
      *this << wBigObjectTag << (dwBigClassTag | nClassIndex);
    }
    return;
  }
  *this << wNewClassTag;
  pClassRef->Store(*this);
  CheckCount();
  // Numbered after its description is written and before the object that needed it: in a fresh
  // archive the first object's class is 1 and the object itself 2.
  m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
  if (pOb == nullptr) {
    *this << wNullTag;
    return;
  }
  // Objects are recognised by address, so each one written must stay alive until storing is done;
  // another object at a reused address would be taken for the old one.
  auto it = m_storeMap.find(pOb);
  if (it != m_storeMap.end()) {
    DWORD nObIndex = it->second;
    if (nObIndex < wBigObjectTag) {
      *this << static_cast<WORD>(nObIndex);
    } else {
      *this << wBigObjectTag << nObIndex;
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  CheckCount();
  // Numbered before Serialize, so that an object reached again from its own members is written as
  // a back reference instead of recursing without end.
  m_storeMap[pOb] = m_nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class for a class tag. For an object reference it returns null and leaves the index
// in *pObTag; with no pObTag such a reference throws.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (!IsLoading()) Fail(CArchiveException::writeOnly);
  if (pClassRefRequested != nullptr && pClassRefRequested->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();
  WORD wTag;
  *this >> wTag;
  // Short and long tags are brought to one 32-bit form with the class mark in the top bit: 0x8005
  // becomes 0x80000005 and 0x0005 becomes 5. The new-class tag 0xFFFF also gets the top bit, so it
  // passes the check below and is then told apart by wTag.
  DWORD obTag;
  if (wTag == wBigObjectTag)
    *this >> obTag;
  else
    obTag = (DWORD(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

  if (!(obTag & dwBigClassTag)) {
    // An object reference where a class was expected.
    if (pObTag == nullptr) Fail(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef = nullptr;
  UINT nSchema = 0;
  if (wTag == wNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF) Fail(CArchiveException::badClass);
    // The flag bit is masked off before comparing. A different stored schema is accepted only for
    // a versionable class, and is remembered because later objects of the class carry just its
    // index.
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
      if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) Fail(CArchiveException::badSchema);
      m_schemaMap[pClassRef] = nSchema;
    }
    CheckCount();
    m_loadArray.push_back({pClassRef, true});
    m_nMapCount++;
  } else {
    DWORD nClassIndex = obTag & ~dwBigClassTag;
    // The isClass check keeps an object's index from being cast to a class pointer.
    if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].isClass)
      Fail(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
    auto it = m_schemaMap.find(pClassRef);
    nSchema = it != m_schemaMap.end() ? it->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
  }
  if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested)) Fail(CArchiveException::badClass);
  if (pSchema != nullptr)
    *pSchema = nSchema;
  else
    m_nObjectSchema = nSchema;
  return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  return ReadObjectImpl(pClassRefRequested, false);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRefRequested) {
  return ReadObjectImpl(pClassRefRequested, true);
}

// Mirrors WriteObject: the table must grow in the same order, class first, then object, then
// whatever its Serialize reads.
CObject* CArchive::ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool bOwned) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  if (pClassRef == nullptr) {
    // A reference to an object read before (or null).
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass) Fail(CArchiveException::badIndex);
    // Null remains allowed for an owning reader, as it carries no ownership.
    if (bOwned && obTag != 0) Fail(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
    if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
      Fail(CArchiveException::badClass);
    return pOb;
  }
  if (pClassRef->m_pfnCreateObject == nullptr) Fail(CArchiveException::badClass);
  CObject* pOb = pClassRef->CreateObject();
  if (pOb == nullptr) AfxThrowMemoryException();
  CheckCount();
  // Entered before Serialize, so members that refer back to this object find it, although it is
  // only partly read at that moment.
  m_loadArray.push_back({pOb, false});
  m_nMapCount++;
  // Nested reads overwrite the schema, so the outer object's value is put back once this one is
  // finished.
  UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  // On failure the table entry is set to null rather than removed, which keeps the other indexes
  // valid and leaves no pointer to the deleted object.
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // The object was never handed to anyone: a failed read must not leak it.
    for (auto& entry : m_loadArray)
      if (entry.p == pOb) entry.p = nullptr;
    m_nObjectSchema = nSchemaSave;
    delete pOb;
    throw;
  }
  m_nObjectSchema = nSchemaSave;
  return pOb;
}

// On loading, the schema goes to m_nObjectSchema, where GetObjectSchema picks it up, and an object
// reference in place of a class throws badIndex.
void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef, nullptr, nullptr);
}

// The value can be taken once: a second call in the same Serialize gets UINT(-1), so keep the
// result in a variable.
UINT CArchive::GetObjectSchema() {
  UINT nResult = m_nObjectSchema;
  m_nObjectSchema = UINT(-1);
  return nResult;
}

void CRuntimeClass::Store(CArchive& ar) const {
  WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
  // The name follows without a terminator, so its length must come before it.
  ar << static_cast<WORD>(m_wSchema) << nLen;
  ar.Write(m_lpszClassName, nLen);
}

// Returns null for a name of 64 bytes or more, which ReadClass turns into badClass; a name cut off
// by the end of the data throws endOfFile.
CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD wSchema, nLen;
  ar >> wSchema >> nLen;
  if (pwSchemaNum) *pwSchemaNum = wSchema;
  char szClassName[64];
  // Checked before reading, as the length comes from the data and one byte is needed for the
  // terminator.
  if (nLen >= sizeof szClassName) return nullptr;
  if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  szClassName[nLen] = 0;
  return FromName(szClassName);
}
