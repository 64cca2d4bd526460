// Fixture of the send tests: drive C: on a fresh folder (TaskIoTest) holding the program folder
// "C:\Brennic Soft" (with a blank, as installations have), its PLUGIN folder and the data folder
// "C:\Data"; a host with a test driver and an empty drawing; debugger and shell output captured;
// helpers for simulated cards, the controller simulator and plane paths in the drawing.
#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "common/cards/tests/ControllerSim.h"
#include "platform/cad/ed/ed.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/peers/SimCard.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {

// A plane path threaded at (x, y) whose one pass runs (x, y) → (x+10, y) → (x+10, y+5), outside
// any drawing, owned by the caller; ok = the last generation succeeded.
inline CAcDbPath* NewPlanePath(double x, double y, bool ok = true) {
  auto* path = new CAcDbPath;
  path->SetPtStart(AcGePoint3d(x, y, 0.0));
  path->TrackParam(0).m_dwPulseWidth = 17;
  CAcDbTrack* t = NewTrackOf(*path, 0);
  AddVertex(*t, x, y);
  AddVertex(*t, x + 10.0, y);
  AddVertex(*t, x + 10.0, y + 5.0);
  path->m_listTrack.AddTail(t);
  path->m_GY_nTimes = 0;
  path->m_bTrackOK = ok;
  return path;
}

// One pass with a vertical wire along (x, y) → (x+10, y) → (x+10, y+5) at workpiece height h.
template <class TaperPath>
TaperPath* NewTaper(double x, double y, double h, double r2) {
  auto* p = new TaperPath;
  p->m_ptStartLower.set(x, y);
  p->m_ptStartUpper.set(x, y);
  p->m_zd_doH1 = 300;
  p->m_zd_doH2 = 70;
  p->m_zd_doh = h;
  p->m_zd_doR1 = 15.5;
  p->m_zd_doR2 = r2;
  auto* t = new CAcDbTrack4Axis;
  t->m_doH1 = 300;
  t->m_doH2 = 70;
  t->m_doh = h;
  t->m_doR1 = 15.5;
  t->m_doR2 = r2;
  for (auto [dx, dy] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}}) {
    auto* n = new CAcDbTrack4AxisNode;
    n->m_ptLower.set(x + dx, y + dy, 0);
    n->m_ptUpper.set(x + dx, y + dy, h);
    t->m_listTrackPoint.AddTail(n);
  }
  p->m_listTrack.AddTail(t);
  p->m_GY_nTimes = 0;
  return p;
}

class SendTest : public TaskIoTest, public HostSession {
 protected:
  void SetUp() override {
    TaskIoTest::SetUp();
    Open();
    static const bool registered = (CAcDbPath::rxInit(), true);
    (void)registered;

    std::filesystem::create_directories(Linux("Brennic Soft/PLUGIN"));
    std::filesystem::create_directories(Linux("Data"));
    m_saved[0] = g_pLangStrings->m_strExePath;
    m_saved[1] = g_pLangStrings->m_strDataPath;
    m_saved[2] = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strExePath = "C:\\Brennic Soft";
    g_pLangStrings->m_strDataPath = "C:\\Data";
    g_pLangStrings->m_strArxPath = "C:\\Brennic Soft\\PLUGIN";
    m_savedLanguage = g_pGlobalParam->m_dwLanguageID;
    g_pGlobalParam->m_dwLanguageID = 1;
    m_oldDebug = kes::SetDebugHook([this](std::string_view s) { m_debug += s; });
    m_oldShell = kes::SetShellOpenHook([this](const std::string& p) { m_shellOpened.push_back(p); });
    if (CWnd* frame = acedGetAcadFrame()) frame->ShowWindow(SW_RESTORE);
  }
  void TearDown() override {
    kes::SetShellOpenHook(m_oldShell);
    kes::SetDebugHook(m_oldDebug);
    for (int n : m_cards) kes::peers::RemoveSimCard(n);
    g_pLangStrings->m_strExePath = m_saved[0];
    g_pLangStrings->m_strDataPath = m_saved[1];
    g_pLangStrings->m_strArxPath = m_saved[2];
    g_pGlobalParam->m_dwLanguageID = m_savedLanguage;
    Close();
    TaskIoTest::TearDown();
  }

  std::shared_ptr<kes::peers::SimCard> InstallCard(int n) {
    m_cards.push_back(n);
    return kes::peers::InstallSimCard(n);
  }

  // Puts the controller simulator into the program folder as the controller program.
  void InstallControllerProgram() { cards_test::InstallControllerProgram(Linux("Brennic Soft")); }
  static bool WaitForFile(const std::string& path) { return cards_test::WaitForFile(path); }

  // Starts the simulator serving card n; returns its process handle once its objects exist.
  HANDLE StartSimulator(int n, const std::string& taskLinux, const std::string& reportLinux) {
    return cards_test::StartServingSimulator(n, taskLinux, reportLinux);
  }

  // A plane path threaded at (x, y) whose one pass runs (x, y) → (x+10, y) → (x+10, y+5), in
  // model space; ok = the last generation succeeded.
  AcDbObjectId AddPath(double x, double y, bool ok = true) { return Add(NewPlanePath(x, y, ok)); }
  bool IsHighlighted(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool h = e->kesIsHighlighted();
    e->close();
    return h;
  }
  static bool HostMinimised() {
    CWnd* frame = acedGetAcadFrame();
    return frame && frame->IsIconic();
  }

  std::string m_debug;
  std::vector<std::string> m_shellOpened;

 private:
  CString m_saved[3];
  DWORD m_savedLanguage = 1;
  std::vector<int> m_cards;
  kes::DebugHook m_oldDebug;
  kes::ShellOpenHook m_oldShell;
};

}  // namespace taskio_test
