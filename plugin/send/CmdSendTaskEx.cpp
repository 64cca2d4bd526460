/*
 * Carries the ordered send from the card dialog to a controller or a saved file. The steps build
 * on each other: selection, optional cutting order, classification, taper parameters, then one of
 * three writers picked by target and kind. The selection is held twice, as entities in
 * m_listSelected for classifying and as ids in m_arrSelectedId for writing, so both must describe
 * the same paths. Each writer reopens the ids, passes the member settings on, and closes its
 * entities before it reports the result.
 */
#include "plugin/send/CmdSendTaskEx.h"

#include "common/cards/CardStatus.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/core/UsageLog.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/DlgSelectCardEx.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/send/SendSteps.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace {

constexpr LPCTSTR kNo3BForTaper = "\n锥度轨迹无法生成3B代码！";
constexpr int kLeft = 1, kDone = 2;

// Opens every selected id for read, keeping the entities the filter accepts, in order.
template <class T>
void OpenSelected(const CArray<AcDbObjectId, AcDbObjectId>& ids, CArray<T*, T*>& out, bool (*accept)(const AcDbObject*)) {
  // An id that does not open is skipped, so the result can be shorter than the selection. The cast
  // is unchecked: the filter may accept only objects that really are a T. Accepted entities stay
  // open until CloseAll.
  for (INT_PTR k = 0; k < ids.GetSize(); ++k) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, ids[k], AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    if (accept(ent))
      out.Add(static_cast<T*>(ent));
    else
      ent->close();
  }
}

template <class T>
void CloseAll(CArray<T*, T*>& paths) {
  for (INT_PTR k = 0; k < paths.GetSize(); ++k)
    if (paths[k]) paths[k]->close();
}

// The taper parameters into a taper path and each of its passes.
template <class TaperPath>
void SetTaperParameters(TaperPath& path, int type, double h1, double h2, double r) {
  // The dialog gives a single radius, which fills both R1 and R2, here and in each pass.
  path.m_zd_doH1 = h1;
  path.m_zd_doH2 = h2;
  path.m_zd_doR1 = r;
  path.m_zd_doR2 = r;
  path.m_zd_nMachineType = type;
  for (POSITION pos = path.m_listTrack.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4Axis* t = path.m_listTrack.GetNext(pos);
    if (t == nullptr) continue;
    t->m_doH1 = h1;
    t->m_doH2 = h2;
    t->m_doR1 = r;
    t->m_doR2 = r;
    t->m_nMachineType = type;
  }
}

}  // namespace

CCmdSendTaskEx::CCmdSendTaskEx()
    : CCuttingOrderJig("SendTaskEx"), m_bMode(0), m_bNoPauseAtTiaoBu(0), m_bSetOrder(0),
      m_nMachineType(0), m_doH1(300.0), m_doH2(70.0), m_doR(15.5), m_bRegen(0), m_bDuiDao(0) {}

// The object lives on the handler's stack, so the highlights of paths and alignment points are
// taken off here however Run ends.
CCmdSendTaskEx::~CCmdSendTaskEx() {
  for (POSITION pos = m_listSelected.GetHeadPosition(); pos != nullptr;)
    CCurveHelper::HighlightId(m_listSelected.GetNext(pos)->objectId(), false);
  for (POSITION pos = m_listDuiDao.GetHeadPosition(); pos != nullptr;)
    CCurveHelper::HighlightId(m_listDuiDao.GetNext(pos)->objectId(), false);
  m_arrSelectedId.RemoveAll();
}

void CCmdSendTaskEx::Run() {
  CDlgSelectCardEx dlg(IDD_SELECT_CARD_EX, nullptr);
  if (dlg.DoModal() != IDOK) {
    LogUsage_SendTaskEx(kLeft);
    return;
  }
  const int target = dlg.m_nCard;
  m_bMode = dlg.m_bMode;
  m_bNoPauseAtTiaoBu = dlg.m_bNoPauseAtTiaoBu;
  m_bSetOrder = dlg.m_bSetOrder;
  if (!SelectPaths()) {
    LogUsage_SendTaskEx(kLeft);
    return;
  }
  if (m_bSetOrder && !SetCuttingOrder()) {
    LogUsage_SendTaskEx(kLeft);
    return;
  }
  // Classified only after ordering, because ordering rebuilds the pick lists from its nodes and
  // the kind has to match what is written.
  const int kind = ClassifySelection();
  // With this flag set, neither the empty-kind check nor the taper parameter dialog runs, and the
  // paths keep the parameters they have.
  if (!g_pGlobalParam->m_bTaperVersion_Mid) {
    if (kind == eNoPath) return;
    if ((kind == eMixed || kind == eTaperOnly) && !ApplyTaperParameters()) return;
  }
  // A saved task file goes through the mixed writer whatever the kind, even for plane paths alone.
  if (target == -1) {
    WriteTsk4Axis(dlg.m_strFile);
    OpenFolderInShell(dlg.m_strFolder);
    return;
  }
  if (target == -2) {
    if (kind == ePlaneOnly) {
      Write3B(dlg.m_strFile);
      OpenFolderInShell(dlg.m_strFolder);
    } else {
      AfxMessageBox(kNo3BForTaper);
    }
    return;
  }
  if (target < 0 || target > 6) return;
  const CString file = WorkTaskFile(target);
  // One taper path among nine plane paths makes the kind eMixed, and all ten go through
  // WriteTsk4Axis; WriteTsk takes pure plane selections only. A failed write stops before the
  // hand-over.
  if (!(kind == ePlaneOnly ? WriteTsk(file) : WriteTsk4Axis(file))) return;
  // A controller that could not be started leaves the task unsent: that run failed.
  const BOOL handed = HandOverTask(target, PluginTexts(), MinimiseHost, ControllerProgram::QuorlanTaper);
  LogUsage_SendTaskEx(handed ? kDone : kLeft);
  // Set during selection when a plan line lost records. The command is posted, so it runs after
  // this one has ended.
  if (m_bRegen) acedPostCommand("_regenall ");
}

// Entities that are neither kind set no flag, so a list without paths, or an empty one, gives
// eNoPath.
int CCmdSendTaskEx::ClassifySelection() const {
  bool plane = false, taper = false;
  for (POSITION pos = m_listSelected.GetHeadPosition(); pos != nullptr;) {
    const AcDbCurve* ent = m_listSelected.GetNext(pos);
    if (IsTaperPathEx(ent) || IsTaperPathNew(ent)) taper = true;
    else if (IsPlanePathEntity(ent)) plane = true;
  }
  if (plane) return taper ? eMixed : ePlaneOnly;
  return taper ? eTaperOnly : eNoPath;
}

// The dialog is answered before any path is opened, so a cancel leaves the drawing unchanged.
// Plane paths of a mixed selection are opened too, but nothing in them is set.
bool CCmdSendTaskEx::ApplyTaperParameters() {
  CDlgSelectCardEx_SetParam dlg(IDD_SELECT_CARD_EX_SETPARAM, nullptr);
  if (dlg.DoModal() != IDOK) return false;
  m_nMachineType = dlg.m_nMachineType;
  m_doH1 = dlg.m_doH1;
  m_doH2 = dlg.m_doH2;
  m_doR = dlg.m_doR1;
  for (INT_PTR k = 0; k < m_arrSelectedId.GetSize(); ++k) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, m_arrSelectedId[k], AcDb::kForWrite) != Acad::eOk || ent == nullptr) continue;
    if (IsTaperPathEx(ent))
      SetTaperParameters(*static_cast<CAcDbPath4AxisEx*>(ent), m_nMachineType, m_doH1, m_doH2, m_doR);
    else if (IsTaperPathNew(ent))
      SetTaperParameters(*static_cast<CAcDbPath4AxisNew*>(ent), m_nMachineType, m_doH1, m_doH2, m_doR);
    ent->close();
  }
  return true;
}

bool CCmdSendTaskEx::WriteTsk(LPCTSTR file) {
  CPathPtrArray paths;
  OpenSelected(m_arrSelectedId, paths, IsPlanePathEntity);
  PlaneTaskOptions options;
  // Counts the selected ids, not the opened paths, so it can exceed the size of the paths array.
  options.nSelected = static_cast<int>(m_arrSelectedId.GetSize());
  options.bMerge = m_bMode;
  options.bNoPause = m_bNoPauseAtTiaoBu;
  options.doJumpSpeed = 0.0;
  // The coordinates are filled in either way; this flag tells whether an alignment point was
  // picked.
  options.bHasOrigin = m_bDuiDao != 0;
  options.doOriginX = m_ptDuiDao.x;
  options.doOriginY = m_ptDuiDao.y;
  options.stepFormat = "\nTskStepPointer: %d";
  const TaskWriteResult result = WritePlaneTaskFiles(file, paths, options);
  CloseAll(paths);
  return result == eTaskWritten;
}

bool CCmdSendTaskEx::WriteTsk4Axis(LPCTSTR file) {
  if (m_arrSelectedId.GetSize() == 0) return false;
  CEntityPtrArray paths;
  OpenSelected(m_arrSelectedId, paths, IsAnySendablePath);
  TaperTaskOptions options;
  // CCmdSendTask4Axis turns this on and also passes a jump speed; here the speed keeps the default
  // of the options.
  options.bJumpRecord = false;
  options.bMerge = m_bMode;
  options.bHasOrigin = m_bDuiDao != 0;
  options.doOriginX = m_ptDuiDao.x;
  options.doOriginY = m_ptDuiDao.y;
  options.bLeadInOffsetStart = true;
  const TaskWriteResult result = WriteTaperTaskFile(file, paths, options);
  CloseAll(paths);
  return result == eTaskWritten;
}

bool CCmdSendTaskEx::Write3B(LPCTSTR file) {
  CPathPtrArray paths;
  OpenSelected(m_arrSelectedId, paths, IsPlanePathEntity);
  const AcGePoint2d origin(m_ptDuiDao.x, m_ptDuiDao.y);
  // A null pointer stands for no origin, which keeps a picked point at (0, 0) distinct from none
  // at all.
  const TaskWriteResult result = Write3BProgram(file, paths, {}, m_bDuiDao ? &origin : nullptr);
  CloseAll(paths);
  return result == eTaskWritten;
}
