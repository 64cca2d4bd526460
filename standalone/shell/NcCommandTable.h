// The view's dispatch of the command ids 34000-35000 as data: the direct actions, carried out at
// once while a running command goes on, and the commands, which end the running one first.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/framework/NcSelectionArray.h"

class CNcCommand;
class CNcDoc;
class CNcView;

constexpr UINT kNcFirstCommandId = 34000;
constexpr UINT kNcLastCommandId = 35000;


enum class NcDirectAction {
  ZoomAll, EmptyUndoStep, ShowTips, ZoomOut, ZoomIn, SnapOnce, SnapNone, OsnapSettings, Options, ImportDxf,
  ToggleOrtho, ToggleOsnap, TogglePolar, Import3B, ExportDxf, ProcessParameters
};

struct NcDirectRow {
  UINT id;
  const char* keyword;  // nullptr: none
  const char* menu;     // the English main menu's text, nullptr: none
  NcDirectAction action;
  int snapMode;         // SnapOnce: the one-shot object-snap mode
};

// How the dispatcher starts a command after constructing it.
enum class NcStart {
  Plain,           // constructed; it runs on events
  Start,           // its start step at once; deleted when it returns 0
  StartExactly1,   // its start step at once; deleted unless it returns exactly 1
  StartTaper,      // as Start; otherwise the taper windows are shown
  DialogThenEnd,   // its dialog step at once, then it is ended
  ConstructorOnly, // the constructor does the whole work, then it is ended
  Undo, Redo,      // no object: the undo manager
  RunController,   // no object: starts the controller program
  GearDialog,      // no object: the gear generator dialog
  GearRackDialog,  // no object: the gear-rack generator dialog
};

// Builds a command object; the kept selection is for MOVE, COPY, ROTATE and ARRAY.
typedef CNcCommand* (*NcCommandFactory)(CNcDoc* pDoc, CNcView* pView, CNcSelectionArray* pKept);

struct NcCommandRow {
  UINT id;
  const char* keyword;    // nullptr: reachable by menu or toolbar only
  const char* alias;      // a second keyword, nullptr: none
  const char* menu;       // the English main menu's text, nullptr: none
  const char* className;  // the command class
  NcStart start;
  NcCommandFactory create;  // nullptr while the command is not built
};

extern const NcDirectRow kNcDirectActions[];
extern const size_t kNcDirectActionCount;
extern const NcCommandRow kNcCommands[];
extern const size_t kNcCommandCount;

const NcDirectRow* NcFindDirectAction(UINT id);
const NcCommandRow* NcFindCommand(UINT id);
// MOVE, COPY, ROTATE and ARRAY keep the selection of the previous one of them.
bool NcKeepsSelection(UINT id);
