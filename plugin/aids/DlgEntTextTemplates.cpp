// Dialog templates of the text to curves dialog: 177 Chinese (Turkish too), 261 English, 293
// Russian.
#include <iterator>

#include "plugin/aids/DlgEntText.h"
#include "plugin/core/TriLangTemplates.h"

namespace {

using aids::kEn;
using aids::kRu;
using aids::kZh;
using aids::TriRow;
using aids::TriVersion;
using kes::ui::DlgItemKind;

constexpr DWORD kEdit = aids::kEditStyle;
constexpr DWORD kList = WS_GROUP | WS_TABSTOP | WS_VSCROLL;

// The ids must match the message map and DoDataExchange of the dialog. Insert has the id of IDOK
// and so runs OnOK, while Enter goes to the default button, Preview. The font list may be sorted
// because its face is read back as text; the style list must keep its order because BuildSegments
// takes the index: 1 is bold, 2 italic, 3 both.
const TriRow kRows[] = {
    {-1, DlgItemKind::Label, "字符:", "Text:", "Буквы:", WS_GROUP},
    {1031, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::GroupBox, "尺寸", "Size", "Размер", WS_GROUP},
    {-1, DlgItemKind::Label, "字符间距:        (mm)", "Distance:        (mm)", "Разнос:                          (мм)", WS_GROUP},
    {1036, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::Label, "字符高度:        (mm)", "Height:          (mm)", "Высота:                         (мм)", WS_GROUP},
    {1035, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::GroupBox, "字体", "Font", "Шрифт", WS_GROUP},
    {-1, DlgItemKind::Label, "字体:", "Font:", "Шрифт:", WS_GROUP},
    {1037, DlgItemKind::DropList, nullptr, nullptr, nullptr, kList | CBS_SORT},
    {-1, DlgItemKind::Label, "样式:", "Style:", "Стиль:", WS_GROUP},
    {1038, DlgItemKind::DropList, nullptr, nullptr, nullptr, kList},
    {1039, DlgItemKind::Picture, nullptr, nullptr, nullptr, SS_BLACKRECT},
    {1033, DlgItemKind::DefPushButton, "预览", "Preview", "просмотр", WS_GROUP | WS_TABSTOP},
    {1, DlgItemKind::PushButton, "插入", "Insert", "вставить", WS_TABSTOP},
    {2, DlgItemKind::PushButton, "取消", "Cancel", "отмена", WS_TABSTOP},
};

// One template id and caption per language, each with the text column it takes from kRows.
const TriVersion kVersions[] = {
    {177, "插入矢量字符", kZh},
    {261, "Insert Shape Text", kEn},
    {293, "Вставлять буквы", kRu},
};

}  // namespace

// The dialog's constructor calls this when its template id is not found; one call registers the
// three languages together.
void RegisterDlgTemplates_EntText() {
  aids::RegisterTriTemplates(kRows, std::size(kRows), kVersions, std::size(kVersions));
}
