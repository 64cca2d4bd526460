#include "plugin/commands/create/CmdCreateDuiDao.h"

#include "plugin/commands/create/DlgCmdEditDuiDao.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/core/UsageLog.h"
#include "plugin/path/DrawingLayers.h"

namespace {
// Change of x and y per position, in units of the wire radius.
constexpr int kPositionStep[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
}  // namespace

CCmdCreateDuiDao::CCmdCreateDuiDao()
    : m_pDuiDao(nullptr), m_status(kCancel), m_pt(0.0, 0.0, 0.0), m_nType(0), m_doRadius(0.1) {}

CCmdCreateDuiDao::~CCmdCreateDuiDao() { delete m_pDuiDao; }

AcEdJig::DragStatus CCmdCreateDuiDao::sampler() {
  m_status = acquirePoint(m_pt);
  return kNoChange;
}

AcGePoint3d CCmdCreateDuiDao::MovedPoint(const AcGePoint3d& pt, int position, double radius) {
  if (position < 0 || position > 7) return pt;
  return AcGePoint3d(pt.x + kPositionStep[position][0] * radius, pt.y + kPositionStep[position][1] * radius, pt.z);
}

void CCmdCreateDuiDao::Finish(int outcome) { LogUsage_DuiDao(outcome); }

void CCmdCreateDuiDao::Run() {
  delete m_pDuiDao;
  m_pDuiDao = new CAcDbDuiDao;
  {
    CDlgCmdEditDuiDao dlg(IDD_EDIT_DUIDAO, nullptr);
    if (dlg.DoModal() != IDOK) {
      Finish(1);
      return;
    }
    m_nType = dlg.m_nType_DuiDao;
    m_doRadius = dlg.m_doMuSi_Curt;
  }
  for (;;) {
    acutPrintf("\n请输入对刀点坐标:");
    const DragStatus status = drag();
    if (status == kNormal) break;
    if (status == kCancel || status == kNull) {
      Finish(1);
      return;
    }
    acutPrintf("\n无效字符");
  }
  m_pDuiDao->SetPoint(MovedPoint(m_pt, m_nType, m_doRadius), m_doRadius);
  // The helper layer is made when the drawing has none, so that the marker lands on it.
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) EnsureLayer(db, "Brennic-Helper", 0);
  // Model space owns the marker once it is added; one that could not be added is deleted and
  // the run counts as failed.
  CAcDbDuiDao* marker = m_pDuiDao;
  m_pDuiDao = nullptr;
  if (!CCurveHelper::AddToModelSpace_Helper(marker, nullptr)) {
    delete marker;
    Finish(1);
    return;
  }
  Finish(2);
}
