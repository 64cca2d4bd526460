// The rotary task loop dialog: the loop file and the numbered copies it writes, the clearing of
// a longer loop before, the five clicks that open the angle and the pulse count, and the failures
// that keep it open.
#include "platform/win/win32.h"
#include "plugin/autoprog/DlgCmdSelvar_RotateCut.h"
#include "plugin/autoprog/TskLoopFile.h"
#include "plugin/autoprog/tests/SpecialTaskTestEnv.h"

namespace autoprog_test {
namespace {

using kes::ui::ControlInfo;
using kes::ui::DialogAccess;

ControlInfo ControlOf(DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c;
  return {};
}

struct Loop {
  bool on = true;
  const char* task = "C:\\Data\\job.tsk";  // nullptr: the file dialog is cancelled
  int times = 0;
  double angle = -1.0;  // below 0: left as it is
  int pulses = -1;
};

class RotaryLoopDialogTest : public SpecialTaskTest {
 protected:
  void SetUp() override {
    SpecialTaskTest::SetUp();
    std::filesystem::create_directories(Linux("Brennic_TskLoop"));
    WriteText("Data/job.tsk", "the task");
  }
  // Fills the dialog as a user would and confirms; true when it ended with OK.
  bool Confirm(const Loop& loop) {
    bool ended = false;
    if (loop.on) driver.Push(loop.task ? std::string("%file ") + loop.task : "%file <cancel>");
    driver.OnDialog([&](DialogAccess& d) {
      if (loop.on) {
        d.Click(510, nullptr);
        d.Click(576, nullptr);
      } else {
        d.Click(509, nullptr);
      }
      if (loop.times > 0) d.SetText(579, std::to_string(loop.times), nullptr);
      if (loop.angle >= 0.0) {
        for (int k = 0; k < 5; ++k) d.Click(548, nullptr);
        d.SetText(578, std::to_string(loop.angle), nullptr);
        d.SetText(577, std::to_string(loop.pulses), nullptr);
      }
      d.Click(1, nullptr);
      ended = !d.IsOpen();
      if (!ended) d.Click(2, nullptr);
    });
    CDlgCmdSelvar_RotateCut dlg;
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(result == IDOK, ended);
    return ended;
  }
  static int Key(const std::string& key) { return GetPrivateProfileInt("General", key.c_str(), -99, g_szTskLoopIni); }
  std::vector<int> Steps(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(Key("m_dwRotateStep_" + std::to_string(i)));
    return out;
  }
};

TEST_F(RotaryLoopDialogTest, LoopFileAndCopiesOfEachRun) {
  ASSERT_TRUE(Confirm({true, "C:\\Data\\job.tsk", 4, 360.0, 10000}));
  EXPECT_EQ(Key("m_dwEnable"), 1);
  EXPECT_EQ(Key("m_dwCounter"), 1);
  EXPECT_EQ(Key("m_dwTimes"), 1);
  EXPECT_EQ(Steps(1, 4), std::vector<int>({2500, 2500, 2500, 2500}));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Key("m_dwDelay_" + std::to_string(i)), 1);
    EXPECT_EQ(ReadText("Brennic_TskLoop/" + std::to_string(i) + ".tsk"), "the task");
  }
  EXPECT_FALSE(Exists("Brennic_TskLoop/5.tsk"));
  const CString ini = "C:\\Brennic Soft\\PLUGIN\\VoskArx.INI";
  EXPECT_EQ(GetPrivateProfileInt("SelvarTskLoop", "TskLoop_Times", 0, ini), 4);
  EXPECT_EQ(GetPrivateProfileInt("SelvarTskLoop", "TskLoop_PluseNum", 0, ini), 10000);
}

// A shorter loop after a longer one clears every copy and step of the longer one first.
TEST_F(RotaryLoopDialogTest, ReopeningClearsTheLongerLoop) {
  ASSERT_TRUE(Confirm({true, "C:\\Data\\job.tsk", 6, 360.0, 1000}));
  EXPECT_EQ(Steps(1, 6), std::vector<int>({167, 166, 167, 167, 166, 167}));
  ASSERT_TRUE(Confirm({true, "C:\\Data\\job.tsk", 3, -1.0, 0}));
  EXPECT_EQ(Steps(1, 6), std::vector<int>({333, 334, 333, 0, 0, 0}));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Exists("Brennic_TskLoop/" + std::to_string(i) + ".tsk"), i <= 3) << i;
}

TEST_F(RotaryLoopDialogTest, FiveClicksOpenTheAngleAndSwitchingOffClosesIt) {
  WriteText("Brennic Soft/PLUGIN/VoskArx.INI", "[SelvarTskLoop]\r\nTskLoop_Times=3\r\n");
  WriteText("Brennic_TskLoop/TskLoop.ini", "[General]\r\nm_dwEnable=1\r\n");
  driver.OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(ControlOf(d, 510).value, "checked");
    EXPECT_TRUE(ControlOf(d, 579).enabled);
    for (int k = 0; k < 4; ++k) d.Click(548, nullptr);
    EXPECT_FALSE(ControlOf(d, 578).enabled);
    d.Click(548, nullptr);
    EXPECT_TRUE(ControlOf(d, 578).enabled);
    EXPECT_TRUE(ControlOf(d, 577).enabled);
    d.Click(509, nullptr);
    EXPECT_FALSE(ControlOf(d, 578).enabled);
    EXPECT_FALSE(ControlOf(d, 579).enabled);
    EXPECT_EQ(ControlOf(d, 510).value, "unchecked");
    d.Click(2, nullptr);
  });
  CDlgCmdSelvar_RotateCut dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Nothing written on cancel.
  EXPECT_EQ(Key("m_dwCounter"), -99);
}

// The loop switched off is written as off, with the runs' keys and no copies.
TEST_F(RotaryLoopDialogTest, LoopOffWritesNoCopies) {
  WriteText("Brennic Soft/PLUGIN/VoskArx.INI", "[SelvarTskLoop]\r\nTskLoop_Times=2\r\n");
  ASSERT_TRUE(Confirm({false, nullptr, 0, -1.0, 0}));
  EXPECT_EQ(Key("m_dwEnable"), 0);
  EXPECT_EQ(Steps(1, 2), std::vector<int>({0, 0}));
  EXPECT_FALSE(Exists("Brennic_TskLoop/1.tsk"));
}

// Each failure keeps the dialog open with its message; nothing is claimed as done.
TEST_F(RotaryLoopDialogTest, FailuresKeepTheDialogOpen) {
  const struct {
    Loop loop;
    bool folder;
    const char* message;
  } cases[] = {
      {{true, nullptr, 4, 360.0, 100}, true, "请选择Tsk!"},  // the file choice was cancelled
      {{true, "C:\\Data\\job.tsk", 1, 360.0, 100}, true, "加工次数必须大于 2 !"},
      {{true, "C:\\Data\\job.tsk", 2, -1.0, 0}, true, nullptr},
      {{true, "C:\\Data\\missing.tsk", 2, -1.0, 0}, true, "无法写入 C:/Brennic_TskLoop/1.tsk !"},
      {{true, "C:\\Data\\job.tsk", 2, -1.0, 0}, false, "无法写入 C:/Brennic_TskLoop/TskLoop.ini !"},
      {{false, nullptr, 2, -1.0, 0}, false, "无法写入 C:/Brennic_TskLoop/TskLoop.ini !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "passes");
    std::filesystem::remove_all(Linux("Brennic_TskLoop"));
    if (c.folder) std::filesystem::create_directories(Linux("Brennic_TskLoop"));
    const size_t shown = Messages().size();
    EXPECT_EQ(Confirm(c.loop), c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(Messages().size(), shown + 1);
      EXPECT_EQ(Messages().back(), c.message);
    }
  }
}

}  // namespace
}  // namespace autoprog_test
