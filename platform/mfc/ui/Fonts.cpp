// Fonts through fontconfig, FreeType and cairo.
#include "platform/mfc/ui/Fonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include "platform/win/codec.h"

namespace kes::ui {

// The static initialiser runs once, so however often this is called, a single exit handler is
// registered.
void ReleaseFontconfigAtExit() {
  static const bool registered = [] {
    std::atexit([] { FcFini(); });  // fontconfig's own tables go with the process
    return true;
  }();
  (void)registered;
}

namespace {

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// Opens the face fontconfig chooses for the family; faces are kept for the life of the process.
FontFace OpenFace(const std::string& family, bool bold, bool italic, const char* lang) {
  // The mutex guards this map and stays held through the fontconfig match and the face opening. A
  // failed open is stored too, so the same request isn't matched again.
  static std::map<std::tuple<std::string, bool, bool, std::string>, FontFace> cache;
  static std::mutex mu;
  std::lock_guard<std::mutex> lock(mu);
  ReleaseFontconfigAtExit();
  auto key = std::make_tuple(family, bold, italic, std::string(lang ? lang : ""));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FontFace out;
  FcPattern* pat = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Both substitutions have to come before FcFontMatch: the first applies the configured aliases,
  // the second fills in properties the pattern leaves unset.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcChar8* file = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), reinterpret_cast<const char*>(file), index, &face) == 0) {
      out.face = face;
      // The cairo face uses the FreeType face without owning it, so the FT_Face must not be
      // released while the cairo one is in use.
      out.cairo = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
  }
  // The file name belongs to the match, which is why the match is destroyed after FT_New_Face has
  // read it.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  cache[key] = out;
  return out;
}

// Splits a text into runs drawn with one face each.
template <typename Fn>
void ForEachRun(const ResolvedFont& f, std::string_view utf8, Fn fn) {
  std::u32string cps = DecodeUtf8(utf8);
  std::string run;
  // Points into f, at its primary or fallback face, so comparing addresses is enough to spot a
  // change of face. Two Latin letters, a Chinese character the primary lacks and another Latin
  // letter give three runs.
  const FontFace* runFace = nullptr;
  for (char32_t c : cps) {
    const FontFace* face = &FaceFor(f, c);
    if (face != runFace && !run.empty()) {
      fn(*runFace, run);
      run.clear();
    }
    runFace = face;
    AppendUtf8(run, c);
  }
  if (!run.empty()) fn(*runFace, run);
}
}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte gives the sequence length; 0 marks a stray continuation byte or an impossible
    // lead.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A bad or cut-off sequence costs one byte and yields one U+FFFD, then decoding resumes at the
    // next byte: E4 BD 41 gives U+FFFD, U+FFFD, 'A'.
    if (n == 0 || i + n > s.size()) { out += U'\uFFFD'; ++i; continue; }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) { out += U'\uFFFD'; ++i; continue; }
    out += cp;
    i += n;
  }
  return out;
}

ResolvedFont ResolveFont(const LOGFONT& lf) {
  ResolvedFont r;
  // The extra byte keeps the name terminated when the face name fills its whole field.
  char name[LF_FACESIZE + 1] = {};
  std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
  std::string family = kes::DiskToUtf8(name);  // a face name may hold GBK bytes
  if (family.empty() || family == "System" || family == "MS Shell Dlg" || family == "MS Shell Dlg 2" ||
      family == "MS Sans Serif")
    family = "DejaVu Sans";
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  bool italic = lf.lfItalic != 0;
  r.primary = OpenFace(family, bold, italic, nullptr);
  r.fallback = OpenFace("WenQuanYi Micro Hei", bold, italic, "zh-cn");
  // Without a primary face the fallback serves as both, and the metrics below come from it.
  if (!r.primary.face) r.primary = r.fallback;
  FT_Face face = r.primary.face;
  double upem = face && face->units_per_EM ? face->units_per_EM : 2048;
  double asc = face ? face->ascender : 1900, desc = face ? -face->descender : 500;
  // The OS/2 Windows metrics replace the ascender and descender unless the ascent there is zero.
  // usWinDescent is already positive, whereas FreeType's descender is normally negative and was
  // negated above.
  if (face)
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent) {
      asc = os2->usWinAscent;
      desc = os2->usWinDescent;
    }
  // With the faceless defaults (2048 units, 1900 + 500), height -16 gives an em of 16, while
  // height 16 gives 16 * 2048 / 2400 = 13.65, so that ascent and descent add up to 16.
  if (lf.lfHeight < 0) r.em = -lf.lfHeight;                           // character height
  else if (lf.lfHeight > 0) r.em = lf.lfHeight * upem / (asc + desc);  // cell height
  else r.em = 16;
  r.ascent = r.em * asc / upem;
  r.descent = r.em * desc / upem;
  // Escapement is in tenths of a degree: 900 becomes pi / 2.
  r.escapement = lf.lfEscapement * M_PI / 1800.0;
  r.underline = lf.lfUnderline != 0;
  r.strikeOut = lf.lfStrikeOut != 0;
  return r;
}

// Glyph index 0 means the face lacks the character. If both lack it, the primary draws its
// missing-glyph shape. The reference returned lives as long as f.
const FontFace& FaceFor(const ResolvedFont& f, uint32_t cp) {
  if (f.primary.face && FT_Get_Char_Index(f.primary.face, cp) != 0) return f.primary;
  if (f.fallback.face && FT_Get_Char_Index(f.fallback.face, cp) != 0) return f.fallback;
  return f.primary;
}

// Adds up the advances of the same runs at the same size as ShowText, so the measured width agrees
// with the pen's travel there.
double MeasureText(const ResolvedFont& f, std::string_view utf8) {
  static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  double width = 0;
  ForEachRun(f, utf8, [&](const FontFace& face, const std::string& run) {
    if (!face.cairo) return;
    cairo_set_font_face(cr, face.cairo);
    cairo_set_font_size(cr, f.em);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, run.c_str(), &ext);
    width += ext.x_advance;
  });
  cairo_destroy(cr);
  return width;
}

void ShowText(cairo_t* cr, const ResolvedFont& f, double x, double y, std::string_view utf8) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Cairo's positive angles turn clockwise on a y-down surface, so the sign is flipped to turn the
  // text counterclockwise about (x, y), the start of its baseline.
  if (f.escapement != 0) cairo_rotate(cr, -f.escapement);
  double pen = 0;
  ForEachRun(f, utf8, [&](const FontFace& face, const std::string& run) {
    if (!face.cairo) return;
    cairo_set_font_face(cr, face.cairo);
    cairo_set_font_size(cr, f.em);
    cairo_move_to(cr, pen, 0);
    cairo_show_text(cr, run.c_str());
    cairo_text_extents_t ext;
    cairo_text_extents(cr, run.c_str(), &ext);
    pen += ext.x_advance;
  });
  double thick = std::max(1.0, std::round(f.em / 14));
  // Drawn in the rotated coordinates, with y = 0 on the baseline, so the lines follow slanted text
  // and span the pen's full travel.
  if (f.underline) cairo_rectangle(cr, 0, std::round(f.descent / 2), pen, thick);
  if (f.strikeOut) cairo_rectangle(cr, 0, -std::round(f.ascent / 3), pen, thick);
  if (f.underline || f.strikeOut) cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace kes::ui
