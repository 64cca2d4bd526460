/*
 * Asks for a step length and a speed, starting from 5.0 and 2.0, and range-checks both as they are
 * read back into the members the caller uses.
 */
#include "plugin/send/DlgMotor5Point.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

const DlgItemTemplate kItems[] = {
    {-1, DlgItemKind::GroupBox, "旋转点", 0, 5, 5, 150, 50, nullptr},
    {-1, DlgItemKind::Label, "走步长度(mm):", 0, 12, 18, 70, 10, nullptr},
    {IDC_MOTOR5_LENGTH, DlgItemKind::Edit, nullptr, 0, 85, 16, 60, 12, nullptr},
    {-1, DlgItemKind::Label, "走步速度(kHz/秒):", 0, 12, 36, 70, 10, nullptr},
    {IDC_MOTOR5_SPEED, DlgItemKind::Edit, nullptr, 0, 85, 34, 60, 12, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "确定", 0, 55, 62, 50, 14, nullptr},
};
const DlgTemplate kTemplate{IDD_MOTOR5_POINT, "插入旋转轴节点", 160, 82, kItems, std::size(kItems)};

}  // namespace

void RegisterMotor5PointTemplate() {
  // Later constructions find the static already initialised and register nothing.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}

CDlgMotor5Point::CDlgMotor5Point(CWnd* pParent)
    : CDialog(IDD_MOTOR5_POINT, pParent), m_doLength(5.0), m_doSpeed(2.0) {
  RegisterMotor5PointTemplate();
}

void CDlgMotor5Point::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The step file keeps both as thousandths in 32-bit fields.
  DDX_Text(pDX, IDC_MOTOR5_LENGTH, m_doLength);
  // Each check directly follows the exchange of its own field, so a failure returns the focus to
  // that edit box. The length may be negative.
  DDV_MinMaxDouble(pDX, m_doLength, -kMaxValue, kMaxValue);
  DDX_Text(pDX, IDC_MOTOR5_SPEED, m_doSpeed);
  // Unlike the length, the speed has zero as its lower limit.
  DDV_MinMaxDouble(pDX, m_doSpeed, 0.0, kMaxValue);
}
