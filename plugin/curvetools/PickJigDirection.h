// CSelectDirection: asks which of a few directions at a base point is meant. The arrow of the
// candidate nearest the cursor direction is shown green on the view's transient layer (the others
// red when all are shown) until the prompt ends; a click hands back that candidate's vector.
#pragma once
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

class CSelectDirection : public AcEdJig {
 public:
  typedef CList<AcGeVector3d*, AcGeVector3d*> VectorList;

  // The point and the list stay the caller's; the list is reordered by angle.
  CSelectDirection(const AcGePoint3d* basePoint, VectorList* candidates, bool showAll);
  ~CSelectDirection() override;
  CSelectDirection(const CSelectDirection&) = delete;
  CSelectDirection& operator=(const CSelectDirection&) = delete;

  // True with the chosen vector after a click; false without a base point or candidates, when
  // the placeholder cannot be added, or on Esc or Enter.
  bool GetDirection(AcGeVector3d* result);
  void SetArrowSize(int lengthPixels, int halfWidthPixels);

  static void SortByAngle(VectorList* list);
  // Index of the sorted angle nearest the direction from base to cursor, measured round the circle;
  // ties go to the candidate counter-clockwise of the cursor direction.
  static int ChooseNearest(const CArray<double, double>& angles, const AcGePoint3d& base, const AcGePoint3d& cursor);

  DragStatus sampler() override;
  bool update() override { return true; }
  AcDbEntity* entity() const override { return m_pPlaceholder; }

  DragStatus m_status = kNormal;
  AcGePoint3d m_ptCur;
  AcDbEntity* m_pPlaceholder = nullptr;
  AcDbObjectId m_idPlaceholder;
  int m_nChosen = 0;
  const AcGePoint3d* m_pBase;
  VectorList* m_pCandidates;
  CArray<double, double> m_arrAngles;
  bool m_bShowAll;
  int m_nArrowLength = 20;
  int m_nArrowHalfWidth = 6;

 private:
  bool AppendPlaceholder();
  void ErasePlaceholder();
  void UpdatePreview();
  void DrawArrows();
  // The candidate's arrow (its shaft and filled head) at the base point, in an index colour.
  void AddArrow(std::vector<KesGiPrimitive>& shapes, Adesk::UInt16 colour, AcGeVector3d* v) const;
  double PixelsToWorld(int n) const;
};
