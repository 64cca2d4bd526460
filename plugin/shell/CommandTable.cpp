/*
 * Lists the module's commands as constant rows, each tying a handler to the names it is called by
 * and the conditions it runs under. The rows are read in two directions. At start-up the
 * application object walks them in order and gives the host their group, names, flags and handler,
 * and on unload or after a failed start it takes the commands out again by group and global name.
 * FindCommandEntry goes the other way, from a handler back to its row, where the gate and frame
 * can be read. The rows are constant and live as long as the module, so a pointer to one can be
 * kept.
 */
#include "plugin/shell/CommandTable.h"

#include "plugin/shell/CommandHandlers.h"

namespace {
// All rows share this group, and removal finds a command by group plus global name, so the strings
// used to add a command must also serve to remove it. Global and local names may differ:
// _VoskSendTask has the local name WST. Because each row carries the session flag, the start-up
// passes the host a null resource handle instead of the module's. The array size is fixed by
// kCommandCount, so a new row needs that constant raised too: too many rows do not compile, while
// too few leave zeroed rows with null names and a null handler, which the start-up loop would
// still hand over.
constexpr LPCTSTR kGroup = _T("TamoKestrova");
// Application-context commands: each handler locks the document itself.
constexpr DWORD kFlags = ACRX_CMD_SESSION;
}  // namespace

// clang-format off
const tagCommandEntry g_CommandTable[kCommandCount] = {
    {kGroup, _T("_TaperCalcNew"), _T("TaperCalcNew"), kFlags, KesGate::kNone, KesFrame::kF, cmdTaperCalcNew, nullptr},
    {kGroup, _T("_RepairePoint"), _T("RepairePoint"), kFlags, KesGate::kNone, KesFrame::kF, cmdRepairePoint, nullptr},
    {kGroup, _T("_SelvarTskLoop"), _T("SelvarTskLoop"), kFlags, KesGate::kNone, KesFrame::kF, cmdSelvarTskLoop, nullptr},
    {kGroup, _T("_Selvar_SetLeadLine"), _T("Selvar_SetLeadLine"), kFlags, KesGate::kNone, KesFrame::kF, cmdSelvar_SetLeadLine, nullptr},
    {kGroup, _T("_CreateLatheTsk"), _T("CreateLatheTsk"), kFlags, KesGate::kNone, KesFrame::kF, cmdCreateLatheTsk, nullptr},
    {kGroup, _T("_CreateSpiralKeyTsk"), _T("CreateSpiralKeyTsk"), kFlags, KesGate::kNone, KesFrame::kF, cmdCreateSpiralKeyTsk, nullptr},
    {kGroup, _T("_CreateDentalFileTsk"), _T("CreateDentalFileTsk"), kFlags, KesGate::kNone, KesFrame::kF, cmdCreateDentalFileTsk, nullptr},
    {kGroup, _T("_DeletePath"), _T("VoskDeletePath"), kFlags, KesGate::kN, KesFrame::kF, cmdDeletePath, nullptr},
    {kGroup, _T("_VoskDuiDao"), _T("VoskDuiDao"), kFlags, KesGate::kN, KesFrame::kF, cmdVoskDuiDao, nullptr},
    {kGroup, _T("_DrawTiaoBu_KV"), _T("DrawTiaoBu_KV"), kFlags, KesGate::kN, KesFrame::kF, cmdDrawTiaoBu_KV, nullptr},
    {kGroup, _T("_GraftPoint"), _T("GraftPoint"), kFlags, KesGate::kN, KesFrame::kF, cmdGraftPoint, nullptr},
    {kGroup, _T("_SettingEx"), _T("SettingEx"), kFlags, KesGate::kN, KesFrame::kNone, cmdSettingEx, nullptr},
    {kGroup, _T("_EditTrack"), _T("EditTrack"), kFlags, KesGate::kN, KesFrame::kF, cmdEditTrack, nullptr},
    {kGroup, _T("_EditPath_General"), _T("EditPath_General"), kFlags, KesGate::kN, KesFrame::kF, cmdEditPath_General, nullptr},
    {kGroup, _T("_CreateCountersinkEx_Auto"), _T("CreateCountersinkEx_Auto"), kFlags, KesGate::kN, KesFrame::kFH, cmdCreateCountersinkEx_Auto, nullptr},
    {kGroup, _T("_CreateCountersinkEx"), _T("CreateCountersinkEx"), kFlags, KesGate::kN, KesFrame::kFH, cmdCreateCountersinkEx, nullptr},
    {kGroup, _T("_AutoPath4Axis_N"), _T("AutoPath4Axis_N"), kFlags, KesGate::kN, KesFrame::kFH, cmdAutoPath4Axis_N, nullptr},
    {kGroup, _T("_AutoPath4Axis_P"), _T("AutoPath4Axis_P"), kFlags, KesGate::kNone, KesFrame::kFH, cmdAutoPath4Axis_P, nullptr},
    {kGroup, _T("_AutoPath"), _T("AutoPath"), kFlags, KesGate::kN, KesFrame::kF, cmdAutoPath, nullptr},
    {kGroup, _T("_EditLeadPath"), _T("EditLeadPath"), kFlags, KesGate::kN, KesFrame::kF, cmdEditLeadPath, nullptr},
    {kGroup, _T("_WireChangePath"), _T("WireChangePath"), kFlags, KesGate::kN, KesFrame::kF, cmdWireChangePath, nullptr},
    {kGroup, _T("_ClearAngle"), _T("ClearAngle"), kFlags, KesGate::kN, KesFrame::kF, cmdClearAngle, nullptr},
    {kGroup, _T("_PausePoint"), _T("PausePoint"), kFlags, KesGate::kN, KesFrame::kF, cmdPausePoint, nullptr},
    {kGroup, _T("_TimeWaitPoint"), _T("TimeWaitPoint"), kFlags, KesGate::kN, KesFrame::kF, cmdTimeWaitPoint, nullptr},
    {kGroup, _T("_SendTaskEx"), _T("ste"), kFlags, KesGate::kNone, KesFrame::kF, cmdSendTaskEx, nullptr},
    {kGroup, _T("_EditTaperPath"), _T("EditTaperPath"), kFlags, KesGate::kN, KesFrame::kF, cmdEditTaperPath, nullptr},
    {kGroup, _T("_TestDifferentContour"), _T("td"), kFlags, KesGate::kNone, KesFrame::kFH, cmdTestDifferentContour, nullptr},
    {kGroup, _T("_TestEidtVariable"), _T("TestEidtVariable"), kFlags, KesGate::kN3, KesFrame::kFH, cmdTestEidtVariable, nullptr},
    {kGroup, _T("_Test5"), _T("t5"), kFlags, KesGate::kNone, KesFrame::kFH, cmdTest5, nullptr},
    {kGroup, _T("_Test4"), _T("Test4"), kFlags, KesGate::kN3, KesFrame::kFH, cmdTest4, nullptr},
    {kGroup, _T("_Test3"), _T("Test3"), kFlags, KesGate::kN, KesFrame::kFH, cmdTest3, nullptr},
    {kGroup, _T("_Test2"), _T("Test2"), kFlags, KesGate::kN, KesFrame::kFH, cmdTest2, nullptr},
    {kGroup, _T("_Test1"), _T("Test1"), kFlags, KesGate::kN, KesFrame::kFH, cmdTest1, nullptr},
    {kGroup, _T("_EditPath_New"), _T("EditPath_New"), kFlags, KesGate::kN, KesFrame::kF, cmdEditPath_New, nullptr},
    {kGroup, _T("_VoskPathExOpen"), _T("VoskPathExOpen"), kFlags, KesGate::kN, KesFrame::kF, cmdVoskPathExOpen, nullptr},
    {kGroup, _T("_VoskPathExClosed"), _T("VoskPathExClosed"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskPathExClosed, nullptr},
    {kGroup, _T("_VoskCreatePath4Axis3Bit"), _T("WCP4Axis3Bit"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskCreatePath4Axis3Bit, nullptr},
    {kGroup, _T("_Test"), _T("test"), kFlags, KesGate::kNone, KesFrame::kFH, cmdTest, nullptr},
    {kGroup, _T("_VoskCalcFee"), _T("VoskCalcFee"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskCalcFee, nullptr},
    {kGroup, _T("_VoskMMToInch"), _T("VoskMMToInch"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskMMToInch, nullptr},
    {kGroup, _T("_VoskInchToMM"), _T("VoskInchToMM"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskInchToMM, nullptr},
    {kGroup, _T("_VoskLoadWBN"), _T("dw"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskLoadWBN, nullptr},
    {kGroup, _T("_VoskCreateCountersink"), _T("WCPCountersink"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskCreateCountersink, nullptr},
    {kGroup, _T("_VoskConeCalc"), _T("VoskConeCalc"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskConeCalc, nullptr},
    {kGroup, _T("_VoskConfigClearAngle"), _T("VoskConfigClearAngle"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskConfigClearAngle, nullptr},
    {kGroup, _T("_VoskListISO"), _T("VoskListISO"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskListISO, nullptr},
    {kGroup, _T("_VoskLoadAutoPDat"), _T("VoskLoadAutoPDat"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskLoadAutoPDat, nullptr},
    {kGroup, _T("_VoskLoadIso"), _T("VoskLoadIso"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskLoadIso, nullptr},
    {kGroup, _T("_VoskLoad3B"), _T("VoskLoad3B"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskLoad3B, nullptr},
    {kGroup, _T("_VoskDatabase"), _T("VoskDatabase"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDatabase, nullptr},
    {kGroup, _T("_VoskDrawText"), _T("VoskDrawText"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawText, nullptr},
    {kGroup, _T("_VoskDrawGearSpline"), _T("VoskDrawGearSpline"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawGearSpline, nullptr},
    {kGroup, _T("_VoskDrawGear"), _T("VoskDrawGear"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawGear, nullptr},
    {kGroup, _T("_VoskDrawParabola"), _T("VoskDrawParabola"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawParabola, nullptr},
    {kGroup, _T("_VoskDrawInvolute"), _T("VoskDrawInvolute"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawInvolute, nullptr},
    {kGroup, _T("_VoskDrawHyperbola"), _T("VoskDrawHyperbola"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawHyperbola, nullptr},
    {kGroup, _T("_VoskDrawCycloid"), _T("VoskDrawCycloid"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawCycloid, nullptr},
    {kGroup, _T("_VoskDrawArchimedes"), _T("VoskDrawArchimedes"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawArchimedes, nullptr},
    {kGroup, _T("_VoskSplineToPline"), _T("VoskSTP"), kFlags, KesGate::kNone, KesFrame::kL, cmdVoskSplineToPline, nullptr},
    {kGroup, _T("_VoskSendTask4Axis"), _T("WST4Axis"), kFlags, KesGate::kNone, KesFrame::kR, cmdVoskSendTask4Axis, nullptr},
    {kGroup, _T("_VoskDrawTiaoBu"), _T("VoskDrawTiaoBu"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskDrawTiaoBu, nullptr},
    {kGroup, _T("_VoskAddSynPoint_1"), _T("WASP1"), kFlags, KesGate::kNone, KesFrame::kNone, cmdVoskAddSynPoint_1, nullptr},
    {kGroup, _T("_VoskAddSynPoint"), _T("WASP"), kFlags, KesGate::kNone, KesFrame::kNone, cmdVoskAddSynPoint, nullptr},
    {kGroup, _T("_VoskSendTask_3"), _T("WST_3"), kFlags, KesGate::kNone, KesFrame::kR, cmdVoskSendTask_3, nullptr},
    {kGroup, _T("_VoskBrennic"), _T("brennic"), kFlags, KesGate::kNone, KesFrame::kNone, cmdVoskBrennic, nullptr},
    {kGroup, _T("_VoskAbout"), _T("WAbout"), kFlags, KesGate::kNone, KesFrame::kR, cmdVoskAbout, nullptr},
    {kGroup, _T("_VoskNTimesPath3Bit"), _T("WNP3Bit"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskNTimesPath3Bit, nullptr},
    {kGroup, _T("_VoskNTimesPath"), _T("WNP"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskNTimesPath, nullptr},
    {kGroup, _T("_VoskQuorlan"), _T("WQuorlan"), kFlags, KesGate::kNone, KesFrame::kR, cmdVoskQuorlan, nullptr},
    {kGroup, _T("_VoskSettingPath"), _T("WSP"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskSettingPath, nullptr},
    {kGroup, _T("_VoskSendTaskMotor5"), _T("WST5"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskSendTaskMotor5, nullptr},
    {kGroup, _T("_VoskSendTask"), _T("WST"), kFlags, KesGate::kNone, KesFrame::kD, cmdVoskSendTask, nullptr},
    {kGroup, _T("_VoskCreatePath4Axis"), _T("WCP4Axis"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskCreatePath4Axis, nullptr},
    {kGroup, _T("_VoskCreatePath"), _T("WCP"), kFlags, KesGate::kNone, KesFrame::kF, cmdVoskCreatePath, nullptr},
};
// clang-format on

const tagCommandEntry* FindCommandEntry(AcRxFunctionPtr handler) {
  // The search compares function addresses, not names, from the first row down. For cmdDeletePath
  // seven rows fail and the eighth matches, giving gate kN and frame kF; for cmdVoskAbout the 66th
  // row matches, with kNone and kR. Each handler stands in one row, so the first match is the only
  // one. Listing a handler a second time under another name would compile, but the gate and frame
  // of the later row would not be found here. The loop variable has to be a reference: the address
  // returned is then that of the table row, whereas a copy would be gone after the loop step.
  for (const tagCommandEntry& e : g_CommandTable)
    if (e.pCmdFunc == handler) return &e;
  // A function that has no row ends up here, for example a new handler that was written but not
  // yet added to the table. The result is then null, so a caller must test it before reading the
  // gate or frame. A null argument also gives null, because all 74 rows name a handler; a zeroed
  // row left by a count that is too high would instead match it.
  return nullptr;
}
