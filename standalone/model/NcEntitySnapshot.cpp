#include "standalone/model/NcEntitySnapshot.h"

#include <cstdlib>

#include "standalone/model/AcDbEntity.h"

CNcEntitySnapshot::CNcEntitySnapshot() : m_nId(0), m_pImage(nullptr), m_nLength(0) {}

CNcEntitySnapshot::~CNcEntitySnapshot() { FreeImage(); }

void CNcEntitySnapshot::FreeImage() {
  std::free(m_pImage);
  m_pImage = nullptr;
  m_nLength = 0;
}

BOOL CNcEntitySnapshot::SetImage(const CAcDbEntity* pEntity) {
  if (pEntity == nullptr) return 0;
  FreeImage();
  CMemFile file(128);
  {
    CArchive ar(&file, CArchive::store, 4096);
    ar.WriteObject(pEntity);
    ar.Close();
  }
  m_nLength = file.GetLength();
  m_pImage = file.Detach();
  return 1;
}

CAcDbEntity* CNcEntitySnapshot::Recreate() const {
  if (m_pImage == nullptr) return nullptr;
  CMemFile file(m_pImage, m_nLength, 0);
  CAcDbEntity* pEntity = nullptr;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    pEntity = static_cast<CAcDbEntity*>(ar.ReadObject(RUNTIME_CLASS(CAcDbEntity)));
    ar.Close();
  } catch (CException* e) {
    // The image was written by this process; a failure here is a class that no longer reads
    // back, which must not take the undo machinery down.
    e->Delete();
    pEntity = nullptr;
  }
  file.Detach();
  return pEntity;
}
