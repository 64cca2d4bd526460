// The fields both taper path records share (bytes 112 to 519 of the header), with the values the
// tests' taper path fixtures give them.
#pragma once
#include <vector>

#include "common/path/tests/RecordTestUtil.h"

// Each row holds a name, offset, size, type and expected value. The rows join without a hole:
// every offset plus its size is the next offset, up to 280 + 240 = 520. Padding has rows of its
// own that must be zero, such as the 6 bytes at 170 that bring the next double to 176.
inline std::vector<FieldExpect> TaperHeaderSharedFields() {
  using F = FieldExpect;
  // The start and end points are eight doubles in a row, 200 + 8 x 8 = 264. Changing a fixture
  // value means changing its row here.
  return {
      {"m_zd_doH1", 112, 8, F::F64, 310.0},
      {"m_zd_doH2", 120, 8, F::F64, 65.0},
      {"m_zd_doh", 128, 8, F::F64, 25.0},
      {"m_zd_doR1", 136, 8, F::F64, 14.0},
      {"m_zd_doR2", 144, 8, F::F64, 16.0},
      {"m_zd_doAngle", 152, 8, F::F64, -1.5},
      {"m_zd_n4AxisType", 160, 4, F::I32, 2},
      {"m_GY_nTimes", 164, 4, F::I32, 1},
      {"m_GY_bPauseBeforeTaiJie", 168, 1, F::U8, 1},
      {"m_GY_bPauseAfterTaiJie", 169, 1, F::U8, 1},
      {"gap 170", 170, 6, F::ZERO, 0},
      {"m_GY_doTaiJie", 176, 8, F::F64, 2.5},
      {"m_GY_nOffsetType", 184, 4, F::I32, 2},
      {"gap 188", 188, 4, F::ZERO, 0},
      {"m_GY_doOffset", 192, 8, F::F64, 0.13},
      {"start lower x", 200, 8, F::F64, -5.0},
      {"start lower y", 208, 8, F::F64, 10.0},
      {"start upper x", 216, 8, F::F64, -4.0},
      {"start upper y", 224, 8, F::F64, 10.0},
      {"end lower x", 232, 8, F::F64, 0.0},
      {"end lower y", 240, 8, F::F64, 10.0},
      {"end upper x", 248, 8, F::F64, 1.0},
      {"end upper y", 256, 8, F::F64, 10.0},
      {"m_GY_bIsNeiKong", 264, 1, F::U8, 1},
      {"gap 265", 265, 3, F::ZERO, 0},
      {"m_zd_nMachineType", 268, 4, F::I32, 1},
      {"m_zd_nAngleOrRadius", 272, 4, F::I32, 1},
      {"m_zd_nTopIsBaseLevel", 276, 4, F::I32, 1},
      {"gap 280", 280, 240, F::ZERO, 0},
  };
}
