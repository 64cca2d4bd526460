// CAcDbDrag: the entity the interactive commands hand to the host's drag: a container of curves,
// points and markers drawn by display kind; never part of the drawing itself.
#pragma once
#include "plugin/path/CustomEntity.h"
#include "plugin/path/NodeRecords.h"

typedef CList<CNode_TaperPause*, CNode_TaperPause*> CTaperPausePtrList;

class CAcDbDrag : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  static constexpr int kMaxGroups = 20;
  static constexpr int kMaxListsPerGroup = 10;
  static constexpr int kMaxPauseLists = 20;
  static constexpr int kMaxObjects = 20;

  CAcDbDrag();
  ~CAcDbDrag() override;
  KES_DECLARE_ENTITY_OVERRIDES()

  void SetBasePoint(double x, double y);
  // Moves the main curve list so that its first point lands on (x, y).
  void MoveToPoint(double x, double y);
  // Attaches a caller-owned curve list for display kind 3.
  void AddObject(CCurvePtrList* curves);
  void BuildPauseMarkers();
  void AddPauseMarker(CNode_TaperPause* node, int listIndex);
  void DeletePauseList(CTaperPausePtrList& nodes);
  void DeleteCurrentPauseList();
  void RemovePauseNode(const AcGePoint3d& first, const AcGePoint3d& second);
  static double Distance2d(double x1, double y1, double x2, double y2);

  INT m_nVersion;
  INT m_nType;            // 0 curves, 1 point chain, 2 taper pause nodes, 3 attached curve lists
  INT m_nColor;
  INT m_nGroupCount;
  INT m_nCurGroup;
  INT m_nListCount[kMaxGroups];
  CCurvePtrList m_listCurve;
  CBoolPtrList m_listDir;
  CCurvePtrList m_listGroupCurve[kMaxGroups][kMaxListsPerGroup];
  CBoolPtrList m_listGroupDir[kMaxGroups][kMaxListsPerGroup];
  bool m_bReserved1;
  AcGePoint3d m_ptBase;
  bool m_bReverse;
  CPoint3dPtrList m_listPoint;
  bool m_bReserved2;
  INT m_nPauseListCount;
  INT m_nCurPauseList;
  CNode_TaperPause* m_pPrevPause;
  bool m_bPauseFirst;
  CTaperPausePtrList m_listTaperPause[kMaxPauseLists];
  CCurvePtrList m_listMarkA[kMaxPauseLists];
  CCurvePtrList m_listMarkB[kMaxPauseLists];
  INT m_nObjectCount;
  CCurvePtrList* m_pObject[kMaxObjects];

 private:
  // Group curves read from a drawing belong to the entity; those a command put there are the
  // command's.
  bool m_bGroupsOwned = false;
  void ClearGroups();
  void ReverseMainList();
  int UsedPauseLists() const;
};
