// The special-task commands through their dialogs: the checks of the values, the file choice,
// the hand-over to the controller (signalled or started), a cancelled dialog.
#include <chrono>
#include <cstring>
#include <thread>

#include "common/cards/CardStatus.h"
#include "common/cards/tests/ControllerSim.h"
#include "plugin/autoprog/CmdCreateDentalFileTsk.h"
#include "plugin/autoprog/CmdCreateLatheTsk.h"
#include "plugin/autoprog/CmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/DlgCmdCreateDentalFileTsk.h"
#include "plugin/autoprog/DlgCmdCreateLatheTsk.h"
#include "plugin/autoprog/DlgCmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/tests/SpecialTaskTestEnv.h"

namespace autoprog_test {
namespace {

using kes::ui::DialogAccess;

struct CheckCase {
  std::vector<std::pair<int, const char*>> texts;  // control, text
  const char* message;                              // nullptr: the values pass
};

class SpecialTaskRunTest : public SpecialTaskTest {
 protected:
  // Sets the texts, presses "虚拟卡"; true when the dialog ended (the values passed).
  template <class TDlg>
  bool TryValues(const CheckCase& c) {
    bool closed = false;
    driver.OnDialog([&](DialogAccess& d) {
      for (const auto& [id, text] : c.texts) EXPECT_TRUE(d.SetText(id, text, nullptr)) << id;
      EXPECT_TRUE(d.Click(210, nullptr));
      closed = !d.IsOpen();
      if (!closed) d.Click(2, nullptr);
    });
    TDlg dlg;
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(result == IDOK, closed);
    if (closed) {
      EXPECT_EQ(dlg.m_nTarget, 0);
    }
    return closed;
  }
  template <class TDlg>
  void RunChecks(const std::vector<CheckCase>& cases) {
    for (const auto& c : cases) {
      const size_t shown = Messages().size();
      const bool closed = TryValues<TDlg>(c);
      SCOPED_TRACE(c.message ? c.message : "passes");
      EXPECT_EQ(closed, c.message == nullptr);
      if (c.message) {
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), c.message);
      } else {
        EXPECT_EQ(Messages().size(), shown);
      }
    }
  }
};

TEST_F(SpecialTaskRunTest, DentalDialogChecksItsValues) {
  RunChecks<CDlgCmdCreateDentalFileTsk>({
      {{{157, "0.99"}}, "小头螺距必须在 1.0 和 4.0 之间！"},
      {{{157, "4.01"}}, "小头螺距必须在 1.0 和 4.0 之间！"},
      {{{157, "4.0"}, {159, "1.0"}}, nullptr},  // the pitch may shrink
      {{{159, "0.5"}}, "大头螺距必须在 1.0 和 4.0 之间！"},
      {{{155, "0.99"}}, "锥度必须在 1.0 和 6.0 之间！"},
      {{{155, "6.1"}}, "锥度必须在 1.0 和 6.0 之间！"},
      {{{155, "6.0"}}, nullptr},
      {{{302, "0.001"}}, "请输入值: 牙锉每转一圈, W轴走多少！"},
      {{{302, "-6.28"}}, nullptr},  // only the magnitude counts
      {{{156, "-0.01"}}, "小头直径太小，请重新输入！"},
      {{{156, "0"}}, nullptr},
      {{{158, "0"}}, "螺纹长度必须大于0！"},
      {{{158, "-15"}}, "螺纹长度必须大于0！"},
      {{{157, "0.5"}, {155, "9"}}, "小头螺距必须在 1.0 和 4.0 之间！"},  // the first failure only
      // Values the task's micrometres cannot hold.
      {{{158, "99999999999"}}, "螺纹长度太大，请重新输入！"},
      {{{158, "inf"}}, "Please enter a number."},
      {{{156, "1e308"}}, "小头直径太大，请重新输入！"},
      {{{302, "1e308"}}, "牙锉每转一圈, W轴走的距离太大！"},
      {{{158, "2000000"}}, "螺纹圈数太多，请重新输入！"},
      {{{158, "2000"}}, nullptr},
  });
}

TEST_F(SpecialTaskRunTest, LatheDialogChecksItsValues) {
  RunChecks<CDlgCmdCreateLatheTsk>({
      {{{584, "0.0009"}}, "D1太小"},
      {{{585, "0.0005"}}, "D2太小"},
      {{{584, "17"}, {585, "17.5"}}, "D1必须大于D2"},
      {{{584, "17.5"}, {585, "17.5"}}, nullptr},
      {{{156, "0"}}, "L太小"},
      {{{369, "0.0009"}}, "X进给量太小"},
      {{{302, "0.009"}}, "工件转一圈U轴走的距离不能小于0.01mm"},
      {{}, nullptr},
      // Values the task's micrometres cannot hold.
      {{{584, "99999999999"}}, "D1太大"},
      {{{584, "1e308"}}, "D1太大"},
      {{{584, "inf"}}, "Please enter a number."},
      {{{156, "99999999999"}}, "L太大"},
      {{{156, "1e308"}}, "L太大"},
      {{{156, "nan"}}, "Please enter a number."},
      {{{369, "1e308"}}, "X进给量太大"},
      {{{302, "1e308"}}, "工件转一圈U轴走的距离太大"},
      {{{156, "2000000"}}, "工件转的圈数太多"},
      {{{156, "2000"}, {369, "10"}}, nullptr},
  });
}

TEST_F(SpecialTaskRunTest, SpiralKeyDialogChecksItsValues) {
  RunChecks<CDlgCmdCreateSpiralKeyTsk>({
      {{{303, "0.009"}}, "直径不能小于0.01"},
      {{{156, "0.009"}}, "长度不能小于0.01"},
      {{{368, "0.009"}}, "厚度不能小于0.01"},
      {{{156, "3"}, {368, "4"}}, "总长L不能小于厚度H"},
      {{{156, "4"}, {368, "4"}}, nullptr},
      {{{306, "0.009"}}, "导程太小"},
      {{{302, "0.009"}}, "工件转一圈U轴走的距离不能小于0.01mm"},
      // Values the task's micrometres cannot hold.
      {{{303, "99999999999"}}, "直径太大"},
      {{{156, "99999999999"}}, "长度太大"},
      {{{306, "1e308"}}, "导程太大"},
      {{{302, "1e308"}}, "工件转一圈U轴走的距离太大"},
      {{{156, "100000"}, {306, "0.01"}}, "工件转的圈数太多"},
      {{{304, "1e308"}}, "加工完成后旋转角度太大"},
      {{{304, "1e999"}}, "Please enter a number."},
      {{{304, "720"}}, nullptr},
  });
}

// A lathe task of values it cannot hold is refused before anything is written: no task, and
// the settings keep the previous values.
TEST_F(SpecialTaskRunTest, RefusedLatheValuesAreNeitherSavedNorSent) {
  WriteText("Brennic Soft/PLUGIN/VoskArx.INI", "[CreateLatheTsk]\r\nm_doD1=20.000000\r\nm_doL=30.000000\r\n");
  const std::string before = ReadText("Brennic Soft/PLUGIN/VoskArx.INI");
  for (const char* text : {"1e308", "inf", "99999999999"})
    for (int field : {584, 156}) {
      SCOPED_TRACE(std::string(text) + " in " + std::to_string(field));
      driver.OnDialog([&](DialogAccess& d) {
        EXPECT_TRUE(d.SetText(field, text, nullptr));
        EXPECT_TRUE(d.Click(210, nullptr));
        EXPECT_TRUE(d.IsOpen());
        d.Click(2, nullptr);
      });
      CCmdCreateLatheTsk cmd;
      RunSpecialTask(cmd);
      EXPECT_EQ(ReadText("Brennic Soft/PLUGIN/VoskArx.INI"), before);
      EXPECT_FALSE(Exists("Data/Work/CN0.tsk"));
    }
}

// The dialogs keep their values in VoskArx.INI; a missing section gives the constructor's values.
TEST_F(SpecialTaskRunTest, DialogValuesComeBackFromTheSettings) {
  {
    CDlgCmdCreateDentalFileTsk fresh;
    driver.OnDialog([](DialogAccess& d) { d.Click(2, nullptr); });
    fresh.DoModal();
    EXPECT_EQ(fresh.m_strFilePath, CString("请选择文件"));
    EXPECT_EQ(fresh.m_doWLength_OneTurn, 6.28318531);
  }
  WriteText("Brennic Soft/PLUGIN/VoskArx.INI", "[CreateDentalFileTsk]\r\nm_nRotationDir=1\r\nm_nWhorledNumber=3\r\n");
  driver.OnDialog([](DialogAccess& d) {
    d.SetText(158, "12.5", nullptr);
    d.Click(210, nullptr);
  });
  CDlgCmdCreateDentalFileTsk dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nWhorledNumber, 3);
  CString ini = "C:\\Brennic Soft\\PLUGIN\\VoskArx.INI";
  // A rotation direction set by hand survives the save.
  EXPECT_EQ(GetPrivateProfileInt("CreateDentalFileTsk", "m_nRotationDir", 0, ini), 1);
  char text[64];
  GetPrivateProfileString("CreateDentalFileTsk", "m_doLw", "", text, sizeof text, ini);
  EXPECT_STREQ(text, "12.500000");
}

// The cut table has one row, "车削" or "螺旋键"; a click on it opens the parameter library of the
// language on the cut's record, and a cancelled library leaves the record as it was.
TEST_F(SpecialTaskRunTest, CutRowOpensTheParameterLibrary) {
  const struct {
    DWORD language;
    bool lathe;
    const char* row;
    UINT library;
  } cases[] = {{1, true, "车削", 334}, {2, true, "车削", 262}, {3, false, "螺旋键", 280}};
  for (const auto& c : cases) {
    g_pGlobalParam->m_dwLanguageID = c.language;
    UINT opened = 0;
    std::vector<std::string> rows;
    driver.OnDialog([&](DialogAccess& d) {
      for (const auto& control : d.Controls())
        if (control.id == 213) rows = control.items;
      EXPECT_TRUE(d.Select(213, 0, nullptr));
      d.Click(2, nullptr);
    });
    driver.OnDialog([&](DialogAccess& d) {
      opened = d.TemplateId();
      d.Click(2, nullptr);
    });
    CTrackParam before;
    if (c.lathe) {
      CDlgCmdCreateLatheTsk dlg;
      dlg.DoModal();
      // The record as the settings gave it: none stored, the reset record.
      before.Reset();
      EXPECT_EQ(0, std::memcmp(before.Bytes(), dlg.m_GY_oTrackParam.Bytes(), offsetof(CTrackParam, m_dwVersion_KV)));
    } else {
      CDlgCmdCreateSpiralKeyTsk dlg;
      dlg.DoModal();
    }
    EXPECT_EQ(opened, c.library);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, std::string(c.row).size()), c.row);
  }
}

// "保存tsk文件": the chosen file, ".tsk" added to a name without extension; the folder opened
// only when it exists; the controller not told.
TEST_F(SpecialTaskRunTest, ChosenFileIsWrittenAndItsFolderOpened) {
  std::filesystem::create_directories(Linux("Out"));
  const struct {
    const char* typed;
    const char* written;  // relative to drive C:, empty when nothing can be written
    bool opened;
  } cases[] = {
      {"C:\\Out\\job", "Out/job.tsk", true},
      {"C:\\Out\\job.dat", "Out/job.dat", true},
      {"C:\\Missing\\job", "", false},
  };
  for (const auto& c : cases) {
    m_shellOpened.clear();
    driver.Push(std::string("%file ") + c.typed);
    driver.Push("%click 287");
    CCmdCreateLatheTsk().RunCommand();
    if (*c.written) {
      EXPECT_GT(Read(c.written).size(), 128u + 512u);
    }
    if (c.opened) {
      ASSERT_EQ(m_shellOpened.size(), 1u);
      EXPECT_EQ(m_shellOpened[0], Linux("Out"));
    } else {
      EXPECT_TRUE(m_shellOpened.empty());
    }
  }
  EXPECT_FALSE(Exists("Data/Work/CN0.tsk"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SpecialTaskRunTest, RunningControllerIsSignalledOnce) {
  const std::string report = Linux("report1.txt");
  HANDLE sim = cards_test::StartServingSimulator(1, Linux("Data/Work/CN1.tsk"), report);
  ASSERT_NE(sim, nullptr);
  driver.Push("%click 200");
  CCmdCreateDentalFileTsk().RunCommand();
  ASSERT_EQ(WaitForSingleObject(sim, 20000), WAIT_OBJECT_0);
  CloseHandle(sim);
  const std::string text = ReadText("report1.txt");
  EXPECT_NE(text.find("events 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("kind 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("size_ok 1\n"), std::string::npos) << text;
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
  EXPECT_TRUE(Messages().empty());
}

// Without a running controller the controller program is started from its folder (a folder name
// with a blank) with the card and 4 as its arguments; a missing program is reported with the
// quoted command line.
TEST_F(SpecialTaskRunTest, ControllerIsStartedWhenNoneRuns) {
  const struct {
    const char* button;
    bool installed;
    const char* task;
    const char* args;
  } cases[] = {
      {"%click 200", true, "Data/Work/CN1.tsk", "1\n4\n"},
      {"%click 210", true, "Data/Work/CN0.tsk", "0\n4\n"},
      {"%click 200", false, "Data/Work/CN1.tsk", nullptr},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(Linux("Brennic Soft/started.txt"));
    std::filesystem::remove(Linux("Brennic Soft/Quorlan.exe"));
    if (c.installed) cards_test::InstallControllerProgram(Linux("Brennic Soft"));
    const size_t shown = Messages().size();
    driver.Push(c.button);
    CCmdCreateSpiralKeyTsk().RunCommand();
    EXPECT_TRUE(Exists(c.task));
    if (c.args) {
      ASSERT_TRUE(cards_test::WaitForFile(Linux("Brennic Soft/started.txt")));
      EXPECT_EQ(ReadText("Brennic Soft/started.txt"), c.args);
      EXPECT_EQ(Messages().size(), shown);
    } else {
      ASSERT_EQ(Messages().size(), shown + 1);
      EXPECT_NE(Messages().back().find("\"C:\\Brennic Soft\\Quorlan.exe\" 1 4"), std::string::npos)
          << Messages().back();
    }
  }
}

TEST_F(SpecialTaskRunTest, CancelledDialogWritesNothing) {
  cards_test::InstallControllerProgram(Linux("Brennic Soft"));
  driver.Push("%click 2");
  CCmdCreateDentalFileTsk().RunCommand();
  driver.Push("<esc>");
  CCmdCreateLatheTsk().RunCommand();
  EXPECT_FALSE(Exists("Data/Work"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
}

}  // namespace
}  // namespace autoprog_test
