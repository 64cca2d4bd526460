// Renders dialogs that no command of this build opens to PNG files, each with what it shows on
// opening (the send-target, taper parameter and variable taper dialogs, the cutting-order dialog
// over five paths, the taper cut-parameter dialog in its ordinary, OEM skin 2 and 3-bit forms, the
// newer taper dialog in both forms and each mode, its offset settings and base-level dialogs):
//
//   kes_show_dialogs OUTDIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/DlgCmdHS4AxisParamEx_3BitMursel.h"
#include "common/params/generator/TaperTemplates.h"
#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/params/dialogs/TaperDialogOpener.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/params/dialogs/DlgCmdBaseLevelEdit.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/params/dialogs/DlgCmdVariableTaper.h"
#include "plugin/params/dialogs/DlgOffset.h"
#include "plugin/params/dialogs/TaperParamTemplates.h"
#include "plugin/send/DlgCmdEditPlanLine.h"
#include "plugin/send/DlgSelectCardEx.h"

namespace {

// Opens the dialog, writes its picture and cancels it.
bool Render(CDialog& dlg, const std::string& png) {
  kes::ui::TestDriver driver;
  bool written = false;
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    written = kes::ui::RenderWindowToPng(&dlg, png.c_str());
    d.ForceEnd(IDCANCEL);
  });
  dlg.DoModal();
  if (written) std::printf("%s\n", png.c_str());
  return written;
}

// The variable taper dialog on a lead, a line and a clockwise half circle, the line current.
bool RenderVariableTaper(const std::string& png) {
  CGeLine2d lead, line;
  CGeArc2d arc;
  auto setLine = [](CGeLine2d& l, double x0, double y0, double x1, double y1) {
    l.m_nType = GE_KIND_LINE;
    l.m_ptStart.set(x0, y0);
    l.m_ptEnd.set(x1, y1);
    l.m_dLength = std::hypot(x1 - x0, y1 - y0);
    l.m_vecDir.set((x1 - x0) / l.m_dLength, (y1 - y0) / l.m_dLength);
    l.UpdateData();
  };
  setLine(lead, 0, 50, 20, 50);
  setLine(line, 20, 50, 80, 50);
  arc.m_nType = GE_KIND_ARC;
  arc.m_ptCenter.set(50, 50);
  arc.m_dRadius = 30;
  arc.m_dAngle1 = 0.0;
  arc.m_dAngle2 = 3.14159265358979323846;
  arc.m_bDir = 0;
  arc.UpdateData();
  VTaperNode records[3] = {{&lead, true, 2.0, 2.0, 2.0}, {&line, true, 2.0, 2.0, 2.0}, {&arc, false, 2.0, 1.0, 3.0}};
  VTaperNodeList nodes;
  for (VTaperNode& r : records) nodes.AddTail(&r);
  CDlgCmdVariableTaper dlg;
  dlg.SetTaperNodes(&nodes, 1);
  const INT large = 0;
  const POSITION current = nodes.FindIndex(1);
  dlg.SetPathContext(true, large, current, &lead, nullptr);
  return Render(dlg, png);
}

// The cutting-order dialog over five paths in one row.
bool RenderPlanLine(const std::string& png) {
  CSortNode nodes[5];
  SortNodeList list;
  const char* const remarks[5] = {"外形", "孔1", "孔2", "", "锥孔"};
  for (int i = 0; i < 5; ++i) {
    nodes[i].m_nIndex = nodes[i].m_nID = i;
    nodes[i].m_doX = 10.0 + 20.0 * i;
    nodes[i].m_doY = 20.0;
    nodes[i].m_nKind = i == 4 ? 2 : 1;
    nodes[i].m_strName = remarks[i];
    list.AddTail(&nodes[i]);
  }
  CDlgCmdEditPlanLine dlg;
  dlg.SetPathList(list);
  return Render(dlg, png);
}

// The taper cut-parameter dialog of a form under an OEM skin, from the stored defaults.
bool RenderTaper(TaperDialogMode mode, DWORD skin, const std::string& png) {
  CTaperDialogSettings settings = PluginTaperDialogSettings();
  settings.m_base.m_dwOemSkin = skin;
  settings.m_mode = mode;
  CTaperDefaults path;
  const UINT id = TaperTemplateFor(int(mode), 1, skin);
  if (mode == TaperDialogMode::Mursel3Bit) {
    CDlgCmdHS4AxisParamEx_3BitMursel dlg(id, settings, PluginTexts());
    dlg.m_pPath = &path;
    return Render(dlg, png);
  }
  CDlgCmdHS4AxisParamEx dlg(id, settings, PluginTexts());
  dlg.m_pPath = &path;
  return Render(dlg, png);
}

// The newer taper dialog of a form (336 or 498) in a mode on a three-cut path of a kind; the
// Dorum database mode under OEM skin 8 with the user database switched on in Quorlan.INI.
enum class TaperNewMode { Ordinary, DifferentContour, Edit, Part, Batch, ThreeBit, DorumDatabase };
bool RenderTaperNew(bool second, TaperNewMode mode, const std::filesystem::path& out, const std::string& png) {
  const DWORD skin = g_pGlobalParam->m_dwOemSkin;
  if (mode == TaperNewMode::DorumDatabase) {
    std::ofstream(out / "Quorlan.INI") << "[General]\r\nm_dwDorum_DB15_Txd_Enable_DB=1\r\n";
    g_pGlobalParam->m_dwOemSkin = 8;
  }
  CAcDbPath4AxisNew path;
  path.m_GY_nTimes = 2;
  const double offsets[3] = {0.15, 0.1, 0.05};
  for (int k = 0; k < 3; ++k) path.m_GY_oTrackParam[k].m_doOffset = offsets[k];
  path.m_nType_DXDB = 0x01120321;
  std::unique_ptr<CDlgTaperParamNew> dlg;
  if (second) dlg = std::make_unique<CDlgCmdHS4AxisParamEx_New_Mid>();
  else dlg = std::make_unique<CDlgCmdHS4AxisParamEx_New>();
  dlg->m_pPath = &path;
  dlg->m_nTaperKind = mode == TaperNewMode::DifferentContour ? kTaperDifferentContour : kTaperPositive;
  dlg->m_bEditMode = mode == TaperNewMode::Edit;
  dlg->m_bPartMode = mode == TaperNewMode::Part;
  dlg->m_bBatchMode = mode == TaperNewMode::Batch;
  dlg->m_b3Bit = mode == TaperNewMode::ThreeBit;
  const bool ok = Render(*dlg, png);
  std::filesystem::remove(out / "Quorlan.INI");
  g_pGlobalParam->m_dwOemSkin = skin;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  // A host with an empty drawing and the settings in the output folder.
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  kes::ed::InitHost();
  kes::ed::SetDocumentOpen(true);
  kes::ed::SetViewCenter(50, 50, 100);
  g_pLangStrings->FillChinese();
  g_pLangStrings->m_strArxPath = out.string().c_str();
  g_pLangStrings->m_strDataPath = out.string().c_str();

  bool ok = true;
  {
    CDlgSelectCardEx dlg;
    ok &= Render(dlg, (out / "dlg359_select_card_ex.png").string());
  }
  {
    CDlgSelectCardEx_SetParam dlg;
    ok &= Render(dlg, (out / "dlg358_taper_param.png").string());
  }
  ok &= RenderPlanLine((out / "dlg327_plan_line.png").string());
  ok &= RenderVariableTaper((out / "dlg308_variable_taper.png").string());
  ok &= RenderTaper(TaperDialogMode::Plugin, 0, (out / "dlg216_taper_cut_param.png").string());
  ok &= RenderTaper(TaperDialogMode::Plugin, 2, (out / "dlg315_taper_cut_param_skin2.png").string());
  ok &= RenderTaper(TaperDialogMode::Mursel3Bit, 0, (out / "dlg301_taper_cut_param_3bit.png").string());
  const struct {
    TaperNewMode mode;
    const char* name;
  } taperModes[] = {{TaperNewMode::Ordinary, "ordinary"}, {TaperNewMode::DifferentContour, "different_contour"},
                    {TaperNewMode::Edit, "edit"},         {TaperNewMode::Part, "part"},
                    {TaperNewMode::Batch, "batch"},       {TaperNewMode::ThreeBit, "3bit"},
                    {TaperNewMode::DorumDatabase, "dorum_database"}};
  for (bool second : {false, true})
    for (const auto& m : taperModes)
      ok &= RenderTaperNew(second, m.mode, out,
                           (out / (std::string(second ? "dlg498_taper_new_mid_" : "dlg336_taper_new_") + m.name + ".png"))
                               .string());
  {
    CDlgOffset dlg;
    ok &= Render(dlg, (out / "dlg102_offset.png").string());
  }
  {
    CDlgCmdBaseLevelEdit dlg(IDD_BASE_LEVEL_EDIT);
    ok &= Render(dlg, (out / "dlg337_base_level.png").string());
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return ok ? 0 : 1;
}
