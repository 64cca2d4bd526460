// The toolbar resources: 16 x 15 images, buttons in order, 0 for a separator.
#include "standalone/shell/frame/NcButtonSets.h"

#include <iterator>

#include "standalone/shell/frame/NcMenus.h"

namespace {
// Separators count as entries: this set has 13 entries for 11 buttons.
const UINT kStandard[] = {57600, 57601, 57603, 0, 34008, 34009, 0, 34015, 34011, 34010, 34001, 34012, 57664};
const UINT kDraw[] = {34068, 0, 34016, 34017, 34030, 34025, 34013, 34033, 34036, 34018, 34057, 34056, 34065, 34074};
const UINT kEdit[] = {34019, 34021, 34022, 34026, 34020, 34023, 34024, 34027, 34028, 34029, 34066, 0,
                      34005, 34072, 34073, 34077};
const UINT kPath[] = {34004, 34007, 0, 34087, 34088, 0, 34081};
const UINT kOSnap[] = {34044, 34045, 34046, 34047, 0, 34051, 34052, 34053, 0, 34048, 34049, 0, 34050, 34054};
const UINT kMenuImages[] = {57604, 34037, 34038, 34034, 34075, 34035, 34060, 34014, 34067,
                            34069, 34070, 34071, 0,     34043, 34055, 32826};
}  // namespace

// The counts come from the arrays, so a button added above needs no change here. The header must
// stay included: its extern declarations give these const tables external linkage.
const NcButtonSet kNcButtonSets[] = {
    {128, kStandard, std::size(kStandard)}, {150, kDraw, std::size(kDraw)},   {152, kEdit, std::size(kEdit)},
    {160, kPath, std::size(kPath)},         {162, kOSnap, std::size(kOSnap)}, {175, kMenuImages, std::size(kMenuImages)},
};
const size_t kNcButtonSetCount = std::size(kNcButtonSets);

const AFX_STRING_ROW kNcIndicatorTexts[] = {
    {101, "单位"}, {129, "(x,y)"}, {130, "对象捕捉"}, {131, "正交模式"}, {59137, "大写"},
};
const size_t kNcIndicatorTextCount = std::size(kNcIndicatorTexts);

namespace {
// These two are not handles of loaded modules but fixed numbers that serve as keys. They differ so
// that the command texts and the indicator texts are registered under separate instances.
HINSTANCE FrameStrings() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x4E46); }
HINSTANCE IndicatorStrings() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x4E49); }
}  // namespace

// Has to run before the frame loads its toolbars, texts or menus by id. The flag makes later calls
// return at once, so nothing is registered twice.
void NcRegisterFrameResources() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const NcButtonSet& set : kNcButtonSets)
    kes::ui::RegisterToolbarResource({set.id, 16, 15, set.buttons, set.count});
  AfxRegisterStringTable(FrameStrings(), kNcFlyByTexts, kNcFlyByTextCount);
  AfxRegisterStringTable(IndicatorStrings(), kNcIndicatorTexts, kNcIndicatorTextCount);
  NcRegisterMenus();
}
