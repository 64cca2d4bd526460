/*
 * Manages the data of a taper path that supports several kinds of taper: it frees the many curve
 * lists, builds the tip label and exchanges presets with the INI file. m_nTaperType steers most of
 * this. It decides which curve lists hold the path's own contour and which hold generated data, it
 * picks the label word, and together with m_bIs3Bit it picks the INI section. ClearAll removes
 * generated data and DeleteOwnContour the contour itself, so the two together empty every contour
 * list. Presets pass through a CTaperNewDefaults record in both directions.
 */
#include "plugin/path/AcDbPath4AxisNew.h"

#include <cstdio>
#include <cstring>

#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4Axis.h"
#include "plugin/path/TaperSettings.h"

KES_DEFINE_ENTITY_CLASS(CAcDbPath4AxisNew, "VOSKPATH4AxisNew", KesTaperAppBanner())

CAcDbPath4AxisNew::CAcDbPath4AxisNew()
    : m_doXTo(0), m_doXFrom(0), m_doYTo(0), m_doYFrom(0), m_doUTo(0), m_doUFrom(0), m_doVTo(0), m_doVFrom(0),
      m_doAngleXFrom(0), m_doAngleYFrom(0), m_doAngleMax(0), m_doAngleXTo(0), m_doAngleYTo(0),
      m_listNode(10), m_listTrack(10),
      m_GY_nTimes(0),
      m_GY_bPauseBeforeTaiJie(false), m_GY_bPauseAfterTaiJie(false),
      m_GY_doTaiJie(0.0), m_GY_nOffsetType(0), m_GY_doOffset(0.1),
      m_GY_bTaiJieIsOnTop(false), m_GY_bIsNeiKong(false), m_GY_bTaiJieOneTime(false),
      m_GY_doOffsetOfTaiJie(0.01),
      m_zd_doH1(300.0), m_zd_doH2(70.0), m_zd_doh(30.0), m_zd_doR1(15.5), m_zd_doR2(15.5), m_zd_doAngle(0.0),
      m_zd_n4AxisType(0), m_zd_nMachineType(0), m_zd_nAngleOrRadius(0), m_zd_nTopIsBaseLevel(0),
      m_listCurve(10), m_listCurveUpper(10), m_listCurveLower(10),
      m_listTaiJieOnceUpper(10), m_listTaiJieOnceLower(10),
      m_listCurveDir(10), m_listCurveUpperDir(10), m_listCurveLowerDir(10),
      m_listTaiJieOnceUpperDir(10), m_listTaiJieOnceLowerDir(10),
      m_ptArrow(0, 0, 0), m_vecArrow(1, 0, 0),
      m_ptArrowLower(0, 0, 0), m_vecArrowLower(0, 0, 0), m_ptArrowUpper(0, 0, 0), m_vecArrowUpper(0, 0, 0),
      m_bArcOffset_SameAngle(true), m_bArcOffset_SameRadius(false),
      m_bArcOffset_Radius_All(true), m_bArcOffset_Radius_Part(false),
      m_doThreshold_Delete(0.01), m_doThreshold_SameRadius(0.01),
      m_nTaperType(kTaperPositive), m_nBaseLevelType(0), m_doBaseLevel_ToBottom(0.0),
      m_bClosed(true), m_bClockWise(true),
      m_bDifferentContour_MatchByLength(false), m_bDifferentContour_BasePoint_Relative(true),
      m_doDifferentContour_ReleaveTopX(0.0), m_doDifferentContour_ReleaveTopY(0.0),
      m_bDifferentContour_Btm_ClockWise(true), m_bDifferentContour_Top_ClockWise(true),
      m_bSlantStart(false), m_bWholeCircle_Top(false), m_bWholeCircle_Btm(false), m_bWholeCircle(false),
      m_listOffsetNode(10), m_listSyncLineEnt(10), m_listSyncLine(10),
      m_bShowAttach(true), m_nAttachCount(0),
      m_bOsnapPass(true), m_bOsnapContourUpper(true), m_bOsnapContourLower(true), m_bOsnapContour(true),
      m_bSelect_BaseToTop(true), m_nRight_BaseToAnother(1),
      m_bIsDropHole(false), m_bDisTipInPath(true), m_pTipLabel(nullptr),
      m_nType_DXDB(0), m_bIs3Bit(false), m_bDisplayPausePoint(true), m_doR_DisplayPause(0.05),
      m_listTaperPause(10), m_listPauseCircleLower(10), m_listPauseCircleUpper(10) {
  for (int i = 0; i < kMaxAttach; ++i) {
    m_ptAttachLower[i] = AcGePoint3d(0, 0, 0);
    m_ptAttachUpper[i] = AcGePoint3d(0, 0, 0);
  }
}

// ClearAll and DeleteOwnContour take opposite branches on m_nTaperType, so between them all three
// contour lists are freed whatever the kind. The pause, offset, synchronisation and attachment
// lists are freed only here; ClearAll leaves them alone.
CAcDbPath4AxisNew::~CAcDbPath4AxisNew() {
  ClearAll();
  DeleteOwnContour();
  DeleteOwnedItems(m_listTaperPause);
  DeleteCurveList(m_listPauseCircleLower);
  DeleteCurveList(m_listPauseCircleUpper);
  DeleteOwnedItems(m_listOffsetNode);
  DeleteOwnedItems(m_listSyncLine);
  DeleteCurveList(m_listSyncLineEnt);
  for (int i = 0; i < kMaxAttach; ++i) {
    DeleteCurveList(m_listAttachUpper[i]);
    DeleteCurveList(m_listAttachLower[i]);
  }
}

// For different contours above and below, the contour lies in the upper and lower lists; for the
// other kinds it is the single m_listCurve. Each curve list has a parallel flag list, and both
// must be emptied together to stay in step.
void CAcDbPath4AxisNew::DeleteOwnContour() {
  if (m_nTaperType == kTaperDifferentContour) {
    DeleteCurveList(m_listCurveUpper);
    DeleteFlagList(m_listCurveUpperDir);
    DeleteCurveList(m_listCurveLower);
    DeleteFlagList(m_listCurveLowerDir);
  } else {
    DeleteCurveList(m_listCurve);
    DeleteFlagList(m_listCurveDir);
  }
}

// Keeps the contour the path was made from, so that passes can be generated again. Which lists
// those are depends on the current m_nTaperType: changing the kind while the lists are filled
// swaps the roles, and this method would then delete the contour and keep the generated curves.
void CAcDbPath4AxisNew::ClearAll() {
  DeleteOwnedItems(m_listNode);
  DeleteOwnedItems(m_listTrack);
  // The contour of the other kinds' lists is generated data here.
  if (m_nTaperType == kTaperDifferentContour) {
    DeleteCurveList(m_listCurve);
    DeleteFlagList(m_listCurveDir);
  } else {
    DeleteCurveList(m_listCurveUpper);
    DeleteFlagList(m_listCurveUpperDir);
    DeleteCurveList(m_listCurveLower);
    DeleteFlagList(m_listCurveLowerDir);
  }
  DeleteCurveList(m_listTaiJieOnceUpper);
  DeleteFlagList(m_listTaiJieOnceUpperDir);
  DeleteCurveList(m_listTaiJieOnceLower);
  DeleteFlagList(m_listTaiJieOnceLowerDir);
  // All kMaxCuts slots are emptied, not just those up to m_GY_nTimes, so curves of an earlier run
  // with more passes do not stay behind.
  for (int k = 0; k < kMaxCuts; ++k) {
    DeleteCurveList(m_listPassUpper[k]);
    DeleteFlagList(m_listPassUpperDir[k]);
    DeleteCurveList(m_listPassTaiJieUpper[k]);
    DeleteFlagList(m_listPassTaiJieUpperDir[k]);
    DeleteCurveList(m_listPassLower[k]);
    DeleteFlagList(m_listPassLowerDir[k]);
    DeleteCurveList(m_listPassTaiJieLower[k]);
    DeleteFlagList(m_listPassTaiJieLowerDir[k]);
  }
  delete m_pTipLabel;
  // Without the reset a later ClearAll, BuildTipLabel or the destructor would delete the same
  // label again. Deleting a null pointer has no effect, so no test is needed.
  m_pTipLabel = nullptr;
}

// ---- tip label ----

namespace {
// Label words of the kinds 1 to 5.
const char* const kTipWords[5] = {"正锥", "倒锥", "不封闭锥度", "变锥", "上下异形"};
}  // namespace

// A drop hole takes precedence over the taper kind. Kinds count from 1 and the table from 0, so
// kind 2 takes entry 1 and with an offset of 0.1 gives "倒锥, 0.1000". A kind outside 1 to 5 gives
// an empty text.
CString CAcDbPath4AxisNew::TipLabelText() const {
  const char* word = nullptr;
  if (m_bIsDropHole)
    word = "落料孔";
  else if (m_nTaperType >= 1 && m_nTaperType <= 5)
    word = kTipWords[m_nTaperType - 1];
  if (!word) return CString();
  char text[96];
  std::snprintf(text, sizeof text, "%s, %.4f", word, m_GY_doOffset);
  return CString(text);
}

// Replaces the former label, which the path owns. The wording is fixed at this moment, so after a
// change of kind, drop hole flag or offset the label has to be built again.
void CAcDbPath4AxisNew::BuildTipLabel() {
  delete m_pTipLabel;
  const CString text = TipLabelText();
  // The label stands at the lower threading point on the table plane, 2.0 high and not rotated. It
  // is not added to a database here, which is why ClearAll may delete it directly.
  m_pTipLabel = new AcDbText(AcGePoint3d(m_ptStartLower.x, m_ptStartLower.y, 0.0), text, AcDbObjectId::kNull, 2.0, 0.0);
}

CString CAcDbPath4AxisNew::ChannelBitsToString(DWORD code) { return CAcDbPath4Axis::ChannelBitsToString(code); }

bool CAcDbPath4AxisNew::DumpNodeList() const {
  DumpTaperNodeList(m_listNode);
  return true;
}

// ---- presets ----

namespace {
// Calls fn(path member, record member) for the preset's values beyond the older taper section.
template <class Path, class Record, class Fn>
void ForEachNewDefault(Path& p, Record& r, Fn fn) {
  // The caller's fn decides which side is written, so this one list serves both
  // GetTaperNewDefaults and SetTaperNewDefaults. A setting added here takes part in both copies,
  // but the INI reader and writer must know it as well. The taper kind is left out: it selects the
  // section and is not a value inside it.
  fn(p.m_bArcOffset_SameAngle, r.m_bArcOffset_SameAngle);
  fn(p.m_bArcOffset_SameRadius, r.m_bArcOffset_SameRadius);
  fn(p.m_bArcOffset_Radius_All, r.m_bArcOffset_Radius_All);
  fn(p.m_bArcOffset_Radius_Part, r.m_bArcOffset_Radius_Part);
  fn(p.m_doThreshold_Delete, r.m_doThreshold_Delete);
  fn(p.m_doThreshold_SameRadius, r.m_doThreshold_SameRadius);
  fn(p.m_nBaseLevelType, r.m_nBaseLevelType);
  fn(p.m_doBaseLevel_ToBottom, r.m_doBaseLevel_ToBottom);
  fn(p.m_bClosed, r.m_bClosed);
  fn(p.m_bClockWise, r.m_bClockWise);
  fn(p.m_bDifferentContour_MatchByLength, r.m_bDifferentContour_MatchByLength);
  fn(p.m_bDifferentContour_BasePoint_Relative, r.m_bDifferentContour_BasePoint_Relative);
  fn(p.m_doDifferentContour_ReleaveTopX, r.m_doDifferentContour_ReleaveTopX);
  fn(p.m_doDifferentContour_ReleaveTopY, r.m_doDifferentContour_ReleaveTopY);
  fn(p.m_bDifferentContour_Btm_ClockWise, r.m_bDifferentContour_Btm_ClockWise);
  fn(p.m_bDifferentContour_Top_ClockWise, r.m_bDifferentContour_Top_ClockWise);
  fn(p.m_bSlantStart, r.m_bSlantStart);
  fn(p.m_bWholeCircle_Top, r.m_bWholeCircle_Top);
  fn(p.m_bWholeCircle_Btm, r.m_bWholeCircle_Btm);
  fn(p.m_bWholeCircle, r.m_bWholeCircle);
  fn(p.m_bSelect_BaseToTop, r.m_bSelect_BaseToTop);
  fn(p.m_nRight_BaseToAnother, r.m_nRight_BaseToAnother);
  fn(p.m_nType_DXDB, r.m_nType_DXDB);
  fn(p.m_bDisTipInPath, r.m_bDisTipInPath);
  fn(p.m_bIs3Bit, r.m_bIs3Bit);
  fn(p.m_bDisplayPausePoint, r.m_bDisplayPausePoint);
  fn(p.m_doR_DisplayPause, r.m_doR_DisplayPause);
}
}  // namespace

// Collects the preset in three parts: the settings shared with CAcDbPath4AxisEx, the ones only
// this path has, and the pass records.
CTaperNewDefaults CAcDbPath4AxisNew::GetTaperNewDefaults() const {
  CTaperNewDefaults record;
  const auto take = [](const auto& from, auto& to) { to = from; };
  ForEachTaperDefault(*this, record, take);
  ForEachNewDefault(*this, record, take);
  CopyPassRecords(record, *this);
  return record;
}

// Overwrites all preset values of the path but generates nothing; nodes, passes and label stay as
// they were.
void CAcDbPath4AxisNew::SetTaperNewDefaults(const CTaperNewDefaults& record) {
  const auto give = [](auto& to, const auto& from) { to = from; };
  ForEachTaperDefault(*this, record, give);
  ForEachNewDefault(*this, record, give);
  CopyPassRecords(*this, record);
}

void CAcDbPath4AxisNew::ReadDefaultHFParam() {
  LPCTSTR section = TaperNewDefaultsSection(m_nTaperType, m_bIs3Bit);
  // A kind without a section of its own has no preset, and the path keeps its settings.
  if (!section) return;
  // The section was chosen before this point, so an m_bIs3Bit value that arrives with the record
  // affects only later calls. Starting from the current settings keeps every value the reader does
  // not set.
  CTaperNewDefaults record = GetTaperNewDefaults();
  ReadTaperNewDefaults(record, section, GetVoskArxIniPath());
  SetTaperNewDefaults(record);
}

void CAcDbPath4AxisNew::WriteDefaultHFParam() {
  // Uses the same choice of section as ReadDefaultHFParam, so a preset written for one kind comes
  // back only for paths that resolve to that section.
  LPCTSTR section = TaperNewDefaultsSection(m_nTaperType, m_bIs3Bit);
  if (!section) return;
  WriteTaperNewDefaults(GetTaperNewDefaults(), section, GetVoskArxIniPath());
}
