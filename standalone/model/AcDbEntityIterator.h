// Iterator over a list of entities (the database's or a selection set's) with class filters.
#pragma once
#include <vector>

#include "platform/mfc/mfc.h"

class CAcDbEntity;

// The ordered list of entity pointers of the database and the selection set.
typedef CObList CAcDbEntityList;

class CAcDbEntityIterator {
public:
  explicit CAcDbEntityIterator(const CAcDbEntityList* pList);
  virtual ~CAcDbEntityIterator();

  // Skips every entity of this class (or derived from it).
  void AddExcludeClass(CRuntimeClass* pClass);
  // Visits only entities that are of every class added so.
  void AddIncludeClass(CRuntimeClass* pClass);

  // Each moves to the next entity in its direction that passes both filters.
  virtual void First();
  virtual void Next();
  virtual void Prev();
  virtual void Last();
  virtual BOOL IsDone();
  // The current entity; null when done.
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
