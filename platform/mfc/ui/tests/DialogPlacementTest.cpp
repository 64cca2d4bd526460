// Where dialogs come up: a modal dialog (and one with DS_CENTER) centred over its owner, a
// modeless one at its template's place in the owner's client area, one its initialisation moved
// where it was moved.
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

const DlgItemTemplate kItems[] = {{1, DlgItemKind::DefPushButton, "OK", 0, 10, 10, 50, 14, nullptr}};
const DlgTemplate kPlain = {9501, "Plain", 100, 60, kItems, std::size(kItems)};
const DlgTemplate kCentred = {9502, "Centred", 100, 60, kItems, std::size(kItems), "MS Shell Dlg", 8, DS_CENTER};

class CPlacedDlg : public CDialog {
 public:
  explicit CPlacedDlg(UINT id, CPoint moveTo = CPoint(-1, -1)) : CDialog(id), moveTo_(moveTo) {}
  CRect shown;  // the window's place when the user got it
 protected:
  BOOL OnInitDialog() override {
    if (moveTo_.x >= 0) SetWindowPos(nullptr, moveTo_.x, moveTo_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return CDialog::OnInitDialog();
  }
  CPoint moveTo_;
};

class DialogPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::ui::RegisterDialogTemplate(kPlain);
    kes::ui::RegisterDialogTemplate(kCentred);
    ASSERT_TRUE(owner.CreateEx(0, "KesPlacementOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(100, 50, 900, 650), nullptr, 0));
  }
  void TearDown() override { owner.DestroyWindow(); }
  // The dialog's place while it is open, by modal run.
  CRect Modal(CPlacedDlg& dlg) {
    CRect at;
    driver.OnDialog([&at](kes::ui::DialogAccess& d) { ::GetWindowRect(d.Window(), &at); });
    driver.Push("%click 1");
    dlg.DoModal();
    return at;
  }
  static CPoint Centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  kes::ui::TestDriver driver;
  CWnd owner;
};

TEST_F(DialogPlacementTest, ModalAndCentredDialogsComeUpOverTheMiddleOfTheirOwner) {
  CRect area;
  owner.GetWindowRect(&area);
  for (UINT id : {kPlain.id, kCentred.id}) {
    CPlacedDlg dlg(id);
    dlg.m_pParentWnd = &owner;
    CRect at = Modal(dlg);
    EXPECT_LE(std::abs(Centre(at).x - Centre(area).x), 1) << id;
    EXPECT_LE(std::abs(Centre(at).y - Centre(area).y), 1) << id;
    EXPECT_GT(at.Width(), 0);
  }
  // Moved by its own initialisation: it stays there.
  CPlacedDlg moved(kPlain.id, CPoint(30, 40));
  moved.m_pParentWnd = &owner;
  EXPECT_EQ(Modal(moved).TopLeft(), CPoint(30, 40));
}

TEST_F(DialogPlacementTest, AModelessDialogComesUpAtItsTemplatePlaceInTheOwner) {
  CPoint client(0, 0);
  owner.ClientToScreen(&client);
  ASSERT_NE(client, CPoint(0, 0));
  CPlacedDlg plain(kPlain.id), centred(kCentred.id);
  ASSERT_TRUE(plain.Create(kPlain.id, &owner));
  ASSERT_TRUE(centred.Create(kCentred.id, &owner));
  CRect a, b, area;
  plain.GetWindowRect(&a);
  centred.GetWindowRect(&b);
  owner.GetWindowRect(&area);
  EXPECT_EQ(a.TopLeft(), client);
  EXPECT_LE(std::abs(Centre(b).x - Centre(area).x), 1);
  EXPECT_LE(std::abs(Centre(b).y - Centre(area).y), 1);
  plain.DestroyWindow();
  centred.DestroyWindow();
}

}  // namespace
