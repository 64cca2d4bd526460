// The corner-clearing dialog: defaults without a settings section, the pass list with an entry
// per pass whose choice comes back, a size out of range refused with the file untouched, and the
// fields each shape shows.
#include <cstdlib>
#include <string>

#include "plugin/commands/edit/DlgCmdEditClearAngle.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"
#include "plugin/path/AcDbPath.h"

namespace {
// The result points into the vector passed in, so it must be used while that vector lives; an id
// that is not there gives null, which the tests dereference unchecked.
const kes::ui::ControlInfo* Find(const std::vector<kes::ui::ControlInfo>& controls, int id) {
  for (const auto& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

// Reads the settings file itself, so the tests see what the dialog stored and not just its
// members; text beyond 63 characters is cut.
std::string IniValue(const char* key) {
  char text[64] = {};
  GetPrivateProfileString("ClearAngle", key, "", text, sizeof text, GetVoskArxIniPath());
  return text;
}
}  // namespace

class DlgClearAngle : public EditJigFixture {};

// The handler is queued first because DoModal does not return until the dialog is closed, which
// the handler does with its last click.
TEST_F(DlgClearAngle, DefaultsPassListAndChoiceBack) {
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    const auto controls = d.Controls();
    EXPECT_EQ("清角设置", d.Caption());
    EXPECT_EQ("checked", Find(controls, 163)->value);
    for (int id : {176, 177, 141}) EXPECT_DOUBLE_EQ(5.0, std::atof(Find(controls, id)->value.c_str())) << id;
    EXPECT_EQ("checked", Find(controls, 162)->value);
    EXPECT_EQ("unchecked", Find(controls, 178)->value);
    EXPECT_EQ("checked", Find(controls, 157)->value);
    const auto* passes = Find(controls, 143);
    EXPECT_FALSE(passes->enabled);
    EXPECT_EQ((std::vector<std::string>{"第 1 刀加工参数", "第 2 刀加工参数", "第 3 刀加工参数"}), passes->items);
    // A track of its own enables the list; the third pass is chosen.
    ASSERT_TRUE(d.Click(161, nullptr));
    // The controls are read again here because the earlier list is a copy taken before the click.
    EXPECT_TRUE(Find(d.Controls(), 143)->enabled);
    // The index counts from zero: 2 picks the third entry and comes back as m_nPassIndex 2,
    // distinct from the 0 set before the dialog opens.
    ASSERT_TRUE(d.Select(143, 2, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CDlgCmdEditClearAngle dlg;
  dlg.m_nPassCount = 3;
  dlg.m_nPassIndex = 0;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(2, dlg.m_nPassIndex);
  EXPECT_EQ(0, dlg.m_bTrackOrigin);
  EXPECT_EQ(1, dlg.m_nClearAngleType);
  EXPECT_EQ("0", IniValue("m_bTrackOrigin"));
  EXPECT_EQ("1", IniValue("m_nClearAngleType"));
  EXPECT_DOUBLE_EQ(5.0, std::atof(IniValue("m_doLength1").c_str()));
}

TEST_F(DlgClearAngle, OutOfRangeRefusedFileKept) {
  // The first run stores 7, a value other than the default 5, so the second run can show both that
  // it was loaded and that it survives.
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_TRUE(d.SetText(176, "7", nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CDlgCmdEditClearAngle first;
  ASSERT_EQ(IDOK, first.DoModal());
  bool stayedOpen = false;
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    EXPECT_DOUBLE_EQ(7.0, std::atof(Find(d.Controls(), 176)->value.c_str()));
    ASSERT_TRUE(d.SetText(176, "25", nullptr));
    // The click's result is not asserted; whether the dialog is still open afterwards tells if 25
    // was refused. Cancel then ends DoModal.
    d.Click(IDOK, nullptr);
    stayedOpen = d.IsOpen();
    ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
  });
  CDlgCmdEditClearAngle second;
  EXPECT_EQ(IDCANCEL, second.DoModal());
  EXPECT_TRUE(stayedOpen);
  EXPECT_DOUBLE_EQ(7.0, std::atof(IniValue("m_doLength1").c_str()));
}

// The fields of each shape: type by type, L1, L2 and R shown or hidden.
TEST_F(DlgClearAngle, FieldsByType) {
  // Rows stand in type order, so the last box clicked, 160 in the seventh row, is the type 7
  // expected after OK.
  const struct {
    int box;
    bool l1, l2, r;
  } cases[] = {{163, true, false, false}, {164, false, false, true}, {165, true, false, false}, {166, true, true, false},
               {151, false, false, true}, {159, true, true, false},  {160, true, true, false}};
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.box);
      // All rows run in one open dialog, so each click must also hide what the row before showed:
      // going from 163 to 164 hides L1 and shows R.
      ASSERT_TRUE(d.Click(c.box, nullptr));
      const auto controls = d.Controls();
      EXPECT_EQ("checked", Find(controls, c.box)->value);
      for (int other : kClearAngleTypeBoxes)
        if (other != c.box) {
          EXPECT_EQ("unchecked", Find(controls, other)->value);
        }
      EXPECT_EQ(c.l1, Find(controls, 176)->visible);
      EXPECT_EQ(c.l1, Find(controls, 174)->visible);
      EXPECT_EQ(c.l2, Find(controls, 177)->visible);
      EXPECT_EQ(c.l2, Find(controls, 158)->visible);
      EXPECT_EQ(c.r, Find(controls, 141)->visible);
      EXPECT_EQ(c.r, Find(controls, 152)->visible);
    }
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CDlgCmdEditClearAngle dlg;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(7, dlg.m_nClearAngleType);
  EXPECT_EQ("7", IniValue("m_nClearAngleType"));
}
