#include "plugin/params/dialogs/DlgCmdEditLeadPath.h"

#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

constexpr int kButtons[5] = {157, 144, 145, 146, 147};
constexpr int kPictures[4] = {148, 149, 150, 151};

// Which size fields a shape uses: length (154, 156), angle (153, 155), radius (152, 141).
struct ShapeFields {
  bool length, angle, radius;
};
const ShapeFields kShapeFields[5] = {
    {false, false, false},  // none
    {false, true, true},    // water drop
    {true, false, true},    // ring
    {true, true, true},     // pendulum
    {true, false, true},    // bullet
};

const Item kForm[] = {
    {157, K::CheckBox, "无", WS_TABSTOP, 10, 10, 50, 12, nullptr},
    {144, K::CheckBox, "水滴型", WS_TABSTOP, 10, 26, 50, 12, nullptr},
    {145, K::CheckBox, "吊环型", WS_TABSTOP, 10, 42, 50, 12, nullptr},
    {146, K::CheckBox, "钟摆型", WS_TABSTOP, 10, 58, 50, 12, nullptr},
    {147, K::CheckBox, "子弹型", WS_TABSTOP, 10, 74, 50, 12, nullptr},
    {148, K::Picture, nullptr, 0, 70, 10, 100, 80, nullptr},
    {149, K::Picture, nullptr, 0, 70, 10, 100, 80, nullptr},
    {150, K::Picture, nullptr, 0, 70, 10, 100, 80, nullptr},
    {151, K::Picture, nullptr, 0, 70, 10, 100, 80, nullptr},
    {154, K::Label, "长度 L( mm ):", 0, 180, 12, 60, 10, nullptr},
    {156, K::Edit, nullptr, WS_TABSTOP, 244, 10, 40, 12, nullptr},
    {153, K::Label, "夹角 A( 度 ):", 0, 180, 30, 60, 10, nullptr},
    {155, K::Edit, nullptr, WS_TABSTOP, 244, 28, 40, 12, nullptr},
    {152, K::Label, "半径 R( mm ):", 0, 180, 48, 60, 10, nullptr},
    {141, K::Edit, nullptr, WS_TABSTOP, 244, 46, 40, 12, nullptr},
    {IDOK, K::DefPushButton, "确定", WS_GROUP | WS_TABSTOP, 180, 74, 50, 14, nullptr},
    {IDCANCEL, K::PushButton, "取消", WS_TABSTOP, 234, 74, 50, 14, nullptr},
};

}  // namespace

void RegisterEditLeadPathTemplate() {
  static const bool done = [] {
    const kes::ui::DlgTemplate t[] = {{IDD_EDITLEADPATH, "编辑引线", 294, 96, kForm, std::size(kForm)}};
    kes::ui::RegisterDialogTemplates(t, std::size(t));
    return true;
  }();
  (void)done;
}

BEGIN_MESSAGE_MAP(CDlgCmdEditLeadPath, CDialog)
  ON_BN_CLICKED(157, OnNone)
  ON_BN_CLICKED(144, OnWaterDrop)
  ON_BN_CLICKED(145, OnRing)
  ON_BN_CLICKED(146, OnPendulum)
  ON_BN_CLICKED(147, OnBullet)
END_MESSAGE_MAP()

CDlgCmdEditLeadPath::CDlgCmdEditLeadPath(CWnd* pParent) : CDialog(IDD_EDITLEADPATH, pParent) { RegisterEditLeadPathTemplate(); }

void CDlgCmdEditLeadPath::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 156, m_doLength);
  DDX_Text(pDX, 155, m_doAngle);
  DDV_MinMaxDouble(pDX, m_doAngle, 0.0, 90.0);
  DDX_Text(pDX, 141, m_doRadius);
}

BOOL CDlgCmdEditLeadPath::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowType();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdEditLeadPath::Choose(int type) {
  m_nType = type;
  ShowType();
}

void CDlgCmdEditLeadPath::ShowType() {
  for (int id : kButtons) CheckDlgButton(id, 0);
  for (int id : kPictures) GetDlgItem(id)->ShowWindow(SW_HIDE);
  if (m_nType < 0 || m_nType > 4) return;
  CheckDlgButton(kButtons[m_nType], 1);
  if (m_nType > 0) GetDlgItem(kPictures[m_nType - 1])->ShowWindow(SW_SHOW);
  const ShapeFields& f = kShapeFields[m_nType];
  const auto show = [this](std::initializer_list<int> ids, bool on) {
    for (int id : ids) GetDlgItem(id)->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  show({154, 156}, f.length);
  show({153, 155}, f.angle);
  show({152, 141}, f.radius);
}
