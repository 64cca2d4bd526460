/*
 * Shows four measured values as text lines in a small panel. ShowValues formats the numbers into
 * the CString members, and DoDataExchange carries those to the labels. The constructor registers
 * both language templates, which must happen before the owner calls Create with the template id.
 */
#include "standalone/commands/inquiry/NcDlgRuler.h"

#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/framework/NcPanelPlacement.h"
#include "standalone/model/NcLangStrings.h"

namespace {
using kes::ui::DlgItemTemplate;
using K = kes::ui::DlgItemKind;

// The labels carry no text of their own, so both languages can share this one table.
const DlgItemTemplate kRulerItems[] = {
    {kNcRulerDistance, K::Label, nullptr, 0, 7, 7, 110, 10, nullptr},
    {kNcRulerTotal, K::Label, nullptr, 0, 7, 20, 110, 10, nullptr},
    {kNcRulerDx, K::Label, nullptr, 0, 7, 33, 110, 10, nullptr},
    {kNcRulerDy, K::Label, nullptr, 0, 7, 46, 110, 10, nullptr},
};
const kes::ui::DlgTemplate kRulerTemplates[] = {
    {kNcRulerTemplateZh, "测量", 124, 60, kRulerItems, std::size(kRulerItems), "宋体", 9},
    {kNcRulerTemplateEn, "Ruler", 124, 60, kRulerItems, std::size(kRulerItems)},
};

}  // namespace

void NcRegisterRulerDialogs() {
  // The comma expression gives the static a value, so registration runs on the first call only.
  static const bool registered =
      (kes::ui::RegisterDialogTemplates(kRulerTemplates, std::size(kRulerTemplates)), true);
  (void)registered;
}

CNcDlgRuler::CNcDlgRuler(CWnd* pParent)
    : CDialog(g_pNcLangStrings->TemplateOf(kNcRulerTemplateZh, kNcRulerTemplateEn), pParent) {
  NcRegisterRulerDialogs();
}

void CNcDlgRuler::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcRulerDistance, distanceText);
  DDX_Text(pDX, kNcRulerTotal, totalText);
  DDX_Text(pDX, kNcRulerDx, dxText);
  DDX_Text(pDX, kNcRulerDy, dyText);
}

void CNcDlgRuler::ShowValues(double distance, double total, double dx, double dy) {
  const NcText names[] = {NcText::RulerDistance, NcText::RulerTotal, NcText::RulerDx, NcText::RulerDy};
  const double values[] = {distance, total, dx, dy};
  CString* texts[] = {&distanceText, &totalText, &dxText, &dyText};
  // The three arrays run in parallel, so their order must match. A value of 12.3456 is shown as
  // the name, a colon and 12.346.
  for (int i = 0; i < 4; ++i) texts[i]->Format("%s:%.3f", (LPCTSTR)g_pNcLangStrings->Text(names[i]), values[i]);
  // Without a window only the strings change; the dialog's initial data exchange puts them in the
  // labels later.
  if (m_hWnd) UpdateData(FALSE);
}
