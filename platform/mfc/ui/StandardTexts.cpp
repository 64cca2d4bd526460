/*
 * Looks up stock interface texts in one of two languages from a constant table. A single
 * process-wide language setting is read at lookup time, so a change affects later calls while
 * texts already fetched stay as they were. Texts come back raw, with their %s, %1 and %2 places
 * still unfilled.
 */
#include "platform/mfc/ui/StandardTexts.h"

#include <atomic>
#include <iterator>

namespace kes::ui {
namespace {

struct StdTextRow {
  StdText id;
  const char* english;
  const char* chinese;
};

// Rows are found by id, so their order need not follow the enum. A translation must keep the
// placeholders of its English text.
const StdTextRow kRows[] = {
    {StdText::Ok, "OK", "确定"},
    {StdText::Cancel, "Cancel", "取消"},
    {StdText::Yes, "Yes", "是"},
    {StdText::No, "No", "否"},
    {StdText::Retry, "Retry", "重试"},
    {StdText::Abort, "Abort", "中止"},
    {StdText::Ignore, "Ignore", "忽略"},
    {StdText::OpenTitle, "Open", "打开"},
    {StdText::SaveAsTitle, "Save As", "另存为"},
    {StdText::LookIn, "Look in:", "查找范围:"},
    {StdText::FileName, "File name:", "文件名:"},
    {StdText::FilesOfType, "Files of type:", "文件类型:"},
    {StdText::OpenButton, "&Open", "打开(&O)"},
    {StdText::SaveButton, "&Save", "保存(&S)"},
    {StdText::AllFiles, "All Files (*.*)", "所有文件 (*.*)"},
    {StdText::Untitled, "Untitled", "无标题"},
    {StdText::ParseInt, "Please enter an integer.", "请输入一个整数。"},
    {StdText::ParseUInt, "Please enter a positive integer.", "请输入一个正整数。"},
    {StdText::ParseByte, "Please enter an integer between 0 and 255.", "请输入一个 0 到 255 之间的整数。"},
    {StdText::ParseReal, "Please enter a number.", "请输入一个数字。"},
    {StdText::IntRange, "Please enter an integer between %1 and %2.", "请输入一个 %1 到 %2 之间的整数。"},
    {StdText::RealRange, "Please enter a number between %1 and %2.", "请输入一个 %1 到 %2 之间的数字。"},
    {StdText::StringSize, "Enter no more than %1 characters.", "输入的字符不能超过 %1 个。"},
    {StdText::SaveChanges, "Save changes to %s?", "是否将更改保存到 %s?"},
    {StdText::ReplaceFile, "%s already exists.\nDo you want to replace it?", "%s 已存在。\n要替换它吗?"},
    {StdText::FolderMissing, "The folder %s does not exist.\nCheck the path and try again.", "文件夹 %s 不存在。\n请检查路径，然后重试。"},
    {StdText::OpenFailed, "Cannot open the file %s.", "无法打开文件 %s。"},
    {StdText::BadFormat, "Unexpected file format: %s.", "意外的文件格式: %s。"},
    {StdText::SaveFailed, "Cannot save the file %s.", "无法保存文件 %s。"},
};

// Atomic, so one thread may set the language while another looks up a text.
std::atomic<StdLanguage> g_language{StdLanguage::English};

}  // namespace

void SetStandardLanguage(StdLanguage language) { g_language = language; }
StdLanguage StandardLanguage() { return g_language; }

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed. An id without a row gives an empty string, not null.
const char* StandardText(StdText id) {
  for (const StdTextRow& row : kRows)
    if (row.id == id) return g_language == StdLanguage::Chinese ? row.chinese : row.english;
  return "";
}

}  // namespace kes::ui
