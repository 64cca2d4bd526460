// The 74 commands: table rows, registration by both names, gates, frames and what each reaches.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/shell/CommandFrame.h"
#include "plugin/shell/CommandHandlers.h"
#include "plugin/shell/CommandTable.h"
#include "plugin/shell/DlgAbout.h"
#include "plugin/shell/ModuleEntry.h"
#include "plugin/shell/tests/CommandRows.h"
#include "plugin/shell/tests/ShellTestEnv.h"
#include "plugin/taskio/IsoHelper.h"

using namespace shell_test;

namespace {
const char* FrameName(KesFrame f) {
  switch (f) {
    case KesFrame::kF: return "F";
    case KesFrame::kFH: return "FH";
    case KesFrame::kD: return "D";
    case KesFrame::kL: return "L";
    case KesFrame::kR: return "R";
    default: return "-";
  }
}
const char* GateName(KesGate g) {
  switch (g) {
    case KesGate::kN: return "N";
    case KesGate::kN3: return "N3";
    default: return "-";
  }
}
bool Has(const char* list, const std::string& item) {
  std::string s = std::string(" ") + list + " ";
  return s.find(" " + item + " ") != std::string::npos;
}
// Handlers whose own work is checked by tests of their own.
bool OwnWork(const ExpectedCommand& e) { return e.target[0] == '\0'; }
// Commands of this build that open no dialog in an empty drawing (they first look for paths).
bool OpensDialogWhenEmpty(const ExpectedCommand& e) { return std::strcmp(e.global, "_TestEidtVariable") != 0; }
}  // namespace

TEST(CommandTable, RowsInOrderWithGroupFlagsGateAndFrame) {
  for (int i = 0; i < kCommandCount; ++i) {
    SCOPED_TRACE(i + 1);
    const tagCommandEntry& row = g_CommandTable[i];
    const ExpectedCommand& e = kExpectedCommands[i];
    EXPECT_STREQ(row.pszCmdGroupName, "TamoKestrova");
    EXPECT_STREQ(row.pszCmdGlobalName, e.global);
    EXPECT_STREQ(row.pszCmdLocalName, e.local);
    EXPECT_EQ(row.dwFlags, 0x200000u);
    EXPECT_STREQ(FrameName(row.frame), e.frame);
    EXPECT_STREQ(GateName(row.gate), e.gate);
    EXPECT_EQ(row.pUIContext, nullptr);
    ASSERT_NE(row.pCmdFunc, nullptr);
    EXPECT_EQ(FindCommandEntry(row.pCmdFunc), &row);
  }
}

TEST_F(ShellTest, EveryCommandRegisteredUnderBothNames) {
  ASSERT_TRUE(LoadModule());
  EXPECT_EQ(acedRegCmds->kesCommandCount("TamoKestrova"), kCommandCount);
  for (const tagCommandEntry& row : g_CommandTable) {
    SCOPED_TRACE(row.pszCmdGlobalName);
    AcEdCommand* byGlobal = acedRegCmds->lookupGlobalCmd(row.pszCmdGlobalName);
    AcEdCommand* byLocal = acedRegCmds->lookupLocalCmd(row.pszCmdLocalName);
    ASSERT_NE(byGlobal, nullptr);
    EXPECT_EQ(byGlobal, byLocal);
    EXPECT_EQ(byGlobal->functionAddr(), row.pCmdFunc);
    EXPECT_STREQ(byGlobal->groupName(), "TamoKestrova");
    EXPECT_EQ(byGlobal->commandFlags(), 0x200000);
    EXPECT_EQ(byGlobal->resourceHandle(), nullptr);
    EXPECT_EQ(byGlobal->functionCode(), -1);
  }
  // Unloading takes every command away; a new load brings them back.
  UnloadModule(false);
  EXPECT_EQ(m_module, nullptr);
  EXPECT_EQ(acedRegCmds->kesCommandCount("TamoKestrova"), 0);
  ASSERT_TRUE(LoadModule());
  EXPECT_EQ(acedRegCmds->kesCommandCount("TamoKestrova"), kCommandCount);
}

// With the gates open, each command by each of its names runs inside its frame (seen at its first
// dialog or its first printed text, whichever comes first) and leaves lock, resources and layer as
// it found them. Dialogs are cancelled; picks find an empty drawing.
TEST_F(ShellTest, EachCommandReachesItsObjectInsideItsFrame) {
  ASSERT_TRUE(LoadModule());
  g_pGlobalParam->m_bNewVersion = true;
  g_pGlobalParam->m_dwLanguageID = 1;
  const HINSTANCE moduleResource = g_ExtensionModule.m_hModuleResource;
  ASSERT_NE(moduleResource, nullptr);
  const HINSTANCE before = AfxGetResourceHandle();
  ASSERT_NE(before, moduleResource);
  const int stackDepth = kes::ed::ResourceStackDepth();
  m_frameAtFirstPrint = true;
  int seenCount = 0, runCount = 0;
  for (const ExpectedCommand& e : kExpectedCommands) {
    for (std::string typed : {std::string(e.global), std::string(e.local)}) {
      SCOPED_TRACE(typed);
      std::vector<FrameSnapshot> atDialog;
      driver->OnDialog([&](kes::ui::DialogAccess& dlg) {
        if (m_frames.empty() && atDialog.empty()) {
          FrameSnapshot s;
          s.lockDepth = acDocManager->curDocument()->kesLockDepth();
          s.lockMode = acDocManager->curDocument()->lockMode();
          s.resource = AfxGetResourceHandle();
          s.layer = CurrentLayerName();
          atDialog.push_back(s);
        }
        dlg.Click(IDCANCEL, nullptr);
      });
      Run(typed);
      ++runCount;
      const std::vector<FrameSnapshot>& seen = atDialog.empty() ? m_frames : atDialog;
      if (!seen.empty()) {
        ++seenCount;
        const FrameSnapshot& s = seen[0];
        const std::string frame = e.frame;
        EXPECT_EQ(s.resource == moduleResource, Has("F FH D R", frame));
        EXPECT_EQ(s.lockDepth, Has("F FH D L", frame) ? 1 : 0);
        if (s.lockDepth == 1) {
          EXPECT_EQ(s.lockMode, AcAp::kWrite);
        }
        EXPECT_EQ(s.layer, frame == "FH" ? "Brennic-Helper" : Has("F L", frame) ? "Brennic" : "0");
      }
      // Everything given back.
      EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
      EXPECT_EQ(kes::ed::ResourceStackDepth(), stackDepth);
      EXPECT_EQ(AfxGetResourceHandle(), before);
      EXPECT_EQ(CurrentLayerName(), "0");
    }
  }
  // Nearly every command asks something or opens a dialog at once.
  EXPECT_GE(seenCount * 10, runCount * 8) << seenCount << " of " << runCount;
}

TEST_F(ShellTest, GatedCommandsLeaveNoTraceUntilTheirGateOpens) {
  ASSERT_TRUE(LoadModule());
  g_pGlobalParam->m_bNewVersion = false;
  for (DWORD oem : {0u, 1u, 3u}) {
    g_pGlobalParam->m_dwOemSkin = oem;
    for (const ExpectedCommand& e : kExpectedCommands) {
      if (std::strcmp(e.gate, "-") == 0) continue;
      SCOPED_TRACE(std::string(e.global) + " oem " + std::to_string(oem));
      const int stackDepth = kes::ed::ResourceStackDepth();
      const bool runs = std::strcmp(e.gate, "N3") == 0 && oem == 3;
      // A command of this build opens its dialog once its gate is open.
      UINT opened = 0;
      const bool dialog = runs && OwnWork(e) && OpensDialogWhenEmpty(e);
      if (dialog) {
        driver->OnDialog([&](kes::ui::DialogAccess& dlg) {
          opened = dlg.TemplateId();
          dlg.Click(IDCANCEL, nullptr);
        });
      }
      Run(e.global);
      EXPECT_EQ(opened != 0, dialog);
      EXPECT_EQ(m_debug.size(), runs && !OwnWork(e) ? 1u : 0u);
      EXPECT_EQ(m_printed.find("不支持该命令") != std::string::npos, runs && !OwnWork(e));
      EXPECT_EQ(kes::ed::ResourceStackDepth(), stackDepth);
      if (oem != 3) {
        EXPECT_FALSE(HasLayer("Brennic"));
      }
    }
  }
  // The ungated twins run: the closed-figure path opens its whole-path editor, the positive batch
  // of taper paths its taper dialog.
  g_pGlobalParam->m_dwOemSkin = 0;
  UINT opened = 0;
  auto cancel = [&](kes::ui::DialogAccess& dlg) {
    opened = dlg.TemplateId();
    dlg.Click(IDCANCEL, nullptr);
  };
  driver->OnDialog(cancel);
  Run("_VoskPathExClosed");
  EXPECT_EQ(opened, 348u);
  driver->OnDialog(cancel);
  Run("_AutoPath4Axis_P");
  EXPECT_EQ(opened, g_pGlobalParam->m_bTaperVersion_Mid ? 498u : 336u);
  EXPECT_TRUE(m_debug.empty());
}

TEST_F(ShellTest, PathLayerMadeWithColourOneAndPreviousLayerRestored) {
  ASSERT_TRUE(LoadModule());
  // A user's layer, current, and a path layer of the wrong colour.
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  auto* walls = new AcDbLayerTableRecord;
  walls->setName("Walls");
  AcDbObjectId wallsId;
  ASSERT_EQ(table->add(wallsId, walls), Acad::eOk);
  walls->close();
  table->close();
  acdbHostApplicationServices()->workingDatabase()->setClayer(wallsId);

  EXPECT_FALSE(HasLayer("Brennic"));
  m_frameAtFirstPrint = true;  // seen at the command's first prompt
  Run("_VoskSplineToPline");
  m_frameAtFirstPrint = false;
  ASSERT_EQ(m_frames.size(), 1u);
  EXPECT_EQ(m_frames[0].layer, "Brennic");
  EXPECT_EQ(CurrentLayerName(), "Walls");
  // It selected nothing: the layer it made and put nothing on is taken back.
  EXPECT_FALSE(HasLayer("Brennic"));

  // A path layer of a user's colour, there before the command: it gets colour 1 and stays.
  AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
  rec->setName("Brennic");
  rec->setColor(AcCmColor(5));
  acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForWrite);
  ASSERT_EQ(table->add(rec), Acad::eOk);
  rec->close();
  table->close();
  Run("_VoskSplineToPline");
  EXPECT_EQ(LayerColor("Brennic").colorIndex(), 1);
  EXPECT_EQ(CurrentLayerName(), "Walls");

  // The helper frame makes the helper layer with colour 0 (seen at td's first output). td finds no
  // path to edit and ends on its own: a command the user did not cancel keeps the layer it made.
  m_frameAtFirstPrint = true;
  Run("td");
  ASSERT_EQ(m_frames.size(), 1u);
  EXPECT_EQ(m_frames[0].layer, "Brennic-Helper");
  EXPECT_EQ(m_frames[0].layerColour, 0);
  EXPECT_EQ(CurrentLayerName(), "Walls");
  EXPECT_TRUE(HasLayer("Brennic-Helper"));
  EXPECT_TRUE(HasLayer("Brennic"));
}

// A document lock that is refused stops the command with a message before it touches anything.
TEST_F(ShellTest, RefusedLockStopsTheCommandAndGivesEverythingBack) {
  ASSERT_TRUE(LoadModule());
  const int stackDepth = kes::ed::ResourceStackDepth();
  const HINSTANCE before = AfxGetResourceHandle();
  for (const char* typed : {"WCP", "td", "VoskDrawGear", "VoskSTP"}) {
    SCOPED_TRACE(typed);
    kes::ed::FailNextDocumentLock(Acad::eNotApplicable);
    Run(typed);
    EXPECT_NE(m_printed.find("The drawing cannot be locked"), std::string::npos);
    EXPECT_TRUE(m_debug.empty());
    EXPECT_FALSE(HasLayer("Brennic"));
    EXPECT_EQ(CurrentLayerName(), "0");
    EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
    EXPECT_EQ(kes::ed::ResourceStackDepth(), stackDepth);
    EXPECT_EQ(AfxGetResourceHandle(), before);
  }
  // Without a drawing there is nothing to lock either.
  kes::ed::SetDocumentOpen(false);
  Run("WCP");
  kes::ed::SetDocumentOpen(true);
  EXPECT_NE(m_printed.find("The drawing cannot be locked"), std::string::npos);
  EXPECT_TRUE(m_debug.empty());
  EXPECT_EQ(kes::ed::ResourceStackDepth(), stackDepth);
}

TEST_F(ShellTest, DialogTemplateFollowsTheLanguage) {
  ASSERT_TRUE(LoadModule());
  struct Case {
    DWORD lang;
    UINT gear, spline, text, archimedes, parabola;
  } cases[] = {
      {1, 213, 227, 177, 206, 210}, {2, 239, 240, 261, 236, 243}, {3, 272, 273, 293, 269, 276},
      {4, 239, 240, 177, 236, 243}, {7, 213, 227, 177, 206, 210},
  };
  for (const Case& c : cases) {
    g_pGlobalParam->m_dwLanguageID = c.lang;
    for (const auto& [typed, id] : {std::pair<const char*, UINT>{"VoskDrawGear", c.gear},
                                    {"VoskDrawGearSpline", c.spline},
                                    {"VoskDrawText", c.text},  // Turkish keeps the Chinese template here
                                    {"VoskDrawArchimedes", c.archimedes},
                                    {"VoskDrawParabola", c.parabola}}) {
      UINT opened = 0;
      driver->OnDialog([&opened](kes::ui::DialogAccess& d) {
        opened = d.TemplateId();
        d.Click(IDCANCEL, nullptr);
      });
      Run(typed);
      EXPECT_EQ(opened, id) << typed << " " << c.lang;
    }
  }
}

TEST_F(ShellTest, UnitConversionZoomsAfterUnlocking) {
  ASSERT_TRUE(LoadModule());
  kes::ed::ClearHostCommandLog();
  // A cancelled selection scales nothing and still zooms.
  Script({"<esc>"});
  Run("VoskMMToInch");
  const auto& log = kes::ed::HostCommandLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "ZOOM all"), log.end());
  EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
}

TEST_F(ShellTest, NoticeAndUnsupportedCommandPrintTheirTexts) {
  ASSERT_TRUE(LoadModule());
  const std::string rule(60, '-');
  EXPECT_EQ(Run("brennic"),
            "\n" + rule + "\n" + rule + "\n-----Brennic软件将不定期更新,请从官方网站下载最新版本!------");
  EXPECT_EQ(Run("WST_3"), "\n------不支持该命令--------\n");
  ASSERT_EQ(m_frames.size(), 1u);
  EXPECT_EQ(m_frames[0].resource, g_ExtensionModule.m_hModuleResource);
  EXPECT_EQ(m_frames[0].lockDepth, 0);
  EXPECT_TRUE(m_debug.empty());
}

// A command object that leaves early or lets an exception through still finds lock, layer and
// resources given back.
TEST_F(ShellTest, FrameGivesEverythingBackOnEveryWayOut) {
  ASSERT_TRUE(LoadModule());
  const int stackDepth = kes::ed::ResourceStackDepth();
  const HINSTANCE before = AfxGetResourceHandle();
  auto checkRestored = [&] {
    EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
    EXPECT_EQ(CurrentLayerName(), "0");
    EXPECT_EQ(kes::ed::ResourceStackDepth(), stackDepth);
    EXPECT_EQ(AfxGetResourceHandle(), before);
  };
  for (AcRxFunctionPtr handler : {AcRxFunctionPtr(cmdVoskCreatePath), AcRxFunctionPtr(cmdTestDifferentContour)}) {
    {
      CCommandFrame frame(handler);
      ASSERT_TRUE(frame.Ready());
      EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 1);
      EXPECT_NE(CurrentLayerName(), "0");
      // Leaves without End().
    }
    checkRestored();
    try {
      CCommandFrame frame(handler);
      ASSERT_TRUE(frame.Ready());
      throw std::runtime_error("command object failed");
    } catch (const std::runtime_error&) {
    }
    checkRestored();
  }
}

// Commands whose objects are built: each one's dialog opens inside the command's frame.
TEST_F(ShellTest, BuiltCommandsOpenTheirDialogsInsideTheirFrames) {
  ASSERT_TRUE(LoadModule());
  const HINSTANCE before = AfxGetResourceHandle();
  struct Case {
    const char* typed;
    bool newVersion;
    int lockDepth;
    bool moduleResources;
    const char* layer;
  } cases[] = {
      {"WCP", false, 1, true, "Brennic"},
      {"_VoskCreatePath", false, 1, true, "Brennic"},
      {"SettingEx", true, 0, false, "0"},
      {"VoskDrawCycloid", false, 1, true, "0"},
      {"VoskDrawHyperbola", false, 1, true, "0"},
      {"VoskDrawInvolute", false, 1, true, "0"},
      {"VoskDrawText", false, 1, true, "0"},
      {"VoskLoadIso", false, 1, true, "0"},
      {"t5", false, 1, true, "Brennic-Helper"},
      {"Test4", true, 1, true, "Brennic-Helper"},
      {"Test1", true, 1, true, "Brennic-Helper"},
      {"VoskListISO", false, 1, true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    g_pGlobalParam->m_bNewVersion = c.newVersion;
    FrameSnapshot seen;
    UINT templateId = 0;
    driver->OnDialog([&](kes::ui::DialogAccess& dlg) {
      templateId = dlg.TemplateId();
      seen.lockDepth = acDocManager->curDocument()->kesLockDepth();
      seen.resource = AfxGetResourceHandle();
      seen.layer = CurrentLayerName();
      dlg.Click(IDCANCEL, nullptr);
    });
    Run(c.typed);
    EXPECT_NE(templateId, 0u);
    EXPECT_EQ(seen.lockDepth, c.lockDepth);
    EXPECT_EQ(seen.resource == g_ExtensionModule.m_hModuleResource, c.moduleResources);
    EXPECT_EQ(seen.layer, c.layer);
    EXPECT_TRUE(m_debug.empty());
    EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
    EXPECT_EQ(AfxGetResourceHandle(), before);
    EXPECT_EQ(CurrentLayerName(), "0");
  }
  // The extended settings dialog is shown with its one template.
  g_pGlobalParam->m_bNewVersion = true;
  UINT templateId = 0;
  driver->OnDialog([&](kes::ui::DialogAccess& dlg) {
    templateId = dlg.TemplateId();
    dlg.Click(IDCANCEL, nullptr);
  });
  Run("_SettingEx");
  EXPECT_EQ(templateId, 140u);
}

// The about box shows the version text; English for language 2, Chinese for every other; the
// module's resources are current and the document is not locked.
TEST_F(ShellTest, AboutBoxShowsTheVersionInEnglishOrChinese) {
  ASSERT_TRUE(LoadModule());
  const std::string version = (LPCTSTR)g_pLangStrings->m_strVersion;
  ASSERT_EQ(version.rfind("Brennic Ver1.0.", 0), 0u) << version;
  const struct {
    DWORD lang;
    UINT templateId;
    const char* caption;
    const char* ok;
  } cases[] = {
      {1, 100, "关于Brennic4.2", "确定"}, {2, 101, "About", "OK"}, {3, 100, "关于Brennic4.2", "确定"},
      {4, 100, "关于Brennic4.2", "确定"}, {0, 100, "关于Brennic4.2", "确定"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    g_pGlobalParam->m_dwLanguageID = c.lang;
    UINT templateId = 0;
    std::string caption, shown, ok;
    FrameSnapshot seen;
    driver->OnDialog([&](kes::ui::DialogAccess& dlg) {
      templateId = dlg.TemplateId();
      caption = dlg.Caption();
      for (const kes::ui::ControlInfo& ctl : dlg.Controls()) {
        if (ctl.id == CDlgAbout::IDC_VERSION) shown = ctl.caption;
        if (ctl.id == IDOK) ok = ctl.caption;
      }
      seen.lockDepth = acDocManager->curDocument()->kesLockDepth();
      seen.resource = AfxGetResourceHandle();
      EXPECT_TRUE(dlg.Click(IDOK, nullptr));
    });
    Run("WAbout");
    EXPECT_EQ(templateId, c.templateId);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(shown, version);
    EXPECT_EQ(seen.lockDepth, 0);
    EXPECT_EQ(seen.resource, g_ExtensionModule.m_hModuleResource);
    EXPECT_TRUE(m_debug.empty());
  }
}

// The plane send command asks for paths inside its frame, with the ISO scale back at 1.
TEST_F(ShellTest, SendTaskAsksForPathsWithTheIsoScaleReset) {
  ASSERT_TRUE(LoadModule());
  const int stackDepth = kes::ed::ResourceStackDepth();
  for (const char* typed : {"WST", "_VoskSendTask"}) {
    SCOPED_TRACE(typed);
    g_doIsoScale = 2.5;
    const size_t prompts = driver->Prompts().size();
    Run(typed);
    EXPECT_EQ(g_doIsoScale, 1.0);
    EXPECT_GT(driver->Prompts().size(), prompts);
    EXPECT_TRUE(m_debug.empty());
    EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
    EXPECT_EQ(kes::ed::ResourceStackDepth(), stackDepth);
    EXPECT_EQ(CurrentLayerName(), "0");
  }
}

// The taper and five-motor senders and the 3B import run their objects inside their frames: no
// "not available", everything given back; the taper sender resets the ISO scale.
TEST_F(ShellTest, TaperFiveMotorSendersAndThe3BImportRunTheirObjects) {
  ASSERT_TRUE(LoadModule());
  const int stackDepth = kes::ed::ResourceStackDepth();
  for (const char* typed : {"WST4Axis", "_VoskSendTask4Axis", "WST5", "_VoskSendTaskMotor5", "VoskLoad3B", "_VoskLoad3B"}) {
    SCOPED_TRACE(typed);
    g_doIsoScale = 2.5;
    Run(typed);
    EXPECT_EQ(g_doIsoScale, std::string(typed).find("4Axis") != std::string::npos ? 1.0 : 2.5);
    EXPECT_TRUE(m_debug.empty());
    EXPECT_EQ(m_printed.find("不支持该命令"), std::string::npos);
    EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
    EXPECT_EQ(kes::ed::ResourceStackDepth(), stackDepth);
    EXPECT_EQ(CurrentLayerName(), "0");
  }
  g_doIsoScale = 1.0;
}

// The 3B import in a drawing without the path layer: the command makes "Brennic" current around its
// run, so every imported segment lies on it, and the user's layer is current again afterwards.
TEST_F(ShellTest, The3BImportDrawsOnThePathLayerInAFreshDrawing) {
  ASSERT_TRUE(LoadModule());
  ASSERT_FALSE(HasLayer("Brennic"));
  driver->Push("%file " + std::string(KES_SOURCE_DIR) + "/testdata/load3b/sample.3B");
  Run("VoskLoad3B");
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  std::vector<std::string> layers;
  auto onLayer = [&](const AcDbEntity& e) { layers.push_back(e.layerName()); };
  EXPECT_EQ(ForEachOfClass<AcDbLine>(acdbHostApplicationServices()->workingDatabase(), onLayer), 3);
  EXPECT_EQ(ForEachOfClass<AcDbArc>(acdbHostApplicationServices()->workingDatabase(), onLayer), 1);
  EXPECT_EQ(layers, std::vector<std::string>(4, "Brennic"));
  EXPECT_EQ(CurrentLayerName(), "0");
}
