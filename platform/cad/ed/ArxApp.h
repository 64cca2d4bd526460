// The application-object framework of a host module: one virtual operation per application
// message, a dispatcher from message codes to them, and the defaults of the base classes.
#pragma once
#include "platform/cad/cad.h"

class AcRxDbxApp {
 public:
  virtual ~AcRxDbxApp() = default;
  virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInvkSubrMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kCfgMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kQuitMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kSaveMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kDependencyMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNoDependencyMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kPreQuitMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInitDialogMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndDialogMsg(void* pkt) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNullMsg(void* pkt) { return AcRx::kRetOK; }
  virtual void RegisterServerComponents() = 0;

  // Codes 1 to 15 go to the operation of the same message, 0 to On_kNullMsg; any other code
  // is answered kRetOK without a call.
  AcRx::AppRetCode EntryPoint(AcRx::AppMsgCode msg, void* pkt);
};

// The module-side defaults: the function table of the external functions is empty, so loading
// and unloading drawings defines and undefines nothing and no function is ever invoked.
class AcRxArxApp : public AcRxDbxApp {
 public:
  AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override { return AcRx::kRetOK; }
  AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override { return AcRx::kRetOK; }
  AcRx::AppRetCode On_kInvkSubrMsg(void* pkt) override;
};
