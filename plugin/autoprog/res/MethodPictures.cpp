// The four method pictures of the dental file dialog (bitmaps 174 to 177, 250 x 100 pixels) as
// drawing steps (see PictureSteps.h): the tapered file with its small-end diameter D, the pitches
// P1 (small end) and P2 (large end), the taper angle A and the thread length Lw, the axes (Y up,
// X to the right) and the start point as a red dot at a corner of the small end, as each method
// mirrors the points.
#include "plugin/autoprog/res/MethodPictures.h"

#include <iterator>

using kes::ui::PictureStep;
using kes::ui::PictureStrip;
using enum kes::ui::Draw;

namespace {
constexpr COLORREF K = RGB(0, 0, 0), B = RGB(0, 0, 160), D = RGB(128, 128, 128), G = RGB(0, 128, 0), R = RGB(255, 0, 0),
                   W = RGB(255, 255, 255);

// The axes, the same in every picture.
#define KES_AXES                                                                           \
  {Line, G, 8, 28, 32, 28}, {Triangle, G, 32, 25, 37, 28, 32, 31}, {Label, G, 38, 32, 10, 0, 0, 0, "X"}, \
      {Line, G, 8, 28, 8, 6}, {Triangle, G, 5, 6, 8, 1, 11, 6}, {Label, G, 13, 10, 10, 0, 0, 0, "Y"}

// The file with its small end on the left, and on the right.
#define KES_SMALL_LEFT {Line, K, 30, 40, 200, 25}, \
    {Line, K, 30, 60, 200, 75}, \
    {Line, K, 30, 40, 30, 60}, \
    {Line, K, 200, 25, 200, 75}, \
    {Line, D, 37, 39, 43, 61}, \
    {Line, D, 49, 38, 55, 62}, \
    {Line, D, 63, 37, 69, 63}, \
    {Line, D, 79, 35, 85, 65}, \
    {Line, D, 99, 34, 105, 66}, \
    {Line, D, 121, 32, 127, 68}, \
    {Line, D, 148, 29, 154, 71}, \
    {Line, D, 180, 26, 186, 74}, \
    {Line, B, 20, 40, 20, 60}, \
    {Line, B, 17, 40, 23, 40}, \
    {Line, B, 17, 60, 23, 60}, \
    {Label, B, 8, 54, 11, 0, 0, 0, "D"}, \
    {Label, B, 50, 32, 11, 0, 0, 0, "P1"}, \
    {Label, B, 176, 20, 11, 0, 0, 0, "P2"}, \
    {Line, B, 30, 88, 200, 88}, \
    {Line, B, 30, 84, 30, 92}, \
    {Line, B, 200, 84, 200, 92}, \
    {Label, B, 109, 98, 11, 0, 0, 0, "Lw"}, \
    {Dash, B, 30, 60, 110, 60}, \
    {Label, B, 100, 77, 11, 0, 0, 0, "A"}
#define KES_SMALL_RIGHT {Line, K, 220, 40, 50, 25}, \
    {Line, K, 220, 60, 50, 75}, \
    {Line, K, 220, 40, 220, 60}, \
    {Line, K, 50, 25, 50, 75}, \
    {Line, D, 207, 39, 213, 61}, \
    {Line, D, 195, 38, 201, 62}, \
    {Line, D, 181, 37, 187, 63}, \
    {Line, D, 165, 35, 171, 65}, \
    {Line, D, 145, 34, 151, 66}, \
    {Line, D, 123, 32, 129, 68}, \
    {Line, D, 96, 29, 102, 71}, \
    {Line, D, 64, 26, 70, 74}, \
    {Line, B, 230, 40, 230, 60}, \
    {Line, B, 227, 40, 233, 40}, \
    {Line, B, 227, 60, 233, 60}, \
    {Label, B, 236, 54, 11, 0, 0, 0, "D"}, \
    {Label, B, 188, 32, 11, 0, 0, 0, "P1"}, \
    {Label, B, 60, 20, 11, 0, 0, 0, "P2"}, \
    {Line, B, 50, 88, 220, 88}, \
    {Line, B, 50, 84, 50, 92}, \
    {Line, B, 220, 84, 220, 92}, \
    {Label, B, 129, 98, 11, 0, 0, 0, "Lw"}, \
    {Dash, B, 140, 60, 220, 60}, \
    {Label, B, 142, 77, 11, 0, 0, 0, "A"}

// small end on the left, start at its lower corner.
const PictureStep kMethod1[] = {KES_AXES, KES_SMALL_LEFT, {Disc, R, 30, 60, 3}};
// small end on the right, start at its lower corner.
const PictureStep kMethod2[] = {KES_AXES, KES_SMALL_RIGHT, {Disc, R, 220, 60, 3}};
// small end on the right, start at its upper corner.
const PictureStep kMethod3[] = {KES_AXES, KES_SMALL_RIGHT, {Disc, R, 220, 40, 3}};
// small end on the left, start at its upper corner.
const PictureStep kMethod4[] = {KES_AXES, KES_SMALL_LEFT, {Disc, R, 30, 40, 3}};
#undef KES_AXES
#undef KES_SMALL_LEFT
#undef KES_SMALL_RIGHT
}  // namespace

const PictureStrip g_dentalMethodPictures[4] = {
    {174, 250, 100, W, kMethod1, std::size(kMethod1)},
    {175, 250, 100, W, kMethod2, std::size(kMethod2)},
    {176, 250, 100, W, kMethod3, std::size(kMethod3)},
    {177, 250, 100, W, kMethod4, std::size(kMethod4)},
};

void RegisterDentalMethodPictures() {
  for (const PictureStrip& p : g_dentalMethodPictures) kes::ui::RegisterPictureStrip(p);
}
