// What the browser tests share: a data folder with a .qyt file of the one-maker layout built from
// a few records, the opener's cuts, and a browser run driven as a user would.
#pragma once
#include <functional>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"

// One cut as the browser's table shows it.
struct BrowserCut {
  double offset = 0.1;
  int group = 1, pulseWidth = 10, interval = 7, current = 3, wireSpeed = 2, tracking = 100;
  double limitSpeed = 50.0;
};

// A record: its list, number, the four level choices (material, thickness, cuts - 1, roughness)
// and its cuts.
struct BrowserRecord {
  bool user;
  DWORD no;
  int material, thickness, cutChoice, roughness;
  std::vector<BrowserCut> cuts;
};

inline std::vector<BrowserCut> Cuts(std::initializer_list<double> offsets) {
  std::vector<BrowserCut> out;
  for (double o : offsets) {
    BrowserCut c;
    c.offset = o;
    out.push_back(c);
  }
  return out;
}

// User records 1, 2, 4 and factory record 1 (levels: material, thickness, cut choice, roughness).
inline std::vector<BrowserRecord> Fixture() {
  return {
      {true, 1, 0, 0, 0, 0, Cuts({0.10})},
      {true, 2, 0, 1, 1, 1, Cuts({0.12, 0.05})},
      {true, 4, 1, 2, 0, 2, Cuts({0.20})},
      {false, 1, 2, 0, 0, 0, Cuts({0.10})},
  };
}

inline void Click(kes::ui::DialogAccess& d, int id) {
  std::string why;
  ASSERT_TRUE(d.Click(id, &why)) << id << ": " << why;
}

inline CTrackParam TrackOf(const BrowserCut& c) {
  CTrackParam t;
  t.m_doOffset = c.offset;
  t.m_dwSwitchCode = static_cast<DWORD>(c.group);
  t.m_dwPulseWidth = static_cast<DWORD>(c.pulseWidth);
  t.m_dwPulseInterval = static_cast<DWORD>(c.interval);
  t.m_dwHFChannelCode = static_cast<DWORD>(c.current);
  t.m_dwSilkSpeed = static_cast<DWORD>(c.wireSpeed);
  t.m_dwVFSpeed = static_cast<DWORD>(c.tracking);
  t.m_doLimitSpeed = c.limitSpeed;
  return t;
}

inline std::string ControlValue(kes::ui::DialogAccess& d, int id, bool* enabled = nullptr, bool* visible = nullptr) {
  for (const auto& c : d.Controls())
    if (c.id == id) {
      if (enabled) *enabled = c.enabled;
      if (visible) *visible = c.visible;
      return c.value;
    }
  return "<no control>";
}
inline std::string ControlCaption(kes::ui::DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c.caption;
  return "<no control>";
}
inline bool IsEnabled(kes::ui::DialogAccess& d, int id) {
  bool e = false;
  ControlValue(d, id, &e);
  return e;
}
inline bool IsVisible(kes::ui::DialogAccess& d, int id) {
  bool v = false;
  ControlValue(d, id, nullptr, &v);
  return v;
}
inline bool IsChecked(kes::ui::DialogAccess& d, int id) { return ControlValue(d, id) == "checked"; }

struct BrowserTest : ::testing::Test {
  LayoutScope skin{50};
  ScratchDir dir{"browser"};
  kes::ui::TestDriver driver;
  CString savedData;
  int savedFactory = 0;

  void SetUp() override {
    LoadChineseTexts();
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strDataPath = dir.path.string().c_str();
    std::filesystem::create_directories(dir.path / "DataBase");
    savedFactory = g_pGlobalParam->m_bFactPassOK;
    g_pGlobalParam->m_bFactPassOK = 0;
  }
  void TearDown() override {
    g_pLangStrings->m_strDataPath = savedData;
    g_pGlobalParam->m_bFactPassOK = savedFactory;
  }

  std::string DbFile() const { return dir.File("DataBase/database_hobrek.qyt"); }

  void WriteDb(const std::vector<BrowserRecord>& records, const char* factoryPassword = "fab") {
    CQytDatabase db;
    char field[kQytPasswordField] = {};
    Qyt_PasswordField(field, factoryPassword);
    db.Set_FactoryPassword(field);
    for (const BrowserRecord& r : records) {
      tagQytRecord* rec = new tagQytRecord;
      rec->m_dwProcessNo = r.no;
      rec->m_byLevel[2] = static_cast<BYTE>(r.material);
      rec->m_byLevel[3] = static_cast<BYTE>(r.thickness);
      rec->m_byLevel[4] = static_cast<BYTE>(r.cutChoice);
      rec->m_byLevel[5] = static_cast<BYTE>(r.roughness);
      for (const BrowserCut& c : r.cuts) {
        tagQytStep step;
        tagHobrekStepValues v;
        v.m_doOffset = c.offset;
        v.m_dwGroupNo = static_cast<DWORD>(c.group);
        v.m_dwPulseWidth = static_cast<DWORD>(c.pulseWidth);
        v.m_dwInterval = static_cast<DWORD>(c.interval);
        v.m_dwCurrent = static_cast<DWORD>(c.current);
        v.m_dwWireSpeed = static_cast<DWORD>(c.wireSpeed);
        v.m_dwTracking = static_cast<DWORD>(c.tracking);
        v.m_doLimitSpeed = c.limitSpeed;
        g_pDatabaseInstruction_Hobrek->Set_StepValues(step, v);
        rec->Add_Step(step);
      }
      db.Add_Record(rec, r.user);
    }
    ASSERT_TRUE(db.Save_File(DbFile()));
  }

  // The numbers of a list as the file holds them now.
  std::vector<DWORD> FileNumbers(bool user) {
    CQytDatabase db;
    EXPECT_EQ(db.Load_File(DbFile()), QytLoadResult::Loaded);
    std::vector<DWORD> out;
    const CQytRecordList& list = db.List(user);
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos)->m_dwProcessNo);
    return out;
  }

  // The opener's side: nCuts, choices and cuts in; the dialog run with the actions given.
  struct Opener {
    int nCuts = 1;
    BYTE choices[12] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    CTrackParam cuts[7];
    BYTE userList = 1;
  };
  // A test that runs several dialogs gives each its own driver (its own message boxes).
  INT_PTR Run(CDlgDataBaseNew_XP& dlg, Opener& in, std::function<void(kes::ui::DialogAccess&)> act,
              kes::ui::TestDriver* local = nullptr) {
    dlg.SetParamIn(in.nCuts, in.choices, in.cuts, in.userList);
    (local ? local : &driver)->OnDialog(std::move(act));
    return dlg.DoModal();
  }
};
