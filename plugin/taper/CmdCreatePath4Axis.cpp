#include "plugin/taper/CmdCreatePath4Axis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/DlgCmdHS4AxisParamEx_3BitMursel.h"
#include "common/params/generator/TaperTemplates.h"
#include "common/path/TaperWireClearance.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/win/profile.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/TaperDialogOpener.h"
#include "plugin/path/DrawingLayers.h"
#include "plugin/path/PathLists.h"
#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/LeadInQuestion.h"
#include "plugin/trackgen/TaperPassClearance.h"

const char* const kTaperWireTooFlat = "\n锥度过大, 钼丝倾角不足, 禁止生成轨迹!";
const char* const kTaperCutCountInvalid = "\n加工次数超出范围(1-7), 禁止生成轨迹!";

CCmdCreatePath4Axis::CCmdCreatePath4Axis(const CTaperMethodPolicy& policy)
    : m_pPath(nullptr),
      m_pPath4Axis(nullptr),
      m_pWorkPath(nullptr),
      m_pPathTop(nullptr),
      m_pPathBtm(nullptr),
      m_ptNewStart(0.0, 0.0),
      m_ptStartTop(0.0, 0.0),
      m_ptStartBtm(0.0, 0.0),
      m_ptEndTop(0.0, 0.0),
      m_ptEndBtm(0.0, 0.0),
      m_listMLineTop(10),
      m_listMLineBtm(10),
      m_listNode(10),
      m_bClosed_Top(false),
      m_bClosed_Btm(false),
      m_bIsClosed(false),
      m_bIsClockwise(0),
      m_nTimes(0),
      m_bPauseBeforeTaiJie(false),
      m_bPauseAfterTaiJie(false),
      m_doTaiJie(0.0),
      m_nOffsetType(0),
      m_doOffset(0.0),
      m_bTaiJieIsOnTop(false),
      m_bIsNeiKong(false),
      m_bTaiJieOneTime(false),
      m_doOffsetOneTime(0.0),
      m_doH1(0.0),
      m_doH2(0.0),
      m_doh(0.0),
      m_doR1(0.0),
      m_doR2(0.0),
      m_doAngle(0.0),
      m_n4AxisType(0),
      m_nMachineType(0),
      m_nAngleOrRadius(1),
      m_nTopIsBaseLevel(0),
      m_b3Bit(0),
      m_nDifferentCounter_MatchType(0),
      m_pPolicy(&policy),
      m_listParamCount(10),
      m_listParam(10) {
  for (int i = 0; i < 8; ++i) {
    m_vecStartEnd[i] = AcGeVector2d(0.0, 0.0);
    m_ptStartEnd[i] = AcGePoint2d(0.0, 0.0);
  }
}

CCmdCreatePath4Axis::~CCmdCreatePath4Axis() {
  delete m_pPath;
  delete m_pPath4Axis;
  ReleasePicks();
  DeleteList(m_listMLineTop);
  DeleteList(m_listMLineBtm);
  DeleteList_PathNode(m_listNode);
  while (!m_listParamCount.IsEmpty()) delete m_listParamCount.RemoveHead();
  while (!m_listParam.IsEmpty()) delete m_listParam.RemoveHead();
}

void CCmdCreatePath4Axis::ReleasePicks() {
  for (CAcDbPath** p : {&m_pPathTop, &m_pPathBtm}) {
    if (*p != nullptr && *p != &m_oPathWork) {
      (*p)->unhighlight();
      (*p)->close();
    }
    *p = nullptr;
  }
}

bool CCmdCreatePath4Axis::RunDialog() {
  CString quorlan;
  quorlan.Format("%s\\Quorlan.INI", (LPCTSTR)g_pLangStrings->m_strDataPath);
  const int mursel = static_cast<int>(GetPrivateProfileInt("General", "IsMurselHf", 0, quorlan));
  CTaperDefaults record = m_pPath->GetTaperDefaults();
  const CTaperDialogSettings settings = PluginTaperDialogSettings();
  int kind = 0;
  if (mursel != 0) {
    CDlgCmdHS4AxisParamEx_3BitMursel dlg(IDD_TAPER_MURSEL, settings, PluginTexts());
    dlg.m_pPath = &record;
    if (dlg.DoModal() != IDOK) return false;
    kind = dlg.m_zd_n4AxisType;
  } else {
    CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(0, g_pGlobalParam->m_dwLanguageID, g_pGlobalParam->m_dwOemSkin),
                              settings, PluginTexts());
    dlg.m_pPath = &record;
    dlg.m_b3Bit = m_b3Bit;
    dlg.m_nDifferentCounter_MatchType = m_nDifferentCounter_MatchType;
    if (dlg.DoModal() != IDOK) return false;
    kind = dlg.m_zd_n4AxisType;
    m_nDifferentCounter_MatchType = dlg.m_nDifferentCounter_MatchType;
  }
  record.m_zd_n4AxisType = kind;
  m_pPath->SetTaperDefaults(record);
  return true;
}

bool CCmdCreatePath4Axis::GetParamFromPath() {
  if (m_pPath == nullptr) return false;
  // The seven pass records hold cuts 0 to 6; any other count names no record.
  if (m_pPath->m_GY_nTimes < 0 || m_pPath->m_GY_nTimes >= kMaxCuts) {
    AfxMessageBox(kTaperCutCountInvalid);
    return false;
  }
  m_nTimes = m_pPath->m_GY_nTimes;
  for (int i = 0; i < kMaxCuts; ++i) m_oTrackParam[i] = m_pPath->m_GY_oTrackParam[i];
  m_bPauseBeforeTaiJie = m_pPath->m_GY_bPauseBeforeTaiJie;
  m_bPauseAfterTaiJie = m_pPath->m_GY_bPauseAfterTaiJie;
  m_doTaiJie = m_pPath->m_GY_doTaiJie;
  m_nOffsetType = m_pPath->m_GY_nOffsetType;
  m_doOffset = m_pPath->m_GY_doOffset;
  m_bTaiJieIsOnTop = m_pPath->m_GY_bTaiJieIsOnTop;
  m_bIsNeiKong = m_pPath->m_GY_bIsNeiKong;
  m_bTaiJieOneTime = m_pPath->m_GY_bTaiJieOneTime;
  m_doOffsetOneTime = m_pPath->m_GY_doOffsetOfTaiJie + m_doOffset;
  // Each cut runs at the compensation plus its own allowance and those of the cuts after it.
  double sums[kMaxCuts] = {};
  for (int i = m_nTimes; i >= 0; --i) sums[i] = double{m_oTrackParam[i].m_doOffset} + (i < m_nTimes ? sums[i + 1] : 0.0);
  for (int i = 0; i <= m_nTimes; ++i) m_oTrackParam[i].m_doOffset = m_doOffset + sums[i];
  m_doH1 = m_pPath->m_zd_doH1;
  m_doH2 = m_pPath->m_zd_doH2;
  m_doh = m_pPath->m_zd_doh;
  m_doR1 = m_pPath->m_zd_doR1;
  m_doR2 = m_pPath->m_zd_doR2;
  m_doAngle = m_pPath->m_zd_doAngle;
  m_n4AxisType = m_pPath->m_zd_n4AxisType;
  m_nMachineType = m_pPath->m_zd_nMachineType;
  m_nAngleOrRadius = m_pPath->m_zd_nAngleOrRadius;
  m_nTopIsBaseLevel = m_pPath->m_zd_nTopIsBaseLevel;
  return true;
}

void CCmdCreatePath4Axis::RunCommand() {
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath4AxisEx;
    m_pPath->ReadDefaultHFParam4Axis();
  }
  if (!RunDialog()) return;
  if (!GetParamFromPath()) return;
  bool ok = false;
  switch (m_n4AxisType) {
    case 0:
      ok = Create_DifferentContour();
      break;
    case 1:
      ok = Create_ByTaperAngle();
      // The step released its picks itself.
      m_pPathTop = m_pPathBtm = nullptr;
      break;
    case 2:
      ok = Create_VariableTaper();
      break;
    default:
      return;
  }
  if (!ok || !BuildTracks()) return;
  // Passes that would cut into the part make no path; a lead-in through the part is made only
  // when the user says so; the features the passes go across are named.
  std::vector<passclear::BridgedFeature> bridged;
  if (!CheckNewClearance(BuiltSide(), bridged) || !ConfirmNewLeadIn(BuiltSide())) return;
  for (const passclear::BridgedFeature& b : bridged) Say_BridgedFeature(b.x, b.y, b.width, std::fabs(m_doOffset));
  AppendToModelSpace();
}

bool CCmdCreatePath4Axis::BuiltContour(int side, LeadInContour& contour, const CTrack4AxisPtrList*& tracks,
                                       double& level) const {
  if (m_leadInContour.pieces.empty()) return false;
  contour = m_leadInContour;
  contour.side = side;
  // The passes stand where the new threading point puts them: the contour moves with them.
  const double dx = m_ptNewStart.x - m_ptLeadInOrigin.x, dy = m_ptNewStart.y - m_ptLeadInOrigin.y;
  for (passclear::Piece& q : contour.pieces) {
    q.ax += dx, q.bx += dx, q.cx += dx;
    q.ay += dy, q.by += dy, q.cy += dy;
  }
  tracks = m_pPolicy->m_bNewerEntity ? (m_pPath4Axis ? &m_pPath4Axis->m_listTrack : nullptr)
                                     : (m_pPath ? &m_pPath->m_listTrack : nullptr);
  // The picked contour is the lower face's, or of the taper angle's base level, which may be the top.
  const bool upper = m_n4AxisType != 0 && m_nTopIsBaseLevel == 1;
  level = upper ? 1.0 : 0.0;
  return tracks != nullptr;
}

bool CCmdCreatePath4Axis::ConfirmNewLeadIn(int side) {
  LeadInContour contour;
  const CTrack4AxisPtrList* tracks = nullptr;
  double level = 0;
  return !BuiltContour(side, contour, tracks, level) || ConfirmLeadIn(contour, m_ptNewStart, *tracks, level);
}

bool CCmdCreatePath4Axis::CheckNewClearance(int side, std::vector<passclear::BridgedFeature>& bridged) {
  bridged.clear();
  LeadInContour contour;
  const CTrack4AxisPtrList* tracks = nullptr;
  double level = 0;
  // Without compensation the passes run on the contour.
  if (side == 0 || !BuiltContour(side, contour, tracks, level)) return true;
  // The wire's side of a closed contour is the scrap's: inside an inner hole, outside an outer
  // shape, whichever side the passes were built on.
  const int inside = contour.closed ? InsideSide(contour) : 0;
  if (inside != 0) contour.side = m_bIsNeiKong ? inside : -inside;
  // The taper angle's kind leans alike all round, by the height times the tangent of its angle;
  // the others' contours at a height are no moved copy of the drawn one.
  const bool even = m_n4AxisType == 1;
  const double lean = even ? m_doh * std::tan(m_doAngle * M_PI / 180.0) : std::numeric_limits<double>::quiet_NaN();
  const double height = even ? m_doh : std::numeric_limits<double>::quiet_NaN();
  // The passes are held to the distance the finishing cut was built at: the compensation and that
  // cut's own allowance (an allowance left on a single cut stands the pass that much farther out).
  const int finishing = std::clamp(m_nTimes, 0, kMaxCuts - 1);
  const double d = std::fmax(std::fabs(m_doOffset), std::fabs(double{m_oTrackParam[finishing].m_doOffset}));
  // A tab part cut once on its own at an allowance stands that much farther out still.
  const double once = m_bTaiJieOneTime && m_pOneTimeTrack != nullptr ? std::fabs(m_doOffsetOneTime) : 0.0;
  // Which way the part leans is told by its walls at the two faces, the node pairs the passes were
  // cut from (handed to the entity, standing where the passes stand, once they are built): each
  // face and the wire between are held to the part at their height, not to the part the passes'
  // own lean would make.
  double partLean = std::numeric_limits<double>::quiet_NaN();
  const CPath4AxisNodeList& nodes = m_listNode.IsEmpty() && m_pPath != nullptr ? m_pPath->m_listNode : m_listNode;
  if (even) {
    std::vector<std::vector<passclear::WireNode>> walls(1);
    for (POSITION pos = nodes.GetHeadPosition(); pos;) {
      const CAcDbPath4AxisNode* n = nodes.GetNext(pos);
      walls[0].push_back({n->m_ptLower.x, n->m_ptLower.y, n->m_ptUpper.x, n->m_ptUpper.y});
    }
    partLean = passclear::WallLean(contour.pieces, contour.side, level, walls, lean);
  }
  return Check_TaperPassClearance(contour, *tracks, m_ptNewStart, level, d, bridged, even, 0.0, lean, height,
                                  once > d ? m_pOneTimeTrack : nullptr, once, partLean);
}

bool CCmdCreatePath4Axis::BuildTracks(bool openShapeTest) {
  SplitTaiJie();
  if (g_pGlobalParam->m_dwOemSkin == 2 && (!openShapeTest || g_pVFParam->m_bOpenContour == 0)) {
    const bool cw = m_bIsClockwise != 0;
    m_nOffsetType = m_bIsNeiKong ? (cw ? 2 : 1) : (cw ? 1 : 2);
  }
  if (m_nOffsetType != 0) {
    if (!Calc_NodeAngle()) return false;
    if (!Calc_OffsetPerCut() || !Calc_CornerPoint()) return false;
    StandFansClear();
    Trans_PointToTrackNode();
    if (!Calc_StartEndVector() || !Set_StartEndVectorAroundFans()) return false;
    Bridge_NarrowMouths();
  } else {
    m_nTimes = 0;
    if (!Calc_SingleCut()) return false;
    Trans_PointToTrackNode();
  }
  return m_bIsNeiKong ? Calc_Track4Axis() : Calc_Track4Axis_WaiXing();
}

bool CCmdCreatePath4Axis::AppendToModelSpace() {
  AcDbEntity* entity = m_pPolicy->m_bNewerEntity ? static_cast<AcDbEntity*>(m_pPath4Axis) : m_pPath;
  if (entity == nullptr) return false;
  entity->setLayer("Brennic");
  const bool ok = ::AppendToModelSpace(entity);
  // Appended, or deleted when the drawing refused it: either way no longer the command's.
  if (m_pPolicy->m_bNewerEntity) {
    m_pPath4Axis = nullptr;
  } else {
    m_pPath = nullptr;
  }
  return ok;
}

void CCmdCreatePath4Axis::Append_CurveVertices(AcDbCurve* curve, CArray<AcGePoint3d, const AcGePoint3d&>& out,
                                               bool forward) {
  if (curve->isA() == AcDbPolyline::desc()) {
    AcDbPolyline* pl = AcDbPolyline::cast(curve);
    const int n = static_cast<int>(pl->numVerts());
    for (int k = 1; k < n; ++k) {
      AcGePoint3d p;
      pl->getPointAt(static_cast<unsigned>(forward ? k : n - 1 - k), p);
      out.Add(p);
    }
    return;
  }
  AcGePoint3d p;
  if (forward) {
    curve->getEndPoint(p);
  } else {
    curve->getStartPoint(p);
  }
  out.Add(p);
}
