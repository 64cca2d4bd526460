/*
 * Tests the smaller parts of the Win32 layer: device control, debug output, clocks, string and
 * memory helpers, and paths handed over by the build. The device test registers a FakeCard under a
 * name, opens it with CreateFile and sends it register commands through DeviceIoControl. The debug
 * test installs a hook for the process and has to put the old one back, because its own hook
 * refers to a local vector. The remaining tests call the helpers directly and compare results,
 * with slack where real time is involved.
 */
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/win/tests/TempDir.h"

namespace {

// A register-level card: IOCTL 0x800 writes a register, 0x801 reads it back.
constexpr DWORD kWriteReg = CTL_CODE(FILE_DEVICE_UNKNOWN, 0x800, METHOD_BUFFERED, FILE_ANY_ACCESS);
constexpr DWORD kReadReg = CTL_CODE(FILE_DEVICE_UNKNOWN, 0x801, METHOD_BUFFERED, FILE_ANY_ACCESS);

// Keeps the registers in a map instead of hardware. A write takes 8 bytes, the register number and
// then the value; a read takes the 4-byte number and returns 4 bytes. Reading a register that was
// not written yields 0, because the map lookup creates the entry.
class FakeCard : public kes::Device {
 public:
  BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned) override {
    // The buffers arrive as untyped pointers, so their bytes are copied into real DWORDs rather
    // than read through a cast that would assume alignment.
    DWORD reg[2];
    if (code == kWriteReg && inSize == 8) {
      std::memcpy(reg, in, 8);
      regs[reg[0]] = reg[1];
      return TRUE;
    }
    if (code == kReadReg && inSize == 4 && outSize >= 4) {
      std::memcpy(reg, in, 4);
      std::memcpy(out, &regs[reg[0]], 4);
      *returned = 4;
      return TRUE;
    }
    // Reached by unknown codes and also by known codes with the wrong buffer sizes.
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::map<DWORD, DWORD> regs;
};

TEST(Devices, CtlCodeLayout) {
  // The code is built as type << 16 | access << 14 | function << 2 | method. Here 0x22 << 16 is
  // 0x220000 and 0x800 << 2 is 0x2000, giving 0x222000. In the next check the low half is 3 << 14
  // = 0xC000, plus 0x900 << 2 = 0x2400, plus method 2, giving 0xE402.
  EXPECT_EQ(kWriteReg, 0x00222000u);
  EXPECT_EQ(CTL_CODE(0x8000, 0x900, METHOD_OUT_DIRECT, FILE_READ_ACCESS | FILE_WRITE_ACCESS), 0x8000E402u);
  EXPECT_EQ(DEVICE_TYPE_FROM_CTL_CODE(kReadReg), FILE_DEVICE_UNKNOWN);
}

TEST(Devices, RegisteredDeviceAnswersIoControl) {
  EXPECT_EQ(CreateFile("\\\\.\\TMVCARD0", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  auto card = std::make_shared<FakeCard>();
  kes::RegisterDevice("TMVCARD0", card);
  // Opened in lower case although registered in upper case: device names are matched without
  // regard to case.
  HANDLE h = CreateFile("\\\\.\\tmvcard0", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFile("\\\\.\\TMVCARD1", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);

  DWORD w[2] = {0x10, 0xCAFE}, r = 0, addr = 0x10, got = 0;
  EXPECT_TRUE(DeviceIoControl(h, kWriteReg, w, sizeof w, nullptr, 0, &got, nullptr));
  EXPECT_TRUE(DeviceIoControl(h, kReadReg, &addr, 4, &r, 4, &got, nullptr));
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(r, 0xCAFEu);
  // The code is not one the card knows, so the error checked next is the one set by FakeCard
  // itself, passed through unchanged.
  EXPECT_FALSE(DeviceIoControl(h, 0x12345, nullptr, 0, nullptr, 0, &got, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  DWORD n;
  EXPECT_FALSE(ReadFile(h, &r, 4, &n, nullptr));  // the card has no stream interface
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FUNCTION));

  // Unregistering stops new opens; the open handle keeps working until closed.
  kes::UnregisterDevice("TMVCARD0");
  EXPECT_EQ(CreateFile("\\\\.\\TMVCARD0", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  // The register number in addr is still 0x10, so this is the same read as before, now made after
  // the name has gone.
  EXPECT_TRUE(DeviceIoControl(h, kReadReg, &addr, 4, &r, 4, &got, nullptr));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(DeviceIoControl(h, kReadReg, &addr, 4, &r, 4, &got, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Debug, OutputGoesToHookAndStderrWhenAsked) {
  std::vector<std::string> seen;
  // The hook receives the text whether or not stderr does, so "quiet" is expected in the vector
  // although nothing was printed.
  auto old = kes::SetDebugHook([&](std::string_view s) { seen.emplace_back(s); });
  {
    kes::test::ScopedEnv off("KESTROVA_DEBUG", "");
    testing::internal::CaptureStderr();
    OutputDebugString("quiet\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  {
    kes::test::ScopedEnv on("KESTROVA_DEBUG", "1");
    testing::internal::CaptureStderr();
    OutputDebugStringA("loud 中文\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud 中文\n");
  }
  // A null text must be accepted without a crash and without a call to the hook, as the final
  // comparison lists only two entries.
  OutputDebugString(nullptr);
  kes::SetDebugHook(old);
  EXPECT_EQ(seen, (std::vector<std::string>{"quiet\n", "loud 中文\n"}));
}

TEST(Time, ClocksMoveAndAgree) {
  LARGE_INTEGER f, a, b;
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  ASSERT_TRUE(QueryPerformanceCounter(&a));
  DWORD t0 = GetTickCount();
  Sleep(30);
  ASSERT_TRUE(QueryPerformanceCounter(&b));
  DWORD dt = GetTickCount() - t0;
  // Counter steps divided by steps per second give seconds. The lower limits sit just under the 30
  // ms sleep to allow for rounding, and the upper one is generous for a loaded machine.
  double seconds = static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
  EXPECT_GE(seconds, 0.029);
  EXPECT_LT(seconds, 2.0);
  EXPECT_GE(dt, 28u);

  SYSTEMTIME local, utc;
  GetLocalTime(&local);
  GetSystemTime(&utc);
  EXPECT_GE(utc.wYear, 2024);
  EXPECT_GE(local.wMonth, 1);
  EXPECT_LE(local.wMonth, 12);
  EXPECT_LE(local.wDayOfWeek, 6);
  EXPECT_LT(utc.wMilliseconds, 1000);
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  // 2024-01-01 is 133485408000000000 in 100 ns units since 1601.
  uint64_t t = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  EXPECT_GT(t, 133485408000000000ull);
}

TEST(Strings, HelpersBehaveAsTheRuntime) {
  char buf[16];
  EXPECT_EQ(lstrlen("abc"), 3);
  EXPECT_EQ(lstrlen(nullptr), 0);
  // The count includes the terminator, so 4 leaves room for three characters.
  EXPECT_STREQ(lstrcpyn(buf, "abcdef", 4), "abc");
  lstrcpy(buf, "ab");
  EXPECT_STREQ(lstrcat(buf, "CD"), "abCD");
  EXPECT_EQ(lstrcmpi("ABC", "abc"), 0);
  // Unlike lstrcmpi this compares case, and 'A' (65) sorts before 'a' (97).
  EXPECT_LT(lstrcmp("ABC", "abc"), 0);
  EXPECT_EQ(_stricmp("Kestrova.ARX", "kestrova.arx"), 0);
  // Only the first 6 characters count, so the differing seventh is not looked at.
  EXPECT_EQ(_strnicmp("PLUGINx", "pluginY", 6), 0);
  EXPECT_NE(stricmp("a", "b"), 0);
  std::strcpy(buf, "MiXed");
  EXPECT_STREQ(_strupr(buf), "MIXED");
  EXPECT_STREQ(_strlwr(buf), "mixed");
  EXPECT_STREQ(_itoa(-42, buf, 10), "-42");
  EXPECT_STREQ(_itoa(255, buf, 16), "ff");
  // Only base 10 writes a minus sign. Other bases show the bit pattern, so -1 becomes eight f
  // digits.
  EXPECT_STREQ(_itoa(-1, buf, 16), "ffffffff");
  EXPECT_STREQ(_ltoa(5, buf, 2), "101");

  // MulDiv rounds halves away from zero: 10 * 3 / 4 = 7.5 gives 8 and -7 / 2 = -3.5 gives -4. The
  // product needs 64 bits, as 100000 * 100000 is 10^10 although the result 10^7 fits. A zero
  // divisor or a result that does not fit gives -1.
  struct Case {
    int n, num, den, expected;
  } cases[] = {{10, 3, 4, 8},  {-10, 3, 4, -8}, {7, 1, 2, 4}, {-7, 1, 2, -4},
               {1 << 30, 8, 4, -1} /* 2^31 does not fit */, {5, 2, 0, -1}, {100000, 100000, 1000, 10000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected);
  }

  int a[4] = {1, 2, 3, 4}, b[4];
  ZeroMemory(b, sizeof b);
  EXPECT_EQ(b[3], 0);
  CopyMemory(b, a, sizeof a);
  EXPECT_EQ(b[3], 4);
  FillMemory(b, sizeof b, 0xFF);
  // Four bytes of 0xFF make an int with all bits set, which is -1.
  EXPECT_EQ(b[0], -1);
  EXPECT_TRUE(MessageBeep(MB_OK));
}

}  // namespace

// The build hands test programs their paths as C strings: quotes and backslashes come through.
TEST(TestPaths, QuotesAndBackslashesSurvive) {
  EXPECT_EQ(std::string(KES_WIN_ODD_PATH), std::string(KES_BINARY_DIR) + "/a \"quoted\" name\\with\\backslashes");
}
