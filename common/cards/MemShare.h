// CMemShare: the 1024-byte position block "Brennic_MemShare_XYUV_<n>" a running controller
// publishes (X, Y, U, V as 32-bit micrometres at offsets 0, 4, 8, 12).
#pragma once
#include "platform/win/win32.h"

class CMemShare {
 public:
  static constexpr int kBlockSize = 1024;

  CMemShare();
  virtual ~CMemShare();
  // Controller side: creates the block of instance n. 1 on success.
  int Create(int n);
  // Opens the block of a running instance n. 1 on success, 0 when it does not exist.
  int Open(int n);
  // 1 when a view was unmapped, 0 when none was open.
  int Close();
  // -2 without a view, -1 for a null buffer, 0 for a length outside 0..1024; else len.
  int Read(void* dst, int len);
  int Write(const void* src, int len);

 private:
  int Map(HANDLE mapping);

  HANDLE m_hMapping;
  LPVOID m_pView;
};
