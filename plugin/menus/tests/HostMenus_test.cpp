// The pop-up menu and toolbar "Brennic" in the host's base menu group, through the automation
// stand-in, including failing automation calls.
#include <algorithm>

#include "plugin/menus/HostMenus.h"
#include "plugin/menus/MenuFile.h"
#include "plugin/menus/tests/MenusTestEnv.h"

namespace {

using menus_test::IntIndex;
using menus_test::TakeText;

// Runs the functions that add, clear and delete the module's pop-up and toolbar in the host's base
// menu group, then reads the outcome back through the same automation interfaces. The helpers walk
// from the group to its toolbars and pop-ups, and from the application to the menu bar, releasing
// every interface on the way except one they return. TearDown counts the references still held, so
// a leak in the tested code or in a test fails it. FailAutomationCall makes a named method fail,
// for one call unless a count is given, and an unused failure stays armed until it is cleared.
class HostMenusTest : public menus_test::MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    // The pop-up's item labels are taken from these strings, so they are set to fixed texts that
    // the item checks below can compare with.
    g_pLangStrings->m_strMenuCreatePath = "生成加工轨迹";
    g_pLangStrings->m_strMenuSendTask = "发送加工任务";
    g_pLangStrings->m_strMenuAbout = "关于Brennic4.2";
  }
  void TearDown() override {
    // Covers the error paths too: a function that gives up halfway must still release what it had
    // obtained by then.
    EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0) << "an interface was not released";
    MenusTest::TearDown();
  }

  // The base group's collections, each with a reference the test releases.
  IAcadMenuGroup* Base() {
    IAcadMenuGroup* g = nullptr;
    EXPECT_TRUE(GetAcadMenuGroup(g));
    return g;
  }
  IAcadToolbar* Toolbar(const wchar_t* name) {
    IAcadMenuGroup* g = Base();
    IAcadToolbars* bars = nullptr;
    g->get_Toolbars(&bars);
    g->Release();
    VARIANT v;
    // Looks the toolbar up by name instead of by index. The variant owns the string, so
    // VariantClear frees it and no separate SysFreeString is needed.
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(name);
    IAcadToolbar* tb = nullptr;
    // A failed lookup is turned into nullptr, which the tests read as "no such toolbar".
    if (FAILED(bars->Item(v, &tb))) tb = nullptr;
    VariantClear(&v);
    bars->Release();
    return tb;
  }
  int ToolbarCount() {
    IAcadMenuGroup* g = Base();
    IAcadToolbars* bars = nullptr;
    g->get_Toolbars(&bars);
    g->Release();
    LONG n = 0;
    bars->get_Count(&n);
    bars->Release();
    return n;
  }
  // Names of the base group's pop-ups, and of the menu bar, without mnemonics.
  std::vector<std::string> PopupNames() {
    IAcadMenuGroup* g = Base();
    IAcadPopupMenus* menus = nullptr;
    g->get_Menus(&menus);
    g->Release();
    LONG n = 0;
    menus->get_Count(&n);
    std::vector<std::string> out;
    for (LONG i = 0; i < n; i++) {
      IAcadPopupMenu* m = nullptr;
      menus->Item(IntIndex(i), &m);
      BSTR b = nullptr;
      m->get_NameNoMnemonic(&b);
      out.push_back(TakeText(b));
      m->Release();
    }
    menus->Release();
    return out;
  }
  std::vector<std::string> MenuBar() {
    // The menu bar hangs off the application, not off the menu group. A pop-up can therefore be in
    // the group without being on the bar, which is why the tests check both lists.
    IDispatch* disp = nullptr;
    GetAcadDispatch(disp);
    IAcadApplication* app = nullptr;
    disp->QueryInterface(IID_IAcadApplication, reinterpret_cast<void**>(&app));
    disp->Release();
    IAcadMenuBar* bar = nullptr;
    app->get_MenuBar(&bar);
    app->Release();
    LONG n = 0;
    bar->get_Count(&n);
    std::vector<std::string> out;
    for (LONG i = 0; i < n; i++) {
      IAcadPopupMenu* m = nullptr;
      bar->Item(IntIndex(i), &m);
      BSTR b = nullptr;
      m->get_NameNoMnemonic(&b);
      out.push_back(TakeText(b));
      m->Release();
    }
    bar->Release();
    return out;
  }
  IAcadPopupMenu* Popup(const char* name) {
    IAcadMenuGroup* g = Base();
    IAcadPopupMenus* menus = nullptr;
    g->get_Menus(&menus);
    g->Release();
    LONG n = 0;
    menus->get_Count(&n);
    IAcadPopupMenu* found = nullptr;
    // Stops at the first match and keeps that reference for the caller; the pop-ups passed over
    // are released at once.
    for (LONG i = 0; i < n && !found; i++) {
      IAcadPopupMenu* m = nullptr;
      menus->Item(IntIndex(i), &m);
      BSTR b = nullptr;
      m->get_NameNoMnemonic(&b);
      if (TakeText(b) == name) found = m;
      else m->Release();
    }
    menus->Release();
    return found;
  }
  // Label and macro of each item of a pop-up, from the top.
  static std::vector<std::pair<std::string, std::string>> Items(IAcadPopupMenu* m) {
    LONG n = 0;
    m->get_Count(&n);
    std::vector<std::pair<std::string, std::string>> out;
    for (LONG i = 0; i < n; i++) {
      IAcadPopupMenuItem* it = nullptr;
      m->Item(IntIndex(i), &it);
      BSTR l = nullptr, mac = nullptr;
      it->get_Label(&l);
      it->get_Macro(&mac);
      out.push_back({TakeText(l), TakeText(mac)});
      it->Release();
    }
    return out;
  }
};

TEST_F(HostMenusTest, BaseGroupIsFoundInAnyCaseAndNotWhenTheWalkFails) {
  IAcadMenuGroup* g = nullptr;
  ASSERT_TRUE(GetAcadMenuGroup(g));
  BSTR b = nullptr;
  g->get_Name(&b);
  EXPECT_EQ(TakeText(b), "ACAD");
  g->Release();
  // The methods are listed in the order of the walk, so each row breaks it one stage later. The
  // result must be false with the pointer still null, whichever stage fails.
  for (const char* method : {"CCmdTarget::GetIDispatch", "IUnknown::QueryInterface", "IAcadApplication::get_MenuGroups",
                             "IAcadMenuGroups::Item"}) {
    SCOPED_TRACE(method);
    kes::ed::FailAutomationCall(method);
    IAcadMenuGroup* none = nullptr;
    EXPECT_FALSE(GetAcadMenuGroup(none));
    EXPECT_EQ(none, nullptr);
    // Keeps a failure that was not used up from reaching the next row.
    kes::ed::ClearAutomationFailures();
  }
}

TEST_F(HostMenusTest, ToolbarIsAddedWithItsThreeButtonsDockedAndOnlyOnce) {
  const int before = ToolbarCount();
  AddToolbar_Brennic();
  IAcadToolbar* tb = Toolbar(L"Brennic");
  ASSERT_NE(tb, nullptr);
  AcToolbarDockStatus dock;
  tb->get_DockStatus(&dock);
  EXPECT_EQ(dock, acToolbarDockLeft);
  LONG n = 0;
  tb->get_Count(&n);
  ASSERT_EQ(n, 3);
  struct Want {
    const char *name, *help, *macro, *bitmap;
  };
  // The bitmap is expected as a full path in the module folder, not as the bare file name. The
  // blank at the end of each macro acts as Enter in the host and so belongs to the expected text.
  const Want want[] = {{"TT", "Create Path", "_VoskCreatePath ", "D:\\MACHINE\\PLUGIN\\CreatePath.bmp"},
                       {"SS", "Send Task To Brennic Controller", "_SS ", "D:\\MACHINE\\PLUGIN\\SendTask.bmp"},
                       {"SSS", "Send Task To Brennic Controller", "_SS ", "D:\\MACHINE\\PLUGIN\\CreatePath.bmp"}};
  for (LONG i = 0; i < n; i++) {
    SCOPED_TRACE(i);
    IAcadToolbarItem* it = nullptr;
    tb->Item(IntIndex(i), &it);
    BSTR name = nullptr, help = nullptr, macro = nullptr, small = nullptr, large = nullptr;
    it->get_Name(&name);
    it->get_HelpString(&help);
    it->get_Macro(&macro);
    it->GetBitmaps(&small, &large);
    AcToolbarItemType type;
    it->get_Type(&type);
    EXPECT_EQ(type, acToolbarButton);  // not a flyout
    EXPECT_EQ(TakeText(name), want[i].name);
    EXPECT_EQ(TakeText(help), want[i].help);
    EXPECT_EQ(TakeText(macro), want[i].macro);
    EXPECT_EQ(TakeText(small), want[i].bitmap);
    EXPECT_EQ(TakeText(large), want[i].bitmap);
    it->Release();
  }
  tb->Release();
  EXPECT_EQ(ToolbarCount(), before + 1);
  // The second call must find the toolbar by its name and leave the count alone.
  AddToolbar_Brennic();
  EXPECT_EQ(ToolbarCount(), before + 1);
}

TEST_F(HostMenusTest, ExistingToolbarInAnyCaseStopsTheAddition) {
  IAcadMenuGroup* g = Base();
  IAcadToolbars* bars = nullptr;
  g->get_Toolbars(&bars);
  g->Release();
  IAcadToolbar* tb = nullptr;
  BSTR name = SysAllocString(L"brennic");
  // Puts an empty toolbar with a lower-case name in place first; the addition must take it for its
  // own "Brennic" and stop.
  ASSERT_EQ(bars->Add(name, &tb), S_OK);
  SysFreeString(name);
  tb->Release();
  bars->Release();
  const int before = ToolbarCount();
  AddToolbar_Brennic();
  EXPECT_EQ(ToolbarCount(), before);
  IAcadToolbar* found = Toolbar(L"brennic");
  // Starts at -1 so that a count that was never filled in cannot pass as the expected 0. Zero
  // buttons means the existing toolbar was not filled either.
  LONG n = -1;
  found->get_Count(&n);
  EXPECT_EQ(n, 0);
  found->Release();
}

TEST_F(HostMenusTest, FailingToolbarCallsEndTheAdditionSilently) {
  const int before = ToolbarCount();
  // Each failure is consumed by the call that follows it, so the next one can be armed without
  // clearing.
  kes::ed::FailAutomationCall("IAcadToolbars::Add");
  AddToolbar_Brennic();
  EXPECT_EQ(ToolbarCount(), before);
  // When the existing toolbars cannot be read, it is unknown whether "Brennic" is among them, so
  // nothing may be added.
  kes::ed::FailAutomationCall("IAcadToolbars::Item");
  AddToolbar_Brennic();
  EXPECT_EQ(ToolbarCount(), before);

  // A button that cannot be added is passed over; the others are added and the bar docked.
  kes::ed::FailAutomationCall("IAcadToolbar::AddToolbarButton");
  AddToolbar_Brennic();
  IAcadToolbar* tb = Toolbar(L"Brennic");
  ASSERT_NE(tb, nullptr);
  LONG n = 0;
  tb->get_Count(&n);
  EXPECT_EQ(n, 2);
  IAcadToolbarItem* first = nullptr;
  tb->Item(IntIndex(0), &first);
  BSTR name = nullptr;
  first->get_Name(&name);
  EXPECT_EQ(TakeText(name), "SS");
  first->Release();
  AcToolbarDockStatus dock;
  tb->get_DockStatus(&dock);
  EXPECT_EQ(dock, acToolbarDockLeft);
  tb->Release();
}

TEST_F(HostMenusTest, PopupGoesBeforeHelpWithItsItemsInReverseOrderOfAdding) {
  AddPopupMenu_Brennic();
  std::vector<std::string> bar = MenuBar();
  auto help = std::find(bar.begin(), bar.end(), "Help");
  ASSERT_NE(help, bar.end());
  // Makes sure that an entry stands before Help; help[-1] on the next line would otherwise read
  // ahead of the vector.
  ASSERT_NE(help, bar.begin());
  EXPECT_EQ(help[-1], "Brennic");
  IAcadPopupMenu* pop = Popup("Brennic");
  ASSERT_NE(pop, nullptr);
  using Item = std::pair<std::string, std::string>;
  // From the top the menu reads create, send, about, although the items are added the other way
  // round.
  EXPECT_EQ(Items(pop), (std::vector<Item>{{"生成加工轨迹", "_VoskCreatePath "},
                                           {"发送加工任务", "VoskSendTask "},
                                           {"关于Brennic4.2", "VoskAbout "}}));
  pop->Release();

  // A second run finds the pop-up and adds nothing.
  const size_t popups = PopupNames().size();
  AddPopupMenu_Brennic();
  EXPECT_EQ(PopupNames().size(), popups);
  EXPECT_EQ(MenuBar(), bar);
  pop = Popup("Brennic");
  EXPECT_EQ(Items(pop).size(), 3u);
  pop->Release();
}

TEST_F(HostMenusTest, WithoutAHelpMenuThePopupGoesToTheLastPlaceOfTheGroup) {
  // Names that cannot be read match nothing, so no pop-up holds "Help": the place is the
  // group's count (with the new pop-up) minus 1, here past the end of the menu bar.
  std::vector<std::string> before = MenuBar();
  // The place expected below rests on this equality. With n pop-ups in both lists, the group has n
  // + 1 after the addition, and n + 1 - 1 = n is the index just past the last entry of the bar.
  ASSERT_EQ(PopupNames().size(), before.size());
  // The count of 1000 outlasts all the name reads of one run; a single failure would hide one
  // pop-up and still let Help be found.
  kes::ed::FailAutomationCall("IAcadPopupMenu::get_NameNoMnemonic", 1000);
  AddPopupMenu_Brennic();
  // MenuBar reads names through the same method, so the failures have to be gone before it is
  // called.
  kes::ed::ClearAutomationFailures();
  std::vector<std::string> after = MenuBar();
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after.back(), "Brennic");
}

TEST_F(HostMenusTest, FailingPopupCallsEndTheAdditionSilently) {
  const size_t popups = PopupNames().size();
  const std::vector<std::string> bar = MenuBar();
  // All four calls come before the pop-up exists, so a failure in any of them must leave both the
  // group and the bar as they were.
  for (const char* method : {"IAcadMenuGroup::get_Menus", "IAcadPopupMenus::get_Count", "IAcadPopupMenus::Item",
                             "IAcadPopupMenus::Add"}) {
    SCOPED_TRACE(method);
    kes::ed::FailAutomationCall(method);
    AddPopupMenu_Brennic();
    // PopupNames uses some of these methods itself and would trip over a failure still armed.
    kes::ed::ClearAutomationFailures();
    EXPECT_EQ(PopupNames().size(), popups);
    EXPECT_EQ(MenuBar(), bar);
  }

  // Placing it on the menu bar fails: what was done stays done, the items are not added.
  kes::ed::FailAutomationCall("IAcadPopupMenu::InsertInMenuBar");
  // The pop-up is created before it is placed, so the group grows by one while the bar stays the
  // same.
  AddPopupMenu_Brennic();
  EXPECT_EQ(PopupNames().size(), popups + 1);
  EXPECT_EQ(MenuBar(), bar);
  IAcadPopupMenu* pop = Popup("Brennic");
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(Items(pop).empty());
  pop->Release();
}

TEST_F(HostMenusTest, FailingItemEndsTheItems) {
  // One failure is enough to leave the pop-up empty: the first failing item ends the work, unlike
  // the toolbar, where the remaining buttons are still added. The pop-up is on the bar all the
  // same, because it is placed before its items are added.
  kes::ed::FailAutomationCall("IAcadPopupMenu::AddMenuItem");
  AddPopupMenu_Brennic();
  IAcadPopupMenu* pop = Popup("Brennic");
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(Items(pop).empty());
  pop->Release();
  std::vector<std::string> bar = MenuBar();
  EXPECT_TRUE(std::find(bar.begin(), bar.end(), "Brennic") != bar.end());
}

TEST_F(HostMenusTest, ClearingEmptiesThePopupAndKeepsIt) {
  ClearPopupMenu_Brennic();  // no such pop-up: nothing happens
  AddPopupMenu_Brennic();
  IAcadPopupMenu* pop = Popup("Brennic");
  ASSERT_NE(pop, nullptr);
  // Two items the module did not add bring the pop-up to 3 + 2 = 5, showing that clearing removes
  // whatever is there and not just the module's own three.
  for (int i = 0; i < 2; i++) {
    IAcadPopupMenuItem* it = nullptr;
    BSTR l = SysAllocString(L"extra"), m = SysAllocString(L"_X ");
    pop->AddMenuItem(IntIndex(0), l, m, &it);
    SysFreeString(l);
    SysFreeString(m);
    it->Release();
  }
  EXPECT_EQ(Items(pop).size(), 5u);
  const size_t popups = PopupNames().size();
  ClearPopupMenu_Brennic();
  // The reference taken before the clearing is still used here, so it is the same pop-up that was
  // emptied, not a new one under the old name.
  EXPECT_TRUE(Items(pop).empty());
  pop->Release();
  EXPECT_EQ(PopupNames().size(), popups);
  std::vector<std::string> bar = MenuBar();
  EXPECT_TRUE(std::find(bar.begin(), bar.end(), "Brennic") != bar.end());
}

TEST_F(HostMenusTest, ClearingStopsOnAnItemThatWillNotGo) {
  AddPopupMenu_Brennic();
  // With this many failures armed, a second attempt at the same item would fail as well, so the
  // function has to give up.
  kes::ed::FailAutomationCall("IAcadPopupMenuItem::Delete", 1000);
  ClearPopupMenu_Brennic();  // returns instead of spinning on the first item
  kes::ed::ClearAutomationFailures();
  IAcadPopupMenu* pop = Popup("Brennic");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(Items(pop).size(), 3u);
  pop->Release();
}

TEST_F(HostMenusTest, DeletingTheToolbar) {
  const int before = ToolbarCount();
  DeleteToolbar_Brennic();  // no such toolbar: nothing changes
  EXPECT_EQ(ToolbarCount(), before);
  AddToolbar_Brennic();
  ASSERT_EQ(ToolbarCount(), before + 1);
  // Fails one call only: the deletion right after it cannot complete its walk, and the one after
  // that works normally and removes the toolbar.
  kes::ed::FailAutomationCall("IAcadToolbars::Item");
  DeleteToolbar_Brennic();  // the walk fails: nothing is deleted
  EXPECT_EQ(ToolbarCount(), before + 1);
  DeleteToolbar_Brennic();
  EXPECT_EQ(ToolbarCount(), before);
  EXPECT_EQ(Toolbar(L"Brennic"), nullptr);
}

}  // namespace
