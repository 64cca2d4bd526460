// For tests of toolbars: finds the raised button faces in a picture of a window (a rectangle
// whose top and left edges are one colour and whose bottom and right edges another, as a 3D
// button frame is drawn) and compares what the faces show with each other.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kes::testing {

struct ButtonFace {
  int x, y;                     // the frame's top-left pixel
  std::vector<uint32_t> inside;  // the pixels inside the frame, row by row (0xRRGGBB)
};

// The faces of w x h pixels (frame included) in a picture of width x height pixels read through
// pixel(x, y) (0xRRGGBB), framed light at the top and left and dark at the bottom and right.
inline std::vector<ButtonFace> FindButtonFaces(int width, int height, const std::function<uint32_t(int, int)>& pixel, int w,
                                               int h, uint32_t light, uint32_t dark) {
  std::vector<uint32_t> px(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) px[static_cast<size_t>(y) * width + x] = pixel(x, y) & 0xFFFFFFu;
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * width + x]; };
  std::vector<ButtonFace> faces;
  for (int y0 = 0; y0 + h <= height; ++y0)
    for (int x0 = 0; x0 + w <= width; ++x0) {
      bool frame = true;
      for (int i = 0; frame && i < w - 1; ++i) frame = at(x0 + i, y0) == light && at(x0 + 1 + i, y0 + h - 1) == dark;
      for (int i = 0; frame && i < h - 1; ++i) frame = at(x0, y0 + i) == light && at(x0 + w - 1, y0 + 1 + i) == dark;
      if (!frame) continue;
      ButtonFace f{x0, y0, {}};
      for (int y = y0 + 1; y < y0 + h - 1; ++y)
        for (int x = x0 + 1; x < x0 + w - 1; ++x) f.inside.push_back(at(x, y));
      faces.push_back(std::move(f));
    }
  return faces;
}

// How many pixels two faces differ in.
inline int FaceDifference(const ButtonFace& a, const ButtonFace& b) {
  if (a.inside.size() != b.inside.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.inside.size(); ++i) n += a.inside[i] != b.inside[i];
  return n;
}

// What is wrong with the faces as the buttons of different commands: a face that shows only its
// background colour, or two faces that show the same picture (fewer than minDiffer pixels
// apart). Empty when every face shows a picture of its own.
inline std::string SameOrEmptyFaces(const std::vector<ButtonFace>& faces, uint32_t background, int minDiffer = 4) {
  std::string why;
  for (const ButtonFace& f : faces) {
    bool blank = true;
    for (uint32_t p : f.inside) blank = blank && p == background;
    if (blank) why += "the face at " + std::to_string(f.x) + "," + std::to_string(f.y) + " shows no picture; ";
  }
  for (size_t i = 0; i < faces.size(); ++i)
    for (size_t j = i + 1; j < faces.size(); ++j)
      if (FaceDifference(faces[i], faces[j]) < minDiffer)
        why += "the faces at " + std::to_string(faces[i].x) + "," + std::to_string(faces[i].y) + " and " +
               std::to_string(faces[j].x) + "," + std::to_string(faces[j].y) + " show the same picture; ";
  return why;
}

}  // namespace kes::testing
