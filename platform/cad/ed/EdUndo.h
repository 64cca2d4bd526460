// The host's U, UNDO and REDO commands: they take back the changes of the last commands to the
// drawing (one step per command that changed it) and bring the last one taken back again.
#pragma once
#include <string>

namespace kes::ed {
void CmdU();
void CmdUndo();
void CmdRedo();
// Whether a typed command name (its global name, without prefixes) is one of them: they change
// the drawing without leaving a step of their own.
bool IsUndoCommand(const std::string& upperName);
}  // namespace kes::ed
