// The command table written out row by row apart from the module's own (global name, local name, frame,
// gate, and what the handler reaches).
#pragma once

namespace shell_test {

// One row of expectations, held as plain text so that the tests compare the module's table with
// values that do not come from it. CommandTable_test.cpp pairs row i here with g_CommandTable[i]
// for i below kCommandCount, so a command added, removed or moved there needs the same change at
// the same place here; a missing row would make that loop read past the end. The five fields share
// one type and are filled by position, so two swapped texts still compile.
struct ExpectedCommand {
  // Compared letter for letter and also typed as a command, so odd spellings must stay:
  // OpensDialogWhenEmpty picks out "_TestEidtVariable" by this exact text.
  const char* global;
  // Cannot be derived from the global name: "_VoskCreatePath" goes with "WCP". Both names must
  // look up the same command object, and the frame test runs each row once under each.
  const char* local;
  // F, FH, D and L expect a lock depth of 1; F, FH, D and R expect the module's resources. The
  // current layer is "Brennic" for F and L, "Brennic-Helper" for FH, otherwise "0". Has() matches
  // whole words, so F is not found in "FH".
  const char* frame;   // F, FH, D, L, R or -
  // With m_bNewVersion false, N stays shut for every m_dwOemSkin tried, while N3 opens at 3:
  // "_Test4" shows its dialog there but not at 0 or 1.
  const char* gate;    // N, N3 or -
  // Must not be null, since OwnWork() reads its first character. For an open N3 row, that decides
  // whether a dialog or the unsupported-command text is expected.
  const char* target;  // what the handler reports it would run; "" for handlers with work of their own
};

// clang-format off
inline const ExpectedCommand kExpectedCommands[] = {
    {"_TaperCalcNew", "TaperCalcNew", "F", "-", ""},
    {"_RepairePoint", "RepairePoint", "F", "-", ""},
    {"_SelvarTskLoop", "SelvarTskLoop", "F", "-", ""},
    {"_Selvar_SetLeadLine", "Selvar_SetLeadLine", "F", "-", ""},
    {"_CreateLatheTsk", "CreateLatheTsk", "F", "-", ""},
    {"_CreateSpiralKeyTsk", "CreateSpiralKeyTsk", "F", "-", ""},
    {"_CreateDentalFileTsk", "CreateDentalFileTsk", "F", "-", ""},
    {"_DeletePath", "VoskDeletePath", "F", "N", ""},
    {"_VoskDuiDao", "VoskDuiDao", "F", "N", ""},
    {"_DrawTiaoBu_KV", "DrawTiaoBu_KV", "F", "N", ""},
    {"_GraftPoint", "GraftPoint", "F", "N", ""},
    {"_SettingEx", "SettingEx", "-", "N", ""},
    {"_EditTrack", "EditTrack", "F", "N", ""},
    {"_EditPath_General", "EditPath_General", "F", "N", ""},
    {"_CreateCountersinkEx_Auto", "CreateCountersinkEx_Auto", "FH", "N", ""},
    {"_CreateCountersinkEx", "CreateCountersinkEx", "FH", "N", ""},
    {"_AutoPath4Axis_N", "AutoPath4Axis_N", "FH", "N", ""},
    {"_AutoPath4Axis_P", "AutoPath4Axis_P", "FH", "-", ""},
    {"_AutoPath", "AutoPath", "F", "N", ""},
    {"_EditLeadPath", "EditLeadPath", "F", "N", ""},
    {"_WireChangePath", "WireChangePath", "F", "N", ""},
    {"_ClearAngle", "ClearAngle", "F", "N", ""},
    {"_PausePoint", "PausePoint", "F", "N", ""},
    {"_TimeWaitPoint", "TimeWaitPoint", "F", "N", ""},
    {"_SendTaskEx", "ste", "F", "-", ""},
    {"_EditTaperPath", "EditTaperPath", "F", "N", ""},
    {"_TestDifferentContour", "td", "FH", "-", ""},
    {"_TestEidtVariable", "TestEidtVariable", "FH", "N3", ""},
    {"_Test5", "t5", "FH", "-", ""},
    {"_Test4", "Test4", "FH", "N3", ""},
    {"_Test3", "Test3", "FH", "N", ""},
    {"_Test2", "Test2", "FH", "N", ""},
    {"_Test1", "Test1", "FH", "N", ""},
    {"_EditPath_New", "EditPath_New", "F", "N", ""},
    {"_VoskPathExOpen", "VoskPathExOpen", "F", "N", ""},
    {"_VoskPathExClosed", "VoskPathExClosed", "F", "-", ""},
    {"_VoskCreatePath4Axis3Bit", "WCP4Axis3Bit", "F", "-", ""},
    {"_Test", "test", "FH", "-", ""},
    {"_VoskCalcFee", "VoskCalcFee", "D", "-", ""},
    {"_VoskMMToInch", "VoskMMToInch", "D", "-", ""},
    {"_VoskInchToMM", "VoskInchToMM", "D", "-", ""},
    {"_VoskLoadWBN", "dw", "D", "-", ""},
    {"_VoskCreateCountersink", "WCPCountersink", "F", "-", ""},
    {"_VoskConeCalc", "VoskConeCalc", "D", "-", ""},
    {"_VoskConfigClearAngle", "VoskConfigClearAngle", "D", "-", ""},
    {"_VoskListISO", "VoskListISO", "D", "-", ""},
    {"_VoskLoadAutoPDat", "VoskLoadAutoPDat", "D", "-", ""},
    {"_VoskLoadIso", "VoskLoadIso", "D", "-", ""},
    {"_VoskLoad3B", "VoskLoad3B", "F", "-", ""},
    {"_VoskDatabase", "VoskDatabase", "D", "-", ""},
    {"_VoskDrawText", "VoskDrawText", "D", "-", ""},
    {"_VoskDrawGearSpline", "VoskDrawGearSpline", "D", "-", ""},
    {"_VoskDrawGear", "VoskDrawGear", "D", "-", ""},
    {"_VoskDrawParabola", "VoskDrawParabola", "D", "-", ""},
    {"_VoskDrawInvolute", "VoskDrawInvolute", "D", "-", ""},
    {"_VoskDrawHyperbola", "VoskDrawHyperbola", "D", "-", ""},
    {"_VoskDrawCycloid", "VoskDrawCycloid", "D", "-", ""},
    {"_VoskDrawArchimedes", "VoskDrawArchimedes", "D", "-", ""},
    {"_VoskSplineToPline", "VoskSTP", "L", "-", ""},
    {"_VoskSendTask4Axis", "WST4Axis", "R", "-", ""},
    {"_VoskDrawTiaoBu", "VoskDrawTiaoBu", "D", "-", ""},
    {"_VoskAddSynPoint_1", "WASP1", "-", "-", ""},
    {"_VoskAddSynPoint", "WASP", "-", "-", ""},
    {"_VoskSendTask_3", "WST_3", "R", "-", ""},
    {"_VoskBrennic", "brennic", "-", "-", ""},
    {"_VoskAbout", "WAbout", "R", "-", ""},
    {"_VoskNTimesPath3Bit", "WNP3Bit", "F", "-", ""},
    {"_VoskNTimesPath", "WNP", "F", "-", ""},
    {"_VoskQuorlan", "WQuorlan", "R", "-", ""},
    {"_VoskSettingPath", "WSP", "D", "-", ""},
    {"_VoskSendTaskMotor5", "WST5", "D", "-", ""},
    {"_VoskSendTask", "WST", "D", "-", ""},
    {"_VoskCreatePath4Axis", "WCP4Axis", "F", "-", ""},
    {"_VoskCreatePath", "WCP", "F", "-", ""},
};
// clang-format on

}  // namespace shell_test
