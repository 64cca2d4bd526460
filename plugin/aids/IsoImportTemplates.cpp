// Dialog templates of the ISO import: the options (228 Chinese, 250 English and Turkish, 279
// Russian) and the older loader's dialog (222, 259, 291).
#include <iterator>

#include "plugin/aids/IsoImport.h"
#include "plugin/core/TriLangTemplates.h"

namespace {

using aids::kEn;
using aids::kRu;
using aids::kZh;
using aids::TriRow;
using aids::TriVersion;
using kes::ui::DlgItemKind;

// WS_GROUP opens a radio group that runs to the next control with that style, which is why the
// second button of each pair has style 0.
constexpr DWORD kFirstRadio = WS_GROUP | WS_TABSTOP;

// Each row gives control id, kind, Chinese, English and Russian caption, and style; -1 marks
// controls the code does not address. Keep the radios in this order: the index within the group is
// the option's value, so Absolute and mm must come first. The "Units" label, having WS_GROUP, also
// closes the coordinate group.
const TriRow kOptionRows[] = {
    {-1, DlgItemKind::GroupBox, "参数", "Parameter", "Параметры", WS_GROUP},
    {-1, DlgItemKind::Label, "坐标:", "Coordinate:", "Координаты:", WS_GROUP},
    {240, DlgItemKind::AutoRadioButton, "绝对坐标", "Absolute", "Абсолютные", kFirstRadio},
    {241, DlgItemKind::AutoRadioButton, "相对坐标", "Opposite", "Относительные", 0},
    {-1, DlgItemKind::Label, "单位:", "Units:", "Единицы:", WS_GROUP},
    {238, DlgItemKind::AutoRadioButton, "(毫米)mm", "mm", "(Миллиметр)mm", kFirstRadio},
    {239, DlgItemKind::AutoRadioButton, "微米(um)", "um", "Микрон(um)", 0},
    {1, DlgItemKind::DefPushButton, "确定", "&OK", "Готово", WS_GROUP | WS_TABSTOP},
    {2, DlgItemKind::PushButton, "取消", "&Cancel", "Отмена", WS_TABSTOP},
};

// One row table serves all three templates; the ids must match those given to ChooseTemplate when
// the options are opened.
const TriVersion kOptionVersions[] = {
    {228, "导入G代码", kZh},
    {250, "Load Iso", kEn},
    {279, "Импорт G кода", kRu},
};

// The ids 1039, 357, 349 and 351 are tied to the data exchange and message map of CDlgLoadIso. The
// edit field has no caption, hence the null pointers.
const TriRow kLegacyRows[] = {
    {-1, DlgItemKind::GroupBox, "文件", "File", "Файл", WS_GROUP},
    {1039, DlgItemKind::Edit, nullptr, nullptr, nullptr, aids::kEditStyle},
    {357, DlgItemKind::PushButton, "选取文件", "Select File...", "Выбор файла", WS_TABSTOP},
    {-1, DlgItemKind::GroupBox, "单位", "Unit", "Единицы", WS_GROUP},
    {349, DlgItemKind::AutoRadioButton, "(毫米)mm", "mm", "(Миллиметр)mm", kFirstRadio},
    {350, DlgItemKind::AutoRadioButton, "微米(um)", "um", "Микрон(um)", 0},
    {-1, DlgItemKind::GroupBox, "坐标方式", "Coordinate", "Координаты", WS_GROUP},
    {351, DlgItemKind::AutoRadioButton, "绝对坐标", "Absolute", "Абсолютные", kFirstRadio},
    {352, DlgItemKind::AutoRadioButton, "相对坐标", "Opposite", "Относительные", 0},
    {1, DlgItemKind::DefPushButton, "确定", "&OK", "Готово", WS_GROUP | WS_TABSTOP},
    {2, DlgItemKind::PushButton, "取消", "&Cancel", "Отмена", WS_TABSTOP},
};

const TriVersion kLegacyVersions[] = {
    {222, "查看G代码", kZh},
    {259, "View G Code", kEn},
    {291, "Осмотр G код", kRu},
};

}  // namespace

// Both dialogs are registered together, so one call is enough whichever is opened first. The
// tables have static storage and outlive the call.
void RegisterDlgTemplates_LoadIso() {
  aids::RegisterTriTemplates(kOptionRows, std::size(kOptionRows), kOptionVersions, std::size(kOptionVersions));
  aids::RegisterTriTemplates(kLegacyRows, std::size(kLegacyRows), kLegacyVersions, std::size(kLegacyVersions));
}
