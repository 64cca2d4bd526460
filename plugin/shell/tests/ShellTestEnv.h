// Test fixture of the shell: a fresh host session, the module loaded from its linked entry point,
// and what each command leaves on the command line, in the debugger output and in the frame at
// the moment it reports.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/cad/ed/testing/HostSessionTest.h"

namespace shell_test {

// The frame as a command finds it while it reports.
struct FrameSnapshot {
  int lockDepth = -1;
  AcAp::DocLockMode lockMode = AcAp::kNotLocked;
  HINSTANCE resource = nullptr;
  std::string layer;
  int layerColour = -1;  // the current layer's colour index
};

std::string CurrentLayerName();
// The entities of exactly one class in a drawing's model space, each opened for reading and handed
// to fn; their number.
template <class T, class Fn>
int ForEachOfClass(AcDbDatabase* db, Fn fn) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  int n = 0;
  for (const auto& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ent->isA() == T::desc()) {
      fn(*static_cast<T*>(ent));
      ++n;
    }
    ent->close();
  }
  ms->close();
  return n;
}
AcCmColor LayerColor(const char* name);
bool HasLayer(const char* name);

class ShellTest : public HostSessionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the module (false when the host refused it).
  bool LoadModule();
  void UnloadModule(bool force = true);
  // Runs a command as typed and returns what it printed.
  std::string Run(const std::string& typed);
  void ClearCapture();

  KesArxModule* m_module = nullptr;
  std::string m_printed;
  std::vector<std::string> m_debug;
  std::vector<FrameSnapshot> m_frames;  // one per report of the command
  // Snapshot the frame at the command's first printed text (its first prompt) instead of at the
  // not-supported report, for commands that run.
  bool m_frameAtFirstPrint = false;
};

// The shell fixture with a folder of the test's own, where Load() points the module's settings
// file, data folder and usage log.
class ShellFolderTest : public ShellTest {
 protected:
  explicit ShellFolderTest(const char* prefix) : m_prefix(prefix) {}
  void SetUp() override;
  void TearDown() override;
  // Loads the module and points its settings and log at the test's folder.
  void Load();

  std::filesystem::path dir;

 private:
  std::string m_prefix;
  bool m_bLoaded = false;
  CString m_saved[3];
};

}  // namespace shell_test
