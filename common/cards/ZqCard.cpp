/*
 * Turns register, flash, clock and identity operations into DeviceIoControl requests on one device
 * handle. WriteRegister and ReadRegister carry the single transfers on which the flash, 1-Wire,
 * serial identity and timekeeper sequences are built, while WriteBlock and ReadBlock send their
 * own larger request. Open has to succeed first; without a device the register calls return 0 and
 * leave the caller's output untouched. The bit-banged flash calls also share m_nPortShadow, the
 * last port state they built. The flash write and erase calls do not send the write-enable command
 * themselves, so a caller sends it before each of them.
 */
#include "common/cards/ZqCard.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kIoctlWriteRegister = 0x222010;
constexpr DWORD kIoctlReadRegister = 0x22200C;
constexpr DWORD kIoctlWriteBlock = 0x222018;
constexpr DWORD kIoctlReadBlock = 0x222014;

// ReadIdentity64 drives the same register that GetReg518 and ClearReg518 reach, so those calls
// must not come between its steps.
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

// Bits of the port register as written. On a read, bit 0 is the incoming data bit instead, see
// PortReadBit.
constexpr INT kPortSelect = 1, kPortClock = 2, kPortData = 4;

// Flash opcodes and the formats of their commands.
constexpr BYTE kOpEraseSector = 0xD8, kOpWriteEnable = 0x06, kOpWriteDisable = 0x04, kOpReadStatus = 0x05,
               kOpRead = 0x03, kOpSiliconId = 0xAB, kOpWriteStatus = 0x01, kOpWrite = 0x02;
// Bit 1 of a format selects 32 command bits instead of 8; bits 2 and 3 select the data phase, 1
// for 8 bits and 2 for 32. So 11 (binary 1011) is 32 command and 32 data bits, 7 is 32 and 8, 9 is
// 8 and 32, 5 is 8 and 8, and 3 and 1 have no data.
constexpr DWORD kFmtErase = 3, kFmtNoData = 1, kFmtStatus = 9, kFmtRead32 = 11, kFmtRead8 = 7, kFmtWriteStatus = 5,
                kFmtWrite32 = 11, kFmtWrite8 = 7;

// One block request: first register, count, 256 word slots.
struct BlockRequest {
  DWORD first;
  DWORD count;
  DWORD words[CZqCard::kMaxBlockWords];
};
// Two 4-byte words plus 256 slots of 4 bytes make 1032; the struct goes to the driver as it lies
// in memory, so padding or a new field would shift the request.
static_assert(sizeof(BlockRequest) == 1032);

// Puts the opcode above a 24-bit address: 0x03 and 0x012345 give 0x03012345. Higher address bits
// are dropped. Commands are sent from bit 31 down, so an 8-bit command is the opcode alone.
DWORD Command(BYTE opcode, DWORD address) { return (DWORD(opcode) << 24) | (address & 0xFFFFFF); }

// Reverses the byte order: 0x11223344 becomes 0x44332211.
DWORD ByteSwap(DWORD v) {
  return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

// Busy wait on the high-resolution counter for at least the given microseconds.
void BusyWait(double microseconds) {
  LARGE_INTEGER freq, start, now;
  // Without a usable counter the function returns at once, so the delay is then not kept.
  if (!QueryPerformanceFrequency(&freq) || freq.QuadPart < 100 || !QueryPerformanceCounter(&start)) return;
  do {
    if (!QueryPerformanceCounter(&now)) return;
  } while (double(now.QuadPart - start.QuadPart) * 1e6 / double(freq.QuadPart) < microseconds);
}

// Five waits of at least 1 microsecond each; the total may be longer, since every round overshoots
// a little.
void Wait5us() {
  for (int i = 0; i < 5; ++i) BusyWait(1.0);
}

}  // namespace

// All bits of the shadow start at 1, which leaves the flash deselected, as select is active low.
CZqCard::CZqCard() : m_hDevice(INVALID_HANDLE_VALUE), m_nPortShadow(-1) {}

CZqCard::~CZqCard() { Close(); }

int CZqCard::Open(int n) {
  char name[40];
  std::snprintf(name, sizeof name, "\\\\.\\TMVCARD%d", n);
  // Share mode 0 asks for exclusive use of the device, and OPEN_EXISTING makes the call fail when
  // no such card exists.
  m_hDevice = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return m_hDevice != INVALID_HANDLE_VALUE ? 1 : 0;
}

void CZqCard::Close() {
  // The handle is reset after closing, so the destructor does nothing after an explicit Close.
  if (m_hDevice == INVALID_HANDLE_VALUE) return;
  CloseHandle(m_hDevice);
  m_hDevice = INVALID_HANDLE_VALUE;
}

int CZqCard::IsOpen(int) { return m_hDevice != INVALID_HANDLE_VALUE ? 1 : 0; }
int CZqCard::IsOpen2(int) { return m_hDevice != INVALID_HANDLE_VALUE ? 1 : 0; }

int CZqCard::WriteRegister(DWORD reg, DWORD value) {
  if (m_hDevice == INVALID_HANDLE_VALUE) return 0;
  DWORD in[2] = {reg, value};
  DWORD returned = 0;
  return DeviceIoControl(m_hDevice, kIoctlWriteRegister, in, sizeof in, nullptr, 0, &returned, nullptr) ? 1 : 0;
}

int CZqCard::ReadRegister(DWORD reg, DWORD* value) {
  if (m_hDevice == INVALID_HANDLE_VALUE || !value) return 0;
  // Request and reply are both a register and value pair; the value comes back in the second word.
  // On failure *value is not written, which is why callers preset their variable.
  DWORD in[2] = {reg, 0}, out[2] = {0, 0};
  DWORD returned = 0;
  if (!DeviceIoControl(m_hDevice, kIoctlReadRegister, in, sizeof in, out, sizeof out, &returned, nullptr)) return 0;
  *value = out[1];
  return 1;
}

// The request holds 256 words: larger (and negative) counts are refused before any request.
int CZqCard::WriteBlock(DWORD firstReg, const DWORD* words, int count) {
  if (m_hDevice == INVALID_HANDLE_VALUE || !words || count <= 0 || count > kMaxBlockWords) return 0;
  BlockRequest req{};
  req.first = firstReg;
  req.count = static_cast<DWORD>(count);
  std::memcpy(req.words, words, sizeof(DWORD) * count);
  DWORD returned = 0;
  // The full 1032 bytes are sent whatever the count; slots past count are zero from the
  // initialisation above.
  return DeviceIoControl(m_hDevice, kIoctlWriteBlock, &req, sizeof req, nullptr, 0, &returned, nullptr) ? 1 : 0;
}

int CZqCard::ReadBlock(DWORD firstReg, DWORD* dest, int count) {
  if (m_hDevice == INVALID_HANDLE_VALUE || !dest || count <= 0 || count > kMaxBlockWords) return 0;
  BlockRequest req{}, reply{};
  req.first = firstReg;
  req.count = static_cast<DWORD>(count);
  DWORD returned = 0;
  // The reply has the request's layout, so the data starts after two header words. dest is written
  // only when the driver succeeds.
  if (!DeviceIoControl(m_hDevice, kIoctlReadBlock, &req, sizeof req, &reply, sizeof reply, &returned, nullptr)) return 0;
  std::memcpy(dest, reply.words, sizeof(DWORD) * count);
  return 1;
}

int CZqCard::WriteBlock0(const DWORD* words, int count) {
  if (count > kMaxBlockWords) return 0;
  return WriteBlock(0, words, count);
}

// ---- plain register wrappers ----

int CZqCard::Set(DWORD reg, DWORD value) {
  // The result only tells whether a device is open, not whether the driver accepted the transfer.
  // A caller that needs to know that uses WriteRegister.
  if (m_hDevice == INVALID_HANDLE_VALUE) return 0;
  WriteRegister(reg, value);
  return 1;
}

int CZqCard::Get(DWORD reg, DWORD* value) {
  // As in Set, 1 means an open device; if the transfer itself fails, *value keeps what the caller
  // put there.
  if (m_hDevice == INVALID_HANDLE_VALUE) return 0;
  ReadRegister(reg, value);
  return 1;
}

int CZqCard::SetReg512(DWORD value) { return Set(512, value); }
int CZqCard::GetReg513(DWORD* value) { return Get(513, value); }
void CZqCard::PutReg536(int flag) { Set(536, flag ? 1 : 0); }
int CZqCard::SetReg536(int flag) { return Set(536, flag ? 1 : 0); }
int CZqCard::GetReg536() {
  DWORD v = 0;
  // Only bit 0 counts. A failed read leaves v at 0 and so gives 0, the same as a cleared flag.
  return Get(536, &v) && (v & 1) ? 1 : 0;
}
int CZqCard::SetReg528(int flag) { return Set(528, flag ? 1 : 0); }
int CZqCard::GetReg532() {
  DWORD v = 0;
  return Get(532, &v) && (v & 1) ? 1 : 0;
}
int CZqCard::SetReg520() { return Set(520, 1); }
int CZqCard::ResetReg520() { return Set(520, 0); }
int CZqCard::IsReg520Set() { return GetReg520() != 0 ? 1 : 0; }
int CZqCard::GetReg520() {
  DWORD v = 0;
  // A failed read and a register holding 0 both return 0.
  if (!ReadRegister(520, &v)) return 0;
  return static_cast<int>(v);
}
// Only the low 8 bits are written: 0x1FF goes out as 0xFF.
int CZqCard::SetReg521(int value) { return Set(521, static_cast<DWORD>(value) & 0xFF); }
int CZqCard::SetReg523(int f0, int f1, int f2) {
  // Packs the flags from bit 0 upwards, any nonzero flag counting as 1: 1, 0, 1 writes 5. The
  // driver's own result is returned here, unlike in the wrappers built on Set.
  return WriteRegister(523, (f0 ? 1 : 0) + 2 * (f1 ? 1 : 0) + 4 * (f2 ? 1 : 0));
}
int CZqCard::SetReg640(int f0, int f1, int f2, int f3) {
  return WriteRegister(640, (f0 ? 1 : 0) + 2 * (f1 ? 1 : 0) + 4 * (f2 ? 1 : 0) + 8 * (f3 ? 1 : 0));
}
int CZqCard::ClearReg640() { return SetReg640(0, 0, 0, 0); }
// Splits the bits that SetReg640 packs: 10 gives f0 = 0, f1 = 1, f2 = 0, f3 = 1. Null pointers are
// skipped, and nothing is written when the read fails.
int CZqCard::GetReg640(int* f0, int* f1, int* f2, int* f3) {
  DWORD v = 0;
  if (!ReadRegister(640, &v)) return 0;
  if (f0) *f0 = v & 1;
  if (f1) *f1 = (v >> 1) & 1;
  if (f2) *f2 = (v >> 2) & 1;
  if (f3) *f3 = (v >> 3) & 1;
  return 1;
}
int CZqCard::SetReg641(DWORD value) { return Set(641, value); }
int CZqCard::GetReg641(DWORD* value) { return Get(641, value); }
int CZqCard::SetReg642(DWORD value) { return Set(642, value); }
int CZqCard::GetReg642(DWORD* value) { return Get(642, value); }
int CZqCard::SetReg643(DWORD value) { return Set(643, value); }
int CZqCard::GetReg643(DWORD* value) { return Get(643, value); }
int CZqCard::GetReg644(DWORD* value) { return Get(644, value); }
int CZqCard::SetReg644(DWORD value) { return Set(644, value); }
int CZqCard::SetReg645(DWORD value) { return Set(645, value); }
int CZqCard::GetReg645(DWORD* value) { return Get(645, value); }
int CZqCard::GetReg256(DWORD* value) { return Get(256, value); }
int CZqCard::ClearReg256() { return Set(256, 0); }
int CZqCard::GetReg0(DWORD* value) { return Get(0, value); }
int CZqCard::GetReg516(DWORD* value) { return Get(516, value); }
int CZqCard::ClearReg516() { return Set(516, 0); }
int CZqCard::GetReg517(DWORD* value) { return Get(517, value); }
int CZqCard::ClearReg517() { return Set(517, 0); }
int CZqCard::GetReg518(DWORD* value) { return Get(518, value); }
int CZqCard::ClearReg518() { return Set(518, 0); }
int CZqCard::GetReg519(DWORD* value) { return Get(519, value); }
int CZqCard::ClearReg519() { return Set(519, 0); }

// ---- identities ----

int CZqCard::ReadIdentity64(DWORD* first, DWORD* second) {
  if (m_hDevice == INVALID_HANDLE_VALUE) return 0;
  // Reset and presence: the chip pulls bit 30 low.
  DWORD v = 0;
  WriteRegister(kRegOneWire, kOneWireReset);
  Sleep(1);
  if (!ReadRegister(kRegOneWire, &v) || (v & (1u << 30))) return 0;
  // Read ROM (0x33), least significant bit first.
  for (int i = 0; i < 8; ++i) {
    // 0x33 is binary 00110011, so the bits go out as 1, 1, 0, 0, 1, 1, 0, 0.
    WriteRegister(kRegOneWire, ((0x33 >> i) & 1) ? kOneWireWrite1 : kOneWireWrite0);
    // Each bit has its own time slot on the wire; the wait lets it finish before the next command
    // is written.
    BusyWait(120.0);
  }
  DWORD words[2] = {0, 0};
  BYTE crc = 0;
  for (int i = 0; i < 64; ++i) {
    WriteRegister(kRegOneWire, kOneWireRead);
    BusyWait(120.0);
    v = 0;
    ReadRegister(kRegOneWire, &v);
    const DWORD bit = (v >> 30) & 1;
    // The first bit received ends up in bit 31 of words[0] and the 33rd in bit 31 of words[1]. As
    // 1-Wire sends the lowest bit first, each word is the bit-reversed form of the ROM bytes.
    words[i / 32] = (words[i / 32] << 1) + bit;
    const BYTE feedback = static_cast<BYTE>((crc ^ bit) & 1);
    crc = static_cast<BYTE>(crc >> 1);
    // 0x8C is the bit-reversed polynomial of the 1-Wire CRC-8, matching bits that arrive lowest
    // first.
    if (feedback) crc ^= 0x8C;
  }
  // The last 8 of the 64 bits are the chip's own CRC, and running the CRC over them too leaves 0
  // for an undamaged code. The outputs are written only after this check.
  if (crc != 0) return 0;
  if (first) *first = words[0];
  if (second) *second = words[1];
  return 1;
}

int CZqCard::ReadIdentity20() {
  // This sequence on the control register comes before the first bit is read; the loop then
  // samples a bit first and steps on afterwards.
  WriteRegister(kRegIdControl, 2);
  WriteRegister(kRegIdControl, 0);
  WriteRegister(kRegIdControl, 2);
  DWORD id = 0;
  for (int i = 0; i < 20; ++i) {
    DWORD v = 0;
    ReadRegister(kRegIdData, &v);
    // Bits arrive lowest first: each enters at bit 19 and moves down, so after 20 rounds the first
    // one is bit 0 and the result lies in 0 to 0xFFFFF.
    id >>= 1;
    if (v & 1) id |= 1u << 19;
    WriteRegister(kRegIdControl, 2);
    WriteRegister(kRegIdControl, 3);
  }
  return static_cast<int>(id);
}

DWORD CardIdentityKey(CZqCard& card) {
  DWORD a = 0, b = 0;
  if (!card.ReadIdentity64(&a, &b)) {
    Sleep(50);
    if (!card.ReadIdentity64(&a, &b)) a = b = 0;
  }
  return static_cast<DWORD>(card.ReadIdentity20()) ^ a ^ b;
}

// ---- configuration flash through the bit-banged port ----

void CZqCard::PortBit(int bit) {
  if (bit) m_nPortShadow |= kPortData;
  else m_nPortShadow &= ~kPortData;
  // Data is put out while the clock is low, then the clock rises and falls, so the bit is stable
  // at the rising edge where the flash takes it. The clock bit is changed only in the written
  // value, not in the shadow.
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow & ~kPortClock));
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow | kPortClock));
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow & ~kPortClock));
}

int CZqCard::PortReadBit() {
  DWORD v = 0;
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow & ~kPortClock));
  // The bit is sampled before the clock pulse: the falling edge of the preceding pulse already put
  // it out, and the pulse below brings the next one. Sampling after the pulse would lose the first
  // bit.
  ReadRegister(kRegPort, &v);
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow | kPortClock));
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow & ~kPortClock));
  return v & 1;
}

int CZqCard::EPCS_IO_Write(DWORD data, DWORD command, DWORD format) {
  // Select stays low for the whole command; the flash takes the falling edge as the start of a new
  // one.
  m_nPortShadow &= ~kPortSelect;
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow));
  const int commandBits = (format & 2) ? 32 : 8;
  for (int i = 0; i < commandBits; ++i) PortBit((command >> (31 - i)) & 1);
  const DWORD phase = (format >> 2) & 3;
  const int dataBits = phase == 1 ? 8 : phase == 2 ? 32 : 0;
  // Swapping makes the low byte go first: 0x11223344 is sent as 44 33 22 11. It also places the
  // low byte at the top, so an 8-bit data phase sends just that byte.
  const DWORD swapped = ByteSwap(data);
  for (int i = 0; i < dataBits; ++i) PortBit((swapped >> (31 - i)) & 1);
  // Raising select ends the command, and a serial flash begins an erase or write cycle only at
  // this edge. The result reflects this last register write alone.
  m_nPortShadow |= kPortSelect;
  return WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow));
}

int CZqCard::EPCS_IO_Read(DWORD* data, DWORD command, DWORD format) {
  m_nPortShadow &= ~kPortSelect;
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow));
  const int commandBits = (format & 2) ? 32 : 8;
  for (int i = 0; i < commandBits; ++i) PortBit((command >> (31 - i)) & 1);
  const DWORD phase = (format >> 2) & 3;
  const int dataBits = phase == 1 ? 8 : phase == 2 ? 32 : 0;
  DWORD result = 0;
  for (int i = 0; i < dataBits; ++i) result = (result << 1) + static_cast<DWORD>(PortReadBit());
  // The first byte received lands in the low byte, matching the order EPCS_IO_Write sends: 11 22
  // 33 44 becomes 0x44332211. An 8-bit result needs no swap.
  if (dataBits == 32) result = ByteSwap(result);
  m_nPortShadow |= kPortSelect;
  WriteRegister(kRegPort, static_cast<DWORD>(m_nPortShadow));
  if (data) *data = result;
  return static_cast<int>(result);
}

int CZqCard::EPCS_IO_ReadInt(DWORD address) { return EPCS_IO_ReadBytes(address); }
void CZqCard::EPCS_IO_WriteInt(DWORD address, DWORD data) { EPCS_IO_WriteBytes(address, data); }
void CZqCard::EPCS_IO_EraseSector(DWORD address) {
  EPCS_IO_Write(0, Command(kOpEraseSector, address), kFmtErase);
  // A fixed wait of 4 seconds covers the erase; the status is not polled, and the calling thread
  // is blocked meanwhile.
  for (int i = 0; i < 4; ++i) Sleep(1000);
}
void CZqCard::EPCS_IO_WriteEnable() {
  EPCS_IO_Write(0, Command(kOpWriteEnable, 0), kFmtNoData);
  Sleep(1);
}
void CZqCard::EPCS_IO_WriteDisable() {
  EPCS_IO_Write(0, Command(kOpWriteDisable, 0), kFmtNoData);
  Sleep(1);
}
// Format 9 clocks in 32 bits after the opcode; the first status byte is in bits 0 to 7 of the
// result.
int CZqCard::EPCS_IO_ReadStatus() { return EPCS_IO_Read(nullptr, Command(kOpReadStatus, 0), kFmtStatus); }
int CZqCard::EPCS_IO_ReadBytes(DWORD address) { return EPCS_IO_Read(nullptr, Command(kOpRead, address), kFmtRead32); }
int CZqCard::EPCS_IO_ReadByte(DWORD address) { return EPCS_IO_Read(nullptr, Command(kOpRead, address), kFmtRead8); }
// The 24 zero address bits serve as the dummy bytes this opcode expects before the flash answers.
int CZqCard::EPCS_IO_ReadSiliconID() { return EPCS_IO_Read(nullptr, Command(kOpSiliconId, 0), kFmtRead32); }
void CZqCard::EPCS_IO_WriteStatus(BYTE status) {
  EPCS_IO_Write(status, Command(kOpWriteStatus, 0), kFmtWriteStatus);
  Sleep(50);
  Sleep(50);
}
void CZqCard::EPCS_IO_WriteBytes(DWORD address, DWORD data) {
  // Programming flash only turns 1 bits into 0, so the target has to be erased beforehand. The
  // waits below give the write cycle 20 ms.
  EPCS_IO_Write(data, Command(kOpWrite, address), kFmtWrite32);
  Sleep(10);
  Sleep(10);
}
void CZqCard::EPCS_IO_WriteByte(DWORD address, BYTE data) {
  EPCS_IO_Write(data, Command(kOpWrite, address), kFmtWrite8);
  Sleep(10);
  Sleep(10);
}

// ---- configuration flash through the card's command engine ----

void CZqCard::EngineCommand(BYTE opcode, DWORD address, DWORD format) {
  // Callers with data to send fill register 572 before this call, so it is in place when the
  // command goes out; the format is written last.
  WriteRegister(kRegFlashCommand, Command(opcode, address));
  WriteRegister(kRegFlashFormat, format);
}

void CZqCard::EPCS_EraseSector(DWORD address) {
  WriteRegister(kRegFlashData, address);
  EngineCommand(kOpEraseSector, address, kFmtErase);
  for (int i = 0; i < 4; ++i) Sleep(1000);
}
void CZqCard::EPCS_WriteEnable() {
  EngineCommand(kOpWriteEnable, 0, kFmtNoData);
  Sleep(1);
}
void CZqCard::EPCS_WriteDisable() {
  EngineCommand(kOpWriteDisable, 0, kFmtNoData);
  Sleep(1);
}
int CZqCard::EPCS_ReadStatus() {
  EngineCommand(kOpReadStatus, 0, kFmtStatus);
  // The engine needs time to fetch the reply before register 573 is read. A failed register read
  // gives 0.
  Sleep(1);
  DWORD v = 0;
  ReadRegister(kRegFlashRead, &v);
  return static_cast<int>(v);
}
int CZqCard::EPCS_ReadBytes(DWORD address) {
  EngineCommand(kOpRead, address, kFmtRead32);
  // A busy wait keeps reading many words fast, as Sleep(1) would cost a millisecond or more for
  // each.
  Wait5us();
  DWORD v = 0;
  ReadRegister(kRegFlashRead, &v);
  return static_cast<int>(v);
}
int CZqCard::EPCS_ReadByte(DWORD address) {
  WriteRegister(kRegFlashData, 0);
  EngineCommand(kOpRead, address, kFmtRead8);
  Wait5us();
  DWORD v = 0;
  ReadRegister(kRegFlashRead, &v);
  // Only the low byte belongs to an 8-bit read, so the rest of the register is masked off.
  return static_cast<int>(v & 0xFF);
}
int CZqCard::EPCS_ReadSiliconID() {
  EngineCommand(kOpSiliconId, 0, kFmtRead32);
  Sleep(1);
  DWORD v = 0;
  ReadRegister(kRegFlashRead, &v);
  return static_cast<int>(v);
}
void CZqCard::EPCS_WriteStatus(BYTE status) {
  // The data register comes first, then command and format; the 100 ms below cover the status
  // write.
  WriteRegister(kRegFlashData, status);
  EngineCommand(kOpWriteStatus, 0, kFmtWriteStatus);
  Sleep(50);
  Sleep(50);
}
void CZqCard::EPCS_WriteBytes(DWORD address, DWORD data) {
  WriteRegister(kRegFlashData, data);
  EngineCommand(kOpWrite, address, kFmtWrite32);
  Sleep(10);
  Sleep(10);
}
void CZqCard::EPCS_WriteByte(DWORD address, BYTE data) {
  WriteRegister(kRegFlashData, data);
  EngineCommand(kOpWrite, address, kFmtWrite8);
  Sleep(10);
  Sleep(10);
}

// ---- timekeeper ----

int CZqCard::WriteClockRam(BYTE a, BYTE value) {
  // The value has to be in the data register before the command that sends it.
  WriteRegister(kRegClockData, value);
  // Even command bytes write and odd ones read; RAM starts at 0xC0 and the clock registers at
  // 0x80, two apart. RAM byte 4 is thus written with 0xC8 and read with 0xC9.
  WriteRegister(kRegClockCommand, 0xC0u + 2u * a);
  Sleep(1);
  return 1;
}

int CZqCard::WriteClockReg(BYTE a, BYTE value) {
  WriteRegister(kRegClockData, value);
  WriteRegister(kRegClockCommand, 0x80u + 2u * a);
  Sleep(1);
  return 1;
}

int CZqCard::ReadClockRam(BYTE a, BYTE* value) {
  WriteRegister(kRegClockCommand, 0xC1u + 2u * a);
  Sleep(1);
  // status starts at 1 so that it can never pass for a finished command unless a 0 was really
  // read.
  DWORD status = 1, v = 0;
  // The command register must read 0 one millisecond after the command; it is checked once, and
  // otherwise the call fails with *value unchanged.
  if (!ReadRegister(kRegClockCommand, &status) || status != 0) return 0;
  if (!ReadRegister(kRegClockData, &v)) return 0;
  if (value) *value = static_cast<BYTE>(v);
  return 1;
}

int CZqCard::ReadClockReg(BYTE a, BYTE* value) {
  WriteRegister(kRegClockCommand, 0x81u + 2u * a);
  Sleep(1);
  DWORD status = 1, v = 0;
  if (!ReadRegister(kRegClockCommand, &status) || status != 0) return 0;
  if (!ReadRegister(kRegClockData, &v)) return 0;
  if (value) *value = static_cast<BYTE>(v);
  return 1;
}

int CZqCard::SetClock(BYTE r0, BYTE r1, BYTE r2, BYTE r3, BYTE r4, BYTE r5, BYTE r6) {
  const BYTE regs[7] = {r0, r1, r2, r3, r4, r5, r6};
  // Registers 0 to 6 are written in order with the bytes as given; any encoding of the time is up
  // to the caller.
  for (int a = 0; a < 7; ++a) WriteClockReg(static_cast<BYTE>(a), regs[a]);
  return 1;
}

int CZqCard::GetClock(BYTE* r0, BYTE* r1, BYTE* r2, BYTE* r3, BYTE* r4, BYTE* r5, BYTE* r6) {
  BYTE* regs[7] = {r0, r1, r2, r3, r4, r5, r6};
  // A register that cannot be read leaves its byte unchanged while the result is still 1, so
  // callers should preset the bytes. Null pointers are accepted and skipped.
  for (int a = 0; a < 7; ++a) ReadClockReg(static_cast<BYTE>(a), regs[a]);
  return 1;
}

// Record k: RAM bytes 5k..5k+3 the value, low byte first, 5k+4 the marker 0xA0 of a valid record.
int CZqCard::WriteRecord(int k, DWORD value) {
  // Records are 5 bytes apart: record 3 has its value in RAM bytes 15 to 18 and its marker in byte
  // 19.
  const BYTE base = static_cast<BYTE>(5 * k);
  // The marker is cleared first and set again only after all four value bytes, so a write that is
  // broken off leaves an invalid record rather than a mixed value.
  int ok = WriteClockRam(static_cast<BYTE>(base + 4), 0);
  for (int i = 0; i < 4; ++i) ok &= WriteClockRam(static_cast<BYTE>(base + i), static_cast<BYTE>(value >> (8 * i)));
  ok &= WriteClockRam(static_cast<BYTE>(base + 4), 0xA0);
  return ok;
}

// A value byte that cannot be read fails the record rather than giving a wrong value.
int CZqCard::ReadRecord(int k, DWORD* value) {
  const BYTE base = static_cast<BYTE>(5 * k);
  BYTE marker = 0;
  if (!ReadClockRam(static_cast<BYTE>(base + 4), &marker) || marker != 0xA0) return 0;
  DWORD v = 0;
  // Reading from the highest byte down lets each shift put the earlier bytes in place: 0x11, 0x22,
  // 0x33, 0x44 give 0x11223344.
  for (int i = 3; i >= 0; --i) {
    BYTE b = 0;
    if (!ReadClockRam(static_cast<BYTE>(base + i), &b)) return 0;
    v = (v << 8) | b;
  }
  if (value) *value = v;
  return 1;
}

int CZqCard::WriteValue3(DWORD value) { return WriteRecord(3, value); }
int CZqCard::ReadValue3(DWORD* value) { return ReadRecord(3, value); }
int CZqCard::WriteValue0(DWORD value) { return WriteRecord(0, value); }
int CZqCard::ReadValue0(DWORD* value) { return ReadRecord(0, value); }
int CZqCard::WriteValue1(DWORD value) {
  // The value is kept twice, and record 1 is complete before record 2 is touched. If power fails
  // in between, one copy still has its marker, with either the old or the new value.
  const int a = WriteRecord(1, value);
  const int b = WriteRecord(2, value);
  return a && b ? 1 : 0;
}
// Record 2 is read only when record 1 has no valid marker or cannot be read.
int CZqCard::ReadValue1(DWORD* value) { return ReadRecord(1, value) ? 1 : ReadRecord(2, value); }
