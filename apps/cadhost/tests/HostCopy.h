// The program the tests run: a copy of the built host program with the module and the databases
// beside it, in a folder of this test process's own. The module's folder is its data folder, so
// what a run writes there (settings, menus) stays out of the build's program folder.
#pragma once
#include "platform/win/testing/ProgramCopy.h"

inline const char* HostCopy() {
  return kes_testing::PrivateProgram(CADHOST_EXE, {"libkestrova.so", "brennic.mdb", "brennic_mv.mdb", "brennic_dx.mdb", "CreatePath.bmp", "NTimes.bmp",
                                                   "SettingsPath.bmp", "Quorlan.bmp", "SendTask.bmp", "NTimes3Bit.bmp",
                                                   "CreatePath4Axis3Bit.bmp"});
}
