// The whole-path editing commands. EditPath_General applies the whole-path dialog's values, by the
// groups the user enables, to any number of 2-axis and newer taper paths; EditPath_New edits one
// 2-axis path of the new version in the dialog. Both regenerate what they change.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath.h"

// The tab pause nodes follow the pause flags: a flag turned off removes every node of its kind,
// one turned on appends exactly one; an unchanged flag leaves the list alone.
void FollowTaiJiePauseFlags(CAcDbPath& path, bool oldBefore, bool oldAfter);
// The old-version path becomes a closed or open path of the new version; its direction follows
// the compensation side it had.
void ConvertOldVersionPath(CAcDbPath& path);
// Regenerates a 2-axis path with its nodes; a failure is said on the command line.
bool RegeneratePath(CAcDbPath& path);

class CCmdEditPath_General {
 public:
  CCmdEditPath_General();
  ~CCmdEditPath_General();
  CCmdEditPath_General(const CCmdEditPath_General&) = delete;
  CCmdEditPath_General& operator=(const CCmdEditPath_General&) = delete;

  void RunCommand();

  CAcDbPath* m_pPathParam;  // the work copy, owned
  CList<AcDbObjectId, AcDbObjectId> m_listId;
  CList<AcDbEntity*, AcDbEntity*> m_listEnt;
  BYTE m_bEnableEditTimes = 1, m_bEnableEditOffset = 1, m_bEnableEditCutDir = 1, m_bEnableEditTaiJie = 1;

 private:
  bool SelectPaths();
  void TakeSelection(const ads_name ss);
  void CopyFirst(AcDbEntity* ent);
  void ReadFlags();
  void WriteFlags() const;
  bool Apply(CAcDbPath& path);
  bool Apply(class CAcDbPath4AxisNew& path);
};

class CCmdEditPath_New {
 public:
  CCmdEditPath_New() = default;
  ~CCmdEditPath_New();
  CCmdEditPath_New(const CCmdEditPath_New&) = delete;
  CCmdEditPath_New& operator=(const CCmdEditPath_New&) = delete;

  void Run();

  CAcDbPath* m_pPath = nullptr;  // picked, open and highlighted

 private:
  bool SelectPath();
  void Close();
};
