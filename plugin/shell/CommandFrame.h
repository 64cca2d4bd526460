// The frame that command handlers wrap around their work: the gate, the module's resources,
// the document lock and the current layer.
#pragma once
#include <optional>

#include "plugin/core/LangTemplate.h"
#include "plugin/curvetools/CurrentLayer.h"
#include "plugin/shell/CommandTable.h"

// Makes the module's resources current for the life of the object.
class CModuleResourceScope {
 public:
  CModuleResourceScope();
  ~CModuleResourceScope();
  CModuleResourceScope(const CModuleResourceScope&) = delete;
  CModuleResourceScope& operator=(const CModuleResourceScope&) = delete;
};

// True when the gate lets the handler run.
bool CommandGateOpen(KesGate gate);

// The frame of one run of a handler, as its row in the command table gives it. Ready() is false
// when the gate closed (nothing was done) or the document could not be locked (the command was
// stopped with a message). End() restores the layer, takes back the module's layers the command
// made when the user cancelled it (its last answer was Esc or Cancel) and it put nothing on any
// of them, and unlocks the document; the destructor
// does what End() has not done and then gives the resources back, on every way out.
class CCommandFrame {
 public:
  explicit CCommandFrame(AcRxFunctionPtr handler);
  ~CCommandFrame();
  CCommandFrame(const CCommandFrame&) = delete;
  CCommandFrame& operator=(const CCommandFrame&) = delete;

  bool Ready() const { return m_bReady; }
  void End();

 private:
  bool m_bReady = false;
  std::optional<CModuleResourceScope> m_resources;
  bool m_bLocked = false;
  // g_ModuleLayers missing in this drawing when the document was locked
  AcDbDatabase* m_pLayersDb = nullptr;
  bool m_bMadeLayer[2] = {false, false};
  bool m_bRestoreLayer = false;
  AcDbObjectId m_idPrevLayer;
};

