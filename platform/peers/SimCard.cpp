/*
 * Simulates a card that is driven through device requests. IoControl checks the buffers and turns
 * each request into register reads and writes; writes to certain registers then run the 1-Wire,
 * identity, clock or flash logic, whose results later reads pick up. The flash can be reached
 * through the command engine or the bit-banged port, and both share the same memory, status and
 * FlashExecute. Order matters: data and command registers must be set before the write that starts
 * an operation, and programming or erasing needs a write enable first.
 */
#include "platform/peers/SimCard.h"

#include <cstring>
#include <string>

namespace kes::peers {

namespace {

constexpr DWORD kRegOneWire = 518;
constexpr DWORD kRegClockCommand = 524;
constexpr DWORD kRegClockData = 525;
constexpr DWORD kRegPort = 526;
constexpr DWORD kRegIdControl = 540;
constexpr DWORD kRegIdData = 544;
constexpr DWORD kRegFlashData = 572;
constexpr DWORD kRegFlashRead = 573;
constexpr DWORD kRegFlashCommand = 574;
constexpr DWORD kRegFlashFormat = 575;

constexpr DWORD kOneWireReset = 0x26E33EE6;
constexpr DWORD kOneWireWrite1 = 0x26E37F38;
constexpr DWORD kOneWireWrite0 = 0x26E37830;
constexpr DWORD kOneWireRead = 0x2ED47F38;
constexpr DWORD kOneWireBit = 1u << 30;

constexpr size_t kFlashBytes = 1u << 20;
// The flash size must stay a multiple of this. There are 16 sectors, and the erase fills a whole
// one without checking for the end of the memory.
constexpr DWORD kSectorBytes = 1u << 16;
constexpr uint8_t kWriteEnableLatch = 0x02;

// The index counts 32-bit words, not bytes. Copying avoids any alignment demand on the caller's
// buffer, but the size has to be checked beforehand.
DWORD Word(const void* p, size_t index) {
  DWORD v;
  std::memcpy(&v, static_cast<const BYTE*>(p) + 4 * index, 4);
  return v;
}

void PutWord(void* p, size_t index, DWORD v) { std::memcpy(static_cast<BYTE*>(p) + 4 * index, &v, 4); }

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Opcodes that carry a 24-bit address after the opcode.
bool HasAddress(uint8_t opcode) { return opcode == 0x03 || opcode == 0x02 || opcode == 0xD8 || opcode == 0xAB; }

}  // namespace

// Works from the least significant bit with a start value of 0, as 1-Wire ROM codes require. The
// single byte 0x01 gives 0x5E.
uint8_t OneWireCrc8(const uint8_t* bytes, size_t count) {
  uint8_t crc = 0;
  for (size_t i = 0; i < count; ++i)
    for (int b = 0; b < 8; ++b) {
      const uint8_t feedback = (crc ^ (bytes[i] >> b)) & 1;
      crc >>= 1;
      if (feedback) crc ^= 0x8C;
    }
  return crc;
}

SimCard::SimCard() : m_flash(kFlashBytes, 0xFF) { SetRom({0x28, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}); }

void SimCard::SetRom(const std::array<uint8_t, 7>& familyAndSerial) {
  std::memcpy(m_rom.data(), familyAndSerial.data(), 7);
  m_rom[7] = OneWireCrc8(m_rom.data(), 7);
}

// Gives the stored value without adding an entry for an unknown register. Unlike ReadReg it
// doesn't compute live values such as the port's output bit.
DWORD SimCard::Register(DWORD reg) const {
  auto it = m_regs.find(reg);
  return it == m_regs.end() ? 0 : it->second;
}

BOOL SimCard::IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* bytesReturned) {
  // Counted before any check, so refused and failing requests are included.
  ++m_requests;
  if (bytesReturned) *bytesReturned = 0;
  if (m_failing) return Fail(ERROR_GEN_FAILURE);
  switch (code) {
    case kIoctlWriteRegister:
      if (!in || inSize < 8) return Fail(ERROR_INVALID_PARAMETER);
      WriteReg(Word(in, 0), Word(in, 1));
      return TRUE;
    case kIoctlReadRegister:
      if (!in || inSize < 8 || !out || outSize < 8) return Fail(ERROR_INVALID_PARAMETER);
      {
        const DWORD reg = Word(in, 0);
        PutWord(out, 0, reg);
        PutWord(out, 1, ReadReg(reg));
      }
      if (bytesReturned) *bytesReturned = 8;
      return TRUE;
    case kIoctlWriteBlock: {
      if (!in || inSize < 8) return Fail(ERROR_INVALID_PARAMETER);
      // The count is limited before its size is used, which keeps 8 + 4 * count from wrapping. A
      // count of 3 needs 20 bytes.
      const DWORD first = Word(in, 0), count = Word(in, 1);
      // The driver's request holds 256 word slots; a larger count would run past it.
      if (count > kMaxBlockWords || inSize < 8 + 4 * count) return Fail(ERROR_INVALID_PARAMETER);
      // Ascending order lets one block from 572 to 575 store data and command before the format
      // starts the engine. A block over 524 and 525 runs the clock command before its new data
      // arrives.
      for (DWORD i = 0; i < count; ++i) WriteReg(first + i, Word(in, 2 + i));
      return TRUE;
    }
    case kIoctlReadBlock: {
      if (!in || inSize < 8 || !out) return Fail(ERROR_INVALID_PARAMETER);
      const DWORD first = Word(in, 0), count = Word(in, 1);
      if (count > kMaxBlockWords || outSize < 8 + 4 * count) return Fail(ERROR_INVALID_PARAMETER);
      // Both input words have been copied by now, so the caller may pass the same buffer for input
      // and output.
      std::memset(out, 0, outSize);
      PutWord(out, 0, first);
      PutWord(out, 1, count);
      for (DWORD i = 0; i < count; ++i) PutWord(out, 2 + i, ReadReg(first + i));
      if (bytesReturned) *bytesReturned = outSize;
      return TRUE;
    }
    default:
      return Fail(ERROR_INVALID_FUNCTION);
  }
}

void SimCard::WriteReg(DWORD reg, DWORD value) {
  // Logging and storing come before the dispatch because the clock and flash engines take their
  // operands from m_regs.
  m_writeLog[reg].push_back(value);
  m_regs[reg] = value;
  switch (reg) {
    case kRegOneWire: OneWireWrite(value); break;
    case kRegIdControl: IdentityControl(value); break;
    case kRegClockCommand: ClockCommand(value); break;
    case kRegFlashFormat: EngineStart(value); break;
    case kRegPort: PortWrite(value); break;
    default: break;
  }
}

DWORD SimCard::ReadReg(DWORD reg) {
  switch (reg) {
    case kRegOneWire: return m_owLastBit;
    case kRegIdData: return (m_id20 >> m_idIndex) & 1;
    case kRegClockCommand: return m_clockBusy ? 1 : 0;
    case kRegPort: return m_dataOut;
    default: return Register(reg);
  }
}

// 1-Wire engine: reset with presence, write slots collecting the command, read slots sending
// the ROM code after Read ROM (0x33), least significant bit of each byte first.
void SimCard::OneWireWrite(DWORD value) {
  switch (value) {
    case kOneWireReset:
      m_owCommandBits = 0;
      m_owCommand = 0;
      m_owReadIndex = -1;
      m_owLastBit = m_oneWirePresent ? 0 : kOneWireBit;
      break;
    case kOneWireWrite1:
    case kOneWireWrite0:
      if (m_oneWirePresent && m_owReadIndex < 0 && m_owCommandBits < 8) {
        if (value == kOneWireWrite1) m_owCommand |= static_cast<uint8_t>(1u << m_owCommandBits);
        // Only a complete 0x33 opens the ROM for reading. After any other command the index stays
        // at -1 and read slots return 1 until the next reset.
        if (++m_owCommandBits == 8 && m_owCommand == 0x33) m_owReadIndex = 0;
      }
      m_owLastBit = kOneWireBit;
      break;
    case kOneWireRead: {
      DWORD bit = 1;  // an idle line reads 1
      if (m_oneWirePresent && m_owReadIndex >= 0 && m_owReadIndex < 64) {
        bit = (m_rom[m_owReadIndex / 8] >> (m_owReadIndex % 8)) & 1;
        ++m_owReadIndex;
      }
      m_owLastBit = bit ? kOneWireBit : 0;
      break;
    }
    default:
      break;
  }
}

// 20-bit identity: control 0 restarts at the first bit; a rising bit 0 moves to the next.
void SimCard::IdentityControl(DWORD value) {
  // Both low bits at 0 restart the sequence, so bit 1 has to stay set while bit 0 is toggled.
  // Writing 0, 3, 2, 3 leaves the index at 2.
  if ((value & 3) == 0) m_idIndex = 0;
  else if ((value & 1) && !(m_idControl & 1) && m_idIndex < 20) ++m_idIndex;
  m_idControl = value;
}

// Timekeeper: 0x80 + 2a / 0x81 + 2a clock register a, 0xC0 + 2a / 0xC1 + 2a RAM byte a.
void SimCard::ClockCommand(DWORD command) {
  if (!(command & 0x80) || m_clockBusy) return;
  // 0x85 reads clock register 2 and 0xC4 writes RAM byte 2.
  const int a = (command >> 1) & 31;
  std::array<uint8_t, 32>& cells = (command & 0x40) ? m_ram : m_clock;
  if (command & 1) m_regs[kRegClockData] = cells[a];
  else cells[a] = static_cast<uint8_t>(Register(kRegClockData));
}

// Command engine: the command word in 574 (opcode in bits 24..31, address below), data in 572,
// the format in 575 (bit 0 start, bit 1 32-bit command phase, bits 2..3 data phase).
void SimCard::EngineStart(DWORD format) {
  if (!(format & 1)) return;
  const DWORD command = Register(kRegFlashCommand);
  const uint8_t opcode = static_cast<uint8_t>(command >> 24);
  const DWORD address = command & 0xFFFFFF;
  const DWORD dataPhase = (format >> 2) & 3;
  const int dataBytes = dataPhase == 1 ? 1 : dataPhase == 2 ? 4 : 0;
  const DWORD data = Register(kRegFlashData);
  switch (opcode) {
    case 0x03: {
      DWORD v = 0;
      // The lowest address lands in the lowest byte: flash bytes 11 22 33 44 read as 0x44332211.
      for (int i = 0; i < dataBytes; ++i) v |= DWORD(FlashRead(address + i)) << (8 * i);
      m_regs[kRegFlashRead] = v;
      return;
    }
    case 0x05: m_regs[kRegFlashRead] = m_flashStatus; return;
    case 0xAB: m_regs[kRegFlashRead] = kSiliconId; return;
    default: {
      std::vector<uint8_t> bytes;
      for (int i = 0; i < dataBytes; ++i) bytes.push_back(static_cast<uint8_t>(data >> (8 * i)));
      FlashExecute(opcode, address, bytes);
    }
  }
}

void SimCard::FlashExecute(uint8_t opcode, DWORD address, const std::vector<uint8_t>& data) {
  switch (opcode) {
    case 0x06: m_flashStatus |= kWriteEnableLatch; return;
    case 0x04: m_flashStatus &= ~kWriteEnableLatch; return;
    case 0x01:
      // Masking the latch out of the new status also ends the write enable, so the next change
      // needs another 0x06.
      if ((m_flashStatus & kWriteEnableLatch) && !data.empty()) m_flashStatus = data[0] & ~kWriteEnableLatch;
      return;
    case 0x02:  // programming clears bits only
      if (m_flashStatus & kWriteEnableLatch) {
        // Programming 0x3C over 0xF0 leaves 0x30; only an erase brings bits back to 1. Addresses
        // wrap at the end of the flash.
        for (size_t i = 0; i < data.size(); ++i) m_flash[(address + i) % m_flash.size()] &= data[i];
        m_flashStatus &= ~kWriteEnableLatch;
      }
      return;
    case 0xD8:
      if (m_flashStatus & kWriteEnableLatch) {
        // Any address inside a sector selects all of it: 0x12345 gives a start of 0x10000.
        const DWORD start = (address % m_flash.size()) / kSectorBytes * kSectorBytes;
        std::fill(m_flash.begin() + start, m_flash.begin() + start + kSectorBytes, 0xFF);
        m_flashStatus &= ~kWriteEnableLatch;
      }
      return;
    default:
      return;
  }
}

// Bit-banged serial port: bit 0 chip select (0 = selected), bit 1 clock, bit 2 data out; the
// flash offers its next output bit on bit 0 of a read and takes a bit on each rising clock.
void SimCard::PortWrite(DWORD value) {
  const bool selected = !(value & 1);
  // Compares with the previous port value, so m_port may only be updated after this test.
  const bool rising = (value & 2) && !(m_port & 2);
  if (selected && !m_selected) m_bitsIn.clear();
  if (!selected && m_selected && m_bitsIn.size() >= 8) {
    // Deselect ends the command: collect the header and the data bytes clocked in.
    auto byteAt = [&](size_t k) {
      uint8_t b = 0;
      for (size_t i = 0; i < 8; ++i) b = static_cast<uint8_t>((b << 1) | m_bitsIn[8 * k + i]);
      return b;
    };
    const uint8_t opcode = byteAt(0);
    const size_t header = HasAddress(opcode) ? 4 : 1;
    const size_t whole = m_bitsIn.size() / 8;
    // An incomplete last byte is dropped by the division above. The read opcodes are left out
    // because their answer has already gone out bit by bit.
    if (whole >= header && opcode != 0x03 && opcode != 0x05 && opcode != 0xAB) {
      DWORD address = 0;
      for (size_t k = 1; k < header; ++k) address = (address << 8) | byteAt(k);
      std::vector<uint8_t> data;
      for (size_t k = header; k < whole; ++k) data.push_back(byteAt(k));
      FlashExecute(opcode, address, data);
    }
  }
  m_selected = selected;
  if (selected && rising) m_bitsIn.push_back((value >> 2) & 1);
  m_port = value;

  // The bit the flash offers now: read phase of 0x03, 0x05 and 0xAB, most significant bit first.
  m_dataOut = 1;
  if (m_selected && m_bitsIn.size() >= 8) {
    uint8_t opcode = 0;
    for (size_t i = 0; i < 8; ++i) opcode = static_cast<uint8_t>((opcode << 1) | m_bitsIn[i]);
    const size_t headerBits = HasAddress(opcode) ? 32 : 8;
    if (m_bitsIn.size() >= headerBits) {
      // Counts the clocks since the header. For 0x03 after 41 bits, k is 9, which offers bit 6 of
      // the second byte.
      const size_t k = m_bitsIn.size() - headerBits;
      uint8_t out = 0xFF;
      if (opcode == 0x05) out = m_flashStatus;
      else if (opcode == 0xAB) out = kSiliconId;
      else if (opcode == 0x03) {
        DWORD address = 0;
        for (size_t i = 8; i < 32; ++i) address = (address << 1) | m_bitsIn[i];
        out = FlashRead(address + static_cast<DWORD>(k / 8));
      }
      m_dataOut = (out >> (7 - k % 8)) & 1;
    }
  }
}

std::shared_ptr<SimCard> InstallSimCard(int n) {
  // The registry and the caller share the card, so a test can go on inspecting it through the
  // returned pointer.
  auto card = std::make_shared<SimCard>();
  kes::RegisterDevice("TMVCARD" + std::to_string(n), card);
  return card;
}

void RemoveSimCard(int n) { kes::UnregisterDevice("TMVCARD" + std::to_string(n)); }

}  // namespace kes::peers
