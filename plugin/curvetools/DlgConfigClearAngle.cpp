/*
 * Carries the corner-clearing settings between the shared settings object and the dialog controls.
 * OnInitDialog copies the settings into the members and UpdateData(FALSE) shows them through
 * DoDataExchange; OnOK runs the same exchange the other way, writes the members back and saves.
 * The settings change only in OnOK, so cancelling leaves them alone.
 */
#include "plugin/curvetools/DlgConfigClearAngle.h"

#include <climits>

#include "plugin/core/GlobalParam.h"

namespace {
constexpr double kPi = 3.141592653589793;

// The pass flags of the settings object in pass order.
int CGlobalParam::*const kPassFlags[7] = {
    &CGlobalParam::m_bQingJiao1, &CGlobalParam::m_bQingJiao2, &CGlobalParam::m_bQingJiao3,
    &CGlobalParam::m_bQingJiao4, &CGlobalParam::m_bQingJiao5, &CGlobalParam::m_bQingJiao6,
    &CGlobalParam::m_bQingJiao7};
const int kOverCutIds[7] = {422, 425, 426, 427, 428, 429, 430};
// Entry i belongs to pass i + 1 and pairs with kPassFlags[i]. The ids do not rise in pass order,
// so they cannot be computed from the index.
const int kClearPassIds[7] = {441, 432, 431, 437, 438, 439, 440};
}  // namespace

IMPLEMENT_DYNAMIC(CDlgConfigClearAngle, CDialog)

BEGIN_MESSAGE_MAP(CDlgConfigClearAngle, CDialog)
  ON_BN_CLICKED(434, OnInnerHoleArc)
END_MESSAGE_MAP()

CDlgConfigClearAngle::CDlgConfigClearAngle(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_doAngleMax(0),
      m_doLeadLength(0),
      m_doSlopeLength(0),
      m_nLeadDirection(0),
      m_bOverCut{},
      m_bClearPass{},
      m_bPickOffsetDir(FALSE),
      m_bInnerHoleArc(FALSE),
      m_bWaitAtCorner(FALSE),
      m_nWaitMS(2000) {
  // The templates must exist before the dialog is created, so they are registered here if the
  // wanted one is not found.
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_ConfigClearAngle();
}

CDlgConfigClearAngle::~CDlgConfigClearAngle() = default;

void CDlgConfigClearAngle::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 359, m_doAngleMax);
  DDX_Text(pDX, 360, m_doLeadLength);
  DDX_Text(pDX, 361, m_doSlopeLength);
  // The value is the index within the radio group: 0 for control 349, 1 for 350.
  DDX_Radio(pDX, 349, m_nLeadDirection);
  for (int i = 0; i < 7; ++i) DDX_Check(pDX, kOverCutIds[i], m_bOverCut[i]);
  for (int i = 0; i < 7; ++i) DDX_Check(pDX, kClearPassIds[i], m_bClearPass[i]);
  DDX_Check(pDX, 433, m_bPickOffsetDir);
  DDX_Check(pDX, 434, m_bInnerHoleArc);
  DDX_Check(pDX, 435, m_bWaitAtCorner);
  // The pause goes into the settings as an unsigned word: no negative values, which would wrap
  // round there.
  DDX_Text(pDX, 362, m_nWaitMS);
  DDV_MinMaxInt(pDX, m_nWaitMS, 0, INT_MAX);
}

BOOL CDlgConfigClearAngle::OnInitDialog() {
  CDialog::OnInitDialog();
  const CGlobalParam& g = *g_pGlobalParam;
  // Degrees rounded to four decimals.
  m_doAngleMax = (double)(long long)(g.m_doClearAngleMax * 10000.0 * 180.0 / kPi + 0.5) / 10000.0;
  m_doLeadLength = g.m_doClearAngleDist;
  m_doSlopeLength = g.m_doXieQieDist;
  m_nLeadDirection = g.m_dwClearAngle_IsAngleCenter;
  for (int i = 0; i < 7; ++i) m_bClearPass[i] = g.*kPassFlags[i];
  m_bPickOffsetDir = g.m_bChkPickOffsetDir;
  m_bInnerHoleArc = g.m_bChkNeiKongQieRuDian;
  m_bWaitAtCorner = g.m_bChkWaitAtClearAngle;
  m_nWaitMS = g.m_dwClearAngleWaitMS;
  UpdateData(FALSE);
  return TRUE;
}

void CDlgConfigClearAngle::OnOK() {
  // A number that cannot be read or a pause out of range makes UpdateData fail; the dialog then
  // stays open and no setting is changed.
  if (!UpdateData(TRUE)) return;
  CGlobalParam& g = *g_pGlobalParam;
  // Back to radians: 90 degrees become about 1.5708.
  g.m_doClearAngleMax = m_doAngleMax * kPi / 180.0;
  g.m_doClearAngleDist = m_doLeadLength;
  g.m_doXieQieDist = m_doSlopeLength;
  g.m_dwClearAngle_IsAngleCenter = m_nLeadDirection;
  for (int i = 0; i < 7; ++i) g.*kPassFlags[i] = m_bClearPass[i];
  g.m_bChkPickOffsetDir = m_bPickOffsetDir;
  g.m_bChkNeiKongQieRuDian = m_bInnerHoleArc;
  g.m_bChkWaitAtClearAngle = m_bWaitAtCorner;
  g.m_dwClearAngleWaitMS = m_nWaitMS;
  g.Save();
  EndDialog(IDOK);
}

void CDlgConfigClearAngle::OnInnerHoleArc() {}
