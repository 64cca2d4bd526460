// The automation object model for menus and toolbars, used the way a module walks it.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/cad/ed/EdText.h"
#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/win/codec.h"

namespace {
// A VT_I4 variant owns no memory, so these index arguments need no VariantClear, unlike the
// VT_BSTR variants used for lookup by name.
VARIANT Int(int32_t i) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = i;
  return v;
}

// Takes ownership of the string: it is freed here, so a caller passes each BSTR from a getter
// exactly once and must not touch it afterwards. The result is UTF-8, which lets the tests compare
// with plain literals.
std::string Text(BSTR b) {
  std::string s = kes::ed::WideToUtf8(b);
  SysFreeString(b);
  return s;
}

// Each test starts from a fresh menu model with no failure scheduled. Failures are cleared again
// on the way out, so one that a test scheduled but never used up cannot hit whatever runs next.
class AutomationTest : public EdFixture {
 protected:
  void SetUp() override {
    EdFixture::SetUp();
    kes::ed::ResetAutomation();
    kes::ed::ClearAutomationFailures();
  }
  void TearDown() override {
    kes::ed::ClearAutomationFailures();
    EdFixture::TearDown();
  }
  // The application as a module reaches it: the host application's dispatch, then the query.
  IAcadApplication* App() {
    // The caller owns the returned reference and must release it. Null means that either step
    // failed, the dispatch or the query.
    IDispatch* disp = acedGetAcadWinApp()->GetIDispatch(TRUE);
    if (disp == nullptr) return nullptr;
    IAcadApplication* app = nullptr;
    HRESULT hr = disp->QueryInterface(IID_IAcadApplication, reinterpret_cast<void**>(&app));
    // Released before the result of the query is looked at, so the failing path leaves no
    // reference behind either.
    disp->Release();
    return SUCCEEDED(hr) ? app : nullptr;
  }
  // The first group named "Acad" in any case.
  IAcadMenuGroup* BaseGroup() {
    // Returns a reference the caller must release, or null when the application, the group list or
    // an item cannot be had, or no group matches. The intermediate objects are released on the
    // way, so a test can count references afterwards.
    IAcadApplication* app = App();
    if (app == nullptr) return nullptr;
    IAcadMenuGroups* groups = nullptr;
    HRESULT hr = app->get_MenuGroups(&groups);
    app->Release();
    if (FAILED(hr)) return nullptr;
    LONG n = 0;
    groups->get_Count(&n);
    IAcadMenuGroup* found = nullptr;
    for (LONG i = 0; i < n && found == nullptr; ++i) {
      IAcadMenuGroup* g = nullptr;
      // A failing Item ends the search instead of skipping the entry. The loop is left with found
      // still null, and the group list is released below as usual.
      if (FAILED(groups->Item(Int(i), &g))) break;
      BSTR name = nullptr;
      g->get_Name(&name);
      // The match keeps its reference, which passes to the caller; a group that does not match is
      // released at once.
      if (kes::ed::EqualNoCase(Text(name), "Acad")) found = g;
      else g->Release();
    }
    groups->Release();
    return found;
  }
};

TEST_F(AutomationTest, ToolbarIsAddedWithButtonsAndDocked) {
  IAcadMenuGroup* group = BaseGroup();
  ASSERT_NE(group, nullptr);
  IAcadToolbars* bars = nullptr;
  ASSERT_EQ(group->get_Toolbars(&bars), S_OK);
  group->Release();
  // Counts are compared with this starting value, so the test does not depend on how many toolbars
  // the host has of its own.
  LONG before = 0;
  bars->get_Count(&before);
  IAcadToolbar* tb = nullptr;
  BSTR name = SysAllocString(L"Brennic");
  ASSERT_EQ(bars->Add(name, &tb), S_OK);
  SysFreeString(name);
  const wchar_t* buttons[3][3] = {{L"TT", L"Create Path", L"_VoskCreatePath "},
                                  {L"SS", L"Send Task To Brennic Controller", L"_SS "},
                                  {L"SSS", L"Send Task To Brennic Controller", L"_SS "}};
  // The flyout argument is a variant too. VARIANT_FALSE asks for a plain button, and one variant
  // serves all three calls because it holds no allocation.
  VARIANT flyout;
  VariantInit(&flyout);
  flyout.vt = VT_BOOL;
  flyout.boolVal = VARIANT_FALSE;
  for (auto& b : buttons) {
    BSTR n = SysAllocString(b[0]), h = SysAllocString(b[1]), m = SysAllocString(b[2]), bmp = SysAllocString(L"a.bmp");
    IAcadToolbarItem* item = nullptr;
    ASSERT_EQ(tb->AddToolbarButton(Int(100), n, h, m, flyout, &item), S_OK);  // past the end: appended
    EXPECT_EQ(item->SetBitmaps(bmp, bmp), S_OK);
    item->Release();
    for (BSTR s : {n, h, m, bmp}) SysFreeString(s);
  }
  EXPECT_EQ(tb->Dock(acToolbarDockLeft), S_OK);
  LONG count = 0;
  tb->get_Count(&count);
  EXPECT_EQ(count, 3);
  IAcadToolbarItem* last = nullptr;
  // Index 2 is the third button. Finding SSS there shows that the out-of-range index 100 kept the
  // order in which the buttons were added.
  ASSERT_EQ(tb->Item(Int(2), &last), S_OK);
  BSTR got = nullptr;
  last->get_Name(&got);
  EXPECT_EQ(Text(got), "SSS");
  last->Release();
  AcToolbarDockStatus dock;
  tb->get_DockStatus(&dock);
  EXPECT_EQ(dock, acToolbarDockLeft);
  tb->Release();
  LONG after = 0;
  bars->get_Count(&after);
  EXPECT_EQ(after, before + 1);
  // Found again by name, in any case, and deleted.
  VARIANT byName;
  // The variant owns the string allocated for it, so VariantClear frees it after the lookup. The
  // toolbar was added as "Brennic" and is asked for as "brennic".
  VariantInit(&byName);
  byName.vt = VT_BSTR;
  byName.bstrVal = SysAllocString(L"brennic");
  ASSERT_EQ(bars->Item(byName, &tb), S_OK);
  VariantClear(&byName);
  // Delete takes the toolbar out of the collection but does not give up the reference held here,
  // so Release still has to follow.
  EXPECT_EQ(tb->Delete(), S_OK);
  tb->Release();
  bars->get_Count(&after);
  EXPECT_EQ(after, before);
  bars->Release();
  // Checks that each reference taken in the test was given back. It has to come after the last
  // Release, otherwise objects still in use would be counted.
  EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0);
}

TEST_F(AutomationTest, PopupGoesBeforeHelpAndItemsAddedAtTheTopReverse) {
  IAcadMenuGroup* group = BaseGroup();
  ASSERT_NE(group, nullptr);
  IAcadPopupMenus* menus = nullptr;
  ASSERT_EQ(group->get_Menus(&menus), S_OK);
  group->Release();
  IAcadPopupMenu* pop = nullptr;
  BSTR name = SysAllocString(L"Brennic");
  ASSERT_EQ(menus->Add(name, &pop), S_OK);
  SysFreeString(name);
  // The place of the first menu whose name without mnemonic holds "Help".
  LONG n = 0;
  // Read after Add, so n already includes the new pop-up. That is why the count at the end of the
  // test is expected to equal n and not n + 1.
  menus->get_Count(&n);
  // Falls back to the last place when no name holds "Help"; the expectation after the loop then
  // shows whether the search really found it.
  LONG place = n - 1;
  for (LONG i = 0; i < n; ++i) {
    IAcadPopupMenu* m = nullptr;
    ASSERT_EQ(menus->Item(Int(i), &m), S_OK);
    BSTR nm = nullptr;
    m->get_NameNoMnemonic(&nm);
    m->Release();
    if (Text(nm).find("Help") != std::string::npos) {
      place = i;
      break;
    }
  }
  EXPECT_EQ(place, 10);
  // Inserting at 10 puts the pop-up where Help stood and moves Help to 11, which the look at the
  // menu bar further down confirms.
  ASSERT_EQ(pop->InsertInMenuBar(Int(place)), S_OK);
  EXPECT_NE(pop->InsertInMenuBar(Int(0)), S_OK);  // it is on the bar already
  // Each label goes in at index 0 and pushes the earlier ones down, so the list ends up in
  // reverse: the label added last is on top and the first one is at index 2.
  for (const wchar_t* label : {L"关于Brennic4.2", L"发送加工任务", L"生成加工轨迹"}) {
    BSTR l = SysAllocString(label), m = SysAllocString(L"_X ");
    IAcadPopupMenuItem* item = nullptr;
    ASSERT_EQ(pop->AddMenuItem(Int(0), l, m, &item), S_OK);
    item->Release();
    SysFreeString(l);
    SysFreeString(m);
  }
  std::vector<std::string> labels;
  for (LONG i = 0; i < 3; ++i) {
    IAcadPopupMenuItem* item = nullptr;
    ASSERT_EQ(pop->Item(Int(i), &item), S_OK);
    BSTR l = nullptr;
    item->get_Label(&l);
    labels.push_back(Text(l));
    item->Release();
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"生成加工轨迹", "发送加工任务", "关于Brennic4.2"}));
  // On the menu bar just before Help.
  IAcadApplication* app = App();
  IAcadMenuBar* bar = nullptr;
  app->get_MenuBar(&bar);
  app->Release();
  IAcadPopupMenu* at = nullptr;
  ASSERT_EQ(bar->Item(Int(10), &at), S_OK);
  // Compares pointers, not names: the bar must hand out the same object that Add returned, not a
  // second one for the same menu.
  EXPECT_EQ(at, pop);
  at->Release();
  ASSERT_EQ(bar->Item(Int(11), &at), S_OK);
  BSTR nm = nullptr;
  at->get_Name(&nm);
  EXPECT_EQ(Text(nm), "&Help");
  at->Release();
  bar->Release();
  // Deleting every item empties the pop-up, which stays.
  for (;;) {
    // The count is read anew on each pass and index 0 is always the one deleted, so the shifting
    // of the remaining items cannot make the loop skip any. The item is still released after its
    // Delete.
    LONG c = 0;
    pop->get_Count(&c);
    if (c == 0) break;
    IAcadPopupMenuItem* item = nullptr;
    ASSERT_EQ(pop->Item(Int(0), &item), S_OK);
    ASSERT_EQ(item->Delete(), S_OK);
    item->Release();
  }
  LONG after = 0;
  menus->get_Count(&after);
  EXPECT_EQ(after, n);
  pop->Release();
  menus->Release();
  EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0);
}

TEST_F(AutomationTest, AnyCallCanBeMadeToFail) {
  // A scheduled failure is used up by the next call of that name. The direct call below consumes
  // this one, so App() then gets past GetIDispatch and fails at the query instead.
  kes::ed::FailAutomationCall("CCmdTarget::GetIDispatch");
  EXPECT_EQ(acedGetAcadWinApp()->GetIDispatch(TRUE), nullptr);
  kes::ed::FailAutomationCall("IUnknown::QueryInterface");
  EXPECT_EQ(App(), nullptr);
  IAcadApplication* app = App();  // one failure only
  ASSERT_NE(app, nullptr);
  app->Release();
  IAcadMenuGroup* group = BaseGroup();
  ASSERT_NE(group, nullptr);
  IAcadToolbars* bars = nullptr;
  group->get_Toolbars(&bars);
  group->Release();
  // The count of 2 makes the first two calls fail and lets the third through. The failed calls
  // hand out no toolbar, so there is a single one to release.
  kes::ed::FailAutomationCall("IAcadToolbars::Add", 2);
  IAcadToolbar* tb = nullptr;
  BSTR name = SysAllocString(L"X");
  EXPECT_EQ(bars->Add(name, &tb), E_FAIL);
  EXPECT_EQ(bars->Add(name, &tb), E_FAIL);
  EXPECT_EQ(bars->Add(name, &tb), S_OK);
  tb->Release();
  SysFreeString(name);
  // Stops the search in BaseGroup at its first item. It must still release the group list, or the
  // final reference count would not be zero.
  kes::ed::FailAutomationCall("IAcadMenuGroups::Item");
  EXPECT_EQ(BaseGroup(), nullptr);
  // Release returns the references that remain; 0 means the test held the last one and the failed
  // calls took none.
  EXPECT_EQ(bars->Release(), 0u);
  EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0);
}

TEST_F(AutomationTest, MenuFileLoadedByPostedCommandAndPlacedByMenuCommand) {
  std::string path = (std::filesystem::temp_directory_path() / "cad2_menu_test.mnu").string();
  {
    std::ofstream out(path, std::ios::binary);
    // The text is written as GBK and in binary, so its bytes and CRLF ends reach the disk
    // unchanged, while the labels are compared as UTF-8 below. The uneven spacing is part of the
    // input: the alias line ends in a space, yet Brennic.Brennic must find it, and a line holding
    // a single space must not count as an item.
    out << kes::Utf8ToGbk(
        "***MENUGROUP=Brennic\r\n***POP13\r\n**Brennic \r\nID_mnuBrennic  [Brennic]\r\n"
        "ID_VoskCreatePath \t[生成加工轨迹]_WCP\r\n[--]\r\nID_Sub [->绘制特殊曲线]_A\r\nID_End [<-矢量文字]_B\r\n \r\n"
        "***TOOLBARS\r\n**线切割\r\nID_Brennic_0   \t[_Toolbar(\"线切割\", _Floating, _Show, 96, 428, 1)]\r\n"
        "ID_Q        [_Button(\"运行加工程序\",        \"D:/Quorlan.bmp\",      \"D:/Quorlan.bmp\")]_WQuorlan\r\n");
  }
  // As a module installs its menu: post the load expression, then place the pop-up.
  acedPostCommand("(setq CMDECHO 0) ");
  acedPostCommand(("(COMMAND \"_MENULOAD\" \"" + path + "\") ").c_str());
  // Posting merely queues the strings. Running them here means both placements below are judged
  // against the loaded group; while a load is still waiting, a placement can answer RTNORM before
  // its pop-up exists.
  kes::ed::RunPostedCommands();
  // P20 gives the place on the bar, then come the group and the alias of the pop-up. The second
  // call names a loaded group but an alias it does not have, and is refused.
  EXPECT_EQ(acedMenuCmd("P20=+Brennic.Brennic"), RTNORM);
  EXPECT_EQ(acedMenuCmd("P20=+Brennic.NoSuchMenu"), RTERROR);

  IAcadApplication* app = App();
  IAcadMenuGroups* groups = nullptr;
  app->get_MenuGroups(&groups);
  VARIANT byName;
  VariantInit(&byName);
  byName.vt = VT_BSTR;
  byName.bstrVal = SysAllocString(L"BRENNIC");
  IAcadMenuGroup* g = nullptr;
  ASSERT_EQ(groups->Item(byName, &g), S_OK);
  VariantClear(&byName);
  IAcadPopupMenus* menus = nullptr;
  g->get_Menus(&menus);
  IAcadPopupMenu* pop = nullptr;
  ASSERT_EQ(menus->Item(Int(0), &pop), S_OK);
  LONG items = 0;
  pop->get_Count(&items);
  EXPECT_EQ(items, 4);  // item, separator and the two of the submenu
  IAcadPopupMenuItem* first = nullptr;
  pop->Item(Int(0), &first);
  BSTR label = nullptr;
  first->get_Label(&label);
  EXPECT_EQ(Text(label), "生成加工轨迹");
  VARIANT_BOOL onBar;
  pop->get_OnMenuBar(&onBar);
  // VARIANT_TRUE is -1, so the value is compared with the constant and not with true.
  EXPECT_EQ(onBar, VARIANT_TRUE);
  IAcadToolbars* bars = nullptr;
  g->get_Toolbars(&bars);
  IAcadToolbar* tb = nullptr;
  ASSERT_EQ(bars->Item(Int(0), &tb), S_OK);
  BSTR tbName = nullptr;
  tb->get_Name(&tbName);
  EXPECT_EQ(Text(tbName), "线切割");
  // The pointers have different interface types, so the list type is spelled out to convert each
  // to IUnknown.
  for (IUnknown* u : std::initializer_list<IUnknown*>{tb, bars, first, pop, menus, g, groups, app}) u->Release();
  EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0);
  // A second load of the same group is refused.
  std::string error;
  // The file still exists at this point, so the refusal comes from the group name and not from a
  // failed open. It is removed afterwards.
  EXPECT_FALSE(kes::ed::LoadMenuFile(path, &error));
  EXPECT_NE(error.find("loaded already"), std::string::npos);
  std::remove(path.c_str());
}

TEST_F(AutomationTest, MenuFileByAWindowsPathOnAMappedDrive) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "cad2_drive_q";
  std::filesystem::create_directories(root / "Plugin");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded. Its lines end in LF alone, unlike the CRLF file above.
  std::ofstream(root / "Plugin" / "Brennic.mnu") << "***MENUGROUP=Mapped\n***POP1\n**M\nID_M [M]\nID_A [A]_A\n";
  setenv("KESTROVA_DRIVE_Q", root.c_str(), 1);
  std::string error;
  // Drive Q is resolved through the environment variable set above, and the rest of the path
  // ignores case: PLUGIN/brennic.mnu finds Plugin/Brennic.mnu.
  EXPECT_TRUE(kes::ed::LoadMenuFile("Q:/PLUGIN/brennic.mnu", &error)) << error;
  EXPECT_TRUE(kes::ed::InsertPopupInMenuBar("mapped", "m", 0));
  EXPECT_FALSE(kes::ed::LoadMenuFile("Q:/PLUGIN/missing.mnu", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  // The variable belongs to the whole process, so it is removed again to keep the drive from
  // leaking into later tests.
  unsetenv("KESTROVA_DRIVE_Q");
  std::filesystem::remove_all(root);
}
}  // namespace
