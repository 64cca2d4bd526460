/*
 * Turns a selection of closed shapes into cutting paths that share one set of parameters.
 * RunCommand loads the last settings from the ini file into a template path, lets the user edit
 * them and stores them again before the batch starts. For each shape the batch delivers, a new
 * path gets the template's parameters, then the contour and points, then its tracks, and is
 * finally added to model space. The template itself never enters the drawing. Lead and start hole
 * settings are not path members, so they travel in the command's own fields.
 */
#include "plugin/autoprog/CmdCreateAutoPath.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "common/path/TrackParamIni.h"
#include "platform/win/win32.h"
#include "plugin/autoprog/AutoPathBatch.h"
#include "plugin/autoprog/SpecialTask.h"
#include "plugin/core/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"
#include "plugin/trackgen/LeadInQuestion.h"

namespace {
constexpr LPCTSTR kSection = _T("AutoPath");
constexpr LPCTSTR kPathLayer = _T("Brennic");

// One key of [AutoPath] and the template member it holds; exactly one member pointer is set.
struct AutoPathKey {
  LPCTSTR key;
  LPCTSTR def;  // default as the text or number it is stored as
  // Both loops over the table test value first, then number, and take flag as the remaining case,
  // so a row with no pointer set would go through a null flag.
  bool CAcDbPath::*flag;
  INT CAcDbPath::*number;
  double CAcDbPath::*value;
};

// The template's keys in the order they are read (the pass records come after m_Au_nTimes).
const AutoPathKey kKeys[] = {
    {"m_Au_bPauseBeforeTaiJie", "1", &CAcDbPath::m_GY_bPauseBeforeTaiJie, nullptr, nullptr},
    {"m_Au_bPauseAfterTaiJie", "0", &CAcDbPath::m_GY_bPauseAfterTaiJie, nullptr, nullptr},
    {"m_Au_doTaiJie", "1.0", nullptr, nullptr, &CAcDbPath::m_GY_doTaiJie},
    {"m_Au_doOffset", "0.1", nullptr, nullptr, &CAcDbPath::m_GY_doOffset},
    {"m_Au_doZoomOffset", "0.0", nullptr, nullptr, &CAcDbPath::m_GY_doZoomOffset},
    {"m_Au_nOffsetType", "0", nullptr, &CAcDbPath::m_GY_nOffsetType, nullptr},
    {"m_Au_bIsNeiKong", "0", &CAcDbPath::m_GY_bIsNeiKong, nullptr, nullptr},
    {"m_Au_bTaiJieOneTime", "0", nullptr, &CAcDbPath::m_GY_bTaiJieOneTime, nullptr},
    {"m_Au_doOffsetOfTaiJie", "0.08", nullptr, nullptr, &CAcDbPath::m_GY_doOffsetOfTaiJie},
    {"m_Au_nClearAngle", "0", nullptr, &CAcDbPath::m_GY_nClearAngle, nullptr},
    {"m_Au_bIsOpenShape", "0", nullptr, &CAcDbPath::m_bIsOpenShape, nullptr},
    {"m_Au_bClockWise", "0", &CAcDbPath::m_bClockWise, nullptr, nullptr},
};

// Reading and writing both build the key here, so they agree; passes 0 to 6 give m_Au_oTrackParam0
// to m_Au_oTrackParam6.
CString RecordKey(int k) {
  CString key;
  key.Format("m_Au_oTrackParam%d", k);
  return key;
}

// The stored record of pass k, or the preset of that cut when it cannot be read.
void ReadPassRecord(CTrackParam& record, int k, LPCTSTR file) {
  // Read into a scratch record so that a failed read cannot leave the caller's record half filled.
  // The call fails when the stored size or checksum does not match, so a record saved with a
  // different CTrackParam layout size falls back to the preset; pass 0 takes cut preset 1.
  CTrackParam stored;
  if (GetPrivateProfileStruct(kSection, RecordKey(k), stored.Bytes(), sizeof(CTrackParam), file))
    std::memcpy(record.Bytes(), stored.Bytes(), sizeof(CTrackParam));
  else
    record.SetCutDefaults(k + 1);
}

}  // namespace

// ---------------------------------------------------------------- settings

void CCmdCreateAutoPath::ReadAutoPathParam(CAcDbPath* path, double& rStartHole, int& leadType, double& leadLength) {
  const CString file = GetVoskArxIniPath();
  path->m_GY_nTimes = GetPrivateProfileInt(kSection, "m_Au_nTimes", 0, file);
  // All seven records are loaded whatever m_GY_nTimes says, so raising the number of passes later
  // finds filled records.
  for (int k = 0; k < 7; ++k) ReadPassRecord(path->TrackParam(k), k, file);
  for (const AutoPathKey& row : kKeys) {
    // Doubles take the default as text, while numbers and flags convert it with atoi. A flag is
    // true only for a stored 1; any other number reads as false.
    if (row.value != nullptr)
      path->*row.value = ReadIniDouble(kSection, row.key, row.def, file);
    else if (row.number != nullptr)
      path->*row.number = GetPrivateProfileInt(kSection, row.key, std::atoi(row.def), file);
    else
      path->*row.flag = GetPrivateProfileInt(kSection, row.key, std::atoi(row.def), file) == 1;
  }
  rStartHole = ReadIniDouble(kSection, "m_doR_StartHole", "0.5", file);
  leadType = GetPrivateProfileInt(kSection, "m_Au_nLeadType", 0, file);
  leadLength = ReadIniDouble(kSection, "m_Au_doLeadLength", "10", file);
}

void CCmdCreateAutoPath::WriteAutoPathParam(const CAcDbPath* path, double rStartHole, int leadType,
                                            double leadLength) {
  const CString file = GetVoskArxIniPath();
  WriteIniInt(kSection, "m_Au_nTimes", path->m_GY_nTimes, file);
  for (int k = 0; k < 7; ++k) WriteTrackParamToIni(path->TrackParam(k), RecordKey(k), kSection, file);
  // Walks the same table as the reader, so a new row is saved and loaded without further code.
  for (const AutoPathKey& row : kKeys) {
    if (row.value != nullptr)
      WriteIniDouble(kSection, row.key, path->*row.value, file);
    else if (row.number != nullptr)
      WriteIniInt(kSection, row.key, path->*row.number, file);
    else
      WriteIniInt(kSection, row.key, path->*row.flag ? 1 : 0, file);
  }
  WriteIniDouble(kSection, "m_doR_StartHole", rStartHole, file);
  WriteIniInt(kSection, "m_Au_nLeadType", leadType, file);
  WriteIniDouble(kSection, "m_Au_doLeadLength", leadLength, file);
}

// ---------------------------------------------------------------- dialog and template

bool CCmdCreateAutoPath::EditParam(CAcDbPath* path) {
  CDlgCmdEditPathEx dlg(IDD_EDITPATHEX_AUTO);
  // The dialog gets the template itself, but only copies of the start hole and lead settings.
  // These are taken back after OK alone, so a cancel leaves the command's fields as they were.
  dlg.m_pPath = path;
  dlg.m_nPathKind = 1;
  dlg.m_bAuto = 1;
  dlg.m_doR_StartHole = m_doR_StartHole;
  dlg.m_nLeadType = m_nLeadType;
  dlg.m_doLeadLength = m_doLeadLength;
  dlg.m_bClockWise = path->m_bClockWise ? 1 : 0;
  if (dlg.DoModal() != IDOK) return false;
  m_doR_StartHole = dlg.m_doR_StartHole;
  m_nLeadType = dlg.m_nLeadType;
  m_doLeadLength = dlg.m_doLeadLength;
  path->m_bClockWise = dlg.m_bClockWise != 0;
  // The offset side depends on direction and on inner or outer shape, so it is derived again after
  // the dialog and replaces the value loaded from the ini file.
  SetOffsetType(path, path->m_bClockWise, path->m_GY_bIsNeiKong);
  return true;
}

// Sets the inner hole flag and the offset side together so that the two cannot disagree. A null
// path is refused with false.
bool CCmdCreateAutoPath::SetOffsetType(CAcDbPath* path, bool clockwise, bool innerHole) {
  if (path == nullptr) return false;
  path->m_GY_bIsNeiKong = innerHole;
  path->m_GY_nOffsetType = WholePathOffsetSide(innerHole, clockwise);
  return true;
}

// Copies cutting parameters only; the curves and the start, end and entry points differ per shape
// and come from FillPath.
void CCmdCreateAutoPath::CopyPathParam(const CAcDbPath* from, CAcDbPath* to) {
  to->m_GY_nTimes = from->m_GY_nTimes;
  to->m_GY_doOffset = from->m_GY_doOffset;
  to->m_GY_nOffsetType = from->m_GY_nOffsetType;
  to->m_GY_bIsNeiKong = from->m_GY_bIsNeiKong;
  to->m_GY_bPauseBeforeTaiJie = from->m_GY_bPauseBeforeTaiJie;
  to->m_GY_bPauseAfterTaiJie = from->m_GY_bPauseAfterTaiJie;
  to->m_GY_doTaiJie = from->m_GY_doTaiJie;
  to->m_GY_bTaiJieOneTime = from->m_GY_bTaiJieOneTime;
  to->m_GY_doOffsetOfTaiJie = from->m_GY_doOffsetOfTaiJie;
  to->m_bIsOpenShape = from->m_bIsOpenShape;
  for (int k = 0; k < 7; ++k) std::memcpy(to->TrackParam(k).Bytes(), from->TrackParam(k).Bytes(), sizeof(CTrackParam));
  to->m_bClockWise = from->m_bClockWise;
}

// ---------------------------------------------------------------- one shape

bool CCmdCreateAutoPath::MakePath(const CCurveHelper::CurveList& curves, const CCurveHelper::BoolPtrList& dirs,
                                  CCurveHelper::Point3dList& holes, CAcDbPath* path, bool clockwise, bool innerHole,
                                  double rStartHole, int leadType, double leadLength) {
  (void)rStartHole;  // the holes were taken by that radius when the shapes were selected
  // Tested before the rules run, because a successful run takes the used start hole out of the
  // list and frees it.
  if (path == nullptr) return false;
  AutoPathShape shape;
  if (!CAutoPathRules(AutoPathRuleParams::Batch(clockwise, innerHole, leadType, leadLength)).MakePath(curves, dirs, holes, shape))
    return false;
  FillPath(shape, path);
  return true;
}

// The end point is the threading point again, so the path returns to where it began.
void CCmdCreateAutoPath::FillPath(const AutoPathShape& shape, CAcDbPath* path) {
  CCurveHelper::Trans_EntToCurve_Array(path->m_listCurve, path->m_arDirection, shape.chain);
  path->m_ptStart = shape.ptStart;
  path->m_ptEnd = shape.ptStart;
  path->m_ptCutIn = shape.ptCutIn;
}

// On true the drawing owns the path and it is closed, so the caller must not touch the pointer
// again. On false the path still belongs to the caller, who has to delete it.
bool CCmdCreateAutoPath::AppendToModelSpace(CAcDbPath* path) {
  AcDbBlockTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
    AfxMessageBox(_T("\n获得符号表失败!"));
    return false;
  }
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) != Acad::eOk) {
    AfxMessageBox(_T("\n获得块表记录失败!"));
    table->close();
    return false;
  }
  path->setLayer(kPathLayer);
  AcDbObjectId id;
  if (space->appendAcDbEntity(id, path) != Acad::eOk) {
    AfxMessageBox(_T("\n向模型空间添加实体失败!"));
    table->close();
    space->close();
    return false;
  }
  // Every exit closes what it opened; a table or record left open would block later opens for
  // writing.
  table->close();
  space->close();
  path->close();
  return true;
}

// ---------------------------------------------------------------- the command

void CCmdCreateAutoPath::RunCommand() {
  CAcDbPath* tpl = new CAcDbPath();
  ReadAutoPathParam(tpl, m_doR_StartHole, m_nLeadType, m_doLeadLength);
  if (!EditParam(tpl)) {
    LogUsage_AutoPath(1);
    delete tpl;
    return;
  }
  // Saved before any shape is picked, so the settings survive a batch that yields nothing.
  WriteAutoPathParam(tpl, m_doR_StartHole, m_nLeadType, m_doLeadLength);

  const int n = RunAutoPathBatch(
      m_doR_StartHole, AutoPathRuleParams::Batch(tpl->m_bClockWise, tpl->m_GY_bIsNeiKong, m_nLeadType, m_doLeadLength),
      [&](AutoPathShape& shape, int i) {
        // One new path per shape, since each successful append gives its path away to the drawing.
        // Parameters and contour must both be in place before Calc_Track.
        CAcDbPath* path = new CAcDbPath();
        path->m_nNewPathType = 1;
        CopyPathParam(tpl, path);
        FillPath(shape, path);
        // A path whose tracks fail is still added (the user may mend it), but not silently.
        if (!path->Calc_Track()) ReportShapeTrackFailed(i, path->m_ptCutIn);
        // A lead-in through the part is added only when the user says so.
        else if (!ConfirmLeadIn(*path)) {
          // The path is not in the drawing yet, so a plain delete is right here.
          delete path;
          return;
        }
        if (!AppendToModelSpace(path)) delete path;
      });
  // A result of 0 ends the command without the usage entry; each way out deletes the template.
  if (n == 0) {
    delete tpl;
    return;
  }
  delete tpl;
  LogUsage_AutoPath(2);
}
