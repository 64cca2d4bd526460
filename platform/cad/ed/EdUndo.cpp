/*
 * Runs U, UNDO and REDO on the working drawing's step history, reports each step by name and asks
 * for a redraw once something was moved back or forward.
 */
#include "platform/cad/ed/EdUndo.h"

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/KesCommandChanges.h"
#include "platform/cad/ed/EdInput.h"
#include "platform/cad/ed/HostWindows.h"

namespace kes::ed {
namespace {
AcDbDatabase* Drawing() { return acdbHostApplicationServices()->workingDatabase(); }

// Takes back up to count steps, naming each; says so when the history ran out first.
void UndoSteps(int count) {
  AcDbDatabase* db = Drawing();
  // Tested first, so an empty history gives one message and no redraw.
  if (kesUndoSteps(db) == 0) {
    acutPrintf("\nNothing to undo.");
    return;
  }
  for (int i = 0; i < count; ++i) {
    std::string name;
    if (!kesUndoStep(db, &name)) {
      acutPrintf("\nEverything has been undone.");
      break;
    }
    acutPrintf("\nUndone: %s", name.c_str());
  }
  NoteRedraw();
}
}  // namespace

void CmdU() { UndoSteps(1); }

void CmdUndo() {
  int count = 1;
  // Zero and negative numbers are refused at the prompt, so UndoSteps gets a count of at least 1.
  // The flags hold for the next request only and must be set right before it.
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  const int rc = acedGetInt("\nEnter the number of operations to undo <1>: ", &count);
  // A plain Enter takes the offered 1; Esc or an error ends the command with nothing undone.
  if (rc == RTNONE) count = 1;
  else if (rc != RTNORM) return;
  UndoSteps(count);
}

void CmdRedo() {
  std::string name;
  if (!kesRedoStep(Drawing(), &name)) {
    acutPrintf("\nNothing to redo.");
    return;
  }
  acutPrintf("\nRedone: %s", name.c_str());
  NoteRedraw();
}

bool IsUndoCommand(const std::string& upperName) {
  return upperName == "U" || upperName == "UNDO" || upperName == "REDO";
}
}  // namespace kes::ed
