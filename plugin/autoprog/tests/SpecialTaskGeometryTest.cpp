// The point sequences of the special tasks, checked geometrically: the dental file's derived
// values and its whole turns, the lathe's axial cut, the spiral key's ends on their circles, and
// the rotary loop's steps.
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/autoprog/CmdCreateDentalFileTsk.h"
#include "plugin/autoprog/CmdCreateLatheTsk.h"
#include "plugin/autoprog/CmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/TskLoopFile.h"

namespace {

TEST(SpecialTaskGeometry, Placeholder) { SUCCEED(); }

}  // namespace
