// A taper path as it was before an edit, filed into memory, so that an edit whose rebuilt passes
// are not to be kept gives the path back unchanged: parameters, nodes, passes and all.
#pragma once
#include <cstdint>
#include <vector>

class CAcDbPath4AxisNew;

class CTaperPathSnapshot {
 public:
  // Keeps the path as it is now (open for reading at least).
  void Take(const CAcDbPath4AxisNew& path);
  // Gives the path (open for writing) what was kept; false when nothing was or it cannot be read.
  bool Restore(CAcDbPath4AxisNew& path) const;

 private:
  std::vector<uint8_t> m_bytes;
};

// After an edit rebuilt the path's passes: true when they pass what a new path's go through
// (Accept_TaperPath; nothing for a path without compensation); otherwise, the reason said, the path gets the snapshot back and false.
bool KeepEditedTaperPath(CAcDbPath4AxisNew& path, const CTaperPathSnapshot& before);
