// Test fixture of the shell: the module loaded into the host stand-in from its linked entry
// point, a fresh drawing, and what each command leaves on the command line, in the debugger
// output and in the frame at the moment it reports.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/TestDriver.h"

namespace shell_test {

// The frame as a command finds it while it reports.
struct FrameSnapshot {
  int lockDepth = -1;
  AcAp::DocLockMode lockMode = AcAp::kNotLocked;
  HINSTANCE resource = nullptr;
  std::string layer;
};

std::string CurrentLayerName();
AcCmColor LayerColor(const char* name);
bool HasLayer(const char* name);

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the module (false when the host refused it).
  bool LoadModule();
  void UnloadModule(bool force = true);
  // Runs a command as typed and returns what it printed.
  std::string Run(const std::string& typed);
  void ClearCapture();

  std::unique_ptr<kes::ui::TestDriver> m_driver;
  std::unique_ptr<AcDbDatabase> m_db;
  AcDbDatabase* m_previousDb = nullptr;
  KesArxModule* m_module = nullptr;
  std::string m_printed;
  std::vector<std::string> m_debug;
  std::vector<FrameSnapshot> m_frames;  // one per report of the command
};

}  // namespace shell_test
