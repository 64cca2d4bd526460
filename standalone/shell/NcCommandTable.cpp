// The rows of the dispatcher, in id order.
#include "standalone/shell/NcCommandTable.h"

#include "standalone/commands/draw/NcCmdArcs.h"
#include "standalone/commands/draw/NcCmdCircles.h"
#include "standalone/commands/draw/NcCmdCurves.h"
#include "standalone/commands/draw/NcCmdLine.h"
#include "standalone/commands/draw/NcCmdRectangle.h"
#include "standalone/commands/draw/NcCmdTangents.h"
#include "standalone/commands/edit/NcCmdArray.h"
#include "standalone/commands/edit/NcCmdCorner.h"
#include "standalone/commands/edit/NcCmdErase.h"
#include "standalone/commands/edit/NcCmdExtend.h"
#include "standalone/commands/edit/NcCmdOffset.h"
#include "standalone/commands/edit/NcCmdOutline.h"
#include "standalone/commands/edit/NcCmdPan.h"
#include "standalone/commands/edit/NcCmdRotateByAxis.h"
#include "standalone/commands/edit/NcCmdScale.h"
#include "standalone/commands/edit/NcCmdTransform.h"
#include "standalone/commands/edit/NcCmdTrim.h"
#include "standalone/commands/inquiry/NcCmdBasePoint.h"
#include "standalone/commands/inquiry/NcCmdLLAngle.h"
#include "standalone/commands/inquiry/NcCmdRule.h"
#include "standalone/commands/inquiry/NcCmdViewArea.h"
#include "standalone/commands/inquiry/NcCmdZoom.h"
#include "standalone/commands/output/NcCmdPathToG.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/commands/path/NcCmdCreateNTimes.h"
#include "standalone/commands/path/NcCmdCreateTaperTrack.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/commands/inquiry/NcCmdViewPath4Axis.h"
#include "standalone/commands/path/NcCmdPath.h"
#include "standalone/commands/path/NcCmdPathWizard.h"
#include "standalone/shell/NcView.h"

namespace {
// A command of class T on the document and the view.
template <class T>
CNcCommand* Make(CNcDoc* pDoc, CNcView* pView, CNcSelectionArray*) {
  // T needs a constructor taking the document and the view. The third parameter stays unnamed
  // because it is not used; it is there so that every instance fits NcCommandFactory and can stand
  // in the same column as MakeKept. The object comes from new and nothing here keeps it, so the
  // caller has to end and delete it.
  return new T(pDoc, pView);
}
// A command that starts from the view's kept selection.
template <class T>
CNcCommand* MakeKept(CNcDoc* pDoc, CNcView* pView, CNcSelectionArray* pKept) {
  // T needs a constructor with a third parameter for the selection. The pointer is handed on as it
  // came, without a check for null. The rows using this factory are MOVE, COPY, ROTATE and ARRAY,
  // the same four ids that NcKeepsSelection names; a command moved to or from this factory needs
  // the same change there.
  return new T(pDoc, pView, pKept);
}
}  // namespace

// Ids that act at once, without a command object. The SnapOnce rows carry the modes 1 to 9, each
// once and not in id order: 34051 "Center" gives 3, while 34046 "Intersection" gives 5. In the
// other rows the last column is 0 and has no meaning. A null keyword means the action cannot be
// typed, and a null menu text means it has no entry text in the English main menu. No id here
// appears in kNcCommands as well, so an id is found in at most one of the two tables.
const NcDirectRow kNcDirectActions[] = {
    {34001, "ZOOMALL", "Zoom All", NcDirectAction::ZoomAll, 0},
    {34002, nullptr, nullptr, NcDirectAction::EmptyUndoStep, 0},
    {34006, nullptr, nullptr, NcDirectAction::ShowTips, 0},
    {34010, "ZOOMOUT", "Zoom Out", NcDirectAction::ZoomOut, 0},
    {34011, "ZOOMIN", "Zoom In", NcDirectAction::ZoomIn, 0},
    {34044, nullptr, "End Point", NcDirectAction::SnapOnce, 1},
    {34045, nullptr, "Mid Point", NcDirectAction::SnapOnce, 2},
    {34046, nullptr, "Intersection", NcDirectAction::SnapOnce, 5},
    {34047, nullptr, "Perpendicular", NcDirectAction::SnapOnce, 6},
    {34048, nullptr, "Nearest", NcDirectAction::SnapOnce, 9},
    {34049, nullptr, "Point", NcDirectAction::SnapOnce, 4},
    {34050, nullptr, "None", NcDirectAction::SnapNone, 0},
    {34051, nullptr, "Center", NcDirectAction::SnapOnce, 3},
    {34052, nullptr, "Quadrant", NcDirectAction::SnapOnce, 8},
    {34053, nullptr, "Tangent", NcDirectAction::SnapOnce, 7},
    {34054, nullptr, "Osnap Settings...", NcDirectAction::OsnapSettings, 0},
    {34055, nullptr, "Settings", NcDirectAction::Options, 0},
    {34060, nullptr, "Import AutoCAD Dxf ...", NcDirectAction::ImportDxf, 0},
    {34069, "OTHOR", nullptr, NcDirectAction::ToggleOrtho, 0},
    {34070, "OSNAP", nullptr, NcDirectAction::ToggleOsnap, 0},
    {34071, "POLAR", nullptr, NcDirectAction::TogglePolar, 0},
    {34078, nullptr, "Import 3B File...", NcDirectAction::Import3B, 0},
    {34082, nullptr, "Export Dxf File ...", NcDirectAction::ExportDxf, 0},
    {34083, nullptr, nullptr, NcDirectAction::ProcessParameters, 0},
};
// Counted here because the header declares the array without a bound, so std::size does not
// compile in other files. The count follows when a row is added.
const size_t kNcDirectActionCount = std::size(kNcDirectActions);

// Each row pairs an id with its names, its way of starting and its factory. The rows with a null
// factory are 34007, 34008, 34009, 34065 and 34074; their start kinds work without an object, so
// the start kind has to be looked at before create is called. The class name is plain text that
// the compiler does not compare with the factory's type, so both must be changed together.
// Keywords and aliases are in capitals, as is the word ParseCmdLine looks up: a typed " l "
// becomes "L", the alias of LINE.
const NcCommandRow kNcCommands[] = {
    {34003, "SENDCUTTASK", nullptr, "Send Task to Quorlan", "CNcCmdSendCutTask", NcStart::Start, Make<CNcCmdSendCutTask>},
    {34004, "PATHWIZARD", nullptr, "Create Path1 Wizard", "CNcCmdPathWizard", NcStart::Plain, Make<CNcCmdPathWizard>},
    {34005, "SCALE", "S", "Scale", "CNcCmdScale", NcStart::Plain, Make<CNcCmdScale>},
    {34007, nullptr, nullptr, "Run Quorlan", nullptr, NcStart::RunController, nullptr},
    {34008, "REDO", nullptr, "Redo", nullptr, NcStart::Redo, nullptr},
    {34009, "UNDO", nullptr, "Undo", nullptr, NcStart::Undo, nullptr},
    {34012, "PAN", nullptr, "Zoom Pan", "CNcCmdPan", NcStart::Plain, Make<CNcCmdPan>},
    {34013, "TEXT", nullptr, "Text", "CNcCmdText", NcStart::DialogThenEnd, Make<CNcCmdText>},
    {34014, "RULER", "RULE", "Ruler", "CNcCmdRule", NcStart::Plain, Make<CNcCmdRule>},
    {34015, "ZOOM", "Z", "Zoom Window", "CNcCmdZoom", NcStart::Plain, Make<CNcCmdZoom>},
    {34016, "POINT", "P", "Point", "CNcCmdPoint", NcStart::Plain, Make<CNcCmdPoint>},
    {34017, "LINE", "L", "Line", "CNcCmdLine", NcStart::Plain, Make<CNcCmdLine>},
    {34018, "ELLIPSE", nullptr, "Ellipse", "CNcCmdEllipse", NcStart::Plain, Make<CNcCmdEllipse>},
    {34019, "ERASE", "E", "Erase", "CNcCmdErase", NcStart::Plain, Make<CNcCmdErase>},
    {34020, "MOVE", "M", "Move", "CNcCmdMove", NcStart::Plain, MakeKept<CNcCmdMove>},
    {34021, "COPY", "C", "Copy", "CNcCmdCopy", NcStart::Plain, MakeKept<CNcCmdCopy>},
    {34022, "MIRROR", "MI", "Mirror", "CNcCmdMirror", NcStart::Plain, Make<CNcCmdMirror>},
    {34023, "ROTATE", nullptr, "Rotate", "CNcCmdRotate", NcStart::Plain, MakeKept<CNcCmdRotate>},
    {34024, "TRIM", "T", "Trim", "CNcCmdTrim", NcStart::Plain, Make<CNcCmdTrim>},
    {34025, "RECTANGLE", "R", "Rectangle", "CNcCmdRectangle", NcStart::Plain, Make<CNcCmdRectangle>},
    {34026, "OFFSET", nullptr, "Offset", "CNcCmdOffset", NcStart::Plain, Make<CNcCmdOffset>},
    {34027, "EXTEND", nullptr, "Extend", "CNcCmdExtend", NcStart::Plain, Make<CNcCmdExtend>},
    {34028, "CHAMFER", nullptr, "Chamfer", "CNcCmdChamfer", NcStart::Plain, Make<CNcCmdChamfer>},
    {34029, "FILLET", nullptr, "Fillet", "CNcCmdFillet", NcStart::Plain, Make<CNcCmdFillet>},
    {34030, "NSIDES", nullptr, "Regular polygon", "CNcCmdNSides", NcStart::Plain, Make<CNcCmdNSides>},
    {34031, "PARABOLA", nullptr, "Parabola", "CNcCmdParabola", NcStart::ConstructorOnly, Make<CNcCmdParabola>},
    {34032, "INVOLUTE", nullptr, "Involute", "CNcCmdInvolute", NcStart::DialogThenEnd, Make<CNcCmdInvolute>},
    {34033, "ARC3P", nullptr, "Three Point Arc", "CNcCmdArc3P", NcStart::Plain, Make<CNcCmdArc3P>},
    {34034, "ARCSCE", nullptr, "Start，Center，End     S", "CNcCmdArcSCE", NcStart::Plain, Make<CNcCmdArcSCE>},
    {34035, nullptr, nullptr, "Start，Center，Angle   T", "CNcCmdArcSCA", NcStart::Plain, Make<CNcCmdArcSCA>},
    {34036, "CIRCLE", nullptr, "Center＋Radius", "CNcCmdCircle", NcStart::Plain, Make<CNcCmdCircle>},
    {34037, "CIRCLE2P", "C2P", "2-point", "CNcCmdCircle2P", NcStart::Plain, Make<CNcCmdCircle2P>},
    {34038, "CIRCLE3P", "C3P", "3-point", "CNcCmdCircle3P", NcStart::Plain, Make<CNcCmdCircle3P>},
    {34040, "HYPERBOLA", nullptr, "Hyperbola", "CNcCmdHyperbola", NcStart::ConstructorOnly, Make<CNcCmdHyperbola>},
    {34041, "PATHSINGLE", nullptr, nullptr, "CNcCmdPathSingle", NcStart::Plain, Make<CNcCmdPathSingle>},
    {34042, "PATHLINK", nullptr, nullptr, "CNcCmdPathLink", NcStart::Plain, Make<CNcCmdPathLink>},
    {34043, "PATHTOG", nullptr, nullptr, "CNcCmdPathToG", NcStart::Plain, Make<CNcCmdPathToG>},
    {34056, "TLINE", nullptr, "Common tangent line", "CNcCmdTLine", NcStart::Plain, Make<CNcCmdTLine>},
    {34057, "TCIRCLE", nullptr, "Common tangent circle", "CNcCmdTCircle", NcStart::Plain, Make<CNcCmdTCircle>},
    {34061, "ARCHIMEDES", nullptr, "Archimedes", "CNcCmdArchimedes", NcStart::DialogThenEnd, Make<CNcCmdArchimedes>},
    {34062, "CYCLOID", nullptr, "Cycloid", "CNcCmdCycloid", NcStart::DialogThenEnd, Make<CNcCmdCycloid>},
    {34063, "PATHSINGLECLOSED", nullptr, nullptr, "CNcCmdPathSingleClosed", NcStart::Plain, Make<CNcCmdPathSingleClosed>},
    {34064, "PATHLINKCLOSED", nullptr, nullptr, "CNcCmdPathLinkClosed", NcStart::Plain, Make<CNcCmdPathLinkClosed>},
    {34065, "GEAR", nullptr, "Gear", nullptr, NcStart::GearDialog, nullptr},
    {34066, "ARRAY", "A", "Array", "CNcCmdArray", NcStart::Plain, MakeKept<CNcCmdArray>},
    {34067, "VIEWAREA", nullptr, "Calc Area", "CNcCmdViewArea", NcStart::Plain, Make<CNcCmdViewArea>},
    {34068, "BASEPOINT", nullptr, "Base Point", "CNcCmdBasePoint", NcStart::Plain, Make<CNcCmdBasePoint>},
    {34072, "ROTATEBYX", nullptr, "Rotate By X", "CNcCmdRotateByX", NcStart::Plain, Make<CNcCmdRotateByX>},
    {34073, "ROTATEBYY", nullptr, "Rotate By Y", "CNcCmdRotateByY", NcStart::Plain, Make<CNcCmdRotateByY>},
    {34074, "GEARBAR", nullptr, "Gear Rack", nullptr, NcStart::GearRackDialog, nullptr},
    {34075, "ARCSER", nullptr, "Start，End，Radius", "CNcCmdArcSER", NcStart::Plain, Make<CNcCmdArcSER>},
    {34076, "LLANGLE", nullptr, "The angle between two straight lines", "CNcCmdLLAngle", NcStart::Plain, Make<CNcCmdLLAngle>},
    {34077, "OUTLINE", nullptr, "Outline", "CNcCmdOutline", NcStart::Plain, Make<CNcCmdOutline>},
    {34079, nullptr, nullptr, nullptr, "CNcCmdCreateTaperTrack", NcStart::Plain, Make<CNcCmdCreateTaperTrack>},
    {34080, "SENDCUTTASKCONIC", nullptr, nullptr, "CNcCmdSendCutTaskConic", NcStart::StartTaper, Make<CNcCmdSendCutTaskConic>},
    {34081, "SENDCUTTASKNTIMES", nullptr, "Send Path2 to Quorlan", "CNcCmdSendCutTaskNTimes", NcStart::Start, Make<CNcCmdSendCutTaskNTimes>},
    {34084, "PATH4AXIS", nullptr, "Create Path of Taper", "CNcCmdPath4Axis", NcStart::StartExactly1, Make<CNcCmdPath4Axis>},
    {34085, "VIEWPATH4AXIS", nullptr, "3D View Taper Path", "CNcCmdViewPath4Axis", NcStart::Plain, Make<CNcCmdViewPath4Axis>},
    {34086, "SENDPATH4AXIS", nullptr, "Send Taper Path to Quorlan", "CNcCmdSendPath4Axis", NcStart::StartExactly1, Make<CNcCmdSendPath4Axis>},
    {34087, "CREATENTIMES", nullptr, "Create Path2", "CNcCmdCreateNTimes", NcStart::Start, Make<CNcCmdCreateNTimes>},
    {34088, "CREATENTIMES3B", nullptr, "Create Path3B", "CNcCmdCreateNTimes3B", NcStart::Start, Make<CNcCmdCreateNTimes3B>},
};
// The array's bound is known only in this file, as with the direct actions, so users of the extern
// declaration need this count to walk the rows.
const size_t kNcCommandCount = std::size(kNcCommands);

// Searches the rows from the top and returns the address of the first match. The row belongs to
// the constant table: it stays valid for the whole run and must not be freed. The id order of the
// rows is for the reader; the search does not rely on it.
const NcDirectRow* NcFindDirectAction(UINT id) {
  // The reference matters: the address returned has to be that of the table's row, and a copy made
  // by the loop would be gone on return.
  for (const NcDirectRow& r : kNcDirectActions)
    if (r.id == id) return &r;
  // Null is an ordinary answer here. It comes for the id of a command, such as 34017, as well as
  // for an id with no row at all, so the caller has to test for it.
  return nullptr;
}

// The counterpart of NcFindDirectAction for ids that start a command. It only finds the row;
// nothing is constructed until the caller uses the row's create, which may be null.
const NcCommandRow* NcFindCommand(UINT id) {
  // For 34017 the loop passes eleven rows and returns the twelfth, LINE. If two rows had the same
  // id, the later one would never be reached.
  for (const NcCommandRow& r : kNcCommands)
    if (r.id == id) return &r;
  // Reached for direct actions such as 34001 and for numbers inside the command range that neither
  // table holds: 34039, 34058 and 34059, and those above 34088.
  return nullptr;
}

// The ids are those of the MakeKept rows: 34020 MOVE, 34021 COPY, 34023 ROTATE and 34066 ARRAY.
// MIRROR, 34022, lies between them but is built by Make and gives false. The list is written out
// by hand, so a new command that takes the kept selection must be added here too.
bool NcKeepsSelection(UINT id) { return id == 34020 || id == 34021 || id == 34023 || id == 34066; }
