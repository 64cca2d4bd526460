// The view's dispatcher of the command ids 34000-35000 and their menu and toolbar states.
#include "platform/win/win32.h"
#include "standalone/commands/draw/NcCmdCurves.h"
#include "standalone/commands/draw/NcCmdGear.h"
#include "standalone/commands/inquiry/NcDlgSettings.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/Nc3BImporter.h"
#include "standalone/path/NcUndoScope.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcDrawingFiles.h"
#include "standalone/shell/NcMainFrame.h"
#include "standalone/shell/NcView.h"
#include "standalone/shell/frame/NcProcessParamTable.h"
#include "standalone/shell/frame/NcTestCpuDlg.h"
#include "standalone/shell/frame/NcTipDlg.h"

void CNcView::OnCommandRange(UINT id) {
  // 1-2. The idle highlight goes; the kept selection only survives into MOVE, COPY, ROTATE, ARRAY.
  idleSelect.Clear();
  if (!NcKeepsSelection(id)) keptSelection.RemoveAll();
  // 3. Direct actions leave the running command alone.
  if (const NcDirectRow* direct = NcFindDirectAction(id)) {
    RunDirectAction(*direct);
    return;
  }
  // 4-5. Everything else ends the running command first.
  EndCommand();
  // A null row is possible: the id is then in neither table, and it still ends the running command
  // and becomes lastCommandId.
  const NcCommandRow* row = NcFindCommand(id);
  // Undo and redo run only after EndCommand, so the history does not move under a running command.
  // They return before lastCommandId is set, which keeps the id of the command before them.
  if (row && (row->start == NcStart::Undo || row->start == NcStart::Redo)) {
    if (CNcDoc* doc = GetNcDocument()) {
      if (row->start == NcStart::Undo) doc->undoManager.Undo();
      else doc->undoManager.Redo();
    }
    return;
  }
  lastCommandId = (INT)id;
  if (row) StartCommand(*row);
}

void CNcView::RunDirectAction(const NcDirectRow& row) {
  CNcDoc* doc = GetNcDocument();
  switch (row.action) {
    case NcDirectAction::ZoomAll:
      if (doc) {
        // This box of 10 units either way is what ZoomAll gets for any limit that GetExtents
        // leaves untouched.
        double maxX = 10, minX = -10, maxY = 10, minY = -10;
        doc->database.GetExtents(maxX, minX, maxY, minY);
        doc->viewport->ZoomAll(maxX, minX, maxY, minY);
        doc->UpdateAll();
      }
      Invalidate(FALSE);
      return;
    case NcDirectAction::ZoomIn:
    case NcDirectAction::ZoomOut:
      // The pixel is the last one TrackMouse stored, so a zoom picked from a menu or toolbar
      // centres on the last tracked position in the drawing, not on the button.
      ZoomAbout(row.action == NcDirectAction::ZoomIn, viewCursor.pixel);
      if (doc) doc->UpdateAll();
      Invalidate(FALSE);
      return;
    case NcDirectAction::SnapOnce:
      snapEngine.ToggleMode(row.snapMode);
      return;
    case NcDirectAction::SnapNone:
      g_pNcSettings->ClearSnapModes();  // the running modes; a one-shot mode stays chosen
      return;
    case NcDirectAction::EmptyUndoStep:
      if (doc) {
        CNcUndoScope emptyStep(doc, this);  // an empty step, which empties the redo stack
      }
      return;
    case NcDirectAction::ImportDxf:
      NcImportDxfFile(doc, this);
      // OnCommandRange returns after a direct action without calling EndCommand, so the actions
      // that should end the running command do it here, after their own work, and record their id
      // themselves.
      EndCommand();
      lastCommandId = (INT)row.id;
      return;
    case NcDirectAction::Import3B: {
      CNc3BImporter importer(doc, this);
      NcImport3BFile(importer);
      EndCommand();
      lastCommandId = (INT)row.id;
      return;
    }
    case NcDirectAction::ToggleOrtho:
    case NcDirectAction::ToggleOsnap:
    case NcDirectAction::TogglePolar:
      ToggleSwitch(row.action);
      return;
    case NcDirectAction::ExportDxf:
      NcExportDxfFile(this);
      EndCommand();
      lastCommandId = (INT)row.id;
      return;
    case NcDirectAction::ProcessParameters: {
      CNcDlgProcessParamTable dlg(this);
      dlg.DoModal();
      EndCommand();
      lastCommandId = (INT)row.id;
      return;
    }
    case NcDirectAction::OsnapSettings: {
      CNcDlgOSnap dlg(this);
      dlg.DoModal();
      // No EndCommand here: the running command goes on after the dialog closes, and lastCommandId
      // stays.
      return;
    }
    case NcDirectAction::Options: {
      CNcDlgSettings dlg(this);
      // The coordinates are refreshed only after OK, and only when the parent frame really is the
      // main frame; the cast gives null for any other.
      if (dlg.DoModal() == IDOK)
        if (auto* frame = dynamic_cast<CNcMainFrame*>(GetParentFrame())) frame->UpdateCoordinates();
      return;
    }
    case NcDirectAction::ShowTips: {
      CNcApp* app = NcGetApp();
      CNcTipDlg dlg(this, app ? app->programFolder : CString());
      dlg.DoModal();
      return;
    }
    default:
      // Reached by an id that is in the direct table but has no case above.
      NotBuilt(row.id, row.menu ? row.menu : "this action");
      return;
  }
}

void CNcView::OnTestCpu() {
  CNcTestCpuDlg dlg(this);
  dlg.DoModal();
}

void CNcView::ToggleSwitch(NcDirectAction action) {
  // Through the main frame, which shows ortho and object snap on their panes.
  if (auto* frame = dynamic_cast<CNcMainFrame*>(GetParentFrame())) {
    if (action == NcDirectAction::ToggleOrtho) frame->ToggleOrtho();
    else if (action == NcDirectAction::ToggleOsnap) frame->ToggleOSnap();
    else frame->TogglePolar();
    return;
  }
  // Without a main frame the document's flag is flipped directly, with no pane to refresh.
  CNcDoc* doc = GetNcDocument();
  if (!doc) return;
  INT& on = action == NcDirectAction::ToggleOrtho ? doc->orthoOn
            : action == NcDirectAction::ToggleOsnap ? doc->osnapOn
                                                    : doc->polarOn;
  // The result is exactly 0 or 1, which matters because CNcOrthoConstraint::Apply acts on 1 and on
  // no other value.
  on = !on;
}

// The command gets the address of keptSelection, so what OnCommandRange left in it, emptied or
// not, is what the command finds.
CNcCommand* CNcView::CreateCommand(const NcCommandRow& row) {
  return row.create ? row.create(GetNcDocument(), this, &keptSelection) : nullptr;
}

// Makes the command of a row, hands it to currentCommand and starts it; the row's start kind
// decides which result of Start ends it again. The controller and the two gear dialogs return
// early and never become currentCommand.
void CNcView::StartCommand(const NcCommandRow& row) {
  switch (row.start) {
    case NcStart::RunController:
      RunController();
      return;
    case NcStart::GearDialog: {
      // Lives on the stack for the length of Run, so EndCommand never has to delete it.
      CNcCmdGear gear(GetNcDocument(), this);
      gear.Run();
      return;
    }
    case NcStart::GearRackDialog: {
      CNcCmdGearRack rack(GetNcDocument(), this);
      rack.Run();
      return;
    }
    default:
      break;
  }
  CNcCommand* cmd = CreateCommand(row);
  if (!cmd) {
    NotBuilt(row.id, row.keyword ? row.keyword : row.className);
    return;
  }
  // Set before Start is called, because a command may end itself from inside Start, and EndCommand
  // works on the view's current command.
  currentCommand = cmd;
  // A dialog command runs its dialog now; it may have ended itself (deleted) when that returns.
  if (row.start == NcStart::DialogThenEnd)
    if (auto* dialogCommand = dynamic_cast<CNcDialogCommand*>(cmd)) dialogCommand->Start();
  // Comparing with currentCommand tells whether cmd is still the running command; if not, it may
  // be deleted and must not be touched. A ConstructorOnly command has done its work by now, so it
  // is ended without a Start.
  if ((row.start == NcStart::DialogThenEnd || row.start == NcStart::ConstructorOnly) && currentCommand == cmd)
    EndCommand();
  // A Start result of 0 ends the command at once; any other value leaves it running. The taper
  // windows therefore appear only for a command that has started and is still current.
  if ((row.start == NcStart::Start || row.start == NcStart::StartTaper) && cmd->Start() == 0 && currentCommand == cmd)
    EndCommand();
  else if (row.start == NcStart::StartTaper && currentCommand == cmd)
    ShowTaperWindows();  // the conic preview beside the drawing while the command runs
  // Stricter than above: a result of 2 would keep a Start command running but ends this one.
  if (row.start == NcStart::StartExactly1 && cmd->Start() != 1 && currentCommand == cmd) EndCommand();
}

// Only writes to the log and changes no command. The standard prompt comes back when no command is
// running; a running one keeps its own prompt.
void CNcView::NotBuilt(UINT id, const char* what) {
  CString text;
  text.Format("\n%s (%u): not available in this version\n", what ? what : "", id);
  if (CNcApp* app = NcGetApp()) {
    app->WriteLog(text);
    if (!currentCommand) app->SetPrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  }
}

void CNcView::RunController() {
  CNcApp* app = NcGetApp();
  if (!app) return;
  // The program path is one argument, quoted, whatever blanks the folder holds.
  CString program;
  program.Format("%s\\Quorlan.exe", (LPCTSTR)app->programFolder);
  CString commandLine = "\"" + program + "\"";
  // CreateProcess takes a writable command line, so the text is copied into a buffer of its own.
  std::string buf((LPCTSTR)commandLine);
  STARTUPINFO si{};
  si.cb = sizeof(si);
  // Without this flag wShowWindow is ignored.
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION pi{};
  if (CreateProcess(program, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    // Closing the two handles does not stop the new process; keeping them would leak them for as
    // long as this program runs.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (app->m_pMainWnd) app->m_pMainWnd->ShowWindow(SW_MINIMIZE);
    return;
  }
  CString msg;
  msg.Format("%s\n%s", (LPCTSTR)g_pNcLangStrings->Text(NcText::StartQuorlanError), (LPCTSTR)program);
  AfxMessageBox(msg, MB_OK);
}

void CNcView::OnUpdateCommandRange(CCmdUI* pCmdUI) {
  UINT id = pCmdUI->m_nID;
  if (id == 34008 || id == 34009) {
    CNcDoc* doc = GetNcDocument();
    // Without a document both items are grey.
    pCmdUI->Enable(doc && (id == 34009 ? doc->undoManager.CanUndo() : doc->undoManager.CanRedo()));
    return;
  }
  if (const NcDirectRow* row = NcFindDirectAction(id); row && row->action == NcDirectAction::SnapOnce) {
    // Only the one-shot mode now chosen is checked, so picking another moves the mark at the next
    // update.
    pCmdUI->SetCheck(snapEngine.GetMode() == row->snapMode ? 1 : 0);
    pCmdUI->Enable(TRUE);
    return;
  }
  // These ids lie inside the range enabled below, so they have to be caught before it.
  if (id == 34039 || id == 34059 || id == 34069 || id == 34070 || id == 34071) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // The limits are narrower than the dispatcher's range: 34000 and everything from 34089 up stay
  // grey.
  pCmdUI->Enable(id >= 34001 && id <= 34088);
}
