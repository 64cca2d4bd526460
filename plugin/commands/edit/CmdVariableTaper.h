// CCmdVariableTaper_New: edits the per-element taper records of variable-taper paths. A pick on an
// element opens its record in the one-sided taper dialog; in continuation mode two picks give a
// run of elements that all take the values entered for the first. A whole-circle path takes one
// edit on every element. Enter regenerates every edited path; Esc gives every touched path back
// the records it had, so records and tracks agree.
#pragma once
#include <string>

#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/commands/edit/TaperPathSnapshot.h"
#include "plugin/path/AcDbPath4AxisNew.h"

class CWnd;

class CCmdVariableTaper_New : public AcEdJig {
 public:
  static constexpr int kMaxPaths = 20;

  CCmdVariableTaper_New();
  ~CCmdVariableTaper_New() override;
  CCmdVariableTaper_New(const CCmdVariableTaper_New&) = delete;
  CCmdVariableTaper_New& operator=(const CCmdVariableTaper_New&) = delete;

  // Every variable-taper path of model space.
  void RunCommand();
  // The one path Test4 has just made (open for writing; the caller closes it).
  void RunCommand_Test4(CAcDbPath4AxisNew* path);

  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  // The world distance of three pen widths on the view.
  double Get_PickTol() const;

  // ---- state, readable by tests ----
  AcGePoint3d m_ptPick;
  CAcDbPath4AxisNew* m_pCurPath;
  CWnd* m_pView;
  int m_nDragStatus;
  AcDbObjectIdArray m_listTouchedId;
  int m_nCurPath;
  int m_nPathCount;
  int m_nCurEnt;
  CList<CAcDbPath4AxisNew*, CAcDbPath4AxisNew*> m_listTouched;
  CGeEnt2dList m_listEnt[kMaxPaths];
  int m_nPenWidth;
  CGeEnt2d* m_pCurEnt;
  CGeCircle2d* m_pCircle;
  BYTE m_bContinue;
  // The element marker is drawn red instead of green (set by the add/delete keywords).
  BYTE m_bMarkRed;

  // The add and delete keywords ("A"/"ADD", "D"/"DEL", upper-cased and trimmed first): add
  // draws the marker green, delete red; false for any other text.
  bool ParseKeyword_AddDel(const char* text);
  // Asks the taper angle of the chosen element with its current value as default until a number
  // or Enter (the value kept) is given; false on cancel.
  static bool GetEdgeTaperAngle(double& angle);
  // A continuation's range: the records k1..k2 (either order; indices outside the list hold
  // none) take the parameters of the edited record, which itself stays as it is.
  static void CopyToRange(COffsetNodePtrList& nodes, int k1, int k2, const COffsetNode* node);

 private:
  // The loop of both commands; false on Esc.
  bool EditLoop(bool test4);
  void ParseKeyword();
  // The element under the point: touched slots first, then (unless only slot 0 is searched)
  // untouched variable-taper paths, the first hit touched.
  bool FindEnt(const AcGePoint3d& pt, bool onlySlot0);
  bool Touch(CAcDbPath4AxisNew* path, CGeEnt2dList& ents);
  void EditOffsetNode(int k1, int k2, bool continuation, CAcDbPath4AxisNew* path);
  void MarkWholeCircle();
  void RestoreTouched();
  void DrawMarkers();
  // The node labels and the current element, at their pixels in the view now.
  void PaintMarkers(CDC& dc);
  static void SetSnap(CAcDbPath4AxisNew* path, bool on);
  static void SetSnap_All(bool on);

  std::string m_message;  // shown as the prompt of the next input
  // Per slot: the records the path had at its first touch (Esc).
  COffsetNodePtrList m_listSaved[kMaxPaths];
  // Per slot: the whole path at its first touch, given back when its rebuilt passes are refused.
  CTaperPathSnapshot m_before[kMaxPaths];
};
