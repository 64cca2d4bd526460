/*
 * Takes the user from the taper dialog through the picks to a finished taper path. Start fills
 * m_pPath with defaults, runs the dialog and sets the first step from the chosen type: 1 picks the
 * upper path, 2 the lower one, 3 the placement point. That last point comes back through OnPoint
 * to Finish, which builds into m_pPath and commits it. The picked paths stay the drawing's;
 * m_pPath is the command's until AddNew.
 */
#include "standalone/commands/path/NcCmdPath4Axis.h"

#include "common/params/generator/TaperTemplates.h"
#include "standalone/commands/path/NcCommonSeams.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/params/DlgCmdHS4AxisParamEx.h"
#include "standalone/path/AcDbPath4AxisEx.h"

namespace {
// The command's own prompts, without an English twin.
const char* const kPromptUpper = "请选择上表面:";
const char* const kPromptLower = "请选择下表面:";
const char* const kPromptPlace = "请选择放置点:";
}  // namespace

CNcCmdPath4Axis::CNcCmdPath4Axis(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcDrawCommand(pDocument, pView), m_pPath(nullptr), m_pUpper(nullptr), m_pLower(nullptr) {
  step = 0;
  if (view) {
    savedCursorMode = view->SetCursorMode(2);
    view->SetKeyRouting(0);  // the view keeps the keys while the surfaces are picked
  }
}

CNcCmdPath4Axis::~CNcCmdPath4Axis() {
  if (view) view->SetKeyRouting(1);
  ClearChains();
  delete m_pPath;
}

int CNcCmdPath4Axis::RunDialog() {
  CTaperDialogSettings settings;
  settings.m_base = NcDialogSettings();
  settings.m_mode = TaperDialogMode::Horvik;
  settings.m_strVoskArxFile = g_pNcSettings->DefaultHFParamFile();
  settings.m_strDataFolder = g_pNcSettings->m_strProgramFolder;
  const DWORD language = g_pNcLangStrings->m_dwLanguageID;
  horvik::CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(int(TaperDialogMode::Horvik), language, 0), settings, NcTexts(),
                                    view ? view->ViewWindow() : nullptr);
  // The dialog works on a local copy of the defaults, so Cancel leaves m_pPath as it was.
  CTaperDefaults record = m_pPath->GetTaperDefaults();
  dlg.m_pPath = &record;
  if (dlg.DoModal() != IDOK) return 0;
  record.m_zd_n4AxisType = dlg.m_zd_n4AxisType;
  m_pPath->SetTaperDefaults(record);
  return 1;
}

int CNcCmdPath4Axis::Start() {
  // Made once: a further Start would offer the values set before, not the defaults.
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath4AxisEx;
    m_pPath->ReadDefaultHFParam4Axis();
  }
  if (!RunDialog()) return 0;
  switch (m_pPath->m_zd_n4AxisType) {
    case 0:
      step = 1;
      if (view) view->SetPrompt(kPromptUpper);
      return 1;
    case 1:
      // A constant taper derives the other face from the lower path, so step 1 is skipped and
      // m_pUpper stays null.
      step = 2;
      if (view) view->SetPrompt(kPromptLower);
      return 1;
    case 2:
      // Variable taper has no builder here: refused at once rather than asking for the lower
      // path for ever.
      AfxMessageBox(g_pNcLangStrings->Text(NcText::TaperVariableRefused));
      return 0;
    default:
      step = 0;
      return 1;
  }
}

// The first hit in list order is taken, not the nearest: where two paths overlap, the one earlier
// in the database's list wins. Entities that are not paths are passed over by the cast.
CAcDbPath* CNcCmdPath4Axis::PickPath(const CAcGePoint2d& at) const {
  CAcDbDatabase* db = view ? view->Database() : nullptr;
  if (db == nullptr) return nullptr;
  const CNcViewport* vp = view->Viewport();
  const CAcDbEntityList& list = db->GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* path = dynamic_cast<CAcDbPath*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
    if (path != nullptr && (vp ? path->IsPointOnInView(at, *vp) : path->IsPointOn(at))) return path;
  }
  return nullptr;
}

void CNcCmdPath4Axis::OnLButtonDown(UINT nFlags, int x, int y) {
  if (step == 3) {
    CNcDrawCommand::OnLButtonDown(nFlags, x, y);  // the point goes to OnPoint
    return;
  }
  if (step != 1 && step != 2) return;
  POINT pixel{x, y};
  CAcDbPath* path = PickPath(TakeClickPoint(pixel, false));
  // A click beside the paths leaves step as it is, and the same surface is still asked for.
  if (path == nullptr) return;
  view->InvalidateView();
  if (step == 1) {
    m_pUpper = path;
    step = 2;
    view->SetPrompt(kPromptLower);
    return;
  }
  m_pLower = path;
  step = 3;
  view->SetPrompt(kPromptPlace);
}

void CNcCmdPath4Axis::OnRButtonDown(UINT, int, int) { OnCancel(); }

void CNcCmdPath4Axis::OnPoint(const CAcGePoint2d& point) {
  // Stored first, because Finish ends the command.
  SetLastPoint(point);
  Finish(point);
}

void CNcCmdPath4Axis::Finish(const CAcGePoint2d& place) {
  const NcTaperBuildError error = Build(place);
  if (error != NcTaperBuildError::kNone) {
    // A build that stops says why; the drawing stays as it was.
    AfxMessageBox(g_pNcLangStrings->Text(error == NcTaperBuildError::kBossLength ? NcText::BossLengthError
                                                                                 : NcText::TaperBuildFailed));
    // m_pPath is still set here, so the destructor deletes the path that failed to build.
    EndQuietly();
    return;
  }
  AddNew(m_pPath);
  // Must come before OnDone: the destructor deletes m_pPath, and a pointer left here would take
  // the path out from under the drawing.
  m_pPath = nullptr;
  OnDone();  // commits the taper path as one undo step and ends the command
}
