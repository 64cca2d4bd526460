// A simulated motion-control card behind the card driver's device "\\\\.\\TMVCARD<n>". It answers
// the driver's four control requests at register level: plain registers, a 1-Wire identity chip
// with a 64-bit ROM code, a 20-bit serial identity, a serial timekeeper with clock registers and
// RAM, and a serial configuration flash reachable through a command engine and a bit-banged port.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/win32.h"

namespace kes::peers {

// Control requests of the card driver (buffered method, 32-bit little-endian fields).
inline constexpr DWORD kIoctlWriteRegister = 0x222010;
inline constexpr DWORD kIoctlReadRegister = 0x22200C;
inline constexpr DWORD kIoctlWriteBlock = 0x222018;
inline constexpr DWORD kIoctlReadBlock = 0x222014;
inline constexpr DWORD kBlockRequestBytes = 1032;  // first register, count, 256 words
inline constexpr DWORD kMaxBlockWords = 256;

// The 1-Wire CRC-8 (reflected polynomial 0x8C, start 0) over bytes, least significant bit first.
uint8_t OneWireCrc8(const uint8_t* bytes, size_t count);

class SimCard : public kes::Device {
 public:
  SimCard();

  BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* bytesReturned) override;

  // ---- set-up and inspection by tests ----
  // The ROM code as the chip sends it: family byte, six serial bytes, CRC byte (filled in).
  void SetRom(const std::array<uint8_t, 7>& familyAndSerial);
  // Replaces the CRC byte (a damaged ROM code).
  void SetRomCrc(uint8_t crc) { m_rom[7] = crc; }
  const std::array<uint8_t, 8>& Rom() const { return m_rom; }
  void SetOneWirePresent(bool present) { m_oneWirePresent = present; }
  void SetIdentity20(DWORD id) { m_id20 = id & 0xFFFFF; }
  // The timekeeper reports busy (a failed read) while set.
  void SetClockBusy(bool busy) { m_clockBusy = busy; }
  // Every request fails while set (a removed card).
  void SetFailing(bool failing) { m_failing = failing; }

  DWORD Register(DWORD reg) const;
  void SetRegister(DWORD reg, DWORD value) { m_regs[reg] = value; }
  uint8_t ClockRegister(int a) const { return m_clock[a & 31]; }
  uint8_t ClockRam(int a) const { return m_ram[a & 31]; }
  uint8_t FlashByte(DWORD address) const { return m_flash[address % m_flash.size()]; }
  // Puts a 32-bit word into the flash, low byte first (as a programmed card holds it).
  void SetFlashWord(DWORD address, DWORD value) {
    for (int i = 0; i < 4; ++i) m_flash[(address + i) % m_flash.size()] = static_cast<uint8_t>(value >> (8 * i));
  }
  uint8_t FlashStatus() const { return m_flashStatus; }

  int RequestCount() const { return m_requests; }
  // Writes to a register, in order (tests check sequences).
  const std::vector<DWORD>& WritesTo(DWORD reg) { return m_writeLog[reg]; }

  static constexpr uint8_t kSiliconId = 0x12;

 private:
  void WriteReg(DWORD reg, DWORD value);
  DWORD ReadReg(DWORD reg);
  void OneWireWrite(DWORD value);
  void IdentityControl(DWORD value);
  void ClockCommand(DWORD command);
  void EngineStart(DWORD format);
  void PortWrite(DWORD value);
  // Flash commands shared by both ways in.
  void FlashExecute(uint8_t opcode, DWORD address, const std::vector<uint8_t>& data);
  uint8_t FlashRead(DWORD address) const { return m_flash[address % m_flash.size()]; }

  std::map<DWORD, DWORD> m_regs;
  std::map<DWORD, std::vector<DWORD>> m_writeLog;
  int m_requests = 0;
  bool m_failing = false;

  // 1-Wire chip
  std::array<uint8_t, 8> m_rom{};
  bool m_oneWirePresent = true;
  int m_owCommandBits = 0;
  uint8_t m_owCommand = 0;
  int m_owReadIndex = -1;  // next ROM bit to send; -1 outside a Read ROM
  DWORD m_owLastBit = 0;
  bool m_owPresencePending = false;

  // 20-bit identity
  DWORD m_id20 = 0;
  int m_idIndex = 0;
  DWORD m_idControl = 0;

  // Timekeeper
  std::array<uint8_t, 32> m_clock{};
  std::array<uint8_t, 32> m_ram{};
  bool m_clockBusy = false;

  // Flash
  std::vector<uint8_t> m_flash;
  uint8_t m_flashStatus = 0;  // bit 1: write enable latch
  // Bit-banged port
  DWORD m_port = 0xFFFFFFFF;
  bool m_selected = false;
  int m_bitCount = 0;      // bits clocked since select
  DWORD m_shiftIn = 0;
  std::vector<uint8_t> m_bitsIn;  // every bit clocked in since select
  DWORD m_dataOut = 0;     // bit offered at the data-in line
};

// Registers a simulated card as "TMVCARD<n>" and returns it.
std::shared_ptr<SimCard> InstallSimCard(int n);
void RemoveSimCard(int n);

}  // namespace kes::peers
