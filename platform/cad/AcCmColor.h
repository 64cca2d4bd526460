// Entity and layer colours by colour index (1-255; 0 by block, 256 by layer).
#pragma once
#include <cstdint>

class AcCmColor {
 public:
  AcCmColor() = default;
  explicit AcCmColor(uint16_t index) : m_index(index) {}
  uint16_t colorIndex() const { return m_index; }
  void setColorIndex(uint16_t index) { m_index = index; }
  bool isByLayer() const { return m_index == 256; }
  bool isByBlock() const { return m_index == 0; }
  void setByLayer() { m_index = 256; }
  void setByBlock() { m_index = 0; }
  bool operator==(const AcCmColor& o) const { return m_index == o.m_index; }
  bool operator!=(const AcCmColor& o) const { return m_index != o.m_index; }

 private:
  uint16_t m_index = 256;
};

// Red, green and blue of a colour index (the standard 256-colour palette), as 0xRRGGBB.
uint32_t kesAciToRgb(int index);
