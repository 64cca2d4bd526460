// One entity's state for undo and redo: its id and, optionally, its image as the archive's
// WriteObject writes it. The snapshot owns the image's byte format (written and read back here);
// the entity only asks for a snapshot of itself.
#pragma once
#include "platform/mfc/mfc.h"

class CAcDbEntity;

class CNcEntitySnapshot {
public:
  CNcEntitySnapshot();
  virtual ~CNcEntitySnapshot();
  CNcEntitySnapshot(const CNcEntitySnapshot&) = delete;
  CNcEntitySnapshot& operator=(const CNcEntitySnapshot&) = delete;

  // Replaces the image by the entity written with WriteObject; 0 for a null entity.
  BOOL SetImage(const CAcDbEntity* pEntity);
  // A new entity read from the image; null without an image or when the image does not read
  // back as an entity.
  CAcDbEntity* Recreate() const;
  BOOL HasImage() const { return m_pImage != nullptr; }
  UINT GetImageLength() const { return m_nLength; }
  const BYTE* GetImage() const { return m_pImage; }

  INT m_nId;

protected:
  void FreeImage();

  BYTE* m_pImage;  // from the memory file's allocator (free())
  UINT m_nLength;
};
