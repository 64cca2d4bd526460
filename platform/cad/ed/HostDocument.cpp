/*
 * Treats the working drawing as a document: it reads and writes it, tracks whether it changed, and
 * asks before changes are lost. The change test compares the database and its change count with
 * the pair noted by MarkDrawingSaved. DrawingName is what the user sees, while g_file is the path
 * QSave may write without asking. The commands build on OpenDrawing, SaveDrawing and
 * AskToSaveChanges, whose false result stops OPEN or QUIT.
 */
#include "platform/cad/ed/HostDocument.h"

#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/EdSelect.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/StandardTexts.h"

namespace kes::ed {
namespace {
// Only compared with the working database, never followed. The two saved values belong together
// and are set together.
const AcDbDatabase* g_savedDb = nullptr;
uint64_t g_savedCount = 0;
std::string g_file;
bool g_quit = false;

// The file types of the drawing dialogs: the host's own drawing first, then DXF.
constexpr const char* kFilter = "Drawing (*.kdw)|*.kdw|DXF (*.dxf)|*.dxf|All files (*.*)|*.*||";

// Looks at the last extension in any case: "plan.DXF" is DXF, "plan.dxf.kdw" is not.
bool IsDxf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dxf";
}

// Save As: the file the user chooses, the drawing's own name (in the own format) offered.
bool SaveAsChosen() {
  // A drawing named "plan.dxf" is offered as "plan.kdw".
  std::filesystem::path name = std::filesystem::path(DrawingName()).filename();
  name.replace_extension(".kdw");
  CFileDialog dlg(FALSE, "kdw", name.string().c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
  if (dlg.DoModal() != IDOK) return false;
  std::string why;
  if (!SaveDrawing(static_cast<const char*>(dlg.GetPathName()), &why)) {
    AfxMessageBox(why.c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

bool QSave() {
  // Without a file of its own the drawing goes through the dialog; cancelling that counts as not
  // saved.
  if (g_file.empty()) return SaveAsChosen();
  std::string why;
  if (SaveDrawing(g_file, &why)) return true;
  AfxMessageBox(why.c_str(), MB_OK | MB_ICONERROR);
  return false;
}
}  // namespace

void MarkDrawingSaved() {
  const AcDbDatabase* db = acdbHostApplicationServices()->kesPeekWorking();
  g_savedDb = db;
  g_savedCount = db ? db->kesChangeCount() : 0;
}

bool DrawingChanged() {
  const AcDbDatabase* db = acdbHostApplicationServices()->kesPeekWorking();
  if (db == nullptr) return false;
  // Another database counts as changed even if its change count happens to equal the noted one.
  return db != g_savedDb || db->kesChangeCount() != g_savedCount;
}

std::string DrawingFile() { return g_file; }
void SetDrawingFile(const std::string& path) { g_file = path; }

bool OpenDrawing(const std::string& path, std::string* why) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  std::string reason;
  // Preset so that a path which is no regular file falls into the error branch below without any
  // read.
  Acad::ErrorStatus es = Acad::eFileNotFound;
  if (std::filesystem::is_regular_file(path))
    es = IsDxf(path) ? db->dxfIn(path.c_str(), &reason) : db->readDwgFile(path.c_str());
  else
    reason = "the file does not exist";
  if (es != Acad::eOk) {
    if (why) *why = "cannot open the drawing " + path + ": " + (reason.empty() ? acadErrorStatusText(es) : reason);
    return false;
  }
  if (IsDxf(path) && !db->kesImportNotes().empty()) acutPrintf("\n%s", db->kesImportNotes().c_str());
  SetDrawingName(path);
  // After a DXF read no file is kept, so the next QSAVE asks for one instead of writing over the
  // DXF.
  SetDrawingFile(IsDxf(path) ? std::string() : path);
  ZoomExtents();
  NoteRedraw();
  // Comes last, so that any change counted during the steps above belongs to the saved state.
  MarkDrawingSaved();
  return true;
}

bool SaveDrawing(const std::string& path, std::string* why) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  std::string reason;
  if (IsDxf(path)) {
    std::vector<std::pair<std::string, int>> leftOut;
    if (db->kesDxfOut(path.c_str(), &leftOut, &reason) != Acad::eOk) {
      if (why) *why = "cannot write the DXF file " + path + (reason.empty() ? "" : ": " + reason);
      return false;
    }
    for (const auto& [cls, n] : leftOut)
      acutPrintf("\n%d %s of class %s not written to DXF", n, n == 1 ? "entity" : "entities", cls.c_str());
    SetDrawingName(path);
    // A DXF file does not hold every entity: the drawing keeps no file Save writes unasked.
    SetDrawingFile(std::string());
    // With entities left out the saved mark stays where it was, so a changed drawing still asks
    // before it is closed.
    if (leftOut.empty()) MarkDrawingSaved();
    return true;
  }
  if (db->saveAs(path.c_str(), &reason) != Acad::eOk) {
    if (why) *why = "cannot save the drawing as " + path + (reason.empty() ? "" : ": " + reason);
    return false;
  }
  SetDrawingName(path);
  SetDrawingFile(path);
  MarkDrawingSaved();
  return true;
}

bool AskToSaveChanges() {
  if (!DrawingChanged()) return true;
  std::string name = std::filesystem::path(DrawingName()).filename().string();
  CString text;
  text.Format(kes::ui::StandardText(kes::ui::StdText::SaveChanges), name.c_str());
  switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONWARNING)) {
    // The caller goes on only if the save succeeded; a failed write or a cancelled dialog keeps
    // the drawing open.
    case IDYES: return QSave();
    case IDNO: return true;
    default: return false;
  }
}

bool QuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }

void CmdOpen() {
  if (!AskToSaveChanges()) return;
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  "Drawing (*.kdw;*.dxf)|*.kdw;*.dxf|All files (*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return;
  std::string why;
  if (!OpenDrawing(static_cast<const char*>(dlg.GetPathName()), &why)) AfxMessageBox(why.c_str(), MB_OK | MB_ICONERROR);
}

void CmdQSave() { QSave(); }
void CmdSaveAs() { SaveAsChosen(); }

void CmdQuit() {
  // Only raises the flag; RunCommandLine tests it before its next prompt, after this command has
  // ended.
  if (AskToSaveChanges()) g_quit = true;
}

void CmdErase() {
  // The entities are opened for write because erase modifies them. The redraw depends on what the
  // selection call returns.
  if (ForEachSelectedEntity(AcDb::kForWrite, [](AcDbEntity* ent) { ent->erase(); })) NoteRedraw();
}
}  // namespace kes::ed
