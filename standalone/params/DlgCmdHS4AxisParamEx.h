// Horvik's taper parameter dialog: the shared dialog in its older form, whose cut rows open
// Horvik's own parameter library.
#pragma once
#include "common/params/generator/DlgCmdHS4AxisParamEx.h"

namespace horvik {

class CDlgCmdHS4AxisParamEx : public ::CDlgCmdHS4AxisParamEx {
 public:
  using ::CDlgCmdHS4AxisParamEx::CDlgCmdHS4AxisParamEx;

 protected:
  INT_PTR RunRowEditor(const TaperRowChoice& choice, int r) override;
};

}  // namespace horvik
