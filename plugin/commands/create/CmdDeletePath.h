// CCmdDeletePath: _DeletePath (VoskDeletePath). Paths of the three path classes are picked one at
// a time, highlighted and counted until Enter or until every path of the drawing is chosen; then
// the chosen ones are emptied and erased together.
#pragma once
#include "plugin/path/AcDbPath.h"

class CCmdDeletePath {
 public:
  CCmdDeletePath();
  ~CCmdDeletePath();
  CCmdDeletePath(const CCmdDeletePath&) = delete;
  CCmdDeletePath& operator=(const CCmdDeletePath&) = delete;

  void Run();
  // The choosing: true to go on and erase (Enter or every path chosen), false to give up.
  bool SelectPaths();
  // Paths of the three classes in model space, erased ones left out.
  static int CountPaths();
  // Opens the entity for reading and keeps it (true) when it is one of the three path classes.
  static bool TakePath(const AcDbObjectId& id, AcDbEntity*& ent);
  bool IsChosen(const AcDbObjectId& id) const;
  bool IsCutCountAllowed(int cuts) const;
  // Empties and erases one chosen path; false (the path left alone) when it cannot be reopened
  // for writing.
  static bool ErasePath(AcDbEntity* ent);
  // The number of cuts of a path entity; 0 for any other class.
  static int CutCountOf(const AcDbEntity* ent);

  BYTE m_bCutCountEnabled[7];
  CList<AcDbObjectId, AcDbObjectId> m_listChosenId{10};
  CList<AcDbEntity*, AcDbEntity*> m_listChosen{10};
};
