// The host's drawing as a document on the desktop: its file, whether it changed since it was
// opened or saved, and the commands of the File and Edit menus (OPEN, QSAVE, SAVEAS, QUIT,
// ERASE) with the question a changed drawing asks before it is closed.
#pragma once
#include <string>

namespace kes::ed {
// The drawing as it is now counts as saved (after it was opened or written).
void MarkDrawingSaved();
// Whether the working drawing changed since it was last marked saved.
bool DrawingChanged();
// The drawing's own file (the host's drawing format) that Save writes without asking; "" while
// the drawing has none (a new drawing, or one read from DXF).
std::string DrawingFile();
void SetDrawingFile(const std::string& path);
// Reads a drawing file (DXF by extension, else the host's own format) into the working drawing;
// false with the reason, leaving the drawing as it was.
bool OpenDrawing(const std::string& path, std::string* why);
// Writes the working drawing (DXF by extension, else the host's own format); false with the
// reason. The drawing's name, file and saved state follow a successful write.
bool SaveDrawing(const std::string& path, std::string* why);
// Asks whether a changed drawing is to be saved first: Yes saves it (to its file, or to one the
// user chooses), No lets it go. False when the user cancels or the drawing could not be saved;
// true at once for an unchanged drawing.
bool AskToSaveChanges();
// QUIT (File -> Exit) asked the run to end; the command line stops reading then.
bool QuitRequested();
void ClearQuitRequest();

void CmdOpen();
void CmdQSave();
void CmdSaveAs();
void CmdQuit();
void CmdErase();
}  // namespace kes::ed
