// wglUseFontOutlines: the glyphs of the device context's font, read as native outlines, flattened,
// and recorded into display lists (faces through the GLU tessellator).
// The system types first: the GL headers keep an APIENTRY that is already defined.
#include "platform/gl/wgl.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace {

struct Pt {
  double x, y;
};
using Contour = std::vector<Pt>;

double FromFixed(const FIXED& f) { return f.value + f.fract / 65536.0; }

Pt Scaled(const POINTFX& p, double scale) { return {FromFixed(p.x) * scale, FromFixed(p.y) * scale}; }

// A quadratic piece from a through control c to b, as lines within tol of the curve (the
// curve's distance from its chord falls with the square of the count of pieces).
void AddQuadratic(Contour& out, Pt a, Pt c, Pt b, double tol) {
  const double d = std::hypot(a.x - 2 * c.x + b.x, a.y - 2 * c.y + b.y) / 4;
  const int n = d <= tol ? 1 : std::min(64, static_cast<int>(std::ceil(std::sqrt(d / tol))));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    out.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
}

void AddCubic(Contour& out, Pt a, Pt c1, Pt c2, Pt b, double tol) {
  const double d = std::max(std::hypot(a.x - 2 * c1.x + c2.x, a.y - 2 * c1.y + c2.y),
                            std::hypot(c1.x - 2 * c2.x + b.x, c1.y - 2 * c2.y + b.y)) * 0.75;
  const int n = d <= tol ? 1 : std::min(64, static_cast<int>(std::ceil(std::sqrt(d / tol))));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    out.push_back({w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y});
  }
}

// The closed contours of a native outline buffer, scaled; a record that does not fit ends it.
std::vector<Contour> Contours(const BYTE* buf, DWORD size, double scale, double tol) {
  std::vector<Contour> out;
  DWORD at = 0;
  while (size - at >= sizeof(TTPOLYGONHEADER)) {
    TTPOLYGONHEADER h;
    std::memcpy(&h, buf + at, sizeof h);
    if (h.dwType != TT_POLYGON_TYPE || h.cb < sizeof h || h.cb > size - at) break;
    const DWORD end = at + h.cb;
    Contour c{Scaled(h.pfxStart, scale)};
    for (DWORD p = at + sizeof h; end - p >= 4;) {
      WORD type = 0, n = 0;
      std::memcpy(&type, buf + p, 2);
      std::memcpy(&n, buf + p + 2, 2);
      if (n == 0 || (end - p - 4) / sizeof(POINTFX) < n) break;
      std::vector<Pt> pts(n);
      for (WORD i = 0; i < n; ++i) {
        POINTFX f;
        std::memcpy(&f, buf + p + 4 + i * sizeof(POINTFX), sizeof f);
        pts[i] = Scaled(f, scale);
      }
      if (type == TT_PRIM_QSPLINE) {
        // Control points with implied on-curve points halfway between them; the last is on it.
        for (WORD i = 0; i + 1 < n; ++i) {
          const Pt to = i + 2 < n ? Pt{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2} : pts[i + 1];
          AddQuadratic(c, c.back(), pts[i], to, tol);
        }
      } else if (type == TT_PRIM_CSPLINE) {
        for (WORD i = 0; i + 2 < n; i += 3) AddCubic(c, c.back(), pts[i], pts[i + 1], pts[i + 2], tol);
      } else {
        c.insert(c.end(), pts.begin(), pts.end());
      }
      p += 4 + n * static_cast<DWORD>(sizeof(POINTFX));
    }
    if (c.size() > 1 && c.front().x == c.back().x && c.front().y == c.back().y) c.pop_back();
    if (c.size() >= 3) out.push_back(std::move(c));
    at = end;
  }
  return out;
}

using Vertex = std::array<GLdouble, 3>;

void GLAPIENTRY Combine(GLdouble coords[3], void*[4], GLfloat[4], void** outData, void* store) {
  auto& extra = *static_cast<std::deque<Vertex>*>(store);
  extra.push_back({coords[0], coords[1], coords[2]});
  *outData = extra.back().data();
}

// One filled face of the contours at height z, facing +z (up) or -z.
void Face(GLUtesselator* tess, const std::vector<Contour>& contours, double z, bool up) {
  std::deque<Vertex> vertices, extra;
  glNormal3d(0, 0, up ? 1 : -1);
  gluTessNormal(tess, 0, 0, up ? 1 : -1);
  gluTessBeginPolygon(tess, &extra);
  for (const Contour& c : contours) {
    gluTessBeginContour(tess);
    for (const Pt& p : c) {
      vertices.push_back({p.x, p.y, z});
      gluTessVertex(tess, vertices.back().data(), vertices.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
}

// The walls between the face at z = 0 and the one at z = -depth, facing outwards.
void Sides(const std::vector<Contour>& contours, double depth) {
  glBegin(GL_QUADS);
  for (const Contour& c : contours)
    for (size_t i = 0; i < c.size(); ++i) {
      const Pt a = c[i], b = c[(i + 1) % c.size()];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len == 0) continue;
      // Outer contours run clockwise: outside is on the left of each edge.
      glNormal3d(-(b.y - a.y) / len, (b.x - a.x) / len, 0);
      glVertex3d(a.x, a.y, 0);
      glVertex3d(a.x, a.y, -depth);
      glVertex3d(b.x, b.y, -depth);
      glVertex3d(b.x, b.y, 0);
    }
  glEnd();
}

void Lines(const std::vector<Contour>& contours, double z) {
  for (const Contour& c : contours) {
    glBegin(GL_LINE_LOOP);
    for (const Pt& p : c) glVertex3d(p.x, p.y, z);
    glEnd();
  }
}

}  // namespace

BOOL wglUseFontOutlines(HDC hdc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion, int format,
                        LPGLYPHMETRICSFLOAT metrics) {
  if (hdc == nullptr || wglGetCurrentContext() == nullptr) return FALSE;
  TEXTMETRIC tm{};
  if (!GetTextMetrics(hdc, &tm) || tm.tmHeight - tm.tmInternalLeading <= 0) return FALSE;
  // One unit is the em height.
  const double scale = 1.0 / (tm.tmHeight - tm.tmInternalLeading);
  const double tol = deviation > 0 ? deviation : 1.0 / 256;
  const double depth = extrusion > 0 ? extrusion : 0.0;
  MAT2 identity{};
  identity.eM11.value = identity.eM22.value = 1;
  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return FALSE;
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(glBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(glVertex3dv));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(glEnd));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(Combine));
  for (DWORD k = 0; k < count; ++k) {
    GLYPHMETRICS gm{};
    std::vector<BYTE> buf;
    const DWORD size = GetGlyphOutline(hdc, first + k, GGO_NATIVE, &gm, 0, nullptr, &identity);
    if (size != GDI_ERROR && size > 0) {
      buf.resize(size);
      if (GetGlyphOutline(hdc, first + k, GGO_NATIVE, &gm, size, buf.data(), &identity) == GDI_ERROR) buf.clear();
    } else if (size == GDI_ERROR) {
      gm = GLYPHMETRICS{};
      GetGlyphOutline(hdc, first + k, GGO_METRICS, &gm, 0, nullptr, &identity);
    }
    const std::vector<Contour> contours =
        buf.empty() ? std::vector<Contour>{} : Contours(buf.data(), static_cast<DWORD>(buf.size()), scale, tol);
    glNewList(listBase + k, GL_COMPILE);
    if (format == WGL_FONT_POLYGONS) {
      Face(tess, contours, 0, true);
      if (depth > 0) {
        Face(tess, contours, -depth, false);
        Sides(contours, depth);
      }
    } else {
      Lines(contours, 0);
      if (depth > 0) Lines(contours, -depth);
    }
    glTranslated(gm.gmCellIncX * scale, gm.gmCellIncY * scale, 0);
    glEndList();
    if (metrics != nullptr) {
      LPGLYPHMETRICSFLOAT m = metrics + k;
      m->gmfBlackBoxX = static_cast<FLOAT>(gm.gmBlackBoxX * scale);
      m->gmfBlackBoxY = static_cast<FLOAT>(gm.gmBlackBoxY * scale);
      m->gmfptGlyphOrigin.x = static_cast<FLOAT>(gm.gmptGlyphOrigin.x * scale);
      m->gmfptGlyphOrigin.y = static_cast<FLOAT>(gm.gmptGlyphOrigin.y * scale);
      m->gmfCellIncX = static_cast<FLOAT>(gm.gmCellIncX * scale);
      m->gmfCellIncY = static_cast<FLOAT>(gm.gmCellIncY * scale);
    }
  }
  gluDeleteTess(tess);
  return TRUE;
}
