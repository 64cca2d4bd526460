/*
 * Entry points of the plugin's commands, each turning one command into a run of a command object
 * or a dialog. Apart from the notice printer cmdVoskBrennic, a handler first builds a
 * CCommandFrame from its own function pointer, which finds its row in the command table and so its
 * gate, lock, layer and resources. It returns at once when the frame is not ready, otherwise does
 * its work and mostly calls End() itself to fix the moment of unlocking. Handlers that differ only
 * in a type or a setting share the templates and helpers at the top. Global state passed along
 * includes the plugin's language and g_doIsoScale.
 */
#include "plugin/shell/CommandHandlers.h"

#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "common/procdb/odbc/DlgDataBaseEdit3BitMursel.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/aids/CmdCalcFee.h"
#include "plugin/autoprog/CmdCreateAutoPath.h"
#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"
#include "plugin/autoprog/CmdCreateCountersinkEx.h"
#include "plugin/autoprog/CmdCreateDentalFileTsk.h"
#include "plugin/autoprog/CmdCreateLatheTsk.h"
#include "plugin/autoprog/CmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/DlgCmdSelvar_RotateCut.h"
#include "plugin/aids/CmdSplineToPline.h"
#include "plugin/aids/DlgCmdDrawTuLun.h"
#include "plugin/aids/DlgEntText.h"
#include "plugin/aids/SpecialCurves.h"
#include "plugin/aids/CmdListIsoLabel.h"
#include "plugin/aids/CmdLoadAutoPDat.h"
#include "plugin/aids/IsoImport.h"
#include "plugin/aids/TaskReaders.h"
#include "plugin/aids/CmdTransUnit.h"
#include "plugin/aids/DlgCmdConeCalc.h"
#include "plugin/aids/DlgCmdDrawGear.h"
#include "plugin/aids/DlgCmdDrawGearSpline.h"
#include "plugin/curvetools/DlgConfigClearAngle.h"
#include "plugin/aids/DlgTaperCalculator_New.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/menus/DlgCmdSettingEx.h"
#include "plugin/core/UsageLog.h"
#include "plugin/commands/create/CmdCreateDuiDao.h"
#include "plugin/commands/create/CmdAddSynPoint.h"
#include "plugin/commands/create/CmdAddSynPointKV.h"
#include "plugin/commands/create/CmdCreateNTimesPath.h"
#include "plugin/commands/create/CmdCreateNTimesPathEx.h"
#include "plugin/commands/create/CmdDeletePath.h"
#include "plugin/commands/create/CmdSettingPath.h"
#include "plugin/commands/create/CmdCreatePath.h"
#include "plugin/commands/create/CmdDrawTiaoBu.h"
#include "plugin/commands/create/CmdKVCreateTaper.h"
#include "plugin/commands/edit/CmdEditClearAngle.h"
#include "plugin/commands/edit/CmdEditGraft.h"
#include "plugin/commands/edit/CmdEditLeadPath.h"
#include "plugin/commands/edit/CmdEditPathWhole.h"
#include "plugin/commands/edit/CmdEditPausePoint.h"
#include "plugin/commands/edit/CmdEditRepaire.h"
#include "plugin/commands/edit/CmdEditSyncLine.h"
#include "plugin/commands/edit/CmdSelvarLeadLine.h"
#include "plugin/commands/edit/CmdEditTrack.h"
#include "plugin/commands/edit/CmdVariableTaper.h"
#include "plugin/commands/edit/CmdEditTaperPath.h"
#include "plugin/commands/edit/CmdEditTimeWait.h"
#include "plugin/commands/edit/CmdEditWireChange.h"
#include "plugin/shell/CommandFrame.h"
#include "plugin/shell/DlgAbout.h"
#include "plugin/taskio/C3BLine.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/CmdSendTask4Axis.h"
#include "plugin/send/CmdDrawTiaoBuKV.h"
#include "plugin/send/CmdSendTaskEx.h"
#include "plugin/send/CmdSendTaskMotor5.h"
#include "plugin/taskio/IsoHelper.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/commands/create/CmdCreatePath4AxisNew.h"

namespace {
// Said when the command object of a command is not part of this build.
constexpr LPCTSTR kNotSupported = _T("\n------不支持该命令--------\n");

// The newer taper path command of a path type. Test4's new path is kept by its object id
// (m_idNewPath4Axis) for the variable-taper editing that follows it.
void RunTaperNew(AcRxFunctionPtr handler, int pathType) {
  // The handler pointer is the key into the command table, so each caller has to pass itself. With
  // another handler's pointer the command would run under that row's gate, lock and layer.
  CCommandFrame frame(handler);
  // A bare return is enough here. If the lock failed, the constructor has already printed its
  // message, and module resources it may have pushed are popped by the frame's destructor.
  if (!frame.Ready()) return;
  AcDbObjectId made;
  {
    // The block ends the command object before the path is opened again below; only the object id
    // outlives it. A path that something still held open would refuse kForWrite, and the editing
    // would be skipped without a message.
    CCmdCreatePath4AxisNew cmd;
    cmd.m_nPathType = pathType;
    cmd.RunCommand();
    made = cmd.m_idNewPath4Axis;
  }
  // Test4 goes on with the variable-taper editing of the path it made.
  AcDbObject* obj = nullptr;
  // All three conditions guard the second stage: the type that cmdTest4 passes, a path that was
  // really made, and a successful open. A null id, as when no path was made, ends the command
  // normally.
  if (pathType == kTaperVariable && !made.isNull() && acdbOpenObject(obj, made, AcDb::kForWrite) == Acad::eOk) {
    // isA() gives the exact class of the object, so an object of a class derived from
    // CAcDbPath4AxisNew would not pass. That makes the static_cast below valid.
    if (obj->isA() == CAcDbPath4AxisNew::desc()) {
      CCmdVariableTaper_New edit;
      edit.RunCommand_Test4(static_cast<CAcDbPath4AxisNew*>(obj));
    }
    // Belongs to the successful open, not to the class test: an object of another class was opened
    // too and has to be closed. It comes before End() so that nothing open for write outlasts the
    // document lock.
    obj->close();
  }
  // The destructor would do the same work. The explicit call marks where the layer goes back and
  // the document is unlocked, and the second call from the destructor finds the flags cleared and
  // does nothing.
  frame.End();
}

// A path command whose object carries the 3-bit generator flag, set by the handler before run.
template <typename Cmd>
void RunWith3Bit(AcRxFunctionPtr handler, int b3Bit, void (Cmd::*run)()) {
  // Cmd is deduced from the member pointer, so it is the class that declares the run method. If
  // that method moved to a base class, the base would be constructed here unless the caller named
  // Cmd explicitly.
  CCommandFrame frame(handler);
  if (!frame.Ready()) return;
  {
    Cmd cmd;
    // Set between construction and run, since the constructor takes no argument and the run method
    // gets none either.
    cmd.m_b3Bit = b3Bit;
    (cmd.*run)();
  }
  frame.End();
}

// A special-curve dialog in the template of the language.
template <typename Dlg>
void RunCurveDialog(AcRxFunctionPtr handler, SpecialCurve curve) {
  // The frame has to stand before the dialog: for the frame kinds that push the module's
  // resources, the template id is looked up in them. Locals die in reverse order, so the dialog is
  // also destroyed while those resources are still current, though after End() has unlocked the
  // document.
  CCommandFrame frame(handler);
  if (!frame.Ready()) return;
  const SpecialCurveRow& row = SpecialCurveRowOf(curve);
  Dlg dlg(ChooseTemplate(row.idZh, row.idEn, row.idRu));
  dlg.DoModal();
  frame.End();
}

// A command object without settings of its own (special tasks, the batch of paths, the path
// editing commands): on the stack, run once inside the frame and destroyed before it ends.
template <typename Cmd>
void RunSpecialTaskCommand(AcRxFunctionPtr handler, void (Cmd::*run)() = &Cmd::RunCommand) {
  // Callers name Cmd explicitly because a default argument cannot be used to deduce it. A class
  // whose entry method is called Run passes that method; the others fall back on RunCommand.
  CCommandFrame frame(handler);
  if (!frame.Ready()) return;
  {
    Cmd cmd;
    (cmd.*run)();
  }
  frame.End();
}

// The multi-pass path of a figure kind (1 closed, 2 open).
void RunPathEx(AcRxFunctionPtr handler, int pathType) {
  CCommandFrame frame(handler);
  if (!frame.Ready()) return;
  {
    CCmdCreateNTimesPathEx cmd;
    cmd.m_nPathType = pathType;
    cmd.Run();
  }
  frame.End();
}

// Unit conversion: the document is unlocked before the view is zoomed to the whole drawing.
void RunTransUnit(AcRxFunctionPtr handler, double factor) {
  CCommandFrame frame(handler);
  if (!frame.Ready()) return;
  CCmdTransUnit cmd(factor);
  cmd.RunCommand();
  // Must stay ahead of acedCommand, which runs a command of the host. The destructor's later End()
  // has nothing left to do, but resources the frame pushed stay current until this function
  // returns.
  frame.End();
  // The closing 0 ends the variable argument list; without it acedCommand would read past the last
  // argument.
  acedCommand(RTSTR, _T("ZOOM"), RTSTR, _T("all"), 0);
}
}  // namespace

// The frame remembers the current layer and sets it current again at its end.
void cmdTaperCalcNew() {
  CCommandFrame frame(cmdTaperCalcNew);
  if (!frame.Ready()) return;
  // One fixed template id, so this dialog does not follow the language setting.
  CDlgTaperCalculator_New dlg(175);
  dlg.DoModal();
  frame.End();
}
// Many handlers below have this shape. The inner block destroys the command object before End(),
// so whatever its destructor closes or releases is let go while the document is still locked.
// Moving End() into the block, or dropping the braces, would reverse that order.
void cmdRepairePoint() {
  CCommandFrame frame(cmdRepairePoint);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_Repaire cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdSelvarTskLoop() {
  CCommandFrame frame(cmdSelvarTskLoop);
  if (!frame.Ready()) return;
  CDlgCmdSelvar_RotateCut dlg;
  dlg.DoModal();
  frame.End();
}
void cmdSelvar_SetLeadLine() {
  CCommandFrame frame(cmdSelvar_SetLeadLine);
  if (!frame.Ready()) return;
  {
    CCmdSelvar_SetLeadLine cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdCreateLatheTsk() { RunSpecialTaskCommand<CCmdCreateLatheTsk>(cmdCreateLatheTsk); }
void cmdCreateSpiralKeyTsk() { RunSpecialTaskCommand<CCmdCreateSpiralKeyTsk>(cmdCreateSpiralKeyTsk); }
void cmdCreateDentalFileTsk() { RunSpecialTaskCommand<CCmdCreateDentalFileTsk>(cmdCreateDentalFileTsk); }
void cmdDeletePath() { RunSpecialTaskCommand<CCmdDeletePath>(cmdDeletePath, &CCmdDeletePath::Run); }
void cmdVoskDuiDao() {
  CCommandFrame frame(cmdVoskDuiDao);
  if (!frame.Ready()) return;
  {
    CCmdCreateDuiDao cmd;
    cmd.Run();
  }
  frame.End();
}
void cmdDrawTiaoBu_KV() {
  CCommandFrame frame(cmdDrawTiaoBu_KV);
  if (!frame.Ready()) return;
  {
    CCmdDrawTiaoBu_KV cmd;
    cmd.Run();
  }
  frame.End();
}
void cmdGraftPoint() {
  CCommandFrame frame(cmdGraftPoint);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_Graft cmd;
    cmd.RunCommand();
  }
  frame.End();
}
// No frame: the dialog runs without a document lock and with the host's resources.
void cmdSettingEx() {
  CCommandFrame frame(cmdSettingEx);
  if (!frame.Ready()) return;
  CDlgCmdSettingEx dlg(140, nullptr);
  // The argument is evaluated first, so the usage entry is written after the dialog has closed: 2
  // for OK, 1 for any other way out. End() is not called here; the frame's destructor does
  // whatever is left.
  LogUsage_SettingEx(dlg.DoModal() == IDOK ? 2 : 1);
}
void cmdEditTrack() {
  CCommandFrame frame(cmdEditTrack);
  if (!frame.Ready()) return;
  {
    CCmdEditTrack cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdEditPath_General() {
  CCommandFrame frame(cmdEditPath_General);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_General cmd;
    cmd.RunCommand();
  }
  frame.End();
}
// A command object with one setting its handler gives it before the run (the drop-hole mode, the
// taper type of the batch).
template <typename Cmd, typename V>
static void RunCommandWith(AcRxFunctionPtr handler, V Cmd::*setting, V value) {
  // V is deduced from both the member pointer and the value, and the two must agree exactly. That
  // is why the drop-hole handlers write BYTE{1} and BYTE{0}: a plain 1 would deduce int against
  // BYTE and not compile.
  CCommandFrame frame(handler);
  if (!frame.Ready()) return;
  {
    Cmd cmd;
    cmd.*setting = value;
    cmd.RunCommand();
  }
  frame.End();
}
// The drop-hole commands and the batch taper paths: their frame makes "Brennic-Helper" current
// (creating it) for the paths they add, and puts the previous layer back.
void cmdCreateCountersinkEx_Auto() {
  RunCommandWith(cmdCreateCountersinkEx_Auto, &CCmdCreateCountersinkEx::m_bMode, BYTE{1});
}
void cmdCreateCountersinkEx() { RunCommandWith(cmdCreateCountersinkEx, &CCmdCreateCountersinkEx::m_bMode, BYTE{0}); }
// The two batch handlers differ only in the taper type, 2 here and 1 in cmdAutoPath4Axis_P, and in
// the table row their own pointer selects.
void cmdAutoPath4Axis_N() { RunCommandWith(cmdAutoPath4Axis_N, &CCmdCreateAutoPath4Axis::m_nTaperType, 2); }
void cmdAutoPath4Axis_P() { RunCommandWith(cmdAutoPath4Axis_P, &CCmdCreateAutoPath4Axis::m_nTaperType, 1); }
void cmdAutoPath() { RunSpecialTaskCommand<CCmdCreateAutoPath>(cmdAutoPath); }
void cmdEditLeadPath() {
  CCommandFrame frame(cmdEditLeadPath);
  if (!frame.Ready()) return;
  {
    CCmdEditLeadPath cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdWireChangePath() {
  CCommandFrame frame(cmdWireChangePath);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_WireChange cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdClearAngle() {
  CCommandFrame frame(cmdClearAngle);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_ClearAngleEx cmd;  // closes its paths before the document is unlocked
    cmd.RunCommand();
  }
  frame.End();
}
void cmdPausePoint() {
  CCommandFrame frame(cmdPausePoint);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_PausePoint cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdTimeWaitPoint() {
  CCommandFrame frame(cmdTimeWaitPoint);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_TimeWaitPoint cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdSendTaskEx() {
  CCommandFrame frame(cmdSendTaskEx);
  if (!frame.Ready()) return;
  // g_doIsoScale is a global that keeps its value between commands. It is set to 1.0 before the
  // command object is constructed, so neither its constructor nor its run sees a scale left by an
  // earlier command.
  g_doIsoScale = 1.0;
  {
    CCmdSendTaskEx cmd;
    cmd.Run();
  }
  frame.End();
}
void cmdEditTaperPath() {
  CCommandFrame frame(cmdEditTaperPath);
  if (!frame.Ready()) return;
  {
    CCmdEditTaperPath cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdTestDifferentContour() {
  CCommandFrame frame(cmdTestDifferentContour);
  if (!frame.Ready()) return;
  {
    // Despite the handler's name, this runs the synchronisation line editing command.
    CCmdEditSyncLine cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdTestEidtVariable() {
  CCommandFrame frame(cmdTestEidtVariable);
  if (!frame.Ready()) return;
  {
    // The same class that RunTaperNew uses after cmdTest4, but entered through RunCommand, which
    // is given no path; RunCommand_Test4 receives the path just made.
    CCmdVariableTaper_New cmd;
    cmd.RunCommand();
  }
  frame.End();
}
void cmdTest5() { RunTaperNew(cmdTest5, 5); }
// The only one of the five that goes on to a second stage: its 4 has to stay equal to
// kTaperVariable, or RunTaperNew would stop after making the path.
void cmdTest4() { RunTaperNew(cmdTest4, 4); }
void cmdTest3() { RunTaperNew(cmdTest3, 3); }
void cmdTest2() { RunTaperNew(cmdTest2, 2); }
void cmdTest1() { RunTaperNew(cmdTest1, 1); }
void cmdEditPath_New() {
  CCommandFrame frame(cmdEditPath_New);
  if (!frame.Ready()) return;
  {
    CCmdEditPath_New cmd;
    cmd.Run();
  }
  frame.End();
}
void cmdVoskPathExOpen() { RunPathEx(cmdVoskPathExOpen, 2); }
void cmdVoskPathExClosed() { RunPathEx(cmdVoskPathExClosed, 1); }
// Shares its command class with cmdVoskCreatePath4Axis; the flag, 1 here and 0 there, and the
// table row are the whole difference.
void cmdVoskCreatePath4Axis3Bit() { RunWith3Bit(cmdVoskCreatePath4Axis3Bit, 1, &CCmdCreatePath4Axis::RunCommand); }
void cmdTest() {
  CCommandFrame frame(cmdTest);
  if (!frame.Ready()) return;
  CCmdAddSynPoint_KV cmd;
  cmd.Run();
  frame.End();  // the document is unlocked before the command lets its paths go
}
void cmdVoskCalcFee() {
  CCommandFrame frame(cmdVoskCalcFee);
  if (!frame.Ready()) return;
  {
    CCmdCalcFee cmd;  // releases its picked paths before the document is unlocked
    cmd.RunCommand();
  }
  frame.End();
}
void cmdVoskMMToInch() { RunTransUnit(cmdVoskMMToInch, kMMToInch); }
void cmdVoskInchToMM() { RunTransUnit(cmdVoskInchToMM, kInchToMM); }
void cmdVoskLoadWBN() {
  CCommandFrame frame(cmdVoskLoadWBN);
  if (!frame.Ready()) return;
  { CCmdLoadWBN cmd; }  // constructed and destroyed: the readers are development tools
  frame.End();
}
void cmdVoskCreateCountersink() {
  CCommandFrame frame(cmdVoskCreateCountersink);
  if (!frame.Ready()) return;
  {
    CCmdKVCreateTaper cmd;
    cmd.Run();
  }
  frame.End();
}
void cmdVoskConeCalc() {
  CCommandFrame frame(cmdVoskConeCalc);
  if (!frame.Ready()) return;
  // ChooseTemplate takes its ids in the order Chinese, English, Russian, as the IDD_ names in the
  // gear handlers show. Swapped arguments would still compile and open the dialog in the wrong
  // language.
  CDlgCmdConeCalc dlg(ChooseTemplate(229, 251, 281));
  dlg.DoModal();
  frame.End();
}
void cmdVoskConfigClearAngle() {
  CCommandFrame frame(cmdVoskConfigClearAngle);
  if (!frame.Ready()) return;
  CDlgConfigClearAngle dlg(ChooseTemplate(226, 255, 286));
  dlg.DoModal();
  frame.End();
}
void cmdVoskListISO() {
  CCommandFrame frame(cmdVoskListISO);
  if (!frame.Ready()) return;
  CCmdListIsoLabel cmd;
  cmd.RunCommand();
  frame.End();
}
void cmdVoskLoadAutoPDat() {
  CCommandFrame frame(cmdVoskLoadAutoPDat);
  if (!frame.Ready()) return;
  {
    CCmdLoadAutoPDat cmd;  // holds model space open until it is destroyed
    cmd.RunCommand();
  }
  frame.End();
}
void cmdVoskLoadIso() {
  CCommandFrame frame(cmdVoskLoadIso);
  if (!frame.Ready()) return;
  CCmdLoadIso cmd;
  cmd.RunCommand();
  frame.End();
}
void cmdVoskLoad3B() {
  CCommandFrame frame(cmdVoskLoad3B);
  if (!frame.Ready()) return;
  {
    // The reader is a local of the block, so it is gone before the document is unlocked.
    C3BLine reader;
    reader.Load3BFile();
  }
  frame.End();
}

void cmdVoskDatabase() {
  CCommandFrame frame(cmdVoskDatabase);
  if (!frame.Ready()) return;
  // Chosen before the branch but used only by the ordinary editor; the 3-bit one is constructed
  // without a template id.
  const UINT idTemplate = ChooseTemplate(218, 256, 287);
  CString strIni;
  strIni.Format(_T("%s\\Quorlan.INI"), (LPCTSTR)g_pLangStrings->m_strDataPath);
  // The default 0 also covers a missing file, section or key, so an installation without
  // Quorlan.INI gets the ordinary editor. IsMurselHf=1, or any other non-zero number, opens the
  // 3-bit one.
  if (GetPrivateProfileInt(_T("General"), _T("IsMurselHf"), 0, strIni) != 0) {
    // The 3-bit generator's database; one template for every language.
    CDlgDataBaseEdit3BitMursel dlg(PluginDialogSettings(), PluginTexts(), nullptr);
    dlg.DoModal();
  } else {
    // A maintenance tool here: nothing is read back.
    CDlgDataBaseEdit dlg(idTemplate, PluginDialogSettings(), PluginTexts(), nullptr);
    dlg.DoModal();
  }
  frame.End();
}

void cmdVoskDrawText() {
  CCommandFrame frame(cmdVoskDrawText);
  if (!frame.Ready()) return;
  // Language 4 keeps the Chinese template here.
  const DWORD lang = g_pGlobalParam->m_dwLanguageID;
  // Reads the language itself instead of calling ChooseTemplate. 2 gives 261 and 3 gives 293;
  // every other value, such as 1, 4 or an unexpected number, falls through to 177, so there is
  // always a template id.
  CDlgEntText dlg(lang == 2 ? 261 : lang == 3 ? 293 : 177);
  dlg.DoModal();
  frame.End();
}

void cmdVoskDrawGearSpline() {
  CCommandFrame frame(cmdVoskDrawGearSpline);
  if (!frame.Ready()) return;
  CDlgCmdDrawGearSpline dlg(ChooseTemplate(CDlgCmdDrawGearSpline::IDD_CHINESE, CDlgCmdDrawGearSpline::IDD_ENGLISH,
                                           CDlgCmdDrawGearSpline::IDD_RUSSIAN));
  dlg.DoModal();
  frame.End();
}
void cmdVoskDrawGear() {
  CCommandFrame frame(cmdVoskDrawGear);
  if (!frame.Ready()) return;
  CDlgCmdDrawGear dlg(
      ChooseTemplate(CDlgCmdDrawGear::IDD_CHINESE, CDlgCmdDrawGear::IDD_ENGLISH, CDlgCmdDrawGear::IDD_RUSSIAN));
  dlg.DoModal();
  frame.End();
}
void cmdVoskDrawParabola() { RunCurveDialog<CDlgCmdDrawParabola>(cmdVoskDrawParabola, kParabola); }
void cmdVoskDrawInvolute() { RunCurveDialog<CDlgCmdDrawInvolute>(cmdVoskDrawInvolute, kInvolute); }
void cmdVoskDrawHyperbola() { RunCurveDialog<CDlgCmdDrawHyperbola>(cmdVoskDrawHyperbola, kHyperbola); }
void cmdVoskDrawCycloid() { RunCurveDialog<CDlgCmdDrawCycloid>(cmdVoskDrawCycloid, kCycloid); }
// Written out instead of using RunCurveDialog because another dialog object is constructed first.
// From the table row on, the steps are the same as in that helper.
void cmdVoskDrawArchimedes() {
  CCommandFrame frame(cmdVoskDrawArchimedes);
  if (!frame.Ready()) return;
  { CDlgCmdDrawTuLun cam; }  // made and destroyed, never shown
  const SpecialCurveRow& row = SpecialCurveRowOf(kArchimedes);
  CDlgCmdDrawArchimedes dlg(ChooseTemplate(row.idZh, row.idEn, row.idRu));
  dlg.DoModal();
  frame.End();
}
void cmdVoskSplineToPline() {
  CCommandFrame frame(cmdVoskSplineToPline);  // makes "Brennic" current and restores the layer
  if (!frame.Ready()) return;
  CCmdSplineToPline cmd;
  cmd.RunCommand();
  frame.End();
}

void cmdVoskSendTask4Axis() {
  CCommandFrame frame(cmdVoskSendTask4Axis);
  if (!frame.Ready()) return;
  // Same reset as in cmdSendTaskEx, again ahead of the constructor.
  g_doIsoScale = 1.0;
  {
    CCmdSendTask4Axis cmd;
    cmd.Run();
  }
  frame.End();
}

void cmdVoskDrawTiaoBu() {
  CCommandFrame frame(cmdVoskDrawTiaoBu);
  if (!frame.Ready()) return;
  {
    CCmdDrawTiaoBu cmd;
    cmd.Run();
  }
  frame.End();
}
// Both handlers run the same method of the same class. Each passes its own pointer, so gate and
// frame can still differ through their table rows.
void cmdVoskAddSynPoint_1() { RunSpecialTaskCommand<CCmdAddSynPoint>(cmdVoskAddSynPoint_1, &CCmdAddSynPoint::Run); }
void cmdVoskAddSynPoint() { RunSpecialTaskCommand<CCmdAddSynPoint>(cmdVoskAddSynPoint, &CCmdAddSynPoint::Run); }

void cmdVoskSendTask_3() {
  CCommandFrame frame(cmdVoskSendTask_3);
  if (!frame.Ready()) return;
  // The frame is built even for this message, so a closed gate prints nothing and a failed lock
  // prints the frame's message instead. The text goes in as an argument of %s, so a percent sign
  // in it would not be read as a format.
  acutPrintf(_T("%s"), kNotSupported);
  frame.End();
}

// Works without a frame: no gate, lock, layer or resources are involved, as it only prints. The
// CString constructor repeats the dash 60 times, and the line is printed twice above the notice.
void cmdVoskBrennic() {
  const CString strLine(_T('-'), 60);
  acutPrintf(_T("\n%s"), (LPCTSTR)strLine);
  acutPrintf(_T("\n%s"), (LPCTSTR)strLine);
  acutPrintf(_T("%s"), _T("\n-----Brennic软件将不定期更新,请从官方网站下载最新版本!------"));
}

void cmdVoskAbout() {
  CCommandFrame frame(cmdVoskAbout);
  if (!frame.Ready()) return;
  // The dialog class maps the language to a template itself, so ChooseTemplate is not involved.
  CDlgAbout dlg(CDlgAbout::TemplateFor(g_pGlobalParam->m_dwLanguageID), nullptr);
  dlg.DoModal();
  frame.End();
}
void cmdVoskNTimesPath3Bit() { RunWith3Bit(cmdVoskNTimesPath3Bit, 1, &CCmdCreateNTimesPath::Run); }
void cmdVoskNTimesPath() { RunWith3Bit(cmdVoskNTimesPath, 0, &CCmdCreateNTimesPath::Run); }
void cmdVoskSettingPath() { RunSpecialTaskCommand<CCmdSettingPath>(cmdVoskSettingPath, &CCmdSettingPath::Run); }
void cmdVoskSendTaskMotor5() {
  CCommandFrame frame(cmdVoskSendTaskMotor5);
  if (!frame.Ready()) return;
  {
    CCmdSendTaskMotor5 cmd;
    cmd.Run();
  }
  frame.End();
}

void cmdVoskSendTask() {
  CCommandFrame frame(cmdVoskSendTask);
  if (!frame.Ready()) return;
  g_doIsoScale = 1.0;
  // No inner block here: the command object lives until the function returns and is destroyed
  // after End() has unlocked the document, but before the frame itself goes.
  CCmdSendTask2 cmd;
  cmd.Run();
  frame.End();
}

void cmdVoskCreatePath4Axis() { RunWith3Bit(cmdVoskCreatePath4Axis, 0, &CCmdCreatePath4Axis::RunCommand); }
void cmdVoskCreatePath() {
  CCommandFrame frame(cmdVoskCreatePath);
  if (!frame.Ready()) return;
  // Same lifetime as in cmdVoskSendTask: the destructor of cmd runs after the layer is restored
  // and the document unlocked.
  CCmdCreatePath cmd;
  cmd.Run();
  frame.End();
}
