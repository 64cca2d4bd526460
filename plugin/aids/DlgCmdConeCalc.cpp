/*
 * Hosts the calculator pages as child windows under a tab strip. OnInitDialog creates them from
 * the templates of the current language, ShowPage lays one of them over the placeholder control
 * and collapses the others, and OnDestroy frees them. The page pointers are therefore set only
 * between those two handlers, and ShowPage tolerates null ones.
 */
#include "plugin/aids/DlgCmdConeCalc.h"

#include "plugin/aids/DlgCmdConeCalcPages.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {
// The page templates of a language and the host caption set afterwards (null: keep).
struct PageTemplates {
  // elevation and basePlane hold the same id in each language, because one page class serves both
  // and is told apart by its mode.
  UINT oneCone, twoCone, elevation, basePlane, twoAngle;
  const char* caption;
};

const PageTemplates kRussian = {283, 282, 284, 284, 285, "Калькулятор конусности"};
const PageTemplates kEnglish = {253, 254, 252, 252, 265, "Calc"};
const PageTemplates kChinese = {230, 231, 232, 232, 264, nullptr};

// Language ids without a case of their own get the Chinese pages.
const PageTemplates& TemplatesOfLanguage() {
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 3: return kRussian;
    case 2:
    case 4: return kEnglish;
    default: return kChinese;
  }
}

// The window goes before the object, as a CDialog does not delete itself. Taking the pointer by
// reference lets it be nulled, so a later ShowPage skips the page.
template <class Page>
void DestroyPage(Page*& page) {
  if (page == nullptr) return;
  page->DestroyWindow();
  delete page;
  page = nullptr;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdConeCalc, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdConeCalc, CDialog)
  ON_NOTIFY(TCN_SELCHANGE, 252, OnSelChangeTab)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgCmdConeCalc::CDlgCmdConeCalc(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  // One call registers the host and page templates together, so the page constructors then find
  // theirs.
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_ConeCalc();
}

CDlgCmdConeCalc::~CDlgCmdConeCalc() = default;

void CDlgCmdConeCalc::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 252, m_tabPages);
  DDX_Control(pDX, 364, m_staticPageArea);
}

BOOL CDlgCmdConeCalc::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_tabPages; tabs can be inserted only after
  // it.
  CDialog::OnInitDialog();
  const CLangStrings& s = *g_pLangStrings;
  m_tabPages.InsertItem(0, s.m_strOneCone);
  m_tabPages.InsertItem(1, s.m_strCalcElevation);
  m_tabPages.InsertItem(2, s.m_strCalcBasePlane);
  m_tabPages.InsertItem(3, s.m_strFineCalcElevation);

  const PageTemplates& t = TemplatesOfLanguage();
  m_pPageOneCone = new CDlgCmdConeCalc_H_ByOneCone(t.oneCone, this);
  m_pPageOneCone->Create(t.oneCone, this);
  m_pPageTwoCone = new CDlgCmdConeCalc_H_ByTwoCone(t.twoCone, this);
  m_pPageTwoCone->Create(t.twoCone, this);
  m_pPageElevation = new CDlgCmdConeCalc_H1orH2_ByOneCone(t.elevation, this);
  // The mode must be set before Create, which runs the page's OnInitDialog, where the mode decides
  // what is hidden.
  m_pPageElevation->m_nMode = 1;
  m_pPageElevation->Create(t.elevation, this);
  m_pPageBasePlane = new CDlgCmdConeCalc_H1orH2_ByOneCone(t.basePlane, this);
  m_pPageBasePlane->m_nMode = 0;
  m_pPageBasePlane->Create(t.basePlane, this);
  m_pPageTwoAngle = new CDlgCmdConeCalc_H1_ByTwoAngle(t.twoAngle, this);
  m_pPageTwoAngle->Create(t.twoAngle, this);
  if (t.caption != nullptr) SetWindowText(t.caption);

  ShowPage(0);
  return TRUE;
}

void CDlgCmdConeCalc::ShowPage(int nTab) {
  // Every page out of sight: at the origin, without size, disabled.
  CDialog* pages[] = {m_pPageOneCone, m_pPageTwoCone, m_pPageElevation, m_pPageBasePlane, m_pPageTwoAngle};
  // Collapsing them all first means the previous tab need not be remembered.
  for (CDialog* page : pages)
    if (page != nullptr) {
      page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW);
      page->EnableWindow(FALSE);
    }
  CDialog* shown = nullptr;
  // The case numbers are the insertion positions from OnInitDialog. The two-cone page has no tab
  // and so no case; with no tab selected, GetCurSel gives -1 and the area stays empty.
  switch (nTab) {
    case 0: shown = m_pPageOneCone; break;
    case 1: shown = m_pPageElevation; break;
    case 2: shown = m_pPageBasePlane; break;
    case 3: shown = m_pPageTwoAngle; break;
    default: return;
  }
  if (shown == nullptr) return;
  CRect rc;
  m_staticPageArea.GetWindowRect(&rc);
  // GetWindowRect gives screen coordinates, while a child window is placed in its parent's client
  // coordinates.
  ScreenToClient(&rc);
  shown->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW);
  shown->EnableWindow(TRUE);
  m_tabPages.SetFocus();
}

void CDlgCmdConeCalc::OnSelChangeTab(NMHDR*, LRESULT* pResult) {
  ShowPage(m_tabPages.GetCurSel());
  if (pResult != nullptr) *pResult = 0;
}

void CDlgCmdConeCalc::OnDestroy() {
  // During the host's WM_DESTROY the child windows still exist, so each page can be destroyed
  // properly here.
  CDialog::OnDestroy();
  DestroyPage(m_pPageOneCone);
  DestroyPage(m_pPageTwoCone);
  DestroyPage(m_pPageElevation);
  DestroyPage(m_pPageBasePlane);
  DestroyPage(m_pPageTwoAngle);
}
