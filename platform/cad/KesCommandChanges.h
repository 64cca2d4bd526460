// A command's changes to a drawing: begun before the command runs and ended after it (nested
// calls count: a command that runs others is one). A command that leaves every object it opened
// for write as it found it, and erases again what it added (a dialog cancelled), leaves the
// database's change count as it was before it, so the drawing does not count as changed.
//
// Every command that changed the drawing leaves one undo step: each object it opened for write or
// added, as it was before (filed through its own undo filer when it was first opened for write)
// and as it is after, and the drawing's handle seed and current layer before and after. Undoing
// a step reads the objects' states back through their filers (an object the command added is
// erased again), redoing reads the states after. A step undone stays for redo until the drawing
// is changed again; the history goes with the drawing's content (emptied, read from a file).
#pragma once
#include <string>

class AcDbDatabase;
struct KesObjectStub;

void kesBeginCommandChanges(AcDbDatabase* db, const char* commandName = nullptr);
void kesEndCommandChanges(AcDbDatabase* db);
// Internal: an object just opened for write (its state before the command is kept the first
// time), or just added.
void kesNoteWriteOpen(KesObjectStub* stub, bool added);

// The steps there are to undo and to redo.
int kesUndoSteps(const AcDbDatabase* db);
int kesRedoSteps(const AcDbDatabase* db);
// Takes back the last step (brings back the last step taken back); false when there is none.
// The name of the command whose changes they were goes to *commandName.
bool kesUndoStep(AcDbDatabase* db, std::string* commandName = nullptr);
bool kesRedoStep(AcDbDatabase* db, std::string* commandName = nullptr);

// Internal: the database is about to give out a new handle. Steps kept for redo are let go
// first, so that the handles of the objects they would add again can be given out.
void kesBeforeNewHandle(AcDbDatabase* db);
// Internal: the database's content goes (emptied, moved or destroyed): so does its history.
void kesForgetUndo(const AcDbDatabase* db);
