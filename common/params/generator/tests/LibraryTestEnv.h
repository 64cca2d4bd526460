// What the library tests share: the texts a program would answer, a temporary data folder with
// the library paths, and raw helpers for library files.
#pragma once
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"
#include "common/params/generator/HFParam.h"

// The Chinese texts of the program's string set that the library dialogs ask for.
class TestTexts : public CTextProvider {
 public:
  // Scans the table from the top and returns the first entry whose id matches, so a second entry
  // with the same id would never be reached.
  CString Text(SharedText id) const override {
    static const struct {
      SharedText id;
      const char* text;
    } kTexts[] = {
        {SharedText::HighVoltage, "高压"},
        {SharedText::LowVoltage, "低压"},
        {SharedText::RangeOffset, "偏移量的有效范围:0-1mm！"},
        {SharedText::RangePulseOn, "脉宽的有效范围:0-2047(必须为0.25的整数倍), 单位:us"},
        {SharedText::RangePulseOff, "脉间距的有效范围:0-31"},
        {SharedText::RangeGroupPulseOn, "分组脉宽的有效范围:0-31"},
        {SharedText::RangeGroupPulseOff, "分组脉间距的有效范围:0-31"},
        {SharedText::RangeTracking, "跟踪的有效范围:0-50"},
        {SharedText::RangeSpeedLimit, "加工限速的有效范围:0-500"},
        {SharedText::LibraryReadOnly, "当前工艺库为只读! 请关闭其他使用工艺库的程序,然后再修改工艺库!"},
        {SharedText::ErrParamFile, "参数文件错误:  %s!"},
        {SharedText::LibColNo, "序号"},
        {SharedText::LibColOffset, "余量(mm)"},
        {SharedText::LibColPulseOn, "脉宽(us)"},
        {SharedText::LibColPulseOff, "脉间距"},
        {SharedText::LibColGroupOn, "分组脉宽"},
        {SharedText::LibColGroupOff, "分组脉间距"},
        {SharedText::LibColIP, "功放"},
        {SharedText::LibColWireSpeed, "丝速"},
        {SharedText::LibColVoltage, "电压"},
        {SharedText::LibColTracking, "跟踪"},
        {SharedText::LibColSpeedLimit, "限速"},
        {SharedText::LibColRemark, "备注"},
        {SharedText::LibColTimestamp, "时间戳"},
        {SharedText::ColStep, "工步"},
        {SharedText::ColOffset, "余量(mm)"},
        {SharedText::PassLabel1, "第1刀"},
        {SharedText::PassLabel2, "第2刀"},
        {SharedText::PassLabel3, "第3刀"},
        {SharedText::PassLabel4, "第4刀"},
        {SharedText::PassLabel5, "第5刀"},
        {SharedText::PassLabel6, "第6刀"},
        {SharedText::PassLabel7, "第7刀"},
        {SharedText::PromptOffsetDirectionFirst, "请先指定偏移方向!"},
        {SharedText::ErrPassOffsetInvalid, "第%d 的偏移量无效, 请重新设置偏移量!"},
        {SharedText::RangeGuideWheelRadius, "上导轮的半径必须大于1.5mm,小于100mm!"},
        {SharedText::RangeGuideToTable, "下导轮到工作台的距离必须大于20mm,小于800mm!"},
        {SharedText::RangeWorkpieceHeight, "工件的高度必须大于1mm,小于1000mm!"},
        {SharedText::ErrGuideDistanceBig, "上导轮到下导轮的距离太大!"},
    };
    for (const auto& t : kTexts)
      if (t.id == id) return t.text;
    // An id without an entry gives an empty text rather than a failure, so a forgotten entry shows
    // up only where a test compares the text.
    return "";
  }
};

// A fresh data folder holding the library paths, removed afterwards.
struct LibraryFolder {
  LibraryFolder() {
    // Counts the folders made by this process. With process id 4711 the second fixture gets a name
    // ending in "_4711_2", so tests running in parallel processes don't share a folder.
    static int s_serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("kes_paramlib_" + std::to_string(::getpid()) + "_" + std::to_string(++s_serial));
    // Process ids are reused, so a run that ended without its destructor may have left files under
    // this very name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Path() builds on dir, so dir has to be set before these four assignments.
    settings.m_strHFParamFile = Path("HFParam.dat").c_str();
    settings.m_strHFParamUpdateFile = Path("HFParam.dat.001").c_str();
    settings.m_strHFParamMurselFile = Path("HFParamMursel.dat").c_str();
    settings.m_strHFParamMurselUpdateFile = Path("HFParamMursel.dat.001").c_str();
  }
  ~LibraryFolder() {
    // The error_code overloads keep a missing library file from throwing out of the destructor;
    // many tests never create the second one.
    std::error_code ec;
    // A test may have made the library read-only; the owner's rights come back before the folder
    // is removed.
    std::filesystem::permissions(dir / "HFParam.dat", std::filesystem::perms::owner_all, ec);
    std::filesystem::permissions(dir / "HFParamMursel.dat", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // True for a directory as well as for a file.
  bool Exists(const char* name) const { return std::filesystem::exists(dir / name); }

  std::filesystem::path dir;
  CDialogSettings settings;
};

// A file that can't be opened reads as an empty vector, just like an empty file; use Exists() to
// tell them apart.
inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a load
  // right after it sees every byte. Earlier content is truncated, and an empty vector leaves a
  // file of length zero.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A library image: header (magic, version, count as given) and records whose first byte is
// their number (1, 2, ...), then extra trailing bytes.
inline std::vector<unsigned char> LibraryImage(uint32_t version, int32_t count, int records, size_t extra = 0) {
  tagHFPFileHeader h;
  // Fills the header first; the two assignments after it then override version and count. The
  // count is independent of the records appended, so count 5 with 3 records and 100 extra bytes
  // gives 128 + 3 * 512 + 100 = 1764 bytes, from which a load keeps records 1, 2 and 3.
  InitHeader(h);
  h.m_dwVersion = version;
  h.m_nCount = count;
  std::vector<unsigned char> out(reinterpret_cast<unsigned char*>(&h), reinterpret_cast<unsigned char*>(&h) + 128);
  for (int i = 0; i < records; ++i) {
    std::vector<unsigned char> record(512, 0);
    // One byte holds the number, so it stays unique up to 255 records; the 256th would read as 0.
    record[0] = static_cast<unsigned char>(i + 1);
    out.insert(out.end(), record.begin(), record.end());
  }
  // Fewer than 512 extra bytes form an incomplete record at the end, which a load must not count.
  out.insert(out.end(), extra, 0xEE);
  return out;
}
