// The image button's picture reader on any file: the picture loads or stays in an error state
// (size 0), the button takes its size from it and draws it without reading outside it.
#include <cstring>
#include <string>

#include "fuzz/FuzzFile.h"
#include "platform/mfc/mfc.h"
#include "plugin/procdb/makers/MyButton.h"

namespace {
// Pictures that announce more than 4 million pixels are left out: the reader allocates the whole
// picture before it reads a row, which only measures the machine's memory.
bool TooLarge(const uint8_t* data, size_t size) {
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  const auto be32 = [&](size_t at) {
    return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) | data[at + 3];
  };
  return uint64_t{be32(16)} * be32(20) > (uint64_t{1} << 22);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (TooLarge(data, size)) return 0;
  static CWnd parent;
  if (!parent.GetSafeHwnd()) parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
  const std::string& path = kes::fuzz::WriteInputFile(data, size, "_title.png");
  const std::string base = path.substr(0, path.size() - std::strlen("_title.png"));

  Gdiplus::Image image(path.c_str());
  const bool ok = image.GetLastStatus() == Gdiplus::Ok;
  if (!ok && (image.GetWidth() != 0 || image.GetHeight() != 0)) __builtin_trap();

  CMyButton button;
  button.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 100);
  button.Set_TitleMode();
  button.Set_ImagePath(base);
  if (button.Get_PictureWidth() != static_cast<int>(image.GetWidth())) __builtin_trap();
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 64, 64);
  CBitmap* old = dc.SelectObject(&bmp);
  DRAWITEMSTRUCT dis{};
  dis.hDC = dc.GetSafeHdc();
  button.DrawItem(&dis);
  if (button.Get_LastDrawnState() != CMyButton::kTitle) __builtin_trap();
  dc.SelectObject(old);
  button.DestroyWindow();
  return 0;
}
