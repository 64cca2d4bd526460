// Templates of the drop-hole dialog: one layout, Chinese (268) and Russian (362) texts. The two
// sketches (bitmaps 281 normal, 278 inverted) lie on top of each other.
#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"
#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// A BS_CHECKBOX button does not toggle on a click as BS_AUTOCHECKBOX does; its tick changes only
// when code sets it.
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX;  // set by the dialog

// The initialisers below are positional, so the order of these pointers decides which text lands
// on which control.
struct FormTexts {
  const char *caption, *ok, *cancel, *height, *heightStraight, *angle, *normal, *inverted, *straightParam,
      *taperParam, *same, *pauseLabel, *pause, *noPause, *orderLabel, *straightFirst, *taperFirst;
};
constexpr FormTexts kCN{"落料孔加工", "确定", "取消", "工件厚度(h):", "直伸高度(hs):", "锥度角(正数):", "正落料孔",
                        "倒落料孔", "直伸段参数设置", "锥度段参数设置", "锥度段加工参数与直伸段一样", "两轨迹之间:",
                        "暂停", "不暂停", "加工顺序:", "先直伸后锥度", "先锥度后直伸"};
// The nullptr keeps the place of pauseLabel. Leaving it out would shift each later text by one,
// while with it the Russian form still has the label row, only without a text.
constexpr FormTexts kRU{"Параметры обработки зенковки",
                        "Готово",
                        "Отмена",
                        "Высота заготовки(h):",
                        "Высота прямой части(hs):",
                        "Угол конуса( > 0 , Град ):",
                        "Прямая зенковка",
                        "Обратная зенковка",
                        "Настройка параметров прямой части",
                        "Настройка параметров конусной части",
                        "Скопировать параметры прямой части в параметры угловой части",
                        nullptr,
                        "Остановка перед обработкой прямой части и конусной части",
                        "Не останавливаться перед обработкой прямой части и конусной части",
                        "Настройка реза:",
                        "Вырезать сначала прямую часть, затем конусную часть",
                        "Вырезать сначала конусную часть, затем прямую часть"};

// Both languages go through this one list, so control ids and positions cannot differ between
// them; a control moved here moves in both dialogs.
std::vector<Item> Form(const FormTexts& t) {
  // Labels begin at 10 and are 104 wide, ending at 114, just before the edits at 116. The pictures
  // end at 180 + 140 = 320, which leaves 10 units in the 330-wide form; check both when widening a
  // text.
  return {
      {-1, K::Label, t.height, 0, 10, 12, 104, 10, nullptr},
      {478, K::Edit, nullptr, WS_TABSTOP, 116, 10, 50, 12, nullptr},
      {-1, K::Label, t.heightStraight, 0, 10, 30, 104, 10, nullptr},
      {477, K::Edit, nullptr, WS_TABSTOP, 116, 28, 50, 12, nullptr},
      {-1, K::Label, t.angle, 0, 10, 48, 104, 10, nullptr},
      {479, K::Edit, nullptr, WS_TABSTOP, 116, 46, 50, 12, nullptr},
      {490, K::CheckBox, t.normal, kCheck, 10, 66, 150, 10, nullptr},
      {205, K::CheckBox, t.inverted, kCheck, 10, 80, 150, 10, nullptr},
      {488, K::PushButton, t.straightParam, WS_TABSTOP, 10, 98, 150, 14, nullptr},
      {489, K::PushButton, t.taperParam, WS_TABSTOP, 10, 116, 150, 14, nullptr},
      {492, K::CheckBox, t.same, kCheck, 10, 134, 300, 10, nullptr},
      {-1, K::Label, t.pauseLabel, 0, 10, 152, 66, 10, nullptr},
      {502, K::CheckBox, t.pause, kCheck, 78, 152, 244, 10, nullptr},
      {503, K::CheckBox, t.noPause, kCheck, 78, 166, 244, 10, nullptr},
      {-1, K::Label, t.orderLabel, 0, 10, 184, 66, 10, nullptr},
      {504, K::CheckBox, t.straightFirst, kCheck, 78, 184, 244, 10, nullptr},
      {506, K::CheckBox, t.taperFirst, kCheck, 78, 198, 244, 10, nullptr},
      {508, K::Picture, nullptr, 0, 180, 10, 140, 110, nullptr},
      {507, K::Picture, nullptr, 0, 180, 10, 140, 110, nullptr},
      {IDOK, K::DefPushButton, t.ok, WS_TABSTOP, 200, 220, 56, 14, nullptr},
      {IDCANCEL, K::PushButton, t.cancel, WS_TABSTOP, 264, 220, 56, 14, nullptr},
  };
}

}  // namespace

// May be called any number of times; calls after the first do nothing.
void RegisterCountersinkTemplates() {
  // The initialiser of a local static runs once, even when several threads arrive together.
  static const bool once = [] {
    // The static template rows below store cn.data() and ru.data(), so the vectors must be static
    // as well. As plain locals they would be freed when the lambda returns and leave the rows
    // pointing at dead memory.
    static const std::vector<Item> cn = Form(kCN), ru = Form(kRU);
    static const kes::ui::DlgTemplate templates[] = {
        {IDD_COUNTERSINK, kCN.caption, 330, 242, cn.data(), cn.size()},
        {IDD_COUNTERSINK_RU, kRU.caption, 330, 242, ru.data(), ru.size()},
    };
    // The count follows the array, so another language needs a FormTexts, a vector and a row, but
    // no change here.
    kes::ui::RegisterDialogTemplates(templates, std::size(templates));
    return true;
  }();
  (void)once;
}
