// The frame's pictures as drawing steps (see PictureSteps.h), 16 x 15 pixels on light grey, the
// toolbars' transparent colour. Each strip holds one picture per button of its resource, in the
// resource's button order; every picture shows what its command does.
#include "standalone/shell/frame/res/NcPictures.h"

#include <iterator>

using kes::ui::PictureStep;
using kes::ui::PictureStrip;
using enum kes::ui::Draw;

namespace {
constexpr COLORREF K = RGB(0, 0, 0), W = RGB(255, 255, 255), B = RGB(0, 0, 192), R = RGB(208, 0, 0),
                   G = RGB(0, 128, 0), Y = RGB(232, 200, 0), D = RGB(96, 96, 96), Grey = RGB(192, 192, 192);
#define NEXT {Next, 0}

// Toolbar 128 "Standard": new, open, save, redo, undo, zoom window, zoom in, zoom out, zoom all,
// pan, about.
const PictureStep kStandard[] = {
    {Box, W, 3, 1, 12, 13}, {Line, K, 3, 1, 9, 1}, {To, K, 12, 4}, {To, K, 12, 13}, {To, K, 3, 13}, {To, K, 3, 1},
    {Line, K, 9, 1, 9, 4}, {To, K, 12, 4}, NEXT,
    {Box, Y, 1, 4, 13, 12}, {Rect, K, 1, 4, 13, 12}, {Line, K, 2, 3, 5, 3}, {Line, K, 4, 7, 15, 7}, {To, K, 13, 12}, NEXT,
    {Box, B, 1, 1, 13, 13}, {Rect, K, 1, 1, 13, 13}, {Box, W, 4, 2, 10, 6}, {Box, D, 4, 9, 10, 13}, {Box, Grey, 5, 10, 6, 12}, NEXT,
    {Width, 0, 2}, {Arc, B, 7, 10, 5, 0, 180}, {Width, 0, 1}, {Triangle, B, 10, 9, 15, 9, 12, 12}, NEXT,
    {Width, 0, 2}, {Arc, B, 7, 10, 5, 0, 180}, {Width, 0, 1}, {Triangle, B, 0, 9, 5, 9, 2, 12}, NEXT,
    {Circle, K, 6, 6, 4}, {Width, 0, 2}, {Line, K, 9, 9, 13, 13}, {Width, 0, 1}, {Rect, R, 4, 4, 8, 8}, NEXT,
    {Circle, K, 6, 6, 4}, {Width, 0, 2}, {Line, K, 9, 9, 13, 13}, {Width, 0, 1}, {Cross, B, 6, 6, 2}, NEXT,
    {Circle, K, 6, 6, 4}, {Width, 0, 2}, {Line, K, 9, 9, 13, 13}, {Width, 0, 1}, {Line, B, 4, 6, 8, 6}, NEXT,
    {Rect, G, 0, 0, 15, 14}, {Circle, K, 6, 6, 4}, {Width, 0, 2}, {Line, K, 9, 9, 13, 13}, {Width, 0, 1}, {Disc, B, 6, 6, 2}, NEXT,
    {Cross, K, 7, 7, 6}, {Triangle, K, 7, 0, 5, 3, 9, 3}, {Triangle, K, 7, 14, 5, 11, 9, 11}, {Triangle, K, 0, 7, 3, 5, 3, 9},
    {Triangle, K, 14, 7, 11, 5, 11, 9}, NEXT,
    {Disc, B, 7, 7, 6}, {Box, W, 6, 6, 7, 11}, {Box, W, 6, 3, 7, 4},
};

// Toolbar 150 "Draw": base point, point, line, regular polygon, rectangle, text, three-point arc,
// circle by centre and radius, ellipse, tangent circle, common tangent lines, gear, gear rack.
const PictureStep kDraw[] = {
    {Cross, R, 7, 7, 6}, {Circle, K, 7, 7, 3}, NEXT,
    {Disc, K, 7, 7, 2}, {XMark, B, 7, 7, 5}, NEXT,
    {Line, K, 2, 12, 13, 2}, {Box, B, 1, 11, 3, 13}, {Box, B, 12, 1, 14, 3}, NEXT,
    {Line, K, 4, 2, 11, 2}, {To, K, 14, 7}, {To, K, 11, 12}, {To, K, 4, 12}, {To, K, 1, 7}, {To, K, 4, 2}, {Disc, R, 7, 7, 0}, NEXT,
    {Rect, K, 2, 3, 13, 11}, NEXT,
    {Line, K, 2, 13, 7, 1}, {To, K, 12, 13}, {Line, K, 4, 9, 10, 9}, {Line, B, 0, 14, 15, 14}, NEXT,
    {Arc, K, 7, 11, 6, 0, 180}, {Disc, R, 1, 11, 1}, {Disc, R, 7, 5, 1}, {Disc, R, 13, 11, 1}, NEXT,
    {Circle, K, 7, 7, 6}, {Disc, R, 7, 7, 1}, {Line, R, 7, 7, 11, 3}, NEXT,
    {Ellipse, K, 7, 7, 7, 4}, NEXT,
    {Line, K, 1, 13, 14, 13}, {Line, K, 1, 13, 1, 1}, {Circle, R, 6, 8, 5}, NEXT,
    {Circle, K, 4, 8, 3}, {Circle, K, 11, 8, 3}, {Line, R, 0, 5, 15, 5}, {Line, R, 0, 11, 15, 11}, NEXT,
    {Circle, K, 7, 7, 4}, {Disc, K, 7, 7, 1}, {Width, 0, 2}, {Line, K, 12, 7, 14, 7}, {Line, K, 0, 7, 2, 7},
    {Line, K, 7, 0, 7, 2}, {Line, K, 7, 12, 7, 14}, {Line, K, 11, 3, 12, 2}, {Line, K, 2, 2, 3, 3}, {Line, K, 2, 12, 3, 11},
    {Line, K, 11, 11, 12, 12}, NEXT,
    {Line, K, 0, 13, 15, 13}, {Line, K, 0, 10, 1, 10}, {To, K, 2, 6}, {To, K, 4, 6}, {To, K, 5, 10}, {To, K, 7, 10}, {To, K, 8, 6},
    {To, K, 10, 6}, {To, K, 11, 10}, {To, K, 13, 10}, {To, K, 14, 6}, {To, K, 15, 6}, {Line, K, 0, 10, 0, 13},
    {Line, K, 15, 6, 15, 13},
};

// Toolbar 152 "Edit": erase, copy, mirror, offset, move, rotate, trim, extend, chamfer, fillet,
// array; scale, rotate about X, rotate about Y, outline.
const PictureStep kEdit[] = {
    {Line, K, 1, 12, 14, 3}, {Width, 0, 2}, {XMark, R, 7, 7, 4}, NEXT,
    {Rect, K, 1, 1, 8, 8}, {Rect, B, 6, 5, 13, 12}, NEXT,
    {Dash, G, 7, 0, 7, 14}, {Triangle, K, 1, 12, 5, 12, 5, 3}, {Triangle, B, 13, 12, 9, 12, 9, 3}, NEXT,
    {Arc, K, 7, 13, 4, 0, 180}, {Arc, R, 7, 13, 7, 0, 180}, NEXT,
    {Rect, K, 0, 5, 4, 9}, {Rect, B, 11, 5, 15, 9}, {Line, R, 5, 7, 8, 7}, {Triangle, R, 8, 5, 10, 7, 8, 9}, NEXT,
    {Line, K, 7, 7, 14, 7}, {Line, B, 7, 7, 12, 2}, {Arc, R, 7, 7, 4, 0, 45}, {Disc, R, 7, 7, 1}, {Arc, D, 7, 7, 6, 90, 270}, NEXT,
    {Line, K, 7, 1, 7, 13}, {Line, B, 1, 7, 7, 7}, {Dash, R, 8, 7, 15, 7}, NEXT,
    {Line, K, 13, 1, 13, 13}, {Line, B, 1, 7, 7, 7}, {Dash, R, 8, 7, 11, 7}, {Triangle, R, 10, 5, 12, 7, 10, 9}, NEXT,
    {Line, K, 1, 2, 9, 2}, {Line, R, 9, 2, 13, 6}, {Line, K, 13, 6, 13, 13}, {Dash, D, 10, 2, 13, 2}, NEXT,
    {Line, K, 1, 2, 8, 2}, {Arc, R, 8, 7, 5, 0, 90}, {Line, K, 13, 7, 13, 13}, NEXT,
    {Rect, K, 1, 1, 3, 3}, {Rect, K, 6, 1, 8, 3}, {Rect, K, 11, 1, 13, 3}, {Rect, K, 1, 6, 3, 8}, {Rect, K, 6, 6, 8, 8},
    {Rect, K, 11, 6, 13, 8}, {Rect, K, 1, 11, 3, 13}, {Rect, K, 6, 11, 8, 13}, {Rect, K, 11, 11, 13, 13}, NEXT,
    {Rect, K, 1, 8, 6, 13}, {Rect, B, 1, 1, 13, 13}, {Line, R, 5, 9, 11, 3}, {Triangle, R, 8, 3, 11, 3, 11, 6}, NEXT,
    {Line, R, 0, 7, 15, 7}, {Ellipse, K, 7, 7, 3, 6}, {Triangle, K, 5, 0, 9, 1, 5, 3}, NEXT,
    {Line, G, 7, 0, 7, 14}, {Ellipse, K, 7, 7, 6, 3}, {Triangle, K, 0, 9, 1, 5, 3, 8}, NEXT,
    {Rect, K, 4, 4, 10, 10}, {Line, R, 3, 1, 11, 1}, {Line, R, 3, 13, 11, 13}, {Line, R, 1, 3, 1, 11}, {Line, R, 13, 3, 13, 11},
    {Arc, R, 11, 3, 2, 0, 90}, {Arc, R, 3, 3, 2, 90, 180}, {Arc, R, 3, 11, 2, 180, 270}, {Arc, R, 11, 11, 2, 270, 360},
};

// Toolbar 160 "Path": path wizard, start the controller, multi-cut path, multi-cut path in
// 3B code, send the multi-cut task.
const PictureStep kPath[] = {
    {Rect, B, 5, 2, 14, 11}, {Circle, K, 2, 12, 1}, {Line, R, 3, 11, 5, 10}, {Cross, Y, 10, 6, 2}, {XMark, Y, 10, 6, 1}, NEXT,
    {Rect, K, 1, 1, 14, 10}, {Box, W, 2, 2, 13, 9}, {Triangle, G, 6, 3, 10, 5, 6, 7}, {Line, K, 7, 11, 7, 12},
    {Line, K, 4, 13, 11, 13}, NEXT,
    {Rect, B, 4, 1, 14, 11}, {Rect, R, 6, 3, 12, 9}, {Circle, K, 1, 13, 1}, {Line, R, 2, 12, 4, 11}, NEXT,
    {Rect, B, 6, 1, 14, 9}, {Rect, R, 8, 3, 12, 7}, {Line, R, 3, 11, 6, 9}, {Box, K, 8, 12, 8, 14}, {Box, K, 10, 12, 10, 14},
    {Box, K, 12, 12, 12, 14}, NEXT,
    {Rect, K, 9, 2, 14, 12}, {Rect, R, 10, 4, 13, 10}, {Width, 0, 2}, {Line, G, 0, 7, 6, 7}, {Width, 0, 1},
    {Triangle, G, 6, 4, 9, 7, 6, 10},
};

// Toolbar 162 "OSnap": end point, mid point, intersection, perpendicular; centre, quadrant,
// tangent; nearest, point; none, settings. Each shows the snap's marker on what it snaps to.
const PictureStep kOSnap[] = {
    {Line, K, 1, 13, 11, 3}, {Rect, R, 9, 1, 13, 5}, NEXT,
    {Line, K, 0, 10, 15, 10}, {Line, R, 7, 4, 4, 9}, {To, R, 10, 9}, {To, R, 7, 4}, NEXT,
    {Line, K, 0, 10, 15, 4}, {Line, K, 3, 0, 11, 14}, {Rect, R, 5, 5, 9, 9}, NEXT,
    {Line, K, 1, 12, 14, 12}, {Line, K, 7, 12, 7, 1}, {Line, R, 7, 9, 10, 9}, {To, R, 10, 12}, NEXT,
    {Circle, K, 7, 7, 6}, {Circle, R, 7, 7, 2}, NEXT,
    {Circle, K, 7, 9, 5}, {Line, R, 7, 0, 10, 3}, {To, R, 7, 6}, {To, R, 4, 3}, {To, R, 7, 0}, NEXT,
    {Circle, K, 6, 9, 5}, {Line, K, 0, 4, 15, 4}, {Circle, R, 6, 4, 2}, NEXT,
    {Line, K, 1, 12, 14, 3}, {Line, R, 4, 4, 10, 4}, {To, R, 4, 10}, {To, R, 10, 10}, {To, R, 4, 4}, NEXT,
    {Disc, K, 7, 7, 1}, {Circle, R, 7, 7, 4}, {XMark, R, 7, 7, 3}, NEXT,
    {Rect, K, 3, 3, 11, 11}, {Width, 0, 2}, {Line, R, 1, 13, 13, 1}, NEXT,
    {Rect, K, 1, 1, 5, 5}, {Line, K, 7, 3, 14, 3}, {Rect, K, 1, 8, 5, 12}, {Line, K, 7, 10, 14, 10}, {Line, R, 2, 3, 3, 4},
    {To, R, 4, 2},
};

// Resource 175, menu images only: save as, circle by two points, by three points, arc by start,
// centre and end, by start, end and radius, by start, centre and angle, DXF import, ruler,
// area, ortho, object snap and polar switches; make the task file, settings, cycloid.
const PictureStep kMenuImages[] = {
    {Box, B, 0, 2, 10, 12}, {Rect, K, 0, 2, 10, 12}, {Box, W, 3, 3, 7, 6}, {Width, 0, 2}, {Line, R, 8, 13, 14, 7}, NEXT,
    {Circle, K, 7, 7, 6}, {Dash, D, 1, 7, 13, 7}, {Disc, R, 1, 7, 1}, {Disc, R, 13, 7, 1}, NEXT,
    {Circle, K, 7, 7, 6}, {Disc, R, 1, 7, 1}, {Disc, R, 7, 1, 1}, {Disc, R, 12, 11, 1}, NEXT,
    {Arc, K, 7, 10, 6, 0, 180}, {Disc, R, 1, 10, 1}, {Disc, R, 13, 10, 1}, {Cross, B, 7, 10, 2}, NEXT,
    {Arc, K, 7, 10, 6, 0, 180}, {Disc, R, 1, 10, 1}, {Disc, R, 13, 10, 1}, {Dash, B, 7, 10, 11, 6}, NEXT,
    {Arc, K, 7, 10, 6, 0, 120}, {Line, B, 7, 10, 13, 10}, {Line, B, 7, 10, 4, 5}, {Arc, R, 7, 10, 2, 0, 120}, {Disc, R, 13, 10, 1}, NEXT,
    {Rect, K, 6, 1, 14, 13}, {Line, D, 9, 4, 12, 4}, {Line, D, 9, 10, 12, 10}, {Width, 0, 2}, {Line, G, 0, 7, 5, 7}, {Width, 0, 1},
    {Triangle, G, 5, 4, 8, 7, 5, 10}, NEXT,
    {Box, Y, 0, 5, 15, 10}, {Rect, K, 0, 5, 15, 10}, {Line, K, 3, 5, 3, 7}, {Line, K, 6, 5, 6, 8}, {Line, K, 9, 5, 9, 7},
    {Line, K, 12, 5, 12, 8}, NEXT,
    {Line, B, 1, 13, 14, 13}, {To, B, 7, 1}, {To, B, 1, 13}, {Line, D, 3, 12, 6, 7}, {Line, D, 6, 12, 8, 8}, {Line, D, 9, 12, 10, 10}, NEXT,
    {Line, K, 2, 1, 2, 12}, {To, K, 14, 12}, {Line, R, 2, 9, 5, 9}, {To, R, 5, 12}, NEXT,
    {Cross, K, 7, 7, 7}, {Rect, R, 4, 4, 10, 10}, NEXT,
    {Line, K, 2, 12, 14, 12}, {Dash, G, 2, 12, 12, 2}, {Dash, G, 2, 12, 7, 0}, {Arc, R, 2, 12, 5, 0, 45}, {Disc, K, 2, 12, 1}, NEXT,
    {Box, W, 3, 1, 12, 13}, {Rect, K, 3, 1, 12, 13}, {Line, R, 5, 4, 10, 4}, {Line, B, 5, 7, 10, 7}, {Line, B, 5, 10, 8, 10}, NEXT,
    {Line, K, 1, 3, 14, 3}, {Box, B, 4, 1, 6, 5}, {Line, K, 1, 8, 14, 8}, {Box, B, 9, 6, 11, 10}, {Line, K, 1, 12, 14, 12},
    {Box, B, 6, 10, 8, 14}, NEXT,
    {Line, D, 0, 13, 15, 13}, {Arc, K, 4, 13, 4, 0, 180}, {Arc, K, 12, 13, 4, 0, 180}, {Circle, B, 4, 9, 1},
};

// The menu items "Line", "Arc" and "Circle" (bitmaps 137, 135, 136).
const PictureStep kMenuArc[] = {{Arc, B, 7, 12, 6, 0, 180}, {Disc, K, 1, 12, 1}, {Disc, K, 13, 12, 1}};
const PictureStep kMenuCircle[] = {{Circle, B, 7, 7, 6}, {Cross, K, 7, 7, 1}};
const PictureStep kMenuLine[] = {{Line, B, 1, 13, 14, 1}, {Disc, K, 1, 13, 1}, {Disc, K, 14, 1, 1}};

// The application icon: a wire between its upper and lower guide cutting through a plate.
const PictureStep kAppIcon[] = {
    {Box, RGB(64, 64, 96), 9, 1, 22, 6}, {Box, RGB(64, 64, 96), 9, 25, 22, 30},
    {Box, RGB(168, 176, 192), 1, 12, 30, 19}, {Rect, K, 1, 12, 30, 19},
    {Width, 0, 2}, {Line, RGB(200, 150, 0), 15, 7, 15, 24}, {Width, 0, 1},
    {Line, K, 1, 15, 14, 15}, {Disc, RGB(255, 64, 0), 15, 15, 2},
};
#undef NEXT
}  // namespace

const PictureStrip kNcPictureStrips[] = {
    {128, 16, 15, Grey, kStandard, std::size(kStandard)},
    {150, 16, 15, Grey, kDraw, std::size(kDraw)},
    {152, 16, 15, Grey, kEdit, std::size(kEdit)},
    {160, 16, 15, Grey, kPath, std::size(kPath)},
    {162, 16, 15, Grey, kOSnap, std::size(kOSnap)},
    {175, 16, 15, Grey, kMenuImages, std::size(kMenuImages)},
    {135, 16, 15, Grey, kMenuArc, std::size(kMenuArc)},
    {136, 16, 15, Grey, kMenuCircle, std::size(kMenuCircle)},
    {137, 16, 15, Grey, kMenuLine, std::size(kMenuLine)},
};
const size_t kNcPictureStripCount = std::size(kNcPictureStrips);

const PictureStrip kNcAppIcon = {128, 32, 32, RGB(255, 0, 255), kAppIcon, std::size(kAppIcon)};
