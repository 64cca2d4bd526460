// The user-table editor of brennic_dx.mdb run headless on small tables of its own: the key handed
// in applied to the options, the cut boxes, the two forms, Add, Update, Delete, the query on OK,
// the tree texts, the option cascade, the password gate and the key lists that mirror the tables.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/procdb/SwitchWord.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DialogAccess;

namespace {
using Dlg = CDlgDataBaseEdit_Dorum_DBUser;

// In hex this is 0x01000211. Read against the options named beside it, that is wire index 1, fluid
// and material 0, thickness index 2, cuts index 1 (two cuts) and roughness index 1.
constexpr DWORD kKeyA = 16777745u;  // 0.18, 水基液, 钢(硬), 30, 2 cuts, 3.2
// In hex this is 0x00140B32: wire index 0, fluid 1, material 4, thickness 0x0B = 11, cuts 3 (four
// cuts), roughness 2. Keys A and B differ in all six groups, so a test can tell at once which of
// the two is applied.
constexpr DWORD kKeyB = 1313586u;   // 0.12, 油基液, 硬质合金, 280, 4 cuts, 1.6
// The option boxes of kKeyA and kKeyB.
const int kBoxesA[] = {504, 506, 509, 513, 516, 519};
// One box per group, in the order wire, fluid, material, thickness, cuts, roughness. The ids do
// not rise with the index: four cuts is 534 after 515 to 517, and 280 mm is 530.
const int kBoxesB[] = {503, 507, 522, 530, 534, 520};
// Listed group by group in option order, not by rising id: three wires, two fluids, five
// materials, eleven thicknesses, four cut counts, three roughnesses. Enabled and CheckedOptions
// report in this order, so expected lists must follow it too, for example 511, 522, 513.
const int kAllOptions[] = {503, 504, 505, 506, 507, 509, 510, 511, 521, 522, 512, 513, 514, 525,
                           526, 527, 528, 523, 524, 529, 530, 515, 516, 517, 534, 518, 519, 520};

// The type column holds the key as plain decimal text, and a row is found by that exact text.
// OkTakesTheLastOfTheMatchingSets shows that a trailing space or a leading zero makes a row not
// match.
std::string Text(DWORD key) { return std::to_string(key); }

// A set of a table: cut n has the pulse code 10 * no + n, interval code n, offset 0.01 n, wire
// speed 1, tracking 5, speed limit 100 + n and the switch word given.
struct SetRow {
  // Also drives the pulse codes, so a value read back names its set and cut: 32 can come from cut
  // 2 of set 3.
  int no;
  std::string type;
  // Goes into the cut-count column alone. The key in the type column has its own cuts index, and
  // some tests make the two disagree on purpose to see which one the editor follows.
  int cuts = 2;
  double roughness = 3.2;
  int inner = 0;
  // The tree row shows this column, not the material in the key: a set with key A, whose material
  // is 钢(硬), is listed as 铜.
  const char* material = "铜";
  // The tree texts read this word as HP 1, L 0, C 1, FP 2, SV 5, IP 10, FON 3, Q 1, TT 2. Having C
  // and Q at 1 makes the hidden switches visible in those texts.
  DWORD word = 0x142D16u;
  double wire = 0.18;
};

// Both tables are emptied before each test, so the rows a test adds are all there is. gtest builds
// a new fixture per test, but loops inside one test must clear the table themselves.
struct DorumUserTest : DbEditorTestBase {
  DorumUserTest() {
    folder.Exec("brennic_dx.mdb", "DELETE FROM [GY_USER]");
    folder.Exec("brennic_dx.mdb", "DELETE FROM [GY_FACT]");
  }
  // Thickness 30 and 水基液 are fixed here whatever key the row carries. A row with key B therefore
  // contradicts its own columns, which shows whether the options come from the key or from the
  // columns.
  void Add(const char* table, const SetRow& s) {
    std::string cols = "[工艺号],[材料],[钼丝直径],[工件厚度],[钼丝补偿],[效率],[光洁度],[是内孔],[加工次数],[工作液],[类型]";
    std::string vals = std::to_string(s.no) + ",'" + s.material + "'," + std::to_string(s.wire) + ",30,0.1,80," +
                       std::to_string(s.roughness) + "," + std::to_string(s.inner) + "," + std::to_string(s.cuts) +
                       ",'水基液','" + s.type + "'";
    // All seven cuts are filled even when the set counts fewer. The cuts above the count then hold
    // known values, such as speed limit 104 in cut 4, and a test can see whether they were read or
    // overwritten.
    for (int n = 1; n <= 7; ++n) {
      const std::string c = "[第" + std::to_string(n) + "刀";
      cols += "," + c + "余量]," + c + "脉宽]," + c + "脉间距]," + c + "丝速]," + c + "跟踪]," + c + "加工限速]," + c + "BM0]";
      vals += "," + std::to_string(0.01 * n) + "," + std::to_string(10 * s.no + n) + "," + std::to_string(n) + ",1,5," +
              std::to_string(100 + n) + "," + std::to_string(s.word);
    }
    folder.Exec("brennic_dx.mdb", ("INSERT INTO [" + std::string(table) + "] (" + cols + ") VALUES (" + vals + ")").c_str());
  }
  // The recordset may stand at its end when there is no such number, so a caller that is not sure
  // of the row should test IsEOF first.
  std::unique_ptr<COdbcGYFact_DX> Row(BOOL factory, int no) {
    auto rs = std::make_unique<COdbcGYFact_DX>(nullptr, "Q:\\D");
    rs->OpenLine(factory, no);
    return rs;
  }
  // The process numbers and keys of a table.
  std::map<int, std::string> Keys(BOOL factory) {
    COdbcGYFact_DX rs(nullptr, "Q:\\D");
    rs.OpenAll(factory);
    std::map<int, std::string> out;
    for (; !rs.IsEOF(); rs.MoveNext()) out[rs.m_nGYNo] = std::string(rs.m_strType);
    return out;
  }
  // Whether a column of a user row is NULL (a column the editor left to the database).
  bool IsNull(int no, const char* column) {
    CDatabase db;
    db.OpenEx("DSN=MS Access Database;DBQ=Q:\\D\\brennic_dx.mdb;");
    kes::odbc::Statement st(db.GetConnection());
    std::string err;
    kes::odbc::Param v;
    const std::string sql = std::string("SELECT ") + column + " FROM [GY_USER] WHERE [工艺号]=" + std::to_string(no);
    EXPECT_TRUE(st.Exec(sql, {}, &err)) << err;
    EXPECT_EQ(st.Fetch(&err), 1) << sql;
    st.Get(1, kes::odbc::Kind::Double, v, &err);
    return v.kind == kes::odbc::Kind::Null;
  }
  // The action has to be registered first, since DoModal does not return until the dialog has
  // ended. Each action therefore finishes by clicking OK or Cancel.
  INT_PTR Run(Dlg& dlg, std::function<void(DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    return dlg.DoModal();
  }
  // The list grows over the whole test, also across several dialogs, so a test that loops notes
  // its size first and compares just the tail.
  std::vector<std::string> Messages() const { return driver.MessageBoxTexts(); }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the
  // test that called it.
  static void Check(DialogAccess& d, int id, bool on = true) { ASSERT_TRUE(d.SetCheck(id, on, nullptr)) << id; }
  // Takes exactly six ids, one per group. The tests call it with the window expanded, where every
  // option is enabled; collapsed, the boxes are limited to combinations found in the table.
  static void Choose(DialogAccess& d, const int (&boxes)[6]) {
    for (int id : boxes) Check(d, id);
  }
  static std::vector<int> Checked(DialogAccess& d, std::initializer_list<int> ids) {
    std::vector<int> out;
    for (int id : ids)
      if (ControlOf(d, id).value == "checked") out.push_back(id);
    return out;
  }
  static std::vector<int> Enabled(DialogAccess& d) {
    std::vector<int> out;
    for (int id : kAllOptions)
      if (ControlOf(d, id).enabled) out.push_back(id);
    return out;
  }
  static std::vector<int> CheckedOptions(DialogAccess& d) {
    std::vector<int> out;
    for (int id : kAllOptions)
      if (ControlOf(d, id).value == "checked") out.push_back(id);
    return out;
  }
  static CSize WindowSize(CWnd& w) {
    CRect r;
    w.GetWindowRect(r);
    return CSize(r.Width(), r.Height());
  }
};

// ---- the key handed in, applied to the options ----

TEST_F(DorumUserTest, TheKeyHandedInChoosesTheOptions) {
  // The arguments are indexes in the order wire, fluid, material, thickness, cuts, roughness.
  // Thickness 12 lies one past the index 11 of 280 mm, the last box of its group, and gives the
  // key 12 * 256 = 3072.
  const DWORD keyCode12 = DBKey_Pack(0, 0, 0, 12, 0, 0);
  const DWORD keyAllOnes = DBKey_Pack(1, 1, 1, 2, 1, 1);
  Add("GY_USER", {1, Text(keyCode12), 1});
  Add("GY_USER", {2, Text(keyAllOnes), 2});
  const struct {
    std::string key;
    std::vector<int> checked;
    double thickness, wire, roughness;
    int cuts;
    const char *fluid, *material;
  } cases[] = {
      // Type 0 is not in the table: the table's first key, with the 245 mm of thickness index 12.
      {"0", {503, 506, 509, 529, 515, 518}, 245, 0.12, 6.4, 1, "水基液", "钢(硬)"},
      {Text(keyAllOnes), {504, 507, 510, 513, 516, 519}, 30, 0.18, 3.2, 2, "油基液", "钢(软)"},
  };
  for (const auto& c : cases) {
    Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
    dlg.m_strKey = c.key.c_str();
    Run(dlg, [&](DialogAccess& d) {
      EXPECT_EQ(CheckedOptions(d), (std::vector<int>(c.checked.begin(), c.checked.end()))) << c.key;
      Click(d, IDCANCEL);
    });
    EXPECT_DOUBLE_EQ(dlg.m_doThickness, c.thickness);
    EXPECT_DOUBLE_EQ(dlg.m_doWireDiameter, c.wire);
    EXPECT_DOUBLE_EQ(dlg.m_doRoughness, c.roughness);
    EXPECT_EQ(dlg.m_nCutCount, c.cuts);
    EXPECT_EQ(std::string(dlg.m_strFluid), c.fluid);
    EXPECT_EQ(std::string(dlg.m_strMaterial), c.material);
    // The key as handed in is kept apart from the one applied: in the first case it is still "0"
    // although the options moved to the table's first key.
    EXPECT_EQ(std::string(dlg.m_strKeyAtOpen), c.key);
  }
  EXPECT_TRUE(Messages().empty());
}

// Key A is handed in but has no row to match, so the first option of every group is checked: 0.12,
// 水基液, 钢(硬), 5 mm, one cut, 6.4. OK still runs its query and reports that nothing was found.
TEST_F(DorumUserTest, AnEmptyTableDisablesEveryOptionAndAppliesTypeZero) {
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  dlg.m_strKey = Text(kKeyA).c_str();
  Run(dlg, [&](DialogAccess& d) {
    EXPECT_TRUE(Enabled(d).empty());
    EXPECT_EQ(CheckedOptions(d), (std::vector<int>{503, 506, 509, 512, 515, 518}));
    Click(d, IDOK);
  });
  EXPECT_EQ(std::string(dlg.m_strKey), "0");  // the empty key read as 0, then the query's
  EXPECT_DOUBLE_EQ(dlg.m_doThickness, 5);
  EXPECT_EQ(dlg.m_bQueryOk, 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"用户数据库中没有查询到符合要求的加工参数！"}));
}

// The dialog reads index 12 as 245 mm, but 245 mm packs back as index 2. The query then looks for
// 512 while the row holds 3072. The dialog still returns IDOK, so a caller has to look at
// m_bQueryOk; the cut data stay as they were.
TEST_F(DorumUserTest, AStoredThicknessOf245CannotBeFoundAgain) {
  const DWORD key = DBKey_Pack(0, 0, 0, 12, 0, 0);
  Add("GY_USER", {1, Text(key), 1});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  dlg.m_strKey = Text(key).c_str();
  dlg.m_oTrackParam[0].m_doOffset = 0.5;
  EXPECT_EQ(Run(dlg, [](DialogAccess& d) { Click(d, IDOK); }), IDOK);
  EXPECT_EQ(std::string(dlg.m_strKey), Text(DBKey_Pack(0, 0, 0, 2, 0, 0)));
  EXPECT_EQ(dlg.m_bQueryOk, 0);
  EXPECT_DOUBLE_EQ(double{dlg.m_oTrackParam[0].m_doOffset}, 0.5);
}

// ---- cut boxes and the two forms ----

TEST_F(DorumUserTest, CutBoxesStayAPrefixAndSetTheCutCount) {
  Add("GY_USER", {1, Text(kKeyA)});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  dlg.m_nCutCount = 2;
  Run(dlg, [&](DialogAccess& d) {
    Click(d, 499);
    EXPECT_EQ(Checked(d, {274, 275, 276, 277, 278, 279, 280}), (std::vector<int>{274, 275}));
    Check(d, 277);
    EXPECT_EQ(Checked(d, {274, 275, 276, 277, 278, 279, 280}), (std::vector<int>{274, 275, 276, 277}));
    EXPECT_EQ(Checked(d, {515, 516, 517, 534}), (std::vector<int>{534}));
    EXPECT_TRUE(ControlOf(d, 281 + 9 * 3).enabled);
    Check(d, 277, false);
    EXPECT_EQ(Checked(d, {274, 275, 276, 277, 278, 279, 280}), (std::vector<int>{274, 275, 276}));
    EXPECT_EQ(Checked(d, {515, 516, 517, 534}), (std::vector<int>{517}));
    EXPECT_FALSE(ControlOf(d, 281 + 9 * 3).enabled);
    Check(d, 278);  // five cuts: no option box for them
    EXPECT_TRUE(Checked(d, {515, 516, 517, 534}).empty());
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_nCutCount, 5);
  // The message comes from the fifth cut box. The count is still taken as 5, though no option box
  // stands for it and the key can't be chosen for it.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"没有对应的加工次数"}));
}

TEST_F(DorumUserTest, ExpandShowsEveryOptionAndTheEditingParts) {
  Add("GY_USER", {1, Text(kKeyA)});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    EXPECT_EQ(WindowSize(dlg), CSize(806, 300));
    // While collapsed, the single row's own options are the ones left enabled, one per group.
    // Expanding enables all 28 and collapsing narrows them to the same six again.
    EXPECT_EQ(Enabled(d), (std::vector<int>{504, 506, 509, 513, 516, 519}));
    // The sums reach the same controls in later cut rows: the 441 group steps by 1 per cut, the
    // 448 and 453 groups by 7, so 441 + 6 and 448 + 42 are cut 7.
    for (int id : {1080, 212, 213, 441, 448, 453, 441 + 6, 448 + 42, 453 + 42}) EXPECT_FALSE(ControlOf(d, id).visible) << id;
    EXPECT_EQ(Checked(d, {569, 214}), (std::vector<int>{214}));
    EXPECT_TRUE(ControlOf(d, 346).visible);
    EXPECT_FALSE(ControlOf(d, 344).visible);
    EXPECT_EQ(dlg.m_treeFactory.GetBkColor(), RGB(128, 128, 0));
    Click(d, 499);
    EXPECT_EQ(WindowSize(dlg), CSize(806, 726));
    EXPECT_EQ(ControlOf(d, 499).caption, "︽");
    EXPECT_EQ(Enabled(d).size(), std::size(kAllOptions));
    Click(d, 499);
    EXPECT_EQ(WindowSize(dlg), CSize(806, 300));
    EXPECT_EQ(ControlOf(d, 499).caption, "︾");
    EXPECT_EQ(Enabled(d).size(), 6u);
    Click(d, IDCANCEL);
  });
}

// ---- Add, Update and Delete ----

TEST_F(DorumUserTest, AddWritesTheChosenCutsOnceForItsOptions) {
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    Click(d, 499);
    Choose(d, {504, 506, 509, 513, 517, 519});  // three cuts: cut boxes 1 to 3
    EXPECT_EQ(Checked(d, {274, 275, 276, 277}), (std::vector<int>{274, 275, 276}));
    Set(d, 1064, "12.9");
    Set(d, 1065, "-12.9");
    Set(d, 282, "1.25");
    Pick(d, 434, 2);
    Click(d, 244);
    // The second Add finds the key already stored and is refused with the message checked below,
    // so the tree keeps four items: the set's row and its three cuts.
    Click(d, 244);
    const auto items = ControlOf(d, 346).items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], "工艺号0--钼丝0.180mm--加工液:水基液--材料:钢(硬)--厚度30.000mm--加工次数3--粗细:标准--外形");
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"此加工参数已经存在，无需重新添加!"}));
  ASSERT_EQ(Keys(FALSE), (std::map<int, std::string>{{0, "16777761"}}));
  auto rs = Row(FALSE, 0);
  EXPECT_EQ(rs->m_nTimes, 3);
  // The speed limit column holds whole numbers and the fraction is cut toward zero on both sides:
  // 12.9 gives 12 and -12.9 gives -12, not -13.
  EXPECT_EQ(rs->m_nLimitSpeed[0], 12);
  EXPECT_EQ(rs->m_nLimitSpeed[1], -12);
  // Pulse width is stored as a code in steps of 0.25 us, less one: 1.25 / 0.25 - 1 = 4.
  EXPECT_EQ(rs->m_nPulseWidth[0], 4);
  EXPECT_EQ(DecodeSwitchWord(DWORD(rs->m_nBM0[0])).HP, 2);
  EXPECT_FALSE(IsNull(0, "[第3刀BM0]"));
  for (const char* column : {"[第4刀余量]", "[第4刀BM0]", "[第1刀分组脉宽]", "[第1刀BM1]"}) EXPECT_TRUE(IsNull(0, column)) << column;
}

// Set 1 is in hand and its number is taken, so the new set gets 2, the gap before 3. Number 0 is
// free as well but is not chosen.
TEST_F(DorumUserTest, AddTakesTheLowestFreeNumberWhenItsOwnIsTaken) {
  Add("GY_USER", {1, Text(kKeyB)});
  Add("GY_USER", {3, "7"});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    Click(d, 499);
    Pick(d, 346, 0);  // set 1 in hand
    Choose(d, kBoxesA);
    Click(d, 244);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(Keys(FALSE), (std::map<int, std::string>{{1, Text(kKeyB)}, {2, Text(kKeyA)}, {3, "7"}}));
}

TEST_F(DorumUserTest, UpdateCountsTheUnbrokenRunOfCutBoxes) {
  Add("GY_USER", {1, Text(kKeyB), 4});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    Click(d, 499);
    Pick(d, 346, 0);
    EXPECT_EQ(Checked(d, {274, 275, 276, 277, 278}), (std::vector<int>{274, 275, 276, 277}));
    // Called on the control itself, so the handler that keeps the boxes a prefix does not run and
    // a gap stays. Boxes 1, 2 and 4 are then checked, and Update counts up to the gap: two cuts.
    dlg.m_chkCut[2].SetCheck(BST_UNCHECKED);  // "第2刀" and "第4刀" checked, "第3刀" not
    Set(d, 1064 + 1, "77.5");
    Set(d, 1064 + 3, "88");
    Click(d, 245);
    const auto items = ControlOf(d, 346).items;
    ASSERT_EQ(items.size(), 3u);
    // Built from the stored codes: pulse code 11 gives (11 + 1) * 0.25 = 3.00 us, interval code 1
    // gives OFF2, and in this wording servo 5 reads SV15 and tracking 5 reads SV25.
    EXPECT_EQ(items[1], "第1刀-ON3.00us-OFF2- HP1_L0_C0_FP2_SV15_IP10_FON3_Q0_TT2-YS1-SV25-XS101步每秒");
    Click(d, IDCANCEL);
  });
  auto rs = Row(FALSE, 1);
  EXPECT_EQ(rs->m_nTimes, 2);
  EXPECT_EQ(rs->m_nLimitSpeed[1], 77);
  EXPECT_EQ(rs->m_nLimitSpeed[3], 104);  // above the count: kept
  EXPECT_EQ(DWORD(rs->m_nBM0[0]), BuildSwitchWord(1, 0, 1, 2, 5, 10, 3, 1, 2));  // rewritten with L, C, Q 0
  EXPECT_EQ(std::string(rs->m_strType), Text(kKeyB));
}

// A set is loaded, then the collapsed cascade moves the key in hand to another set's; Update and
// Delete must still drop the key of the row they change from the key list.
TEST_F(DorumUserTest, UpdateAndDeleteDropTheKeyTheRowCarried) {
  for (bool update : {true, false}) {
    SCOPED_TRACE(update ? "update" : "delete");
    folder.Exec("brennic_dx.mdb", "DELETE FROM [GY_USER]");
    Add("GY_USER", {1, Text(kKeyA)});
    Add("GY_USER", {2, Text(kKeyB), 4, 1.6, 0, "硬质合金", 0x142D16u, 0.12});
    const size_t before = Messages().size();
    Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
    Run(dlg, [&](DialogAccess& d) {
      Click(d, 499);
      Pick(d, 346, 0);  // set 1, key A
      Click(d, 499);
      Check(d, 503);  // the cascade moves to key B
      EXPECT_EQ(std::string(dlg.m_strKey), Text(kKeyB));
      Click(d, 499);
      if (update) {
        // These options make a third key that no row has, so Update moves set 1 off key A without
        // a clash.
        Choose(d, {505, 506, 511, 514, 515, 518});
        Click(d, 245);
      } else {
        Click(d, 246);
      }
      Choose(d, kBoxesA);
      // This works if Update or Delete released the key stored in row 1. Had they released the key
      // in hand, key B, this Add would be refused and the Add of key B below would go through.
      Click(d, 244);  // key A is free again
      Choose(d, kBoxesB);
      Click(d, 244);  // key B is still taken
      Click(d, IDCANCEL);
    });
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
              (std::vector<std::string>{"此加工参数已经存在，无需重新添加!"}));
    std::map<int, std::string> keys = Keys(FALSE);
    const std::map<int, std::string> expected =
        update ? std::map<int, std::string>{{1, Text(DBKey_Pack(2, 0, 2, 3, 0, 0))}, {2, Text(kKeyB)}, {3, Text(kKeyA)}}
               : std::map<int, std::string>{{1, Text(kKeyA)}, {2, Text(kKeyB)}};
    EXPECT_EQ(keys, expected);
  }
}

// The number in hand is still 0, while the table has just set 4. Both buttons give the same
// message and leave the table alone.
TEST_F(DorumUserTest, UpdateAndDeleteWithoutTheSetInHand) {
  Add("GY_USER", {4, Text(kKeyA)});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    Click(d, 499);
    Click(d, 245);  // number 0: no such set
    Click(d, 246);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>(2, "数据库中没有要更新的记录, 您可以添加一条新的记录!")));
  EXPECT_EQ(Keys(FALSE).size(), 1u);
}

// ---- the query on OK ----

TEST_F(DorumUserTest, OkTakesTheLastOfTheMatchingSets) {
  // Set 2 counts one cut against the two in its key and still matches, as the query goes by the
  // type text. Sets 1, 2 and 3 make up the three matches; 4 and 5 differ by a space and a leading
  // zero.
  Add("GY_USER", {1, Text(kKeyA), 2});
  Add("GY_USER", {2, Text(kKeyA), 1});
  Add("GY_USER", {3, Text(kKeyA), 2, 3.2, 0, "铜", 0x291D1Cu});
  Add("GY_USER", {4, Text(kKeyA) + " ", 3});
  Add("GY_USER", {5, "0" + Text(kKeyA), 3});
  folder.Exec("brennic_dx.mdb", "UPDATE [GY_USER] SET [第2刀脉间距]=40, [第1刀脉宽]=4 WHERE [工艺号]=3");
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  dlg.m_strKey = Text(kKeyA).c_str();
  // Marker values that no row contains: whatever still holds 0x55 or 9 after OK was not written by
  // the query.
  for (CTrackParam& p : dlg.m_oTrackParam) p.m_dwBM1 = 0x55, p.m_doOffset = 9;
  EXPECT_EQ(Run(dlg, [](DialogAccess& d) { Click(d, IDOK); }), IDOK);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"数据库中有 3 条符合条件的参数，系统自动选择最后一条!"}));
  EXPECT_EQ(dlg.m_bQueryOk, 1);
  const CTrackParam* p = dlg.m_oTrackParam;
  EXPECT_EQ(DWORD{p[0].m_dwBM0}, 0x291D1Cu);
  EXPECT_EQ(DWORD{p[0].m_dwPulseWidth}, 4u);
  // Cut 2 of set 3, 10 * 3 + 2, which confirms that the last match was loaded.
  EXPECT_EQ(DWORD{p[1].m_dwPulseWidth}, 32u);
  EXPECT_EQ(DWORD{p[1].m_dwPulseInterval}, 31u);  // code 40 through the interval codec
  EXPECT_DOUBLE_EQ(double{p[1].m_doOffset}, 0.02);
  EXPECT_DOUBLE_EQ(double{p[1].m_doLimitSpeed}, 102);
  EXPECT_EQ(DWORD{p[1].m_dwVFSpeed}, 5u);
  EXPECT_DOUBLE_EQ(double{p[2].m_doOffset}, 9);  // beyond the set's cuts
  for (int i = 0; i < 7; ++i) EXPECT_EQ(DWORD{p[i].m_dwBM1}, 0x55u) << i;
}

// One dialog action is registered and no password dialog is answered. Checking 569 changes the
// table and moves the options to its first key, which OK then finds.
TEST_F(DorumUserTest, OkInTheFactoryTableNeedsNoPasswordWhileCollapsed) {
  Add("GY_FACT", {1, Text(kKeyA)});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    EXPECT_TRUE(Enabled(d).empty());  // the user table is empty
    Check(d, 569);
    EXPECT_EQ(Checked(d, {569, 214}), (std::vector<int>{569}));
    EXPECT_EQ(CheckedOptions(d), (std::vector<int>(std::begin(kBoxesA), std::end(kBoxesA))));
    EXPECT_TRUE(ControlOf(d, 344).visible);
    Click(d, IDOK);
  });
  EXPECT_EQ(dlg.m_bQueryOk, 1);
  EXPECT_EQ(dlg.m_bFactoryTable, 1);
  // Cut 2 of set 1 in the factory table: 10 * 1 + 2.
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwPulseWidth}, 12u);
}

// ---- trees ----

TEST_F(DorumUserTest, TreeRowsNameTheSetAndItsCuts) {
  // The roughness is compared with 3.2 within a small tolerance: 3.2005 still reads 标准, 3.202
  // reads 粗 and 1.6 reads 细. Any of the non-zero values used here, 1 or 3, reads as 内孔.
  Add("GY_USER", {5, Text(kKeyA), 2, 3.2});
  Add("GY_USER", {6, "1", 1, 3.2005});
  Add("GY_USER", {7, "2", 1, 3.202, 1});
  Add("GY_USER", {8, "3", 1, 1.6, 3});
  for (DWORD lang : {1u, 2u}) {
    settings.m_dwLanguageID = lang;
    Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
    Run(dlg, [&](DialogAccess& d) {
      const auto items = ControlOf(d, 346).items;
      // Each set takes one row plus one per cut: 3 + 2 + 2 + 2 = 9, so the sets start at items 0,
      // 3, 5 and 7.
      ASSERT_EQ(items.size(), 9u);
      EXPECT_EQ(items[0], "工艺号5--钼丝0.180mm--加工液:水基液--材料:铜--厚度30.000mm--加工次数2--粗细:标准--外形");
      EXPECT_EQ(items[1], lang == 1 ? "第1刀-脉宽13.00us-脉间2- 高压1_中压2_伺服5_功率10_高低压3_等能量1-丝速1-跟踪5-加工限速101步每秒"
                                    : "第1刀-脉宽13.00us-脉间2- 高压1_L0_C1_中压2_伺服5_功率10_高低压3_等能量1_阶梯波2-丝速1-跟踪5-加工限速101步每秒");
      EXPECT_NE(items[3].find("--粗细:标准--外形"), std::string::npos) << items[3];
      EXPECT_NE(items[5].find("--粗细:粗--内孔"), std::string::npos) << items[5];
      EXPECT_NE(items[7].find("--粗细:细--内孔"), std::string::npos) << items[7];
      Click(d, IDCANCEL);
    });
  }
}

TEST_F(DorumUserTest, APickedSetFillsTheRowsAndTheOptions) {
  // The row counts three cuts, while key B stands for four, 280 mm and 油基液. The cut boxes follow
  // the row's count and the option boxes follow the key, hence three cut boxes checked along with
  // option 534.
  Add("GY_USER", {5, Text(kKeyB), 3, 1.6, 1, "硬质合金", 0x291D1Cu, 0.12});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    Click(d, 499);
    Pick(d, 346, 2);  // cut 2 of set 5
    EXPECT_EQ(ControlOf(d, 215).caption, "工艺号:5");
    EXPECT_EQ(Checked(d, {274, 275, 276, 277}), (std::vector<int>{274, 275, 276}));
    EXPECT_EQ(CheckedOptions(d), (std::vector<int>(std::begin(kBoxesB), std::end(kBoxesB))));
    const struct {
      int id;
      const char* value;
    } shown[] = {{281 + 9, "0.02"}, {282 + 9, "13.25"}, {283 + 9, "3"}, {434 + 1, "3"}, {451 + 7, "12"}, {289 + 9, "5"}, {1065, "102"}, {287 + 9, "1"}};
    for (const auto& s : shown) EXPECT_EQ(ControlOf(d, s.id).value, s.value) << s.id;
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_nProcessNo, 5);
  EXPECT_EQ(dlg.m_nInnerHole, 1);
  EXPECT_EQ(dlg.m_nSelProcessNo, 5);
}

// ---- tables and the password ----

TEST_F(DorumUserTest, TheFactoryPageWantsThePasswordOnce) {
  Add("GY_FACT", {1, Text(kKeyA)});
  for (bool give : {false, true}) {
    Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
    // Two actions are registered, the editor's first and the password dialog's second, because the
    // second dialog opens while the first action is still running. With the password refused, the
    // tab goes back to the user page.
    driver.OnDialog([&](DialogAccess& d) {
      Click(d, 499);
      Pick(d, 252, 0);
      EXPECT_EQ(dlg.m_tab.GetCurSel(), give ? 0 : 1);
      EXPECT_EQ(ControlOf(d, 344).visible, give);
      EXPECT_EQ(ControlOf(d, 346).visible, !give);
      if (give) {
        Pick(d, 252, 1);
        Pick(d, 252, 0);  // given once in this dialog: no second question
        EXPECT_TRUE(ControlOf(d, 344).visible);
      }
      Click(d, IDCANCEL);
    });
    driver.OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), UINT(IDD_DB_FACTPASS));
      if (give) Set(d, 378, "factory");
      Click(d, give ? IDOK : IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_bFactoryPassOk, give ? 1 : 0);
  }
}

// Collapsed, the factory table can be chosen freely. Expanding makes editing possible, so without
// the password the editor returns to the user table, and it does so without asking.
TEST_F(DorumUserTest, ExpandingFallsBackToTheUserTableWithoutThePassword) {
  Add("GY_FACT", {1, Text(kKeyA)});
  Add("GY_USER", {1, Text(kKeyB)});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    Check(d, 569);
    EXPECT_EQ(dlg.m_bFactoryTable, 1);
    Click(d, 499);
    EXPECT_EQ(dlg.m_bFactoryTable, 0);
    EXPECT_EQ(Checked(d, {569, 214}), (std::vector<int>{214}));
    EXPECT_TRUE(ControlOf(d, 346).visible);
    Click(d, IDCANCEL);
  });
}

// ---- the option cascade ----

TEST_F(DorumUserTest, CollapsedOptionsNarrowToTheTablesCombinations) {
  // The first two share the wire, the last two share the fluid and the roughness. Each choice
  // below therefore leaves a different part of the table reachable.
  const DWORD k1 = DBKey_Pack(1, 0, 2, 2, 1, 1), k2 = DBKey_Pack(1, 1, 1, 3, 0, 0), k3 = DBKey_Pack(2, 1, 4, 11, 3, 0);
  Add("GY_USER", {1, Text(k1)});
  Add("GY_USER", {2, Text(k2)});
  Add("GY_USER", {3, Text(k3)});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    EXPECT_EQ(CheckedOptions(d), (std::vector<int>{504, 506, 511, 513, 516, 519}));  // the first set
    // At the start every option that occurs in any of the three keys is enabled.
    EXPECT_EQ(Enabled(d), (std::vector<int>{504, 505, 506, 507, 510, 511, 522, 513, 514, 530, 515, 516, 534, 518, 519}));
    Check(d, 507);  // 0.18 with oil: only the second set
    // A choice narrows the groups after it and leaves the ones before it open: both wires stay,
    // both fluids found with 0.18 stay, and from material on only the values of k2 remain.
    EXPECT_EQ(Enabled(d), (std::vector<int>{504, 505, 506, 507, 510, 514, 515, 518}));
    EXPECT_EQ(CheckedOptions(d), (std::vector<int>{504, 507, 510, 514, 515, 518}));
    Check(d, 505);  // the third set
    EXPECT_EQ(CheckedOptions(d), (std::vector<int>{505, 507, 522, 530, 534, 518}));
    // With wire 505 the single matching key is k3, so 506 is disabled now, while 504 stays enabled
    // as a way back to the other wire.
    EXPECT_EQ(Enabled(d), (std::vector<int>{504, 505, 507, 522, 530, 534, 518}));
    Click(d, 518);  // roughness: fluid to cuts narrowed, wire and roughness keep theirs
    EXPECT_EQ(Enabled(d), (std::vector<int>{504, 505, 507, 522, 530, 534, 518}));
    Click(d, IDOK);
  });
  EXPECT_EQ(dlg.m_bQueryOk, 1);
  EXPECT_EQ(std::string(dlg.m_strKey), Text(k3));
}

// ---- database failures ----

TEST_F(DorumUserTest, AMissingDatabaseIsNamed) {
  std::filesystem::remove(folder.Path("brennic_dx.mdb"));
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  EXPECT_EQ(Run(dlg, [](DialogAccess& d) { Click(d, IDOK); }), IDOK);
  EXPECT_EQ(dlg.m_bQueryOk, 0);
  ASSERT_FALSE(Messages().empty());
  for (const std::string& m : Messages()) {
    // Messages about an empty query or a missing cut count are passed over. What is left must come
    // from opening the database and has to name the file.
    if (m.find("数据库") == std::string::npos && m.find("没有对应") == std::string::npos) {
      EXPECT_NE(m.find("brennic_dx.mdb"), std::string::npos) << m;
    }
  }
}

TEST_F(DorumUserTest, AConnectionDeclinedWithoutATextNamesTheFile) {
  Add("GY_USER", {1, Text(kKeyA)});
  Dlg dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  dlg.m_strKey = Text(kKeyA).c_str();
  const kes::odbc::ConnectAnswer declined{0, ""};
  EXPECT_EQ(Run(dlg,
                [&](DialogAccess& d) {
                  // The declined answer is in place just for the query that OK runs. The dialog
                  // opened normally before it, so the first message belongs to this click, and
                  // clearing it at once keeps it out of later connections.
                  kes::odbc::SetConnectAnswerForTests(&declined);
                  Click(d, IDOK);
                  kes::odbc::SetConnectAnswerForTests(nullptr);
                }),
            IDOK);
  EXPECT_EQ(dlg.m_bQueryOk, 0);
  // Both messages appear in this order: the failed connection first, then the query's report that
  // it found nothing, although the table does hold key A.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The process database Q:\\D\\brennic_dx.mdb cannot be opened.",
                                                  "用户数据库中没有查询到符合要求的加工参数！"}));
}
}  // namespace
