// The program the tests run: a copy of the built program with its tips in a folder of this test
// process's own, so the folders it forms beside itself (Work, Log, temp) stay out of the build.
#pragma once
#include "platform/win/testing/ProgramCopy.h"

inline const char* HorvikExe() { return kes_testing::PrivateProgram(HORVIK_BUILT_EXE, {"tips.txt"}); }
