// The module's application object: answers the host's application messages.
#pragma once
#include "platform/cad/ed/ArxApp.h"

class CKestrovaApp : public AcRxArxApp {
 public:
  CKestrovaApp();
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
  void RegisterServerComponents() override {}

  HINSTANCE m_hModule;
  bool m_bAllowUnload;
  bool m_bMdiAware;
};

CKestrovaApp* GetArxApp();
