// Internal: fonts found through fontconfig and opened with FreeType; text measured and drawn
// through cairo. Characters the chosen face lacks (Chinese in a Latin face) fall back to the CJK
// face, run by run.
#pragma once
#include <string>
#include <string_view>
#include "platform/mfc/ui/Gdi.h"

typedef struct _cairo cairo_t;
typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

namespace kes::ui {

struct FontFace {
  FT_Face face = nullptr;
  cairo_font_face_t* cairo = nullptr;
};

struct ResolvedFont {
  FontFace primary;
  FontFace fallback;
  double em = 13;          // pixels per em
  double ascent = 10;      // pixels
  double descent = 3;      // pixels
  double escapement = 0;   // radians, counter-clockwise
  bool underline = false;
  bool strikeOut = false;
};

ResolvedFont ResolveFont(const LOGFONT& lf);
// Frees fontconfig's tables when the process ends (once; every user of fontconfig calls it).
void ReleaseFontconfigAtExit();
// The face that holds the character (the primary face, else the fallback).
const FontFace& FaceFor(const ResolvedFont& f, uint32_t codePoint);
// Advance width of a UTF-8 text in pixels.
double MeasureText(const ResolvedFont& f, std::string_view utf8);
// Draws a UTF-8 text with its baseline at (x, y) in the current source colour.
void ShowText(cairo_t* cr, const ResolvedFont& f, double x, double y, std::string_view utf8);
// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view s);

}  // namespace kes::ui
