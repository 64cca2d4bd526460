#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/TaperTemplates.h"
#include "common/path/TrackParamIni.h"
#include "platform/win/profile.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/CountersinkKeys.h"
#include "plugin/params/dialogs/TaperDialogOpener.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {

enum : int {
  IDC_HEIGHT_STRAIGHT = 477,
  IDC_HEIGHT = 478,
  IDC_ANGLE = 479,
  IDC_NORMAL = 490,
  IDC_INVERTED = 205,
  IDC_STRAIGHT_PARAM = 488,
  IDC_TAPER_PARAM = 489,
  IDC_SAME_PARAM = 492,
  IDC_PAUSE = 502,
  IDC_NO_PAUSE = 503,
  IDC_STRAIGHT_FIRST = 504,
  IDC_TAPER_FIRST = 506,
  IDC_PICTURE_INVERTED = 507,
  IDC_PICTURE_NORMAL = 508,
};

// Said when the thickness is below the vertical height, by language id.
const char* HeightMessage(DWORD language) {
  switch (language) {
    case 2:
      return "The height of straight part is shorter than the total height, please reset the height parameter!";
    case 3:
      return "Внимание: Высота прямой части короче общей высоты, пожалуйста откорректируйте высоту настройки!";
    default:
      return "工件厚度小于直伸长度，请调整参数并重新输入";
  }
}

void CopyRecords(CTrackParam* to, const CTrackParam* from) {
  for (int k = 0; k < CDlgCmdCreateCountersink::kMaxCuts; ++k)
    std::memcpy(to[k].Bytes(), from[k].Bytes(), sizeof(CTrackParam));
}

double ReadDouble(const char* key, const char* def, const CString& file) {
  char text[129] = {};
  GetPrivateProfileString(kCountersinkSection, key, def, text, 128, file);
  return std::atof(text);
}

void WriteText(const char* key, const CString& value, const CString& file) {
  WritePrivateProfileString(kCountersinkSection, key, value, file);
}

CString Number(double v) {
  CString s;
  s.Format("%f", v);
  return s;
}
CString Number(int v) {
  CString s;
  s.Format("%d", v);
  return s;
}

// One number key of the section into or from its member (general keys and part keys alike); a
// pass record key answers false and is left to the caller.
template <class Owner, class Key>
bool LoadNumber(Owner& owner, const Key& k, const CString& key, const CString& file) {
  switch (k.kind) {
    case CountersinkKeyKind::Double:
      owner.*k.pDouble = ReadDouble(key, k.defText, file);
      return true;
    case CountersinkKeyKind::Int:
      owner.*k.pInt = static_cast<INT>(GetPrivateProfileInt(kCountersinkSection, key, k.defInt, file));
      return true;
    case CountersinkKeyKind::Bool:
      owner.*k.pBool = GetPrivateProfileInt(kCountersinkSection, key, k.defInt, file) != 0;
      return true;
    default:
      return false;
  }
}

template <class Owner, class Key>
bool SaveNumber(const Owner& owner, const Key& k, const CString& key, const CString& file) {
  switch (k.kind) {
    case CountersinkKeyKind::Double:
      WriteText(key, Number(owner.*k.pDouble), file);
      return true;
    case CountersinkKeyKind::Int:
      WriteText(key, Number(int{owner.*k.pInt}), file);
      return true;
    case CountersinkKeyKind::Bool:
      WriteText(key, Number(owner.*k.pBool ? 1 : 0), file);
      return true;
    default:
      return false;
  }
}

void LoadPart(CAcDbPath4AxisEx& path, const char* prefix, const CString& file) {
  for (size_t i = 0; i < g_nCountersinkPartKeys; ++i) {
    const CountersinkPartKey& k = g_countersinkPartKeys[i];
    const CString key = CString(prefix) + k.stem;
    if (!LoadNumber(path, k, key, file))
      ReadTrackParamFromIni(path.m_GY_oTrackParam[k.record], key, kCountersinkSection, file);
  }
}

void SavePart(const CAcDbPath4AxisEx& path, const char* prefix, const CString& file) {
  for (size_t i = 0; i < g_nCountersinkPartKeys; ++i) {
    const CountersinkPartKey& k = g_countersinkPartKeys[g_countersinkPartWriteOrder[i]];
    const CString key = CString(prefix) + k.stem;
    if (!SaveNumber(path, k, key, file))
      WriteTrackParamToIni(path.m_GY_oTrackParam[k.record], key, kCountersinkSection, file);
  }
}

}  // namespace

CString CountersinkIniPath() {
  CString file;
  file.Format("%s\\VoskArx.INI", (LPCTSTR)g_pLangStrings->m_strArxPath);
  return file;
}

IMPLEMENT_DYNAMIC(CDlgCmdCreateCountersink, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdCreateCountersink, CDialog)
  ON_BN_CLICKED(IDC_NORMAL, OnNormalHole)
  ON_BN_CLICKED(IDC_INVERTED, OnInvertedHole)
  ON_BN_CLICKED(IDC_PAUSE, OnPause)
  ON_BN_CLICKED(IDC_NO_PAUSE, OnNoPause)
  ON_BN_CLICKED(IDC_STRAIGHT_FIRST, OnStraightFirst)
  ON_BN_CLICKED(IDC_TAPER_FIRST, OnTaperFirst)
  ON_BN_CLICKED(IDC_SAME_PARAM, OnSameParam)
  ON_BN_CLICKED(IDC_STRAIGHT_PARAM, OnStraightParam)
  ON_BN_CLICKED(IDC_TAPER_PARAM, OnTaperParam)
END_MESSAGE_MAP()

CDlgCmdCreateCountersink::CDlgCmdCreateCountersink(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_doHeight(20.0),
      m_doHeightStraight(10.0),
      m_doAngleTaper(10.0),
      m_nPosCountersink(0),
      m_blPause(true),
      m_bSameParam(false),
      m_bStraightFirst(true),
      m_pPath4AxisStraight(nullptr),
      m_pPath4AxisTaper(nullptr) {
  RegisterCountersinkTemplates();
}

void CDlgCmdCreateCountersink::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_HEIGHT_STRAIGHT, m_doHeightStraight);
  DDX_Text(pDX, IDC_HEIGHT, m_doHeight);
  DDX_Text(pDX, IDC_ANGLE, m_doAngleTaper);
  DDV_MinMaxDouble(pDX, m_doAngleTaper, 0.0, kMaxAngle);
}

void CDlgCmdCreateCountersink::LoadDefaultParam() {
  if (!HasPaths()) return;
  const CString file = CountersinkIniPath();
  for (size_t i = 0; i < g_nCountersinkGeneralKeys; ++i)
    LoadNumber(*this, g_countersinkGeneralKeys[i], g_countersinkGeneralKeys[i].key, file);
  LoadPart(*m_pPath4AxisStraight, kCountersinkStraightPrefix, file);
  LoadPart(*m_pPath4AxisTaper, kCountersinkTaperPrefix, file);
  UpdateData(FALSE);
}

void CDlgCmdCreateCountersink::SaveDefaultParam() {
  if (!HasPaths()) return;
  const CString file = CountersinkIniPath();
  for (size_t i = 0; i < g_nCountersinkGeneralKeys; ++i) {
    const CountersinkGeneralKey& k = g_countersinkGeneralKeys[i];
    // The thickness as the taper entity holds it after OK.
    if (k.pDouble == &CDlgCmdCreateCountersink::m_doHeight) WriteText(k.key, Number(m_pPath4AxisTaper->m_zd_doh), file);
    else SaveNumber(*this, k, k.key, file);
  }
  SavePart(*m_pPath4AxisStraight, kCountersinkStraightPrefix, file);
  SavePart(*m_pPath4AxisTaper, kCountersinkTaperPrefix, file);
}

BOOL CDlgCmdCreateCountersink::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadDefaultParam();
  const bool inverted = m_nPosCountersink != 0;
  CheckPair(inverted ? IDC_INVERTED : IDC_NORMAL, inverted ? IDC_NORMAL : IDC_INVERTED);
  for (CAcDbPath4AxisEx* p : {m_pPath4AxisStraight, m_pPath4AxisTaper}) {
    if (p == nullptr) continue;
    p->m_zd_nTopIsBaseLevel = inverted ? 1 : 0;
    p->m_zd_n4AxisType = 1;
  }
  CheckPair(m_bStraightFirst ? IDC_STRAIGHT_FIRST : IDC_TAPER_FIRST, m_bStraightFirst ? IDC_TAPER_FIRST : IDC_STRAIGHT_FIRST);
  if (HasPaths()) {
    CopyRecords(m_oTrackParamStraight, m_pPath4AxisStraight->m_GY_oTrackParam);
    CopyRecords(m_oTrackParamTaper, m_pPath4AxisTaper->m_GY_oTrackParam);
  }
  CheckPair(m_blPause ? IDC_PAUSE : IDC_NO_PAUSE, m_blPause ? IDC_NO_PAUSE : IDC_PAUSE);
  CheckDlgButton(IDC_SAME_PARAM, m_bSameParam ? BST_CHECKED : BST_UNCHECKED);
  if (m_bSameParam) CopyStraightToTaper();
  ShowKindPicture();
  return TRUE;
}

void CDlgCmdCreateCountersink::CheckPair(int on, int off) {
  CheckDlgButton(on, BST_CHECKED);
  CheckDlgButton(off, BST_UNCHECKED);
}

void CDlgCmdCreateCountersink::SetKind(int kind) {
  m_nPosCountersink = kind;
  CheckPair(kind != 0 ? IDC_INVERTED : IDC_NORMAL, kind != 0 ? IDC_NORMAL : IDC_INVERTED);
  if (HasPaths()) {
    // The angle as last exchanged: an edit not yet taken over does not count.
    const double a = std::fabs(m_doAngleTaper);
    m_pPath4AxisStraight->m_zd_doAngle = 0.0;
    m_pPath4AxisTaper->m_zd_doAngle = kind != 0 ? a : -a;
    m_pPath4AxisStraight->m_zd_nTopIsBaseLevel = m_pPath4AxisTaper->m_zd_nTopIsBaseLevel = kind != 0 ? 1 : 0;
  }
  ShowKindPicture();
}

void CDlgCmdCreateCountersink::SetPause(bool pause) {
  m_blPause = pause;
  CheckPair(pause ? IDC_PAUSE : IDC_NO_PAUSE, pause ? IDC_NO_PAUSE : IDC_PAUSE);
}

void CDlgCmdCreateCountersink::SetOrder(bool straightFirst) {
  m_bStraightFirst = straightFirst;
  CheckPair(straightFirst ? IDC_STRAIGHT_FIRST : IDC_TAPER_FIRST, straightFirst ? IDC_TAPER_FIRST : IDC_STRAIGHT_FIRST);
}

void CDlgCmdCreateCountersink::OnSameParam() {
  if (m_bSameParam) {
    m_bSameParam = false;
    CheckDlgButton(IDC_SAME_PARAM, BST_UNCHECKED);
    return;
  }
  m_bSameParam = true;
  CheckDlgButton(IDC_SAME_PARAM, BST_CHECKED);
  CopyStraightToTaper();
}

void CDlgCmdCreateCountersink::CopyStraightToTaper() {
  if (!HasPaths()) return;
  m_pPath4AxisTaper->m_GY_nTimes = m_pPath4AxisStraight->m_GY_nTimes;
  CopyRecords(m_pPath4AxisTaper->m_GY_oTrackParam, m_pPath4AxisStraight->m_GY_oTrackParam);
  CopyRecords(m_oTrackParamTaper, m_pPath4AxisStraight->m_GY_oTrackParam);
}

void CDlgCmdCreateCountersink::ShowKindPicture() {
  const bool inverted = m_nPosCountersink != 0;
  if (CWnd* w = GetDlgItem(IDC_PICTURE_NORMAL)) w->ShowWindow(inverted ? SW_HIDE : SW_SHOW);
  if (CWnd* w = GetDlgItem(IDC_PICTURE_INVERTED)) w->ShowWindow(inverted ? SW_SHOW : SW_HIDE);
}

void CDlgCmdCreateCountersink::EditPart(bool straight) {
  if (!HasPaths()) return;
  UpdateData(TRUE);
  CAcDbPath4AxisEx& e = straight ? *m_pPath4AxisStraight : *m_pPath4AxisTaper;
  CAcDbPath4AxisEx& o = straight ? *m_pPath4AxisTaper : *m_pPath4AxisStraight;
  CTrackParam* working = straight ? m_oTrackParamStraight : m_oTrackParamTaper;
  const INT baseLevel = e.m_zd_nTopIsBaseLevel;
  const double a = std::fabs(m_doAngleTaper);
  const double angle = straight ? 0.0 : (m_nPosCountersink == 0 ? a : -a);
  auto prepare = [&](bool bothHeights) {
    e.m_zd_n4AxisType = 1;
    e.m_zd_doAngle = angle;
    e.m_zd_doh = m_doHeight;
    if (bothHeights) o.m_zd_doh = m_doHeight;
    e.m_GY_bIsNeiKong = true;
  };
  prepare(true);
  // The editor loads from the taper defaults section: it must hold this part first.
  e.WriteDefaultHFParam4Axis();
  CopyRecords(e.m_GY_oTrackParam, working);

  const DWORD language = g_pGlobalParam->m_dwLanguageID;
  CTaperDefaults record = e.GetTaperDefaults();
  const CTaperDialogSettings settings = PluginTaperDialogSettings();
  CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(0, language, g_pGlobalParam->m_dwOemSkin, straight ? 1 : 2), settings,
                            PluginTexts());
  dlg.m_pPath = &record;
  dlg.m_b3Bit = 0;
  dlg.m_bCountersinkPart = 1;
  dlg.m_bStraightPart = straight ? 1 : 0;
  if (dlg.DoModal() != IDOK) return;
  e.SetTaperDefaults(record);
  CopyRecords(working, record.m_GY_oTrackParam);
  e.m_zd_nTopIsBaseLevel = baseLevel;
  prepare(false);
  e.WriteDefaultHFParam4Axis();
}

void CDlgCmdCreateCountersink::OnOK() {
  // An edit that is no number or an angle out of range keeps the dialog open with everything
  // as it was (the exchange has said why).
  if (!UpdateData(TRUE)) return;
  const DWORD language = g_pGlobalParam->m_dwLanguageID;
  if (m_doHeight < m_doHeightStraight) {
    AfxMessageBox(HeightMessage(language), MB_OK);
    return;
  }
  if (!HasPaths()) {
    CDialog::OnOK();
    return;
  }
  CAcDbPath4AxisEx& s = *m_pPath4AxisStraight;
  CAcDbPath4AxisEx& t = *m_pPath4AxisTaper;
  if (std::fabs(t.m_GY_doOffset - s.m_GY_doOffset) >= 0.001 && t.m_GY_nTimes > 0)
    AfxMessageBox(language == 2 || language == 3 ? (LPCTSTR)g_pLangStrings->m_strCountersinkOffsetDiffers
                                                 : kCountersinkOffsetDiffersChinese,
                  MB_OK);
  const double a = std::fabs(m_doAngleTaper);
  const INT baseLevel = m_nPosCountersink != 0 ? 1 : 0;
  s.m_zd_doAngle = 0.0;
  s.m_zd_doh = m_doHeight;
  t.m_zd_doAngle = m_nPosCountersink != 0 ? a : -a;
  s.m_zd_nTopIsBaseLevel = t.m_zd_nTopIsBaseLevel = baseLevel;
  t.m_zd_doh = m_doHeight;
  s.m_zd_nMachineType = t.m_zd_nMachineType;
  s.m_zd_doH1 = t.m_zd_doH1;
  s.m_zd_doH2 = t.m_zd_doH2;
  s.m_zd_doh = t.m_zd_doh;
  s.m_zd_doR1 = t.m_zd_doR1;
  s.m_zd_doR2 = t.m_zd_doR2;
  CopyRecords(s.m_GY_oTrackParam, m_oTrackParamStraight);
  CopyRecords(t.m_GY_oTrackParam, m_oTrackParamTaper);
  SaveDefaultParam();
  CDialog::OnOK();
}
