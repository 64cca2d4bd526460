// CCmdAddSynPoint: _VoskAddSynPoint (WASP) and _VoskAddSynPoint_1 (WASP1). One picked path gets
// its start and end taper angles and then sync points added to or deleted from its contour, kept
// in contour order, each with a type and a front and back taper angle; the points are labelled
// on the view's transient layer while the user works. CCmdAddSynPoint1 is the older jig: it reads no keywords, so
// every pick adds.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/path/AcDbPath.h"

// The mode keywords of the sync point commands, trimmed and upper-cased: "A"/"ADD" add mode,
// "D"/"DEL" delete mode; any other text says "\n*无效的输入*" (in the language's words) and keeps it.
void ApplyModeKeyword(const CString& typed, bool& addMode);

class CCmdAddSynPoint : public AcEdJig {
 public:
  CCmdAddSynPoint();
  ~CCmdAddSynPoint() override;
  CCmdAddSynPoint(const CCmdAddSynPoint&) = delete;
  CCmdAddSynPoint& operator=(const CCmdAddSynPoint&) = delete;

  void Run();
  // The pick loop: true with a path held open for writing and highlighted; false on cancel.
  bool PickPath();
  // The end taper angles, written only when both were answered; false on cancel.
  bool AskEndTapers();
  // The contour position of the current point (a sum of parameter spans in cutting direction),
  // printed; false when the point lies on no curve of the contour.
  bool LocateOnContour();
  // Asks type and angles and inserts the point before the first one at the same or a later
  // position; nothing on cancel.
  void AddSyncPoint();
  // Removes the first point in the array within 5 pixels of the current point.
  void DeleteSyncPoint();
  // Paints the points' labels (at their pixels in the view now).
  void DrawLabels(CDC& dc) const;
  // A plain point, shifted by the user coordinate origin; false on cancel.
  bool AskPoint();
  void ReadModeKeyword(const CString& typed) { ApplyModeKeyword(typed, m_bAddMode); }

  DragStatus sampler() override;
  bool update() override { return true; }
  AcDbEntity* entity() const override { return m_pPath; }

  AcGePoint3d m_ptCur;
  double m_doPos = 0.0;
  CAcDbPath* m_pPath = nullptr;
  DragStatus m_status = kNormal;
  bool m_bAddMode = true;
  int m_nSynType = 1;

 protected:
  // False for the older jig: typed text is ignored.
  bool m_bReadKeywords = true;
};

class CCmdAddSynPoint1 : public CCmdAddSynPoint {
 public:
  CCmdAddSynPoint1() { m_bReadKeywords = false; }
};
