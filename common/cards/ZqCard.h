// CZqCard: one motion-control card through its kernel driver's device "\\.\TMVCARD<n>": single
// and block register transfers, and built on them the configuration flash (command engine and
// bit-banged port), the 1-Wire identity chip, the 20-bit serial identity and the timekeeper.
#pragma once
#include "platform/win/win32.h"

class CZqCard {
 public:
  // Largest block transfer the driver's request holds.
  static constexpr int kMaxBlockWords = 256;

  CZqCard();

  virtual int SetReg512(DWORD value);
  virtual int GetReg513(DWORD* value);
  virtual ~CZqCard();
  virtual int WriteBlock(DWORD firstReg, const DWORD* words, int count);
  virtual int ReadBlock(DWORD firstReg, DWORD* dest, int count);
  // The 1-Wire ROM code in reading order; 1 when a chip answered and the CRC-8 checks.
  virtual int ReadIdentity64(DWORD* first, DWORD* second);
  virtual int ReadIdentity20();
  virtual int EPCS_IO_Write(DWORD data, DWORD command, DWORD format);
  virtual int EPCS_IO_Read(DWORD* data, DWORD command, DWORD format);
  virtual int EPCS_IO_ReadInt(DWORD address);
  virtual void EPCS_IO_WriteInt(DWORD address, DWORD data);
  virtual void EPCS_IO_EraseSector(DWORD address);
  virtual void EPCS_IO_WriteEnable();
  virtual void EPCS_IO_WriteDisable();
  virtual int EPCS_IO_ReadStatus();
  virtual int EPCS_IO_ReadBytes(DWORD address);
  virtual int EPCS_IO_ReadByte(DWORD address);
  virtual int EPCS_IO_ReadSiliconID();
  virtual void EPCS_IO_WriteStatus(BYTE status);
  virtual void EPCS_IO_WriteBytes(DWORD address, DWORD data);
  virtual void EPCS_IO_WriteByte(DWORD address, BYTE data);
  virtual void EPCS_EraseSector(DWORD address);
  virtual void EPCS_WriteEnable();
  virtual void EPCS_WriteDisable();
  virtual int EPCS_ReadStatus();
  virtual int EPCS_ReadBytes(DWORD address);
  virtual int EPCS_ReadByte(DWORD address);
  virtual int EPCS_ReadSiliconID();
  virtual void EPCS_WriteStatus(BYTE status);
  virtual void EPCS_WriteBytes(DWORD address, DWORD data);
  virtual void EPCS_WriteByte(DWORD address, BYTE data);
  virtual int SetClock(BYTE r0, BYTE r1, BYTE r2, BYTE r3, BYTE r4, BYTE r5, BYTE r6);
  virtual int GetClock(BYTE* r0, BYTE* r1, BYTE* r2, BYTE* r3, BYTE* r4, BYTE* r5, BYTE* r6);
  virtual int WriteValue3(DWORD value);
  virtual int ReadValue3(DWORD* value);
  virtual int WriteValue0(DWORD value);
  virtual int ReadValue0(DWORD* value);
  virtual int WriteValue1(DWORD value);
  virtual int ReadValue1(DWORD* value);
  virtual int ReadRecord(int k, DWORD* value);
  virtual int WriteRecord(int k, DWORD value);
  virtual int WriteRegister(DWORD reg, DWORD value);
  virtual int ReadRegister(DWORD reg, DWORD* value);
  virtual int Open(int n);
  virtual void Close();
  virtual int ClearReg640();
  virtual void PutReg536(int flag);
  virtual int SetReg536(int flag);
  virtual int GetReg536();
  virtual int SetReg528(int flag);
  virtual int GetReg532();
  virtual int SetReg520();
  virtual int ResetReg520();
  virtual int IsReg520Set();
  virtual int SetReg521(int value);
  virtual int GetReg520();
  virtual int SetReg523(int f0, int f1, int f2);
  virtual int SetReg640(int f0, int f1, int f2, int f3);
  virtual int GetReg640(int* f0, int* f1, int* f2, int* f3);
  virtual int SetReg641(DWORD value);
  virtual int GetReg641(DWORD* value);
  virtual int SetReg642(DWORD value);
  virtual int GetReg642(DWORD* value);
  virtual int SetReg643(DWORD value);
  virtual int GetReg643(DWORD* value);
  virtual int GetReg644(DWORD* value);
  virtual int SetReg644(DWORD value);
  virtual int IsOpen(int unused);
  virtual int IsOpen2(int unused);
  virtual int SetReg645(DWORD value);
  virtual int GetReg645(DWORD* value);
  virtual int GetReg256(DWORD* value);
  virtual int ClearReg256();
  virtual int WriteBlock0(const DWORD* words, int count);
  virtual int GetReg0(DWORD* value);
  virtual int GetReg516(DWORD* value);
  virtual int ClearReg516();
  virtual int GetReg517(DWORD* value);
  virtual int ClearReg517();
  virtual int GetReg518(DWORD* value);
  virtual int ClearReg518();
  virtual int GetReg519(DWORD* value);
  virtual int ClearReg519();
  virtual int WriteClockRam(BYTE a, BYTE value);
  virtual int ReadClockRam(BYTE a, BYTE* value);
  virtual int WriteClockReg(BYTE a, BYTE value);
  virtual int ReadClockReg(BYTE a, BYTE* value);

 private:
  int Set(DWORD reg, DWORD value);
  int Get(DWORD reg, DWORD* value);
  void PortBit(int bit);
  int PortReadBit();
  void EngineCommand(BYTE opcode, DWORD address, DWORD format);

  HANDLE m_hDevice;
  INT m_nPortShadow;
};

// The key a card's name is filed under: the 20-bit identity exclusive-or both halves of the
// 64-bit identity of an open card; the 64-bit read is retried once after 50 ms, and its halves
// count as 0 when it fails again.
DWORD CardIdentityKey(CZqCard& card);
