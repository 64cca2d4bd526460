// The sketch, 207 x 130 pixels (the picture control's 138 x 80 dialog units): the part's contour
// (its material hatched on the left), the wire's path of the first, second and third cut right of
// it, each nearer the contour, the wire on each path, and the offsets from the contour below.
#include "plugin/params/dialogs/CompensationSketch.h"

#include <iterator>
#include <map>
#include <memory>

#include "platform/mfc/ui/PictureSteps.h"
#include "plugin/params/dialogs/EditPathTemplates.h"

using kes::ui::PictureStep;
using kes::ui::PictureStrip;
using enum kes::ui::Draw;

namespace {
constexpr int kPicture = 381;
constexpr COLORREF K = RGB(0, 0, 0), M = RGB(160, 160, 160), R = RGB(220, 0, 0), B = RGB(0, 0, 200),
                   G = RGB(0, 140, 0), W = RGB(255, 255, 255);

const PictureStep kSketch[] = {
    // The material and its contour.
    {Box, RGB(215, 215, 215), 6, 8, 60, 104},
    {Line, M, 6, 28, 26, 8}, {Line, M, 6, 52, 50, 8}, {Line, M, 6, 76, 60, 22}, {Line, M, 6, 100, 60, 46},
    {Line, M, 26, 104, 60, 70}, {Line, M, 50, 104, 60, 94},
    {Width, K, 2}, {Line, K, 60, 8, 60, 104}, {Width, K, 1},
    // The three cuts' paths, the first farthest from the contour, and the wire on each.
    {Line, R, 120, 18, 120, 104}, {Circle, R, 120, 58, 6},
    {Line, B, 96, 18, 96, 104}, {Circle, B, 96, 58, 6},
    {Line, G, 76, 18, 76, 104}, {Circle, G, 76, 58, 6},
    {Label, R, 116, 14, 11, 0, 0, 0, "1"}, {Label, B, 92, 14, 11, 0, 0, 0, "2"}, {Label, G, 72, 14, 11, 0, 0, 0, "3"},
    // The offsets of the cuts from the contour.
    {Line, K, 60, 112, 120, 112}, {Line, K, 60, 108, 60, 116}, {Line, R, 120, 108, 120, 116},
    {Line, B, 96, 108, 96, 116}, {Line, G, 76, 108, 76, 116},
    {Triangle, K, 60, 112, 65, 110, 65, 114}, {Triangle, R, 120, 112, 115, 110, 115, 114},
    // The direction of cutting along the paths.
    {Line, K, 150, 80, 150, 30}, {Triangle, K, 146, 36, 150, 26, 154, 36},
    {Label, K, 158, 58, 11, 0, 0, 0, "1 > 2 > 3"},
};

// One strip for each template's bitmap: the same sketch.
const PictureStrip kSketches[] = {
    {215, 207, 130, W, kSketch, std::size(kSketch)},
    {217, 207, 130, W, kSketch, std::size(kSketch)},
    {218, 207, 130, W, kSketch, std::size(kSketch)},
};

UINT BitmapOfTemplate(UINT templateId) {
  switch (templateId) {
    case IDD_EDITPATH_EN: return 217;
    case IDD_EDITPATH_RU: return 218;
    default: return 215;
  }
}

// The loaded bitmap of the id, shared by every dialog (as a loaded resource is) and kept for the
// life of the program: the table is never destroyed, so no dialog is left holding a freed bitmap.
HBITMAP SketchBitmap(UINT id) {
  static const bool registered = [] {
    for (const PictureStrip& s : kSketches) kes::ui::RegisterPictureStrip(s);
    return true;
  }();
  (void)registered;
  static auto* const loaded = new std::map<UINT, CBitmap*>;
  CBitmap*& b = (*loaded)[id];
  if (!b) {
    auto fresh = std::make_unique<CBitmap>();
    if (!fresh->LoadBitmap(id)) return nullptr;
    b = fresh.release();
  }
  return static_cast<HBITMAP>(b->GetSafeHandle());
}
}  // namespace

void ShowCompensationSketch(CWnd* dialog, UINT templateId) {
  auto* picture = static_cast<CStatic*>(dialog->GetDlgItem(kPicture));
  if (!picture) return;
  if (HBITMAP b = SketchBitmap(BitmapOfTemplate(templateId))) picture->SetBitmap(b);
}
