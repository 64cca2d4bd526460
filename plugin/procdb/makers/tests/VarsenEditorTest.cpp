// The skin-17 expert database: row switches, validation, thickness refill and OK against the
// opener's records; Add, Update, Delete, Query and the passwords over a small .qyt file; the
// query dialog's settings; and a file that does not load is never written over.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/mfc/ui/testing/FieldRangeTable.h"
#include "platform/win/win32.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_Varsen.h"
#include "plugin/procdb/makers/DlgDataBaseQuery_Varsen.h"
#include "plugin/procdb/makers/HFWord.h"
#include "plugin/procdb/makers/VarsenTemplates.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"

using kes::ui::DialogAccess;

namespace {
// Returns a copy of the control's state at the time of the call, so the tests ask again after each
// action. An unknown id gives a default ControlInfo, whose item list must not be indexed
// unchecked.
kes::ui::ControlInfo Control(DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c;
  return {};
}
// A failed ASSERT inside these three helpers leaves the helper only; the calling test is marked as
// failed but goes on with its next line.
void Set(DialogAccess& d, int id, const std::string& text) { ASSERT_TRUE(d.SetText(id, text, nullptr)) << id; }
void Click(DialogAccess& d, int id) { ASSERT_TRUE(d.Click(id, nullptr)) << id; }
void Pick(DialogAccess& d, int id, int index) { ASSERT_TRUE(d.Select(id, index, nullptr)) << id; }
// Counts records, not lines: a tree's items also include one line per cut, which starts with other
// text. Two records of two cuts give six items and two roots.
size_t Roots(const std::vector<std::string>& items) {
  size_t n = 0;
  for (const auto& s : items) n += s.starts_with("工艺号:");
  return n;
}

// One record of the test file: material, thickness class, steps with falling allowances.
tagQytRecord* MakeRecord(DWORD no, int material, int thickness, int steps) {
  auto* r = new tagQytRecord;
  r->Reset_Record();
  r->m_dwProcessNo = no;
  r->m_byLevel[2] = static_cast<BYTE>(material);
  r->m_byLevel[3] = static_cast<BYTE>(thickness);
  r->m_byLevel[6] = 0;  // outer contour
  // These integers are in thousandths: the tree shows 100 as 0.100mm, 50000 as 50.0 and 1500 as
  // 1.5.
  r->m_dwCompensation = 100;
  r->m_dwEfficiency = 50000;
  r->m_dwRoughness = 1500;
  for (int i = 0; i < steps; ++i) {
    tagQytStep s;
    DWORD w1 = 0, w2 = 0;
    // Thickness and material go into every step's packed words as well as into the level bytes
    // above, so the record and its steps agree.
    Pack_HFWord(thickness, 0, 0, 1, 0, 2, 3, material, w1, w2);
    s.m_dwCode1 = w1;
    s.m_dwCode2 = w2;
    // Gives 0.10, 0.09, 0.08 and so on; the editor refuses a later cut whose allowance is larger
    // than the one before.
    s.m_doOffset = 0.1 - 0.01 * i;
    s.m_dwTracking = 60;
    s.m_dwWireSpeed = 1;
    s.m_doLimitSpeed = 100;
    r->Add_Step(s);
  }
  // A fixed date lets the tests compare the tree text and the loaded time stamps exactly.
  r->Set_Date(2024, 5, 6, 7, 8, 9);
  return r;
}

// Runs the tests under skin 17 with a scratch directory as the data path. The constructor saves
// the process-wide settings it changes and the destructor puts them back, so no test sees
// another's values. The destructor's body runs before the members are destroyed, so the data path
// is restored while the scratch directory object still exists.
struct VarsenTest : ::testing::Test {
  LayoutScope layout{17};
  ScratchDir dir{"varsen"};
  kes::ui::TestDriver driver;
  CString savedData;
  int savedFact, savedUser;
  double savedMaxSpeed;
  VarsenTest() {
    // The expected messages are the Chinese texts, so these must be loaded before a dialog is
    // opened or validated.
    LoadChineseTexts();
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strDataPath = dir.path.string().c_str();
    std::filesystem::create_directories(dir.path / "Plugin");
    savedFact = g_pGlobalParam->m_bFactPassOK;
    savedUser = g_pGlobalParam->m_bUserPassOK;
    // With both flags set, Add, Update and Delete run without asking for a password; the password
    // test clears them itself.
    g_pGlobalParam->m_bFactPassOK = g_pGlobalParam->m_bUserPassOK = 1;
    savedMaxSpeed = g_pGlobalParam->m_doRange_General_Max_MaxSpeed;
    // The speed limit cases rely on this maximum: 5000.0 passes and 5000.5 is refused.
    g_pGlobalParam->m_doRange_General_Max_MaxSpeed = 5000.0;  // the settings file's default
  }
  ~VarsenTest() override {
    g_pLangStrings->m_strDataPath = savedData;
    g_pGlobalParam->m_bFactPassOK = savedFact;
    g_pGlobalParam->m_bUserPassOK = savedUser;
    g_pGlobalParam->m_doRange_General_Max_MaxSpeed = savedMaxSpeed;
  }
  std::string File() const { return dir.File("Brennic_Varsen.qyt"); }
  // A file whose factory list holds the numbers given (two steps each), passwords as given.
  void WriteDatabase(std::initializer_list<DWORD> factory, std::initializer_list<DWORD> user = {}) {
    // Factory and user records differ in material, thickness and number of cuts (two against
    // three), so a record loaded from the wrong list shows up.
    CQytDatabase db;
    for (DWORD no : factory) db.Add_Record(MakeRecord(no, 1, 3, 2), false);
    for (DWORD no : user) db.Add_Record(MakeRecord(no, 2, 4, 3), true);
    char pw[kQytPasswordField] = {};
    Qyt_PasswordField(pw, "fac");
    db.Set_FactoryPassword(pw);
    Qyt_PasswordField(pw, "usr");
    db.Set_UserPassword(pw);
    ASSERT_TRUE(db.Save_File(File()));
  }
  // Loads the file afresh, so the result is what was saved and not what an editor holds in memory.
  std::vector<DWORD> Numbers(bool user) {
    CQytDatabase db;
    EXPECT_EQ(db.Load_File(File()), QytLoadResult::Loaded);
    std::vector<DWORD> out;
    for (POSITION pos = db.List(user).GetHeadPosition(); pos;) out.push_back(DWORD{db.List(user).GetNext(pos)->m_dwProcessNo});
    return out;
  }
  // The handler is registered first because DoModal does not return until the dialog closes. The
  // action must therefore end by pressing a button that closes it.
  INT_PTR Run(CDlgDataBaseEdit_Varsen_New& dlg, std::function<void(DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    return dlg.DoModal();
  }
  static bool RowOn(DialogAccess& d, int k) { return Control(d, kVarsenRows[k].rowSwitch).value == "checked"; }
};
}  // namespace

TEST_F(VarsenTest, RowSwitchesFollowTheCutCount) {
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  dlg.m_nCutCount = 2;
  // The switches act as a level, not one by one. Switching row 3 on also switches on row 2, giving
  // four cuts; switching it off again leaves rows 0 to 2, which is three cuts and not the two it
  // began with.
  Run(dlg, [](DialogAccess& d) {
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Control(d, kVarsenRows[k].allowance).enabled, k < 2) << k;
    Click(d, kVarsenRows[3].rowSwitch);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(RowOn(d, k), k < 4) << k;
    EXPECT_TRUE(Control(d, kVarsenRows[3].pulseWidth).enabled);
    Click(d, kVarsenRows[3].rowSwitch);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(RowOn(d, k), k < 3) << k;
    EXPECT_FALSE(Control(d, kVarsenRows[3].tracking).enabled);
    Click(d, IDCANCEL);
  });
  // The count follows the switches at once, so it has changed even though the dialog was
  // cancelled.
  EXPECT_EQ(dlg.m_nCutCount, 3);
}

TEST_F(VarsenTest, ValidationChecksOrderThenRangesFromTheLastCut) {
  struct Case {
    int cuts;
    double allowance[3];
    int tracking[3];
    double limit[3];
    // Equal allowances pass the order check and a rising one fails it. The last row shows the
    // order of checks: 1.5 twice is in order, so the range check is reached, and it names cut 2
    // although cut 1 is out of range too.
    const char* message;  // nullptr: passes
  } cases[] = {
      {3, {0.10, 0.10, 0.05}, {0, 0, 0}, {0, 0, 0}, nullptr},
      {2, {0.05, 0.06, 0}, {0, 0, 0}, {0, 0, 0}, "第 2 的偏移量无效, 请重新设置偏移量!"},
      {1, {0.1, 0, 0}, {251, 0, 0}, {0, 0, 0}, "第 1 刀的跟踪必须在:0 - 250之间!"},
      {2, {0.1, 0.05, 0}, {10, 251, 0}, {0, 0, 0}, "第 2 刀的跟踪必须在:0 - 250之间!"},
      {1, {0.1, 0, 0}, {250, 0, 0}, {5000.0, 0, 0}, nullptr},
      {1, {0.1, 0, 0}, {0, 0, 0}, {5000.5, 0, 0}, "第 1 刀的限速必须在:0.0 - 5000.0之间!"},
      {2, {1.5, 1.5, 0}, {0, 0, 0}, {0, 0, 0}, "第 2 刀的偏移量必须在:0.000mm - 1.000mm之间!"},
  };
  for (const Case& c : cases) {
    // A driver for each case keeps its message list apart, so exactly one text, or none, can be
    // expected.
    kes::ui::TestDriver local;
    CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
    dlg.m_nCutCount = c.cuts;
    for (int i = 0; i < 3; ++i) {
      dlg.m_doAllowance[i] = c.allowance[i];
      dlg.m_nTracking[i] = c.tracking[i];
      dlg.m_doLimitSpeed[i] = c.limit[i];
    }
    // Validation works on the dialog's members, so it can be called without opening the dialog.
    EXPECT_EQ(dlg.Validate_Rows(), c.message ? FALSE : TRUE) << c.cuts << " " << c.allowance[0];
    const auto& shown = local.MessageBoxTexts();
    if (c.message) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], c.message);
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

// The number fields as one table: the first cut's allowance, tracking and speed limit on OK (the
// settings' ranges, the dialog's own messages), the process number and the compensation on Add,
// efficiency and roughness any finite number.
TEST_F(VarsenTest, EachFieldTakesTheEndsOfItsRangeAndRefusesJustBeyondThem) {
  const std::string kNumber = "Please enter a number.", kInt = "Please enter an integer.";
  const VarsenRowIds& r = kVarsenRows[0];
  const UINT id = IDD_DB_EDIT_VARSEN;
  // Each row gives a value just below the range, its two ends, a value just above, the two
  // refusals and the message for text that is no number. The button is the one whose handler
  // checks the field: OK, or 244 for Add. For fields without limits the outer values are 1e309 and
  // -1e309, which overflow a double and so are refused as not being numbers.
  const struct {
    kes::ui::testing::FieldRange range;
    int button;
  } rows[] = {
      {{"Varsen", id, r.allowance, "-0.001", "0", "1", "1.001", "第 1 刀的偏移量必须在:0.000mm - 1.000mm之间!",
        "第 1 刀的偏移量必须在:0.000mm - 1.000mm之间!", kNumber},
       IDOK},
      {{"Varsen", id, r.tracking, "-1", "0", "250", "251", "第 1 刀的跟踪必须在:0 - 250之间!",
        "第 1 刀的跟踪必须在:0 - 250之间!", kInt},
       IDOK},
      {{"Varsen", id, r.speedLimit, "-0.1", "0", "5000", "5000.1", "第 1 刀的限速必须在:0.0 - 5000.0之间!",
        "第 1 刀的限速必须在:0.0 - 5000.0之间!", kNumber},
       IDOK},
      {{"Varsen", id, 356, "-1e309", "-1e308", "1e308", "1e309", kNumber, kNumber, kNumber}, IDOK},
      {{"Varsen", id, 357, "-1e309", "-1e308", "1e308", "1e309", kNumber, kNumber, kNumber}, IDOK},
      {{"Varsen", id, 347, "0", "1", "3000", "3001", "工艺号必须在1到3000之间!", "工艺号必须在1到3000之间!", kInt}, 244},
      {{"Varsen", id, 351, "0.049", "0.05", "0.15", "0.151", "钼丝补偿值在0.05到0.15之间!",
        "钼丝补偿值在0.05到0.15之间!", kNumber},
       244},
  };
  for (const auto& row : rows)
    kes::ui::testing::CheckFieldRange(driver, row.range, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
      // One cut with a valid allowance leaves the field under test as the only reason for a
      // refusal.
      dlg.m_nCutCount = 1;
      dlg.m_aCutParam[0].m_doOffset = 0.1;
      // Add keeps the editor open either way: its message tells the refusal.
      kes::ui::testing::TypeAndPressOnce(driver, typed, row.button, templateId, stayedOpen, [&] { dlg.DoModal(); });
    });
}

TEST_F(VarsenTest, ThicknessChangeResetsPulseIntervalAndPeakOfEveryRow) {
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  dlg.m_nCutCount = 3;
  for (int i = 0; i < 7; ++i) {
    DWORD w1 = 0, w2 = 0;
    // Only the last of the seven records has material 5, so the material list below shows which
    // record it was filled from, even with a cut count of 3.
    Pack_HFWord(3, 0, 0, 2, 1, 0, 0, i == 6 ? 5 : 1, w1, w2);
    dlg.m_aCutParam[i].m_dwBM0 = w1;
    dlg.m_aCutParam[i].m_dwBM1 = w2;
  }
  Run(dlg, [](DialogAccess& d) {
    EXPECT_EQ(Control(d, kVarsenMaterialList).value, Control(d, kVarsenMaterialList).items.at(5));  // the last cut's
    // Moves the three active rows off the first entry, so that the reset caused by the thickness
    // change can be seen.
    for (int k = 0; k < 3; ++k) Pick(d, kVarsenRows[k].peakCurrent, 3);
    Pick(d, kVarsenThicknessList, 6);
    // The rows beyond the cut count must be reset as well, so all seven are checked.
    for (int k = 0; k < 7; ++k)
      for (int id : {kVarsenRows[k].pulseWidth, kVarsenRows[k].interval, kVarsenRows[k].peakCurrent}) {
        const auto c = Control(d, id);
        ASSERT_FALSE(c.items.empty()) << id;
        EXPECT_EQ(c.value, c.items[0]) << id;
      }
    Click(d, IDCANCEL);
  });
}

TEST_F(VarsenTest, OkWritesEverySevenRecordsAndTheFile) {
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  dlg.m_nCutCount = 2;
  for (int i = 0; i < 7; ++i) {
    // All seven allowances are equal, which the order check accepts.
    dlg.m_aCutParam[i].m_doOffset = 0.1;
    dlg.m_aCutParam[i].m_dwVFSpeed = 60;
  }
  // Row 5 lies beyond the two cuts in use; its speed limit must come back from OK unchanged.
  dlg.m_aCutParam[5].m_doLimitSpeed = 12.5;
  dlg.m_aCutParam[5].m_dwBM1 = 0xFFFF0000u;  // bits no list keeps: a row beyond the count is repacked too
  ASSERT_EQ(Run(dlg,
                [](DialogAccess& d) {
                  Pick(d, kVarsenRows[0].tension, 4);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_DOUBLE_EQ(double{dlg.m_aCutParam[5].m_doLimitSpeed}, 12.5);
  EXPECT_EQ(DWORD{dlg.m_aCutParam[5].m_dwBM1}, 0u);
  EXPECT_EQ(HFWord_GetWireTension(dlg.m_aCutParam[0].m_dwBM1), 4);
  EXPECT_TRUE(std::filesystem::exists(File()));  // OK creates the missing file
}

TEST_F(VarsenTest, AddChecksNumberAndCompensationAndTakesTheNextFreeNumber) {
  WriteDatabase({1, 2, 3});
  // The raw bytes are kept so that the comparison after Cancel covers the whole file, not only the
  // record numbers.
  const auto before = ReadAll(File());
  // The typed number is checked for its range only. 2 is already in the file and is still
  // accepted, because the new record gets the next free number instead.
  struct Try {
    const char* no;
    const char* comp;
    const char* refusal;
  } tries[] = {
      {"0", "0.1", "工艺号必须在1到3000之间!"},     {"3001", "0.1", "工艺号必须在1到3000之间!"},
      {"5", "0.151", "钼丝补偿值在0.05到0.15之间!"}, {"3000", "0.15", nullptr},
      {"2", "0.1", nullptr},
  };
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  dlg.m_nCutCount = 1;
  dlg.m_aCutParam[0].m_doOffset = 0.1;
  Run(dlg, [&](DialogAccess& d) {
    for (const Try& t : tries) {
      Set(d, 347, t.no);
      Set(d, 351, t.comp);
      Click(d, 244);
    }
    EXPECT_EQ(Control(d, 347).value, "2");  // the edit keeps what was typed
    const auto items = Control(d, 344).items;
    // Three records from the file plus the two accepted tries; the three refused ones add nothing.
    EXPECT_EQ(Roots(items), 5u);
    Click(d, IDCANCEL);
  });
  std::vector<std::string> refusals;
  for (const Try& t : tries)
    if (t.refusal) refusals.push_back(t.refusal);
  EXPECT_EQ(driver.MessageBoxTexts(), refusals);
  EXPECT_EQ(ReadAll(File()), before);  // Cancel writes nothing

  // The first editor's adds were dropped, so this one starts from 1, 2, 3 again. Typing 2 stores
  // record 4, and only OK brings it into the file.
  CDlgDataBaseEdit_Varsen_New again(IDD_DB_EDIT_VARSEN);
  again.m_nCutCount = 1;
  Run(again, [](DialogAccess& d) {
    Set(d, 347, "2");
    Click(d, 244);
    Click(d, IDOK);
  });
  EXPECT_EQ(Numbers(false), (std::vector<DWORD>{1, 2, 3, 4}));
}

TEST_F(VarsenTest, TreesLoadRecordsAndUpdateRewritesInPlace) {
  WriteDatabase({1, 2}, {7});
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  Run(dlg, [](DialogAccess& d) {
    const auto factory = Control(d, 344).items;
    // Two records, each with one root line and two cut lines, make six items.
    ASSERT_EQ(factory.size(), 6u);
    EXPECT_EQ(factory[0].find("工艺号:"), 0u) << factory[0];
    EXPECT_NE(factory[0].find("- 加工次数2- "), std::string::npos) << factory[0];
    EXPECT_NE(factory[0].find("钼丝补偿0.100mm- 效率50.0- 光洁度1.5-- 外形-- 2024-05-06 07:08:09"), std::string::npos)
        << factory[0];
    EXPECT_EQ(factory[1].find("第1刀- 余量0.100mm- 脉宽"), 0u) << factory[1];
    // Switches to the user database before a record is picked from its tree; the reload at the end
    // confirms that the update went to the user list.
    Pick(d, 252, 1);
    Pick(d, 346, 0);  // user record 7: three steps
    EXPECT_EQ(Control(d, 347).value, "7");
    // Loading a record sets the cut count from its steps: three steps switch on rows 0 to 2.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(RowOn(d, k), k < 3) << k;
    Set(d, kVarsenRows[0].tracking, "99");
    Click(d, 245);
    Set(d, 347, "8");  // no such record: a message, nothing rewritten
    Click(d, 245);
    Click(d, IDOK);
  });
  // A single message shows that the first update went through silently and only number 8 was
  // refused.
  EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"数据库中没有搜索到需要更新的记录, 您可以添加一条新的记录!"}));
  INT stamp[6] = {};
  // Record 6 is beyond the three cuts loaded, so its stamp shows that unused records are dated
  // too.
  std::memcpy(stamp, dlg.m_aCutParam[6].m_nTime, sizeof stamp);  // every record gets the loaded date
  EXPECT_EQ(std::vector<INT>(stamp, stamp + 6), (std::vector<INT>{2024, 5, 6, 7, 8, 9}));
  CQytDatabase db;
  ASSERT_EQ(db.Load_File(File()), QytLoadResult::Loaded);
  tagQytRecord* r = nullptr;
  ASSERT_TRUE(db.Find_RecordById(r, 7, true));
  EXPECT_EQ(DWORD{r->m_lstSteps.GetHead()->m_dwTracking}, 99u);
  EXPECT_EQ(DWORD{r->m_dwStepCount}, 3u);
  // The update changed record 7 itself; an appended copy would show here as a second number.
  EXPECT_EQ(Numbers(true), (std::vector<DWORD>{7}));
}

TEST_F(VarsenTest, DeleteSelectsTheNextOrTheLastRecord) {
  WriteDatabase({1, 2, 3});
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  Run(dlg, [](DialogAccess& d) {
    // Record 3 is the last, so there is no next one to select and the editor falls back to the new
    // last record, 2.
    Set(d, 347, "3");
    Click(d, 246);
    EXPECT_EQ(Control(d, 347).value, "2");  // the new last record is loaded
    // No record 9 exists, so this delete brings the one expected message and removes nothing.
    Set(d, 347, "9");
    Click(d, 246);
    Click(d, IDOK);
  });
  EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"工厂数据库中已经没有加工参数了!"}));
  EXPECT_EQ(Numbers(false), (std::vector<DWORD>{1, 2}));
}

TEST_F(VarsenTest, DeletingTheOnlyRecordLeavesTheTreeEmptyAndTheRows) {
  WriteDatabase({1});
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  Run(dlg, [](DialogAccess& d) {
    // 0.3 differs from the deleted record's 0.100, so finding it afterwards shows that the rows
    // were neither reloaded nor cleared.
    Set(d, kVarsenRows[0].allowance, "0.3");
    Set(d, 347, "1");
    Click(d, 246);
    EXPECT_TRUE(Control(d, 344).items.empty());
    EXPECT_EQ(Control(d, kVarsenRows[0].allowance).value, "0.3");
    Click(d, IDCANCEL);
  });
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  // The delete was made in memory only, and Cancel leaves the record in the file.
  EXPECT_EQ(Numbers(false), (std::vector<DWORD>{1}));
}

TEST_F(VarsenTest, AddWithoutAFreeNumberBelowTheLimitAddsNothing) {
  CQytDatabase full;
  // With 1 to 2999 taken, the next number would be 3000, and Add does not hand that out. The typed
  // 5 passes the range check, so the message comes from the search for a free number.
  for (DWORD no = 1; no <= 2999; ++no) full.Add_Record(MakeRecord(no, 0, 0, 1), false);
  ASSERT_TRUE(full.Save_File(File()));
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  Run(dlg, [](DialogAccess& d) {
    Set(d, 347, "5");
    Set(d, kVarsenRows[0].allowance, "0.1");
    Click(d, 244);
    Click(d, IDOK);
  });
  EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"数据库中没有要更新的记录, 您可以添加一条新的记录!"}));
  EXPECT_EQ(Numbers(false).size(), 2999u);
}

TEST_F(VarsenTest, QueryNarrowsTheShownTreeOnlyWhenSomethingMatches) {
  WriteDatabase({1, 2}, {7});
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  Run(dlg, [this](DialogAccess& d) {
    Set(d, 347, "2");
    Set(d, kVarsenRows[0].allowance, "0.1");
    // The file's factory records have material 1; the added one gets 4, so a query by material can
    // single it out.
    Pick(d, kVarsenMaterialList, 4);
    Click(d, 244);  // record 3, material 4
    ASSERT_EQ(Roots(Control(d, 344).items), 3u);
    // Registered before the click on 1080, because that click opens the query as a modal dialog
    // and returns only after it has closed.
    driver.OnDialog([](DialogAccess& q) {
      Pick(q, 350, 4);
      // With these four ticked, the material picked above is enough to narrow three records to
      // one.
      for (int id : {1086, 1087, 1088, 1089}) ASSERT_TRUE(q.SetCheck(id, true, nullptr)) << id;
      Click(q, IDOK);
    });
    Click(d, 1080);
    EXPECT_EQ(Roots(Control(d, 344).items), 1u);
    // The user tree keeps its one record; the query touched only the factory tree.
    EXPECT_EQ(Roots(Control(d, 346).items), 1u);
    driver.OnDialog([](DialogAccess& q) {
      Pick(q, 350, 7);  // no record
      Click(q, IDOK);
    });
    Click(d, 1080);
    // Nothing has material 7, so the tree keeps the earlier result: it is neither emptied nor set
    // back to all three records.
    EXPECT_EQ(Roots(Control(d, 344).items), 1u);
    Click(d, IDCANCEL);
  });
}

TEST_F(VarsenTest, PasswordsAreAskedOnceAndAChangeSavesWithoutTheChange) {
  WriteDatabase({1});
  // Clearing both flags makes the editor ask; at the end only the factory flag may be set, as only
  // that list was changed.
  g_pGlobalParam->m_bFactPassOK = 0;
  g_pGlobalParam->m_bUserPassOK = 0;
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  Run(dlg, [this](DialogAccess& d) {
    Set(d, 347, "5");
    Set(d, kVarsenRows[0].allowance, "0.1");
    // A new factory password: saved at once, the add is not done.
    driver.OnDialog([](DialogAccess& p) {
      // 378 takes the current password, which WriteDatabase set to fac, and 379 and 380 take the
      // new one twice.
      Set(p, 378, "fac");
      Set(p, 379, "new");
      Set(p, 380, "new");
      Click(p, IDOK);
    });
    // The answer to the question raised by the password change has to be waiting before the click
    // that leads to it.
    driver.Push("%answer yes");
    Click(d, 244);
    EXPECT_EQ(Roots(Control(d, 344).items), 1u);
    driver.OnDialog([](DialogAccess& p) {
      // The new password is already the valid one, and entering it alone lets the add go ahead.
      Set(p, 378, "new");
      Click(p, IDOK);
    });
    Click(d, 244);
    EXPECT_EQ(Roots(Control(d, 344).items), 2u);
    Set(d, 347, "6");
    Click(d, 244);  // not asked again
    EXPECT_EQ(Roots(Control(d, 344).items), 3u);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(g_pGlobalParam->m_bFactPassOK, 1);
  EXPECT_EQ(g_pGlobalParam->m_bUserPassOK, 0);
  CQytDatabase db;
  ASSERT_EQ(db.Load_File(File()), QytLoadResult::Loaded);
  // The password change outlives Cancel because it was saved at once, unlike the adds.
  EXPECT_EQ(std::string(Qyt_PasswordText(db.Get_FactoryPassword())), "new");
  EXPECT_EQ(Numbers(false), (std::vector<DWORD>{1}));  // the adds went with Cancel
}

TEST_F(VarsenTest, AFileThatDidNotLoadIsNeverWrittenOver) {
  // The file begins with the .qyt tag but does not load, so the editor opens with an empty tree.
  Bytes().Text(".qyt", 4).Put<DWORD>(10).Put<DWORD>(0).Put<DWORD>(5).Put<DWORD>(0).Zeros(20).WriteTo(File());
  const auto before = ReadAll(File());
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  EXPECT_EQ(Run(dlg,
                [](DialogAccess& d) {
                  EXPECT_TRUE(Control(d, 344).items.empty());
                  Set(d, 347, "1");
                  Set(d, kVarsenRows[0].allowance, "0.1");
                  // Add followed by OK is the path that would normally write the file. OK still
                  // closes the editor with IDOK, but the bytes must stay the same.
                  Click(d, 244);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_FALSE(dlg.Can_SaveDatabase());
  ASSERT_FALSE(driver.MessageBoxTexts().empty());
  EXPECT_EQ(ReadAll(File()), before);
}

namespace {
struct VarsenQueryTest : VarsenTest {
  std::string Ini(const char* key) {
    char buf[64] = {};
    GetPrivateProfileString("DataBaseQuery_Varsen", key, "<none>", buf, sizeof buf,
                            CDlgDataBaseQuery_Varsen::SettingsFile());
    return buf;
  }
};
}  // namespace

TEST_F(VarsenQueryTest, FreshSettingsThenOkStoresThemWithSixDecimals) {
  CDlgDataBaseQuery_Varsen dlg(IDD_DB_QUERY_VARSEN);
  driver.OnDialog([](DialogAccess& d) {
    EXPECT_EQ(Control(d, 350).value, "模具钢");
    EXPECT_EQ(Control(d, 352).value, "checked");
    for (int id : {1085, 1086, 1087, 1088, 1089}) EXPECT_EQ(Control(d, id).value, "unchecked") << id;
    // Compared as numbers, so the way a zero is written in the edit does not matter.
    for (int id : {1081, 1082, 1083, 1084, 1035, 1036}) EXPECT_DOUBLE_EQ(std::atof(Control(d, id).value.c_str()), 0) << id;
    // The list index is what gets stored: entry 2 becomes the text 2 and is shown as 黄铜 on the
    // next run.
    Pick(d, 350, 2);
    Set(d, 1081, "10");
    Set(d, 1082, "50");
    Click(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Ini("m_dwM"), "2");
  EXPECT_EQ(Ini("m_doHeightMin"), "10.000000");
  EXPECT_EQ(Ini("m_doHeightMax"), "50.000000");
  EXPECT_EQ(Ini("m_bIgnoreRoughness"), "0");
  // Cancel writes nothing; the next run shows the stored values.
  CDlgDataBaseQuery_Varsen next(IDD_DB_QUERY_VARSEN);
  driver.OnDialog([](DialogAccess& d) {
    EXPECT_EQ(Control(d, 350).value, "黄铜");
    Set(d, 1081, "20");
    Click(d, IDCANCEL);
  });
  next.DoModal();
  EXPECT_EQ(Ini("m_doHeightMin"), "10.000000");
}

// The query's bounds take any finite number, and what OK stores reads back as typed, the largest
// included (its six-decimal text runs to over 300 characters).
TEST_F(VarsenQueryTest, BoundsTakeAnyFiniteNumberAndReadBackAsStored) {
  const std::string kNumber = "Please enter a number.";
  // Every bound is tested in the same way, with a new dialog for each value typed.
  for (int field : {1081, 1082, 1083, 1084, 1035, 1036}) {
    const kes::ui::testing::FieldRange row = {"Varsen query", IDD_DB_QUERY_VARSEN, field, "-1e309", "-1e308", "1e308",
                                              "1e309", kNumber, kNumber, kNumber};
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      CDlgDataBaseQuery_Varsen dlg(IDD_DB_QUERY_VARSEN);
      kes::ui::testing::TypeAndPressOnce(driver, typed, IDOK, templateId, stayedOpen, [&] { dlg.DoModal(); });
    });
  }
  CDlgDataBaseQuery_Varsen dlg(IDD_DB_QUERY_VARSEN);
  driver.OnDialog([](DialogAccess& d) {
    Set(d, 1081, "-1e308");
    Set(d, 1082, "1.5e300");
    Click(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  CDlgDataBaseQuery_Varsen again(IDD_DB_QUERY_VARSEN);
  again.Load_QuerySettings();
  // Exact comparison works here: doubles this large have no fractional part, so text with six
  // decimals loses nothing.
  EXPECT_EQ(again.m_doHeightMin, -1e308);
  EXPECT_EQ(again.m_doHeightMax, 1.5e300);
}

TEST_F(VarsenQueryTest, StoredMaterialOutsideTheListAndNoMaterial) {
  // Written before the dialog opens, since the stored value is read then. 12 is no entry of the
  // list, so the first one is shown, as with fresh settings.
  WritePrivateProfileString("DataBaseQuery_Varsen", "m_dwM", "12", CDlgDataBaseQuery_Varsen::SettingsFile());
  CDlgDataBaseQuery_Varsen dlg(IDD_DB_QUERY_VARSEN);
  driver.OnDialog([](DialogAccess& d) {
    EXPECT_EQ(Control(d, 350).value, "模具钢");
    Click(d, IDCANCEL);
  });
  dlg.DoModal();
  // No material (the list's selection -1) is stored as -1 and opens on the first entry.
  CDlgDataBaseQuery_Varsen none(IDD_DB_QUERY_VARSEN);
  // As a DWORD, -1 is 4294967295; the check below makes sure that it is written as a signed
  // number.
  none.m_dwM = static_cast<DWORD>(-1);
  none.Save_QuerySettings();
  EXPECT_EQ(Ini("m_dwM"), "-1");
  driver.OnDialog([](DialogAccess& d) {
    EXPECT_EQ(Control(d, 350).value, "模具钢");
    Click(d, IDCANCEL);
  });
  none.DoModal();
}
