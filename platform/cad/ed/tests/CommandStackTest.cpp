// The registered-command stack, module messages and the host's command processor.
#include <vector>

#include "platform/cad/ed/tests/EdFixture.h"

namespace {
// Records which command functions ran, in order. CmdA and CmdB append their letter, so a test can
// check both the choice and the sequence of commands.
std::vector<std::string> g_ran;
void CmdA() { g_ran.push_back("A"); }
void CmdB() { g_ran.push_back("B"); }

class CommandStackTest : public EdFixture {
 protected:
  void SetUp() override {
    EdFixture::SetUp();
    g_ran.clear();
    // The command stack outlives a single test, so groups left by earlier ones are removed here.
    // Otherwise their names could turn up in lookups or cause duplicates.
    for (const std::string& g : acedRegCmds->kesGroups()) acedRegCmds->removeGroup(g.c_str());
  }
};

TEST_F(CommandStackTest, PublishedInTheSystemRegistry) {
  AcRxObject* entry = acrxSysRegistry()->at(ACRX_COMMAND_DOCK);
  ASSERT_NE(entry, nullptr);
  // The registry entry must be the very object that acedRegCmds points to, so that a module
  // reaching the stack by either way registers in the same place.
  EXPECT_EQ(AcEdCommandStack::cast(entry), acedRegCmds);
}

TEST_F(CommandStackTest, AddRefusesDuplicatesWithinAGroupOnly) {
  EXPECT_EQ(acedRegCmds->addCommand("G1", "_First", "F1", ACRX_CMD_SESSION, CmdA), Acad::eOk);
  // Same global name, or same local name, in the same group (any case): refused.
  EXPECT_EQ(acedRegCmds->addCommand("g1", "_FIRST", "other", 0, CmdB), Acad::eDuplicateKey);
  // The global name is new here, but the local name f1 collides with F1, which is enough for a
  // refusal. The count below shows that neither refused call left an entry.
  EXPECT_EQ(acedRegCmds->addCommand("G1", "_Second", "f1", 0, CmdB), Acad::eDuplicateKey);
  EXPECT_EQ(acedRegCmds->kesCommandCount("G1"), 1);
  // Another group may use the name; it was added later, so it is found first.
  EXPECT_EQ(acedRegCmds->addCommand("G2", "_First", "F1", 0, CmdB), Acad::eOk);
  AcEdCommand* c = acedRegCmds->lookupGlobalCmd("_first");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->groupName(), "G2");
  // An empty group name and a null function are both rejected as input, before any question of
  // duplicates.
  EXPECT_EQ(acedRegCmds->addCommand("", "_X", "X", 0, CmdA), Acad::eInvalidInput);
  EXPECT_EQ(acedRegCmds->addCommand("G3", "_X", "X", 0, nullptr), Acad::eInvalidInput);
}

TEST_F(CommandStackTest, TypedNamesFindLocalThenGlobal) {
  ASSERT_EQ(acedRegCmds->addCommand("G", "_VoskCreatePath", "WCP", ACRX_CMD_SESSION, CmdA), Acad::eOk);
  // A second command whose local name is the first one's global name: the underscore picks
  // the global name, the plain name the local one.
  ASSERT_EQ(acedRegCmds->addCommand("G", "_Other", "VoskCreatePath", ACRX_CMD_SESSION, CmdB), Acad::eOk);
  // Each row gives a typed text and the global name of the command it must find. Leading
  // underscores, a leading dot and surrounding spaces do not prevent a match, and case does not
  // matter. Names must match whole: WC does not find WCP, and an underscore alone finds nothing.
  struct Case {
    const char* typed;
    const char* global;  // of the command found, nullptr for none
  } cases[] = {
      {"WCP", "_VoskCreatePath"},  {"wcp", "_VoskCreatePath"},   {"_VoskCreatePath", "_VoskCreatePath"},
      {"VoskCreatePath", "_Other"},  // local names first
      {"_WCP", "_VoskCreatePath"},   // no global name WCP: the local name answers
      {"__wcp", "_VoskCreatePath"},  {"_Other", "_Other"},       {".wcp", "_VoskCreatePath"},
      {"  WCP ", "_VoskCreatePath"}, {"_WC", nullptr},           {"WC", nullptr},
      {"_", nullptr},                {"", nullptr},
  };
  for (const Case& c : cases) {
    AcEdCommand* cmd = acedRegCmds->kesLookupTyped(c.typed);
    // EXPECT_STREQ takes two null pointers as equal and a null against a string as different, so
    // rows that expect no command need no separate branch.
    EXPECT_STREQ(cmd ? cmd->globalName() : nullptr, c.global) << "typed \"" << c.typed << '"';
  }
}

TEST_F(CommandStackTest, RemoveCommandAndGroup) {
  acedRegCmds->addCommand("G", "_A", "A", 0, CmdA);
  acedRegCmds->addCommand("G", "_B", "B", 0, CmdB);
  // Commands are removed by global name within their group. The second attempt reports
  // eKeyNotFound, and _B stays until its whole group goes, which is named in the other case below.
  EXPECT_EQ(acedRegCmds->removeCmd("G", "_A"), Acad::eOk);
  EXPECT_EQ(acedRegCmds->removeCmd("G", "_A"), Acad::eKeyNotFound);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd("_A"), nullptr);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd("_B"), nullptr);
  EXPECT_EQ(acedRegCmds->removeGroup("g"), Acad::eOk);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd("_B"), nullptr);
  EXPECT_EQ(acedRegCmds->removeGroup("G"), Acad::eKeyNotFound);
}

TEST_F(CommandStackTest, CommandLineRunsCommandsByEitherNameAndReportsUnknownOnes) {
  acedRegCmds->addCommand("G", "_Alpha", "AL", ACRX_CMD_SESSION, CmdA);
  acedRegCmds->addCommand("G", "_Beta", "BE", ACRX_CMD_SESSION, CmdB);
  Script({"AL", "_Beta", "<esc>", "", "NOSUCH", "al"});
  // Four of the six inputs count: AL, _Beta, NOSUCH and al. Esc and the empty line do not. An
  // unknown name is counted although it runs nothing, so g_ran holds just three entries.
  EXPECT_EQ(kes::ed::RunCommandLine(), 4);
  EXPECT_EQ(g_ran, (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_NE(Output().find("Unknown command \"NOSUCH\""), std::string::npos);
}

// A person's Enter with nothing typed at "Command:" runs the last command run from it again;
// an Enter that comes queued (a posted string's) or from a script does not.
TEST_F(CommandStackTest, EnterAtTheCommandPromptRepeatsTheLastCommandForAPerson) {
  acedRegCmds->addCommand("G", "_Alpha", "AL", ACRX_CMD_SESSION, CmdA);
  acedRegCmds->addCommand("G", "_Beta", "BE", ACRX_CMD_SESSION, CmdB);
  // The first two rows type the same lines and differ in the repeats flag. With it, AL, Enter,
  // Enter, BE, Enter gives A A A B B; without it, the Enters do nothing and A B remains. In the
  // last row the queued Enter runs nothing, but the typed one after it repeats AL, giving A A.
  const struct {
    std::vector<std::string> queued, typed;
    bool repeats;
    std::vector<std::string> ran;
  } cases[] = {
      {{}, {"AL", "", "", "BE", ""}, true, {"A", "A", "A", "B", "B"}},
      {{}, {"AL", "", "", "BE", ""}, false, {"A", "B"}},
      {{}, {"", "al"}, true, {"A"}},                           // nothing ran before the first Enter
      {{}, {"AL", "NOSUCH", "", "<esc>", ""}, true, {"A", "A", "A"}},  // unknown names and Esc leave it
      {{"AL", ""}, {""}, true, {"A", "A"}},                    // the queued Enter runs nothing
  };
  for (const auto& c : cases) {
    g_ran.clear();
    // Drops queued input a previous row may have left, so each row starts with its own lines.
    // Queued lines are read before those pushed to the driver.
    kes::ed::ClearQueuedHostInput();
    kes::ed::QueueHostInput(c.queued);
    for (const std::string& line : c.typed) driver->Push(line);
    kes::ed::RunCommandLine(c.repeats);
    EXPECT_EQ(g_ran, c.ran) << c.typed.size() << " inputs, repeats " << c.repeats;
  }
}

// ---- Module messages ----
std::vector<int> g_messages;
// The packet TestEntry received with kInitAppMsg, kept so the test can compare it with the module
// that the loader returned.
void* g_appId = nullptr;
// Decides whether TestEntry unlocks itself. It is read while the module loads, so a test must set
// it before LoadArxEntry.
bool g_allowUnload = true;
void ModCmd() { g_ran.push_back("M"); }

// Acts as the entry point of a loaded module: it logs each message, sets itself up on kInitAppMsg
// and accepts everything else. The packet of the init message identifies the module in the calls
// to the dynamic linker.
AcRx::AppRetCode TestEntry(AcRx::AppMsgCode msg, void* pkt) {
  g_messages.push_back(msg);
  if (msg == AcRx::kInitAppMsg) {
    g_appId = pkt;
    // A module that does not make this call stays locked, and an unload without force is then
    // refused.
    if (g_allowUnload) acrxDynamicLinker->unlockApplication(pkt);
    acrxDynamicLinker->registerAppMDIAware(pkt);
    acedRegCmds->addCommand("MODGROUP", "_ModCmd", "MC", ACRX_CMD_SESSION, ModCmd);
    // This second command is not removed by the module's own unload handling, so the test can see
    // whether unloading cleans up after it.
    acedRegCmds->addCommand("MODGROUP", "_ModCmd2", "MC2", ACRX_CMD_SESSION, ModCmd);
  }
  if (msg == AcRx::kUnloadAppMsg) acedRegCmds->removeCmd("MODGROUP", "_ModCmd");  // leaves _ModCmd2
  return AcRx::kRetOK;
}

// Registers a command first and only then reports an error, so that a refused load has something
// to clean up.
AcRx::AppRetCode RefusingEntry(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kInitAppMsg) acedRegCmds->addCommand("REFUSED", "_R", "R", 0, CmdA);
  return msg == AcRx::kInitAppMsg ? AcRx::kRetError : AcRx::kRetOK;
}

TEST_F(CommandStackTest, ModuleLifecycleSendsMessagesAndRemovesItsCommands) {
  // The fixture clears g_ran but not this list, so messages from an earlier module must be dropped
  // here for the exact comparisons below.
  g_messages.clear();
  g_allowUnload = true;
  std::string error;
  KesArxModule* m = kes::ed::LoadArxEntry("testmod", TestEntry, &error);
  ASSERT_NE(m, nullptr) << error;
  EXPECT_EQ(g_appId, m);
  EXPECT_TRUE(m->unlocked);
  EXPECT_TRUE(m->mdiAware);
  // Loading sends the init message first and then the one for the open drawing. Unloading runs the
  // other way round: the drawing is unloaded before the application.
  EXPECT_EQ(g_messages, (std::vector<int>{AcRx::kInitAppMsg, AcRx::kLoadDwgMsg}));
  ASSERT_NE(acedRegCmds->lookupLocalCmd("MC"), nullptr);
  // The command is tied to the module that registered it from its entry point, although addCommand
  // was given no module.
  EXPECT_EQ(acedRegCmds->lookupLocalCmd("MC")->kesModule(), m);
  EXPECT_EQ(acedGetFunCode(), RTERROR);  // no external function is being invoked

  ASSERT_TRUE(kes::ed::UnloadArxModule(m, false, &error)) << error;
  EXPECT_EQ(g_messages, (std::vector<int>{AcRx::kInitAppMsg, AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg,
                                          AcRx::kUnloadAppMsg}));
  // What the module removed and what it left behind are both gone.
  EXPECT_EQ(acedRegCmds->lookupLocalCmd("MC"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupLocalCmd("MC2"), nullptr);
  EXPECT_TRUE(kes::ed::LoadedModules().empty());
}

TEST_F(CommandStackTest, LockedModuleStaysUnlessForced) {
  g_allowUnload = false;
  std::string error;
  KesArxModule* m = kes::ed::LoadArxEntry("locked", TestEntry, &error);
  ASSERT_NE(m, nullptr);
  // A refused unload must leave the module working, so its command is still found. The same call
  // with force set then removes it.
  EXPECT_FALSE(kes::ed::UnloadArxModule(m, false, &error));
  EXPECT_NE(acedRegCmds->lookupLocalCmd("MC"), nullptr);
  EXPECT_TRUE(kes::ed::UnloadArxModule(m, true, &error));
  EXPECT_EQ(acedRegCmds->lookupLocalCmd("MC"), nullptr);
  // The flag is global, so it goes back to its initial value for tests that run later.
  g_allowUnload = true;
}

TEST_F(CommandStackTest, RefusedInitialisationUnloadsAndDropsCommands) {
  std::string error;
  // An error returned from kInitAppMsg makes the whole load fail: the caller gets null and a
  // message, and the command registered before the error is gone too.
  EXPECT_EQ(kes::ed::LoadArxEntry("refusing", RefusingEntry, &error), nullptr);
  EXPECT_NE(error.find("refused"), std::string::npos);
  EXPECT_EQ(acedRegCmds->lookupLocalCmd("R"), nullptr);
}

TEST_F(CommandStackTest, MissingModuleFileIsAnError) {
  std::string error;
  EXPECT_EQ(kes::ed::LoadArxModule("/nonexistent/libnothing.so", &error), nullptr);
  EXPECT_NE(error.find("cannot load"), std::string::npos);
}

// ---- Host commands issued from code and posted strings ----
void PostingCommand() {
  // Posts a command and looks at the host log straight away. An empty log means the string was
  // only queued; an entry would mean it ran inside this function.
  acedPostCommand("_regenall ");
  g_ran.push_back(kes::ed::HostCommandLog().empty() ? "posted-later" : "posted-now");
}

TEST_F(CommandStackTest, HostCommandsAreRecordedAndPostedStringsRunAfterTheCommand) {
  AddLine(0, 0, 200, 50);
  // Arguments come as pairs of type and value, closed by a 0. The log joins the values with a
  // space, giving "ZOOM all". The line runs from (0,0) to (200,50), so the centre of the view
  // becomes (100,25).
  EXPECT_EQ(acedCommand(RTSTR, "ZOOM", RTSTR, "all", 0), RTNORM);
  ASSERT_EQ(kes::ed::HostCommandLog().size(), 1u);
  EXPECT_EQ(kes::ed::HostCommandLog()[0], "ZOOM all");
  kes::ed::ViewState v = kes::ed::GetView();
  EXPECT_NEAR(v.centerX, 100, 1e-9);  // the view now shows the line
  EXPECT_NEAR(v.centerY, 25, 1e-9);
  EXPECT_EQ(acedCommand(RTSTR, "NOSUCHCMD", 0), RTERROR);

  // PostingCommand judges by an empty log, so the ZOOM entry has to go first; with it still there,
  // the result would be "posted-now" whatever happened.
  kes::ed::ClearHostCommandLog();
  acedRegCmds->addCommand("G", "_Poster", "POST", ACRX_CMD_SESSION, PostingCommand);
  kes::ed::RunCommand("POST");
  kes::ed::RunPostedCommands();
  EXPECT_EQ(g_ran, (std::vector<std::string>{"posted-later"}));
  ASSERT_EQ(kes::ed::HostCommandLog().size(), 1u);
  // The posted text was "_regenall ": the log holds the name without its underscore and in
  // capitals.
  EXPECT_EQ(kes::ed::HostCommandLog()[0], "REGENALL");
}

TEST_F(CommandStackTest, ZoomCenterShowsThePointAtTheHeightOrMagnification) {
  struct Case {
    const char *centre, *size;
    double x, y, height;  // the view after, from a view at (50,50) 100 high
  };
  // A plain size is the new height, and a trailing x divides the present one: 2x turns 100 into
  // 50. In the last three rows one of the answers is unusable, and then nothing changes: with
  // "0,0" and "-3" the centre stays at (50,50) even though the point itself can be read.
  const Case cases[] = {
      {"25,15", "40", 25, 15, 40},
      {"", "2x", 50, 50, 50},       // Enter keeps the centre
      {"-5, 7", "", -5, 7, 100},    // and the height
      {"nowhere", "40", 50, 50, 100},
      {"0,0", "-3", 50, 50, 100},
      {"0,0", "3y", 50, 50, 100},
  };
  for (const Case& c : cases) {
    // Each row starts from the same view, so "unchanged" is always (50,50) at height 100 and no
    // row depends on the one before.
    kes::ed::SetViewCenter(50, 50, 100);
    acedCommand(RTSTR, "ZOOM", RTSTR, "c", RTSTR, c.centre, RTSTR, c.size, 0);
    kes::ed::ViewState v = kes::ed::GetView();
    EXPECT_DOUBLE_EQ(v.centerX, c.x) << c.centre << " " << c.size;
    EXPECT_DOUBLE_EQ(v.centerY, c.y) << c.centre << " " << c.size;
    EXPECT_DOUBLE_EQ(v.viewHeight, c.height) << c.centre << " " << c.size;
  }
}

TEST_F(CommandStackTest, PostedListExpressionsSetVariables) {
  acedPostCommand("(setq CMDECHO 0) ");
  kes::ed::RunPostedCommands();
  // The -1 passed along differs from the expected 0, so getting it back instead of the variable's
  // value would fail the test.
  EXPECT_EQ(kes::ed::GetSysVarInt("CMDECHO", -1), 0);
}
}  // namespace
