// The toolbar's button pictures as drawing steps (see PictureSteps.h): 16 x 16 pixels on light
// grey, one per bitmap file of the button table, each showing what its command does.
#include "plugin/menus/res/ButtonPictures.h"

#include <iterator>

using kes::ui::PictureStep;
using enum kes::ui::Draw;

namespace {
constexpr COLORREF K = RGB(0, 0, 0), W = RGB(255, 255, 255), B = RGB(0, 0, 192), R = RGB(208, 0, 0),
                   G = RGB(0, 128, 0), D = RGB(96, 96, 96), Grey = RGB(192, 192, 192);

// Create Path1: a contour, the wire hole and the red lead into the contour.
const PictureStep kCreatePath[] = {
    {Rect, B, 5, 1, 14, 10}, {Circle, K, 2, 13, 1}, {Width, 0, 2}, {Line, R, 3, 12, 5, 10}, {Width, 0, 1}, {Disc, R, 5, 10, 1},
};
// Create Path2: the contour and the passes of a multi-cut path inside it.
const PictureStep kNTimes[] = {
    {Rect, B, 4, 1, 14, 11}, {Rect, R, 6, 3, 12, 9}, {Rect, G, 8, 5, 10, 7}, {Circle, K, 1, 13, 1}, {Line, R, 2, 12, 4, 11},
};
// Modify Cut Parameter: a table of parameter rows with a path beside it.
const PictureStep kSettingsPath[] = {
    {Box, W, 1, 1, 10, 14}, {Rect, K, 1, 1, 10, 14}, {Line, D, 1, 5, 10, 5}, {Line, D, 1, 9, 10, 9}, {Line, D, 5, 1, 5, 14},
    {Width, 0, 2}, {Line, R, 10, 13, 15, 5}, {Width, 0, 1}, {Triangle, R, 13, 3, 15, 3, 15, 5},
};
// Start Quorlan: the controller's screen with a start arrow.
const PictureStep kQuorlan[] = {
    {Rect, K, 1, 1, 14, 10}, {Box, W, 2, 2, 13, 9}, {Triangle, G, 6, 3, 10, 5, 6, 7}, {Line, K, 7, 11, 7, 12},
    {Line, K, 4, 13, 11, 13},
};
// Send Path to Quorlan: an arrow carrying the task into the controller.
const PictureStep kSendTask[] = {
    {Rect, K, 9, 2, 14, 13}, {Line, D, 10, 5, 13, 5}, {Line, D, 10, 8, 13, 8}, {Width, 0, 2}, {Line, G, 0, 7, 6, 7},
    {Width, 0, 1}, {Triangle, G, 6, 4, 9, 7, 6, 10},
};
// Create Path2 in 3B code with switch codes: the multi-cut passes and three code bars.
const PictureStep kNTimes3Bit[] = {
    {Rect, B, 6, 1, 14, 9}, {Rect, R, 8, 3, 12, 7}, {Line, R, 3, 11, 6, 9}, {Box, K, 8, 12, 8, 15}, {Box, K, 10, 12, 10, 15},
    {Box, K, 12, 12, 12, 15},
};
// Create Path of Taper in 3B code: the upper and the lower contour joined by slanted wires.
const PictureStep kCreatePath4Axis3Bit[] = {
    {Rect, B, 4, 1, 10, 5}, {Rect, R, 1, 8, 13, 12}, {Line, D, 4, 5, 1, 8}, {Line, D, 10, 5, 13, 8}, {Box, K, 3, 14, 3, 15},
    {Box, K, 5, 14, 5, 15}, {Box, K, 7, 14, 7, 15},
};

#define ROW(file, steps) {file, {0, 16, 16, Grey, steps, std::size(steps)}}
}  // namespace

const ButtonPicture g_buttonPictures[] = {
    ROW("CreatePath.bmp", kCreatePath), ROW("NTimes.bmp", kNTimes),         ROW("SettingsPath.bmp", kSettingsPath),
    ROW("Quorlan.bmp", kQuorlan),       ROW("SendTask.bmp", kSendTask),     ROW("NTimes3Bit.bmp", kNTimes3Bit),
    ROW("CreatePath4Axis3Bit.bmp", kCreatePath4Axis3Bit),
};
#undef ROW
const size_t g_buttonPictureCount = std::size(g_buttonPictures);
