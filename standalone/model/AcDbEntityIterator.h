// Iterator over a list of entities (the database's or a selection set's) with class filters.
#pragma once
#include <vector>

#include "platform/mfc/mfc.h"
#include "standalone/model/NcIterator.h"

class CAcDbEntity;

// The ordered list of entity pointers of the database and the selection set.
typedef CObList CAcDbEntityList;

class CAcDbEntityIterator : public CNcIterator {
public:
  explicit CAcDbEntityIterator(const CAcDbEntityList* pList);
  // Frees the class filters, never the entities.
  ~CAcDbEntityIterator() override;

  // Skips every entity of this class (or derived from it).
  void AddExcludeClass(CRuntimeClass* pClass);
  // Visits only entities that are of every class added so.
  void AddIncludeClass(CRuntimeClass* pClass);

  // Each moves to the next entity in its direction that passes both filters.
  void First() override;
  void Next() override;
  void Prev() override;
  void Last() override;
  BOOL IsDone() override;
  // The current entity (the iterator's Current); null when done.
  virtual CAcDbEntity* GetEntity();

protected:
  BOOL Passes(const CObject* pOb) const;
  void SkipForward();
  void SkipBackward();

  const CAcDbEntityList* m_pList;
  POSITION m_pos;  // current node; null when done
  std::vector<CRuntimeClass*> m_exclude;
  std::vector<CRuntimeClass*> m_include;
};
