// Small pictures (toolbar buttons, menu images, icons, dialog pictures) drawn from tables of
// drawing steps: a program keeps its pictures as data and registers them as bitmap or icon
// resources, or writes them as BMP files.
#pragma once
#include <cstddef>
#include <string>

#include "platform/mfc/ui/Gdi.h"

typedef struct _cairo_surface cairo_surface_t;

namespace kes::ui {

// What one step draws. Coordinates are pixels of the picture's cell, (0, 0) its top-left pixel;
// a 1-pixel line runs through the pixel centres. Angles are degrees, counter-clockwise from the
// positive x axis as the eye sees it (y up on the screen).
enum class Draw : unsigned char {
  Line,      // a..d: from (a, b) to (c, d)
  To,        // a, b: on from where the last line, arc or To ended, to (a, b)
  Rect,      // a..d: outline of the pixels a..c by b..d (corners inclusive)
  Box,       // a..d: the pixels a..c by b..d filled
  Circle,    // a, b centre, c radius: outline
  Disc,      // a, b centre, c radius: filled
  Arc,       // a, b centre, c radius, from angle d to angle e counter-clockwise
  Ellipse,   // a, b centre, c and d the half axes along x and y: outline
  Triangle,  // a..f: the filled triangle (a, b), (c, d), (e, f)
  Cross,     // a, b centre, c half size: an upright cross
  XMark,     // a, b centre, c half size: a diagonal cross
  Dash,      // a..d: a dashed line (2 on, 2 off) from (a, b) to (c, d)
  Label,     // a, b the left end of the base line, c the height in pixels: the step's text
             // (a letter or a name marked on a drawing, in a sans-serif face)
  Width,     // a: the width of the lines drawn after it in this cell (1 at every cell's start)
  Next,      // the next picture of the strip begins (one cell to the right)
};

struct PictureStep {
  Draw op;
  COLORREF colour;  // unused by Next and Width
  short a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  const char* text = nullptr;  // Label only
};

// A strip of equal cells, one picture each, left to right, on a background colour (the colour
// a toolbar or image list takes as transparent).
struct PictureStrip {
  UINT id;                 // the bitmap (or icon) resource it stands for
  int cellWidth, cellHeight;
  COLORREF background;
  const PictureStep* steps;
  size_t count;
};

// The number of cells the strip's steps draw (Next separates them).
int PictureCount(const PictureStrip& strip);
// The strip drawn into a new image surface of count x cellWidth by cellHeight pixels (RGB24);
// the caller destroys it.
cairo_surface_t* RenderPictureStrip(const PictureStrip& strip);
// The strip as the bytes of a BMP file (24 bits a pixel, bottom-up rows), as a toolbar bitmap
// delivered beside a program is stored.
std::string PictureStripBmp(const PictureStrip& strip);
// Registers the strip as the bitmap resource strip.id for CBitmap::LoadBitmap and image lists;
// the table must outlive its use.
void RegisterPictureStrip(const PictureStrip& strip);
// Registers the strip's first cell as the icon resource strip.id (CWinApp::LoadIcon), its
// background colour transparent; the table must outlive its use.
void RegisterPictureIcon(const PictureStrip& strip);
// A new icon of the strip's first cell, its background colour transparent; the caller owns it.
HICON PictureStripIcon(const PictureStrip& strip);
// The icon registered for the id, or null; made at the first call and shared by every caller
// (nobody destroys it), as a loaded icon resource is.
HICON LoadRegisteredIcon(UINT id);
// The bitmap registered for the id by RegisterPictureStrip (a new surface), or nullptr.
cairo_surface_t* RenderRegisteredPicture(UINT id);

}  // namespace kes::ui
