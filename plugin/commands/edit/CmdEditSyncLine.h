// CCmdEditSyncLine: edits the sync lines of every different-contour taper path of model space in
// one run. A line is added by one pick on each contour, deleted by picking it, or all lines of a
// path are deleted at once; display lines of the path and coloured marker lines show each change.
// Enter sorts and checks the records of every touched path, stores them and regenerates the path;
// Esc gives every touched path back the records and display lines it had before.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "platform/mfc/mfc.h"
#include "plugin/commands/edit/SyncLineCore.h"
#include "plugin/commands/edit/TaperPathSnapshot.h"

class CWnd;

typedef CList<CAcDbPath4AxisNew*, CAcDbPath4AxisNew*> CPath4AxisNewPtrList;

class CCmdEditSyncLine : public AcEdJig {
 public:
  static constexpr int kMaxPaths = 20;
  enum Mode { kAdd = 1, kDelete = 2, kDeleteAll = 3 };

  CCmdEditSyncLine();
  ~CCmdEditSyncLine() override;
  CCmdEditSyncLine(const CCmdEditSyncLine&) = delete;
  CCmdEditSyncLine& operator=(const CCmdEditSyncLine&) = delete;

  // The whole command; the outcome is in the drawing and in the usage log.
  void RunCommand();

  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  // A marker line of model space between two points, by its id.
  struct Marker {
    AcGePoint3d from, to;
    AcDbObjectId id;
  };

  // ---- state, readable by tests ----
  CWnd* m_pView;
  int m_nDragStatus;
  AcGePoint3d m_ptPick;
  int m_nMode;
  int m_nPathCount;
  int m_nCurPath;
  CAcDbPath4AxisNew* m_pCurPath;
  CPath4AxisNewPtrList m_listTouched;
  CGeEnt2dList m_listEntBtm[kMaxPaths], m_listEntTop[kMaxPaths];
  CSyncLinePtrList m_listSyncWork[kMaxPaths];
  std::vector<Marker> m_markAdd[kMaxPaths], m_markDel[kMaxPaths];
  int m_nColorAdd;
  int m_nColorDel;

 protected:
  // ---- what the older jig replaces ----
  virtual const char* ModePrompt() const;
  virtual void HandleAdd();
  virtual void HandleDelete();
  virtual void HandleDeleteAll();
  virtual void LogOutcome(int outcome);

  // A path under a picked point: its slot when touched (-1 otherwise), the path, and for an
  // untouched path the contours converted for the slot it would take.
  struct Found {
    int slot = -1;
    CAcDbPath4AxisNew* path = nullptr;
    CGeEnt2dList btm, top;
    kessync::SyncEnd end;  // mode 1: the located end
    int display = -1;      // modes 2, 3: index of the display line hit
    ~Found();
  };

  bool HasDifferentContourPath();
  bool ReadInput();
  void ParseKeyword();
  void SetMessage(const char* text) { m_message = text; }

  bool FindPt(const AcGePoint3d& pt, Found& found);
  bool FindSync(const AcGePoint3d& pt, Found& found);
  // The untouched path stays open; false (with the limit message) when the slots are full.
  bool Touch(Found& found, bool snapOff);
  void MakeCurrent(int slot);
  void ReleaseFound(Found& found);

  // A record of the current slot from its two ends with its display line (and the marker).
  void AddRecord(const kessync::SyncEnd& lower, const kessync::SyncEnd& upper, bool marker);

  int LineIsInList(const AcGePoint3d& p1, const AcGePoint3d& p2, const std::vector<Marker>& list) const;
  void AddMarkLine(const AcGePoint3d& p1, const AcGePoint3d& p2, bool added);
  void EraseMarkLines();
  void WriteSync_ToPaths();
  // Rebuilds every touched path's passes, each held to what a new path's go through; a path
  // whose rebuilt passes are refused gets back what it had at its first touch. False when any
  // path could not be rebuilt or was refused.
  bool RegenerateTouched();
  void RestoreTouched();
  static void SetSnapTrack_All(bool on);

  bool m_bStop;  // a handler ended the command as Esc does
  int m_nPicks;
  bool m_bHasEnd[2];  // lower, upper
  kessync::SyncEnd m_end[2];
  CAcDbPath4AxisNew* m_pFirstPath;  // the path of the first end
  std::string m_message;  // shown as the prompt of the next input
  // Per slot: the records and display lines the path had at its first touch (Esc).
  CSyncLinePtrList m_listSyncSaved[kMaxPaths];
  CCurvePtrList m_listDisplaySaved[kMaxPaths];
  // Per slot: the whole path at its first touch, given back when its rebuilt passes are refused.
  CTaperPathSnapshot m_before[kMaxPaths];
};
