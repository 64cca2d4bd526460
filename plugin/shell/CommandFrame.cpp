#include "plugin/shell/CommandFrame.h"

#include "platform/mfc/ui/UiDriver.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/shell/ModuleEntry.h"

CModuleResourceScope::CModuleResourceScope() {
  acDocManager->pushResourceHandle(g_pExtensionModule->m_hModuleResource);
}

CModuleResourceScope::~CModuleResourceScope() { acDocManager->popResourceHandle(); }

bool CommandGateOpen(KesGate gate) {
  switch (gate) {
    case KesGate::kN: return g_pGlobalParam->m_bNewVersion;
    case KesGate::kN3: return g_pGlobalParam->m_dwOemSkin == 3 || g_pGlobalParam->m_bNewVersion;
    default: return true;
  }
}

CCommandFrame::CCommandFrame(AcRxFunctionPtr handler) {
  const tagCommandEntry* entry = FindCommandEntry(handler);
  if (entry == nullptr || !CommandGateOpen(entry->gate)) return;
  const KesFrame kind = entry->frame;
  if (kind == KesFrame::kF || kind == KesFrame::kFH || kind == KesFrame::kD || kind == KesFrame::kR) {
    m_resources.emplace();
  }
  if (kind == KesFrame::kF || kind == KesFrame::kFH || kind == KesFrame::kD || kind == KesFrame::kL) {
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr ||
        acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true) != Acad::eOk) {
      // Nothing may touch a drawing that is not ours to write.
      acutPrintf(_T("\nThe drawing cannot be locked; the command %s ends."), entry->pszCmdGlobalName);
      return;
    }
    m_bLocked = true;
    // The module's layers this command finds missing and then makes are taken back at its end
    // when the user cancelled it and it put nothing on any of them: the drawing stays as it was.
    // A command that ran to its end keeps them, whatever it drew.
    m_pLayersDb = acdbHostApplicationServices()->workingDatabase();
    for (int i = 0; i < 2; ++i) m_bMadeLayer[i] = !LayerExists(g_ModuleLayers[i]);
    kes::ui::ForgetLastAnswer();
  }
  if (kind == KesFrame::kF || kind == KesFrame::kL || kind == KesFrame::kFH) {
    m_idPrevLayer = SetCurLayer_Brennic();
    m_bRestoreLayer = !m_idPrevLayer.isNull();
    if (kind == KesFrame::kFH) SetCurLayer_BrennicHelper();
  }
  m_bReady = true;
}

void CCommandFrame::End() {
  if (m_bRestoreLayer) {
    m_bRestoreLayer = false;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db != nullptr) db->setClayer(m_idPrevLayer);
  }
  if (m_bLocked) {
    if (kes::ui::LastAnswerCancelled() && acdbHostApplicationServices()->workingDatabase() == m_pLayersDb) {
      LPCTSTR made[2];
      int count = 0;
      for (int i = 0; i < 2; ++i)
        if (m_bMadeLayer[i]) made[count++] = g_ModuleLayers[i];
      EraseLayersIfUnused(made, count);
    }
    m_bLocked = false;
    acDocManager->unlockDocument(acDocManager->curDocument());
  }
}

CCommandFrame::~CCommandFrame() { End(); }

