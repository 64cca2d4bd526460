// CCmdCreateDuiDao: the wire alignment point command (_VoskDuiDao). Asks the position round the
// workpiece and the wire radius, then the touched point; moves the point outwards by the radius
// and adds a CAcDbDuiDao marker on layer "Brennic-Helper".
#pragma once
#include "platform/cad/cad.h"
#include "plugin/path/AcDbDuiDao.h"

class CCmdCreateDuiDao : public AcEdJig {
 public:
  CCmdCreateDuiDao();
  ~CCmdCreateDuiDao() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  AcDbEntity* entity() const override { return m_pDuiDao; }

  void Run();

  // The point moved from the touched point by the wire radius for a position (0 to 7, the
  // corners and edge middles anticlockwise from the lower left); other positions leave it.
  static AcGePoint3d MovedPoint(const AcGePoint3d& pt, int position, double radius);

  CAcDbDuiDao* m_pDuiDao;
  DragStatus m_status;
  AcGePoint3d m_pt;
  INT m_nType;
  double m_doRadius;

 private:
  // Ends a run: the usage log counts it (1 abandoned or failed, 2 done).
  void Finish(int outcome);
};
