// A command's changes to a drawing: begun before the command runs and ended after it (nested
// calls count). A command that leaves every object it opened for write as it found it, and
// erases again what it added (a dialog cancelled), leaves the database's change count as it was
// before it, so the drawing does not count as changed.
#pragma once

class AcDbDatabase;
struct KesObjectStub;

void kesBeginCommandChanges(AcDbDatabase* db);
void kesEndCommandChanges(AcDbDatabase* db);
// Internal: an object just opened for write (its state before the command is kept the first
// time), or just added.
void kesNoteWriteOpen(KesObjectStub* stub, bool added);
