// The host-session fixture under the name the editor tests use.
#pragma once
#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/testing/HostSessionTest.h"

class EdFixture : public HostSessionTest {};

// The same with the automation model back to the host's own menus before and after.
class AutomationFixture : public EdFixture {
 protected:
  void SetUp() override {
    EdFixture::SetUp();
    kes::ed::ResetAutomation();
  }
  void TearDown() override {
    kes::ed::ResetAutomation();
    EdFixture::TearDown();
  }
};
