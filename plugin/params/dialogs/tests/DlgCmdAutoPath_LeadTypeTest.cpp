// The lead-type dialog: the radio and the one picture of the code handed in, the picture
// following a click at once, OK taking the three values back, Cancel none, a refused number,
// and the drop-hole mode without the lead length.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"
#include "plugin/params/dialogs/LeadTypePictures.h"

namespace {
using kes::ui::DialogAccess;

kes::ui::ControlInfo ControlOf(DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c;
  ADD_FAILURE() << "no control " << id;
  return {};
}

// The codes whose picture is visible.
std::string VisiblePictures(DialogAccess& d) {
  std::string out;
  for (int k = 0; k < 8; ++k)
    if (ControlOf(d, kLeadTypeControls[k].picture).visible) out += std::to_string(k);
  return out;
}

struct LeadTypeDialog : ::testing::Test {
  kes::ui::TestDriver driver;
  CDlgCmdAutoPath_LeadType dlg;
  INT_PTR Run(std::function<void(DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    return dlg.DoModal();
  }
};

TEST_F(LeadTypeDialog, OpensWithTheCodesRadioAndOnlyItsPicture) {
  dlg.m_nLeadType = 6;
  dlg.m_doR_StartHole = 0.7;
  dlg.m_doLeadLength = 12;
  Run([](DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), 116u);
    EXPECT_EQ(d.Caption(), "自动编程_穿丝点、切入点设置");
    EXPECT_EQ(ControlOf(d, 362).value, "checked");  // the radio at the bottom
    EXPECT_EQ(VisiblePictures(d), "6");
    EXPECT_EQ(kLeadTypeControls[6].bitmap, 168u);
    EXPECT_EQ(std::stod(ControlOf(d, 259).value), 0.7);
    EXPECT_EQ(std::stod(ControlOf(d, 160).value), 12.0);
    EXPECT_TRUE(ControlOf(d, 160).visible);
    EXPECT_TRUE(ControlOf(d, 270).visible);
    d.Click(IDCANCEL, nullptr);
  });
}

// Each radio shows its own picture at once; OK takes the code, the radius and the length.
TEST_F(LeadTypeDialog, RadioClickShowsItsPictureAndOkTakesTheValues) {
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    dlg.m_nLeadType = (k + 3) % 8;
    EXPECT_EQ(Run([k](DialogAccess& d) {
                ASSERT_TRUE(d.Click(kLeadTypeControls[k].radio, nullptr));
                EXPECT_EQ(VisiblePictures(d), std::to_string(k));
                d.SetText(259, "0.25", nullptr);
                d.SetText(160, "3.5", nullptr);
                d.Click(IDOK, nullptr);
              }),
              IDOK);
    EXPECT_EQ(dlg.m_nLeadType, k);
    EXPECT_EQ(dlg.m_doR_StartHole, 0.25);
    EXPECT_EQ(dlg.m_doLeadLength, 3.5);
  }
}

TEST_F(LeadTypeDialog, CancelLeavesTheCallersValues) {
  dlg.m_nLeadType = 6;
  dlg.m_doR_StartHole = 0.7;
  dlg.m_doLeadLength = 12;
  EXPECT_EQ(Run([](DialogAccess& d) {
              d.SetText(259, "0.9", nullptr);
              d.Click(357, nullptr);  // moves the controls into the members
              EXPECT_EQ(VisiblePictures(d), "3");
              d.Click(IDCANCEL, nullptr);
            }),
            IDCANCEL);
  EXPECT_EQ(dlg.m_nLeadType, 6);
  EXPECT_EQ(dlg.m_doR_StartHole, 0.7);
  EXPECT_EQ(dlg.m_doLeadLength, 12.0);
}

TEST_F(LeadTypeDialog, OkRefusesAFieldThatIsNoNumber) {
  Run([](DialogAccess& d) {
    d.SetText(259, "abc", nullptr);
    d.Click(IDOK, nullptr);
    EXPECT_TRUE(d.IsOpen());
    d.Click(IDCANCEL, nullptr);
  });
  ASSERT_FALSE(driver.MessageBoxTexts().empty());
  EXPECT_EQ(driver.MessageBoxTexts().back(), "Please enter a number.");
  EXPECT_EQ(dlg.m_doR_StartHole, 0.5);
}

TEST_F(LeadTypeDialog, DropHoleModeAsksNoLeadLength) {
  dlg.m_bDropHole = 1;
  dlg.m_nLeadType = 2;
  Run([](DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "自动落料孔_穿丝点、切入点设置");
    EXPECT_FALSE(ControlOf(d, 270).visible);
    EXPECT_FALSE(ControlOf(d, 160).visible);
    EXPECT_EQ(VisiblePictures(d), "2");
    d.SetText(259, "0.4", nullptr);
    d.Click(IDOK, nullptr);
  });
  EXPECT_EQ(dlg.m_doR_StartHole, 0.4);
  EXPECT_EQ(dlg.m_nLeadType, 2);
}

}  // namespace
