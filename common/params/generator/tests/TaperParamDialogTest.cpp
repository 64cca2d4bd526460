// The taper cut-parameter dialog in its three forms: what OK accepts and writes into the path,
// the cut count, the taper kind, the start-up defaults, the machine offset defaults, the process
// key texts, the switch word on OK, the editors a row click and the database button open.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/DlgCmdHS4AxisParamEx_3BitMursel.h"
#include "common/params/generator/TaperTemplates.h"
#include "common/params/generator/tests/LibraryDialogTest.h"
#include "common/procdb/SwitchWord.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/TemplateCheck.h"
#include "platform/win/codec.h"

namespace {

void Set(DialogAccess& d, int id, const std::string& text) { ASSERT_TRUE(d.SetText(id, text, nullptr)) << id; }
void Click(DialogAccess& d, int id) { ASSERT_TRUE(d.Click(id, nullptr)) << id; }
// Presses OK; when the dialog stays open, cancels it.
void OkOrCancel(DialogAccess& d) {
  Click(d, IDOK);
  if (d.IsOpen()) Click(d, IDCANCEL);
}

class RecordingStore : public CTaperSettingsStore {
 public:
  void Save(const CTaperCutTimeValues& values) override {
    ++saves;
    last = values;
  }
  int saves = 0;
  CTaperCutTimeValues last;
};

// The plug-in's editors as a test stands them in: each OK changes cut 1's offset.
class FakeEditors : public CTaperDatabaseEditors {
 public:
  INT_PTR EditKT(CTaperDbHandover& data) override { return Edit(data, "KT"); }
  INT_PTR EditVarsen(CTaperDbHandover& data) override { return Edit(data, "Varsen"); }
  INT_PTR EditNewDatabase(int& nCuts, BYTE (&)[12], CTrackParam (&records)[7], BYTE&) override {
    opened.push_back("New");
    nCuts = 2;
    records[0].m_doOffset = 0.2;
    return IDOK;
  }
  void InitNewDatabaseColumns(CListCtrl& list) override {
    list.InsertColumn(0, "工步", LVCFMT_LEFT, 40);
    list.InsertColumn(1, "余量(mm)", LVCFMT_LEFT, 65);
  }
  void FillNewDatabaseRow(int nRow, const CTrackParam& record, CListCtrl& list) override {
    CString s;
    s.Format("%.3f", double{record.m_doOffset});
    list.SetItemText(nRow, 1, s);
  }
  std::vector<std::string> opened;

 private:
  INT_PTR Edit(CTaperDbHandover& data, const char* name) {
    opened.push_back(name);
    data.m_oTrackParam[0].m_doOffset = 0.321;
    return IDOK;
  }
};

class TaperDialogTest : public ::testing::Test {
 protected:
  TaperDialogTest() {
    settings.m_base = folder.settings;
    settings.m_strVoskArxFile = folder.Path("VoskArx.INI").c_str();
    settings.m_strDataFolder = folder.dir.string().c_str();
    settings.m_pCutTime = &cutTime;
    settings.m_pStore = &store;
    stored.m_GY_nOffsetType = 1;
    stored.m_GY_doOffset = 0.1;
    stored.m_GY_doTaiJie = 1.0;
    stored.m_zd_doH1 = 300;
    stored.m_zd_doH2 = 70;
    stored.m_zd_doh = 20;
    stored.m_zd_doR1 = 15.5;
    stored.m_zd_doAngle = 2;
  }
  // The stored defaults the dialog starts from: the cut offsets of `offsets`, the rest of `stored`.
  void Store(const std::vector<double>& offsets) {
    stored.m_GY_nTimes = int(offsets.size()) - 1;
    for (size_t k = 0; k < offsets.size(); ++k) stored.m_GY_oTrackParam[k].m_doOffset = offsets[k];
    WriteDefaultHFParam4Axis(stored, settings.m_strVoskArxFile);
  }
  void Ini(const char* file, const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, folder.Path(file).c_str());
  }
  // Runs the dialog of the mode under the skin; `prepare` sets members before DoModal.
  INT_PTR Run(TaperDialogMode mode, DWORD skin, std::function<void(DialogAccess&)> act,
              std::function<void(CDlgCmdHS4AxisParamEx&)> prepare = {}) {
    settings.m_mode = mode;
    settings.m_base.m_dwOemSkin = skin;
    driver.OnDialog(std::move(act));
    const UINT id = TaperTemplateFor(int(mode), settings.m_base.m_dwLanguageID, skin);
    if (mode == TaperDialogMode::Mursel3Bit) {
      CDlgCmdHS4AxisParamEx_3BitMursel dlg(id, settings, texts);
      dlg.m_pPath = &path;
      if (prepare) prepare(dlg);
      const INT_PTR result = dlg.DoModal();
      kind = dlg.m_zd_n4AxisType;
      return result;
    }
    CDlgCmdHS4AxisParamEx dlg(id, settings, texts);
    dlg.m_pPath = &path;
    if (prepare) prepare(dlg);
    const INT_PTR result = dlg.DoModal();
    kind = dlg.m_zd_n4AxisType;
    return result;
  }
  std::string LastMessage() const {
    return driver.MessageBoxTexts().empty() ? std::string() : driver.MessageBoxTexts().back();
  }

  LibraryFolder folder;
  TestTexts texts;
  kes::ui::TestDriver driver;
  CTaperDialogSettings settings;
  CTaperCutTimeValues cutTime;
  RecordingStore store;
  CTaperDefaults stored;  // what the INI holds before the dialog opens
  CTaperDefaults path;    // the opener's copy of the path
  int kind = -1;
};

const TaperDialogMode kPlugin = TaperDialogMode::Plugin, kHorvik = TaperDialogMode::Horvik,
                      kMursel = TaperDialogMode::Mursel3Bit;

// What OK accepts, by form: the offset order, the guide-wheel geometry and the exchange ranges.
TEST_F(TaperDialogTest, OkChecksByForm) {
  const struct {
    const char* what;
    TaperDialogMode mode;
    std::vector<double> offsets;
    int id;             // a control typed before OK (0: none)
    const char* text;
    bool accepted;
    const char* message;  // the message shown ("" none checked, "*" any)
  } cases[] = {
      {"order from cut 3", kPlugin, {0.1, 0.15, 0.05}, 0, "", true, ""},
      {"cut 3 not smaller", kPlugin, {0.1, 0.05, 0.05}, 0, "", false, "第3 的偏移量无效, 请重新设置偏移量!"},
      {"H1 2000", kPlugin, {0.1}, 217, "2000", true, ""},
      {"H2 800", kPlugin, {0.1}, 218, "800", true, ""},
      {"R1 100", kPlugin, {0.1}, 220, "100", true, ""},
      {"h 1000", kPlugin, {0.1}, 219, "1000", true, ""},
      {"h -30", kPlugin, {0.1}, 219, "-30", true, ""},
      {"H1 2000.001", kPlugin, {0.1}, 217, "2000.001", false, "上导轮到下导轮的距离太大!"},
      {"h 0.5", kPlugin, {0.1}, 219, "0.5", false, "工件的高度必须大于1mm,小于1000mm!"},
      {"R1 1.4 (plug-in keeps 0)", kPlugin, {0.1}, 220, "1.4", true, ""},
      {"R1 100.5", kPlugin, {0.1}, 220, "100.5", false, "上导轮的半径必须大于1.5mm,小于100mm!"},
      {"H2 801", kPlugin, {0.1}, 218, "801", false, "下导轮到工作台的距离必须大于20mm,小于800mm!"},
      {"compensation 5.001", kPlugin, {0.1}, 216, "5.001", false, "*"},
      {"compensation -5", kPlugin, {0.1}, 216, "-5", true, ""},
      {"tab 10000.5", kPlugin, {0.1}, 209, "10000.5", false, "*"},
      {"tab 150", kPlugin, {0.1}, 209, "150", true, ""},
      // the older form
      {"older: cut 2 above cut 1", kHorvik, {0.1, 0.15}, 0, "", false, "第2 的偏移量无效, 请重新设置偏移量!"},
      {"older: falling offsets", kHorvik, {0.2, 0.1}, 0, "", true, ""},
      {"older: R1 1.4", kHorvik, {0.1}, 220, "1.4", false, "上导轮的半径必须大于1.5mm,小于100mm!"},
      {"older: H2 19", kHorvik, {0.1}, 218, "19", false, "下导轮到工作台的距离必须大于20mm,小于800mm!"},
      {"older: H1 1000.5", kHorvik, {0.1}, 217, "1000.5", false, "上导轮到下导轮的距离太大!"},
      {"older: tab 150", kHorvik, {0.1}, 209, "150", false, "*"},
      {"older: compensation 0.25", kHorvik, {0.1}, 216, "0.25", false, "*"},
      // the 3-bit form
      {"3-bit: 0.1 then 0.2", kMursel, {0.1, 0.2}, 0, "", false, "第2 的偏移量无效, 请重新设置偏移量!"},
      {"3-bit: equal offsets", kMursel, {0.1, 0.1}, 0, "", false, "第2 的偏移量无效, 请重新设置偏移量!"},
      {"3-bit: 0.2 then 0.1", kMursel, {0.2, 0.1}, 0, "", true, ""},
      {"3-bit: compensation 0.25", kMursel, {0.1}, 216, "0.25", false, "*"},
      {"3-bit: compensation -0.01", kMursel, {0.1}, 216, "-0.01", false, "*"},
      {"3-bit: step 150", kMursel, {0.1}, 209, "150", false, "*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.offsets);
    path = CTaperDefaults();
    const size_t shown = driver.MessageBoxTexts().size();
    const INT_PTR result = Run(c.mode, 0, [&](DialogAccess& d) {
      if (c.id != 0) Set(d, c.id, c.text);
      OkOrCancel(d);
    });
    EXPECT_EQ(c.accepted ? IDOK : IDCANCEL, result);
    if (c.accepted) {
      EXPECT_EQ(shown, driver.MessageBoxTexts().size());
    } else {
      ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
      if (std::string(c.message) != "*") {
        EXPECT_EQ(c.message, LastMessage());
      }
    }
  }
}

// OK's write-back: the count, the generator flag byte of all seven records, and the switch codes
// 1 to 7 only in the plug-in's form outside skin 2 and 3-bit paths.
TEST_F(TaperDialogTest, OkWritesFlagsAndCodes) {
  const struct {
    TaperDialogMode mode;
    DWORD skin;
    int b3Bit;
    std::vector<double> offsets;
    bool codesNumbered;
  } cases[] = {
      {kPlugin, 0, 0, {0.1}, true},       {kPlugin, 0, 0, {0.1, 0.05}, true}, {kPlugin, 14, 0, {0.1, 0.05}, true},
      {kPlugin, 2, 0, {0.1, 0.05}, false}, {kPlugin, 0, 1, {0.1, 0.05}, false}, {kHorvik, 0, 0, {0.1, 0.05}, false},
      {kMursel, 0, 0, {0.1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " skin " << c.skin << " 3bit " << c.b3Bit << " cuts "
                                    << c.offsets.size());
    for (int k = 0; k < 7; ++k) stored.m_GY_oTrackParam[k].m_dwSwitchCode = 9;
    Store(c.offsets);
    // Skin 2's offset defaults stay away: no offset mode, no settings flag.
    cutTime.m_dwLoadDefaultOffset = 0;
    ASSERT_EQ(IDOK, Run(c.mode, c.skin, [&](DialogAccess& d) { Click(d, IDOK); },
                        [&](CDlgCmdHS4AxisParamEx& dlg) { dlg.m_b3Bit = c.b3Bit; }));
    EXPECT_EQ(int(c.offsets.size()) - 1, path.m_GY_nTimes);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(c.offsets.size() > 1 ? 1 : 0, int{path.m_GY_oTrackParam[k].m_byHFOn}) << k;
      EXPECT_EQ(c.codesNumbered ? DWORD(k + 1) : 9u, DWORD{path.m_GY_oTrackParam[k].m_dwSwitchCode}) << k;
    }
    EXPECT_DOUBLE_EQ(path.m_zd_doR1, path.m_zd_doR2);
    // The confirmed path is the next default.
    CTaperDefaults again;
    ReadDefaultHFParam4Axis(again, settings.m_strVoskArxFile, c.mode != kHorvik);
    EXPECT_EQ(0, std::memcmp(again.m_GY_oTrackParam, path.m_GY_oTrackParam, sizeof again.m_GY_oTrackParam));
  }
}

// The cut count: 8 restores the old count without a word; with no offset side any change is
// refused with its message; the 3-bit form lets the exchange refuse 8 first.
TEST_F(TaperDialogTest, CutCountChanges) {
  const struct {
    TaperDialogMode mode;
    int side;
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {
      {kPlugin, 1, "8", "2", nullptr},
      {kPlugin, 1, "3", "3", nullptr},
      {kPlugin, 0, "3", "2", "请先指定偏移方向!"},
      {kHorvik, 1, "8", "2", nullptr},
      {kMursel, 1, "8", "2", "*"},
      {kMursel, 0, "3", "2", "请先指定偏移方向!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " side " << c.side << " typed " << c.typed);
    stored.m_GY_nOffsetType = c.side;
    Store({0.1, 0.05});
    const size_t shown = driver.MessageBoxTexts().size();
    std::string after;
    Run(c.mode, 0, [&](DialogAccess& d) {
      Set(d, 208, c.typed);
      after = ValueOf(d, 208);
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(c.shown, after);
    if (c.message == nullptr) {
      EXPECT_EQ(shown, driver.MessageBoxTexts().size());
    } else {
      ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
      if (std::string(c.message) != "*") {
        EXPECT_EQ(c.message, LastMessage());
      }
    }
  }
}

// The kind after OK is the index of the checked radio; each kind click prints the kind and
// enables the corner check only for kind 1.
// Which controls each form holds.
TEST_F(TaperDialogTest, FormsAndTheirControls) {
  const struct {
    TaperDialogMode mode;
    DWORD skin, language;
    UINT id;
    std::vector<int> present, absent;
  } cases[] = {
      {kPlugin, 0, 1, 216, {355, 222, 421, 563, 211}, {469, 471}},
      {kPlugin, 0, 2, 248, {355, 517, 254}, {469}},
      {kPlugin, 2, 1, 315, {469, 470, 471, 473, 474, 212}, {517, 254, 252, 253, 563}},
      {kPlugin, 2, 3, 361, {469, 212}, {517}},
      {kHorvik, 0, 1, 265, {208, 216, 240, 249}, {355, 222, 421, 517, 252, 563, 469}},
      {kHorvik, 0, 2, 269, {208}, {355, 517}},
      {kMursel, 0, 3, 301, {355, 421}, {517, 254, 252, 253, 563, 211}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    settings.m_base.m_dwLanguageID = c.language;
    UINT opened = 0;
    std::vector<kes::ui::ControlInfo> controls;
    Run(c.mode, c.skin, [&](DialogAccess& d) {
      opened = d.TemplateId();
      controls = d.Controls();
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(c.id, opened);
    for (int id : c.present) EXPECT_NE(nullptr, Find(controls, id)) << id;
    for (int id : c.absent) EXPECT_EQ(nullptr, Find(controls, id)) << id;
  }
}

TEST_F(TaperDialogTest, TaperKindRadios) {
  const struct {
    int radio, kind;
  } cases[] = {{249, 0}, {250, 1}, {251, 2}};
  for (TaperDialogMode mode : {kPlugin, kMursel}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.radio);
      Store({0.1});
      bool arcEnabled = false;
      const size_t printed = driver.Output().size();
      ASSERT_EQ(IDOK, Run(mode, 0, [&](DialogAccess& d) {
                  Click(d, c.radio);
                  arcEnabled = IsEnabled(d, 421);
                  Click(d, IDOK);
                }));
      EXPECT_EQ(c.kind, kind);
      EXPECT_EQ(c.kind, path.m_zd_n4AxisType);
      EXPECT_EQ(c.kind == 1, arcEnabled);
      EXPECT_NE(std::string::npos, driver.Output().find(std::to_string(c.kind) + "\n", printed));
    }
  }
}

// Under skin 2 a negative angle is stored positive unless the open-shape radio is set (then a
// left taper is typed negative); OK hands the taper shape and the pairing switch to the settings
// save.
TEST_F(TaperDialogTest, Skin2AngleAndShape) {
  cutTime.m_dwLoadDefaultOffset = 0;
  for (int open : {0, 1}) {
    SCOPED_TRACE(open);
    stored.m_zd_doAngle = -3;
    Store({0.1});
    Ini("VoskArx.INI", "DefaultHFParam4Axis", "m_bOpenShape", open ? "1" : "0");
    Ini("VoskArx.INI", "DefaultHFParam4Axis", "m_bBottomBig", "1");
    const int saves = store.saves;
    ASSERT_EQ(IDOK, Run(kPlugin, 2, [&](DialogAccess& d) {
                ASSERT_TRUE(d.SetCheck(212, true, nullptr));
                EXPECT_EQ(open == 1, IsVisible(d, 472));
                if (open) Set(d, 223, "-3");
                Click(d, IDOK);
              }));
    EXPECT_DOUBLE_EQ(open ? -3.0 : 3.0, path.m_zd_doAngle);
    ASSERT_EQ(saves + 1, store.saves);
    EXPECT_EQ(open, store.last.m_bOpenShape);
    EXPECT_EQ(open ? 0 : 1, store.last.m_nTaperShape);  // 469 is set: bottom larger
    EXPECT_EQ(1, store.last.m_zd_is4AxisErr);
    EXPECT_EQ(open, GetPrivateProfileInt("DefaultHFParam4Axis", "m_bOpenShape", 9, settings.m_strVoskArxFile));
  }
}

// Start-up loads the stored defaults into the path: an empty settings file gives the defaults and
// reset records; a damaged record resets that record only.
TEST_F(TaperDialogTest, StartUpDefaults) {
  path.m_zd_doH1 = 123;
  path.m_GY_oTrackParam[3].m_doOffset = 0.7;
  Run(kPlugin, 0, [&](DialogAccess& d) { Click(d, IDCANCEL); });
  EXPECT_DOUBLE_EQ(300, path.m_zd_doH1);
  EXPECT_DOUBLE_EQ(70, path.m_zd_doH2);
  EXPECT_DOUBLE_EQ(20, path.m_zd_doh);
  EXPECT_DOUBLE_EQ(15.5, path.m_zd_doR1);
  EXPECT_DOUBLE_EQ(2, path.m_zd_doAngle);
  // A reset record (the reader keeps the record's version word as it was).
  CTrackParam reset;
  reset.Reset();
  reset.m_dwVersion_KV = DWORD{path.m_GY_oTrackParam[0].m_dwVersion_KV};
  for (int k = 0; k < 7; ++k) {
    size_t at = 0;
    while (at < sizeof reset && reset.Bytes()[at] == path.m_GY_oTrackParam[k].Bytes()[at]) ++at;
    EXPECT_EQ(sizeof reset, at) << k;
  }

  stored.m_GY_oTrackParam[1].m_doOffset = 0.05;
  Store({0.1, 0.05});
  Ini("VoskArx.INI", "DefaultHFParam4Axis", "m_GY_oTrackParam1", "00FF");
  Run(kPlugin, 0, [&](DialogAccess& d) { Click(d, IDCANCEL); });
  EXPECT_DOUBLE_EQ(0.1, double{path.m_GY_oTrackParam[0].m_doOffset});
  reset.m_dwVersion_KV = DWORD{path.m_GY_oTrackParam[1].m_dwVersion_KV};
  EXPECT_EQ(0, std::memcmp(reset.Bytes(), path.m_GY_oTrackParam[1].Bytes(), sizeof reset));
}

// The process-type mode of Dorum machines: key word 0 shows its six texts and one cut.
TEST_F(TaperDialogTest, ProcessTypeRowOfKeyZero) {
  Ini("Quorlan.INI", "General", "m_dwDorum_DB15_Txd_Enable_DB", "1");
  Store({0.1, 0.05, 0.01});
  std::vector<std::vector<std::string>> rows;
  std::string count;
  bool countEnabled = true;
  Run(kPlugin, 8, [&](DialogAccess& d) {
    rows = Rows(d);
    count = ValueOf(d, 208);
    countEnabled = IsEnabled(d, 208);
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ((std::vector<std::string>{"本次加工", "      0.12", "水基液", "  钢(硬)", "1 ～ 10", "1", "   粗"}), rows[0]);
  EXPECT_EQ("1", count);
  EXPECT_FALSE(countEnabled);
}

TEST_F(TaperDialogTest, ProcessKeyTextsTable) {
  const struct {
    DWORD wire, fluid, material, thickness, cuts, quality;
    std::vector<std::string> cells;
    int nCuts;
  } cases[] = {
      {1, 1, 4, 11, 6, 2, {"      0.18", "油基液", "  硬质合金", "260 ～ 300", "7", "   细"}, 7},
      {9, 9, 9, 99, 7, 9, {"      0.20", "水基液", "  钢(硬)", "1 ～ 20", "2", "   标准"}, 2},
  };
  for (const auto& c : cases) {
    const TaperKeyTexts t = ProcessKeyTexts(DBKey_Pack(c.wire, c.fluid, c.material, c.thickness, c.cuts, c.quality));
    EXPECT_EQ(c.cells, std::vector<std::string>(t.cells, t.cells + 6));
    EXPECT_EQ(c.nCuts, t.nCuts);
  }
}

// Skin 2's machine offset defaults at start-up: offset mode 3 with three cuts takes offsets and
// codes from the offset settings, flag or not; mode 1 with the flag gives the fixed values.
TEST_F(TaperDialogTest, Skin2OffsetDefaults) {
  const struct {
    const char* mode;
    int flag;
    std::vector<double> offsets;
    std::vector<DWORD> codes;
  } cases[] = {
      {"3", 0, {0.07, 0.03, 0.01}, {1, 3, 6}},
      {"1", 1, {0.05, 0.015, 0.0}, {0, 2, 5}},
      {"2", 1, {0.055, 0.01, 0.0}, {0, 2, 5}},
      {"1", 0, {0.3, 0.2, 0.1}, {9, 9, 9}},
  };
  const double settingsOffsets[3] = {0.07, 0.03, 0.01};
  const int settingsCodes[3] = {1, 3, 6};
  for (int k = 0; k < 3; ++k) {
    cutTime.m_doOffset_CutTime[2][k] = settingsOffsets[k];
    cutTime.m_nSwitchCode_CutTime[2][k] = settingsCodes[k];
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flag " << c.flag);
    Ini("NarbeCorvel.INI", "General", "m_dwLoadDefaultOffset", c.mode);
    cutTime.m_dwLoadDefaultOffset = c.flag;
    for (int k = 0; k < 3; ++k) stored.m_GY_oTrackParam[k].m_dwSwitchCode = 9;
    Store({0.3, 0.2, 0.1});
    Run(kPlugin, 2, [&](DialogAccess& d) { Click(d, IDCANCEL); });
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(c.offsets[k], double{path.m_GY_oTrackParam[k].m_doOffset}) << k;
      EXPECT_EQ(c.codes[k], DWORD{path.m_GY_oTrackParam[k].m_dwSwitchCode}) << k;
    }
  }
}

// A switch word whose Q, L and C are 0 keeps its other bits; any other is rebuilt without them.
TEST(TaperSwitchWord, NormaliseOnlyWhenQLCDiffer) {
  tagSwitchGroups g{1, 0, 0, 1, 2, 3, 1, 0, 2};
  const DWORD extra = (1u << 7) | (1u << 15) | 0xFFC00000u;
  const DWORD plain = PackSwitchGroups(g);
  CTrackParam r;
  r.m_dwBM0 = plain | extra;
  CDlgCmdHS4AxisParamEx::NormaliseSwitchWord(r, 0, 0, 0);
  EXPECT_EQ(plain | extra, DWORD{r.m_dwBM0});
  g.L = 1;
  r.m_dwBM0 = PackSwitchGroups(g) | extra;
  CDlgCmdHS4AxisParamEx::NormaliseSwitchWord(r, 0, 0, 0);
  EXPECT_EQ(plain, DWORD{r.m_dwBM0});
}

// The editor a row click opens, by the settings at the click.
TEST(TaperRowClick, EditorTable) {
  using E = TaperRowEditor;
  const struct {
    TaperDialogMode mode;
    DWORD skin, language;
    int b3Bit;
    DWORD murselHf, db15;
    E editor;
    UINT templateId;
    bool cutNumber;
  } cases[] = {
      {kPlugin, 13, 1, 1, 0, 0, E::OneCut3Bit, 297, false},
      {kPlugin, 14, 1, 0, 0, 0, E::LibraryHF, 326, true},
      {kPlugin, 11, 1, 0, 0, 0, E::LibraryKTRV, 515, true},
      {kPlugin, 10, 1, 0, 0, 0, E::LibraryTornas, 333, true},
      {kPlugin, 13, 1, 0, 0, 0, E::LibraryKimbel, 519, true},
      {kPlugin, 13, 2, 0, 0, 0, E::LibraryKimbel, 618, true},
      {kPlugin, 13, 3, 0, 0, 0, E::LibraryKimbel, 517, true},
      {kPlugin, 12, 1, 0, 0, 0, E::LibraryPellix, 577, true},
      {kPlugin, 2, 1, 0, 1, 1, E::OneCut3Bit, 314, false},
      {kPlugin, 2, 4, 0, 0, 0, E::OneCut3Bit, 317, false},
      {kPlugin, 2, 3, 0, 0, 0, E::OneCut3Bit, 364, false},
      {kPlugin, 0, 1, 0, 1, 1, E::Library3Bit, 302, true},
      {kPlugin, 8, 1, 0, 0, 1, E::OneCutDorum, 313, false},
      {kPlugin, 8, 2, 0, 0, 1, E::OneCutDorum, 525, false},
      {kPlugin, 0, 1, 0, 0, 0, E::LibraryBase, 334, true},
      {kPlugin, 0, 2, 0, 0, 0, E::LibraryBase, 262, true},
      {kPlugin, 0, 3, 0, 0, 0, E::LibraryBase, 280, true},
      {kPlugin, 17, 1, 1, 0, 0, E::None, 0, false},
      {kPlugin, 50, 1, 0, 0, 0, E::None, 0, false},
      {kHorvik, 14, 1, 1, 1, 1, E::LibraryBase, 334, true},
      {kHorvik, 0, 2, 0, 0, 0, E::LibraryBase, 262, true},
      {kMursel, 0, 1, 0, 1, 0, E::Library3Bit, 302, true},
      {kMursel, 14, 3, 0, 0, 1, E::LibraryBase, 280, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " skin " << c.skin << " language " << c.language);
    const TaperRowChoice r = ChooseTaperRowEditor({c.mode, c.skin, c.language, c.b3Bit, c.murselHf, c.db15, false});
    EXPECT_EQ(c.editor, r.editor);
    EXPECT_EQ(c.templateId, r.templateId);
    EXPECT_EQ(c.cutNumber, r.cutNumber);
  }
  EXPECT_EQ(E::None, ChooseTaperRowEditor({kPlugin, 0, 1, 0, 0, 0, true}).editor);  // process-type mode
}

TEST(TaperDatabaseButton, EditorTable) {
  const struct {
    DWORD skin;
    int db15Db;
    TaperDbEditor editor;
    UINT templateId;
  } cases[] = {
      {8, 1, TaperDbEditor::DorumUser, 325}, {14, 1, TaperDbEditor::DorumUser, 325}, {14, 0, TaperDbEditor::KT, 516},
      {17, 0, TaperDbEditor::Varsen, 590},   {0, 0, TaperDbEditor::None, 0},         {50, 0, TaperDbEditor::None, 0},
  };
  for (const auto& c : cases) {
    const TaperDbChoice r = ChooseTaperDbEditor(c.skin, c.db15Db);
    EXPECT_EQ(c.editor, r.editor) << c.skin;
    EXPECT_EQ(c.templateId, r.templateId) << c.skin;
  }
}

// A click on a counted row opens the editor of the table (the 3-bit one-cut editor under skin 13
// with a 3-bit path); a grey row opens nothing.
TEST_F(TaperDialogTest, RowClickOpensTheChosenEditor) {
  Store({0.1, 0.05, 0.01});
  UINT opened = 0;
  std::string row;
  driver.OnDialog([&](DialogAccess& d) {
    ASSERT_TRUE(d.Select(213, 4, nullptr));  // beyond the count
    ASSERT_TRUE(d.Select(213, 1, nullptr));
  });
  driver.OnDialog([&](DialogAccess& d) {
    opened = d.TemplateId();
    Set(d, 243, "0.04");
    Click(d, IDOK);
  });
  driver.OnDialog([&](DialogAccess& d) {
    row = Rows(d).at(1).at(1);
    Click(d, IDCANCEL);
  });
  settings.m_base.m_dwOemSkin = 13;
  CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(0, 1, 13), settings, texts);
  dlg.m_pPath = &path;
  dlg.m_b3Bit = 1;
  dlg.DoModal();
  EXPECT_EQ(297u, opened);
  EXPECT_EQ("0.040", row);
}

// The database buttons: the Varsen editor's OK refills the rows as every other editor's does;
// without the program's editors the button says so.
TEST_F(TaperDialogTest, DatabaseButtons) {
  FakeEditors editors;
  for (DWORD skin : {14u, 17u}) {
    SCOPED_TRACE(skin);
    settings.m_pEditors = &editors;
    Store({0.1, 0.05});
    std::string cell;
    Run(kPlugin, skin, [&](DialogAccess& d) {
      Click(d, 517);
      cell = Rows(d).at(0).at(1);
      Click(d, IDCANCEL);
    });
    EXPECT_EQ("0.321", cell);
  }
  EXPECT_EQ((std::vector<std::string>{"KT", "Varsen"}), editors.opened);
  settings.m_pEditors = nullptr;
  const size_t shown = driver.MessageBoxTexts().size();
  Run(kPlugin, 14, [&](DialogAccess& d) {
    Click(d, 517);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(shown + 1, driver.MessageBoxTexts().size());
}

// The 3-bit form's table shows the 3-bit record's fields; a speed limit of 12.7 shows 12.
TEST_F(TaperDialogTest, ThreeBitFormRows) {
  stored.m_GY_oTrackParam[0].m_doLimitSpeed = 12.7;
  stored.m_GY_oTrackParam[0].m_wPOn = 31;
  Store({0.1});
  std::vector<std::string> first;
  UINT id = 0;
  Run(kMursel, 0, [&](DialogAccess& d) {
    id = d.TemplateId();
    first = Rows(d).at(0);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(301u, id);
  ASSERT_EQ(15u, first.size());
  EXPECT_EQ("0.100", first[1]);
  EXPECT_EQ("31", first[2]);
  EXPECT_EQ("12", first[14]);
}

// The cut-table file of 3-bit paths: the export's bytes, and an import that sets the count, the
// records and the rows.
TEST_F(TaperDialogTest, CutTableFileOfThreeBitPaths) {
  stored.m_GY_oTrackParam[0].m_dwVFSpeed = 5;
  stored.m_GY_oTrackParam[0].m_doLimitSpeed = 30.0;
  stored.m_GY_oTrackParam[0].m_dwSwitchCode = 3;
  Store({0.12});
  std::ofstream(folder.Path("in.txt"), std::ios::binary)
      << kes::Utf8ToGbk("; header\r\nA, 0.2, 9, 50, 1\r\nB, 0.1, 8, 40, 2\r\n");
  bool buttons = false;
  std::vector<std::vector<std::string>> rows;
  std::string count;
  driver.OnDialog([&](DialogAccess& d) {
    buttons = IsVisible(d, 252) && IsVisible(d, 253);
    Click(d, 253);
  });
  driver.Push("%file " + folder.Path("table"));
  driver.OnDialog([&](DialogAccess& d) { Click(d, 252); });
  driver.Push("%file " + folder.Path("in.txt"));
  driver.OnDialog([&](DialogAccess& d) {
    rows = Rows(d);
    count = ValueOf(d, 208);
    Click(d, IDOK);
  });
  settings.m_base.m_dwOemSkin = 0;
  CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(0, 1, 0), settings, texts);
  dlg.m_pPath = &path;
  dlg.m_b3Bit = 1;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_TRUE(buttons);
  std::ifstream in(folder.Path("table.txt"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find(kes::Utf8ToGbk("\r\n第1刀, 0.12,   5,       30,      3\r\n")), std::string::npos);
  EXPECT_EQ("2", count);
  EXPECT_EQ((std::vector<std::string>{"第2刀", "0.100", "8", "40", "2"}), rows.at(1));
  EXPECT_EQ(1, path.m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.2, double{path.m_GY_oTrackParam[0].m_doOffset});
  EXPECT_EQ(9u, DWORD{path.m_GY_oTrackParam[0].m_dwVFSpeed});
}

// Every form's guide-wheel drop list shows each of its items whole in the closed box at the
// dialog's font ("[小拖板]:下导轮不动,上导轮只平行移动" was cut after "平行移").
TEST(TaperTemplatesTest, TheGuideWheelsDropListShowsItsItemsWhole) {
  RegisterTaperTemplates();
  for (UINT id : {IDD_TAPER_CN, IDD_TAPER_EN, IDD_TAPER_RU, IDD_TAPER_SKIN2_CN, IDD_TAPER_SKIN2_EN, IDD_TAPER_SKIN2_RU,
                  IDD_TAPER_STRAIGHT, IDD_TAPER_STRAIGHT_RU, IDD_TAPER_MURSEL, IDD_TAPER_HORVIK_CN, IDD_TAPER_HORVIK_EN}) {
    const kes::ui::DlgTemplate* t = kes::ui::FindDialogTemplate(id);
    ASSERT_NE(t, nullptr) << id;
    EXPECT_EQ(kes::ui::DropListItemsNotFitting(*t), "") << "template " << id;
    EXPECT_EQ(kes::ui::ControlsOutsideDialog(*t), "") << "template " << id;
  }
}

}  // namespace
