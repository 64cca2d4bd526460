// The 3D button bars' pictures as drawing steps (see PictureSteps.h), 16 x 16 pixels: each
// shows what its button does; a pressed image is the same picture in light ink on a dark face.
#include "standalone/path/res/NcView3DPictures.h"

#include <iterator>

using kes::ui::PictureStep;
using kes::ui::PictureStrip;
using enum kes::ui::Draw;

namespace {
// Dark inks go on the light face and W on the dark one, so an ink and its face have to be changed
// together.
constexpr COLORREF kFace = RGB(212, 208, 200), kDown = RGB(64, 64, 64), K = RGB(0, 0, 0), W = RGB(255, 255, 255),
                   R = RGB(208, 0, 0), G = RGB(0, 160, 0), B = RGB(0, 0, 208);

// The pictures in ink c, with the axis colour a.
#define KES_PAN(c) {Rect, c, 0, 0, 15, 15}, {Cross, c, 7, 7, 5}, {Triangle, c, 7, 1, 5, 3, 9, 3}, \
    {Triangle, c, 7, 13, 5, 11, 9, 11}, {Triangle, c, 1, 7, 3, 5, 3, 9}, {Triangle, c, 13, 7, 11, 5, 11, 9}
// Only the axis line takes a; frame, ellipse and arrowhead take c. The ellipse about (7, 8) spans
// x 5 to 9 and y 3 to 13, a circle seen nearly edge-on.
#define KES_ROTATE_X(c, a) {Rect, c, 0, 0, 15, 15}, {Line, a, 2, 8, 13, 8}, {Ellipse, c, 7, 8, 2, 5}, \
    {Triangle, c, 6, 2, 9, 3, 6, 5}
#define KES_ROTATE_Y(c, a) {Rect, c, 0, 0, 15, 15}, {Line, a, 7, 2, 7, 13}, {Ellipse, c, 7, 8, 5, 2}, \
    {Triangle, c, 2, 9, 3, 6, 5, 9}
// Seen along its axis, the axis is a dot. The arc stops at 90 degrees, the circle's top (7, 7 - 5)
// = (7, 2), where the arrowhead sits.
#define KES_ROTATE_Z(c, a) {Rect, c, 0, 0, 15, 15}, {Disc, a, 7, 7, 1}, {Arc, c, 7, 7, 5, 90, 360}, \
    {Triangle, c, 7, 0, 10, 2, 7, 4}
#define KES_FREE(c) {Rect, c, 0, 0, 15, 15}, {Circle, c, 7, 7, 5}, {Ellipse, c, 7, 7, 5, 2}, {Ellipse, c, 7, 7, 2, 5}

const PictureStep kPan[] = {KES_PAN(K)};
const PictureStep kPanDown[] = {KES_PAN(W)};
const PictureStep kRotateX[] = {KES_ROTATE_X(K, R)};
const PictureStep kRotateXDown[] = {KES_ROTATE_X(W, R)};
const PictureStep kRotateY[] = {KES_ROTATE_Y(K, G)};
const PictureStep kRotateYDown[] = {KES_ROTATE_Y(W, G)};
// Unlike X and Y, the pressed picture passes W for the axis too, so its dot is white instead of
// blue.
const PictureStep kRotateZ[] = {KES_ROTATE_Z(K, B)};
const PictureStep kRotateZDown[] = {KES_ROTATE_Z(W, W)};
const PictureStep kFree[] = {KES_FREE(K)};
const PictureStep kFreeDown[] = {KES_FREE(W)};
// A Width step holds for the steps after it: 2 thickens the handle, and without the return to 1
// the cross would be thick too.
const PictureStep kZoomIn[] = {{Rect, K, 0, 0, 15, 15}, {Circle, K, 6, 6, 4}, {Width, 0, 2}, {Line, K, 9, 9, 13, 13},
                               {Width, 0, 1}, {Cross, B, 6, 6, 2}};
const PictureStep kZoomOut[] = {{Rect, K, 0, 0, 15, 15}, {Circle, K, 6, 6, 4}, {Width, 0, 2}, {Line, K, 9, 9, 13, 13},
                                {Width, 0, 1}, {Line, B, 4, 6, 8, 6}};
// The arc leaves the quarter from 270 to 360 degrees open; the arrowhead's tip (12, 9) lies by its
// 0 degree end (12, 8).
const PictureStep kReset[] = {{Rect, K, 0, 0, 15, 15}, {Arc, K, 7, 8, 5, 0, 270}, {Triangle, K, 10, 6, 14, 6, 12, 9},
                              {Disc, R, 7, 8, 1}};
#undef KES_PAN
#undef KES_ROTATE_X
#undef KES_ROTATE_Y
#undef KES_ROTATE_Z
#undef KES_FREE

// The steps argument must be an array, as std::size rejects a pointer.
#define ROW(id, face, steps) {id, 16, 16, face, steps, std::size(steps)}
}  // namespace

// Pressed ids follow no fixed offset from the normal ones: 199 pairs with 205, 201 with 203.
const PictureStrip kNcView3DPictures[] = {
    ROW(197, kFace, kPan),     ROW(198, kDown, kPanDown),     ROW(199, kFace, kRotateX), ROW(205, kDown, kRotateXDown),
    ROW(200, kFace, kRotateY), ROW(204, kDown, kRotateYDown), ROW(201, kFace, kRotateZ), ROW(203, kDown, kRotateZDown),
    ROW(202, kFace, kFree),    ROW(206, kDown, kFreeDown),    ROW(195, kFace, kZoomIn),  ROW(182, kFace, kZoomOut),
    ROW(207, kFace, kReset),
};
#undef ROW
// Counted here because the header's declaration has no array size.
const size_t kNcView3DPictureCount = std::size(kNcView3DPictures);

void NcRegisterView3DPictures() {
  for (const PictureStrip& p : kNcView3DPictures) kes::ui::RegisterPictureStrip(p);
}
