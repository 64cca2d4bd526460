// Menu lines: depth, command id, text, flags (MF_POPUP opens a sub-menu, MF_SEPARATOR a line).
#include "standalone/shell/frame/NcMenus.h"

#include <iterator>

namespace {
using kes::ui::MenuItemTemplate;
// Short names for the flags column, to keep the tables below readable.
constexpr UINT P = MF_POPUP, S = MF_SEPARATOR, G = MF_GRAYED;

// CNcMenu::LoadMenu reads the rows in order, and depth is what nests them: a row belongs to the
// last pop-up opened one depth above it. "Arc" at depth 1 opens a pop-up, the depth 2 rows after
// it fill it, and "Circle", again at depth 1, closes it. Pop-up rows have id 0 because the new
// menu's handle replaces it; separators have id 0 and no text. The letter after labels such as
// "Start，Center，End" is set off by spaces, not a tab, so it is drawn as part of the label and not
// as an accelerator.
const MenuItemTemplate kEnglish[] = {
    {0, 0, "&File", P},
    {1, 57600, "&New", 0}, {1, 57601, "Open. . .", 0}, {1, 34078, "Import 3B File...", 0},
    {1, 34060, "Import AutoCAD Dxf ...", 0}, {1, 34082, "Export Dxf File ...", 0}, {1, 57603, "Save", 0},
    {1, 57604, "Save As . . .", 0}, {1, 0, nullptr, S}, {1, 57616, "Recent File", G}, {1, 0, nullptr, S},
    {1, 57665, "Exit", 0},
    {0, 0, "&Draw", P},
    {1, 34016, "&Point", 0}, {1, 34017, "Line", 0},
    {1, 0, "Arc", P},
    {2, 34033, "Three Point Arc", 0}, {2, 0, nullptr, S}, {2, 34034, "Start，Center，End     S", 0},
    {2, 34035, "Start，Center，Angle   T", 0}, {2, 34075, "Start，End，Radius", 0},
    {1, 0, "Circle", P},
    {2, 34036, "Center＋Radius", 0}, {2, 0, nullptr, S}, {2, 34037, "2-point", 0}, {2, 34038, "3-point", 0},
    {1, 0, "Tangent", P},
    {2, 34056, "Common tangent line", 0}, {2, 34057, "Common tangent circle", 0},
    {1, 34030, "Regular polygon", 0}, {1, 34018, "Ellipse", 0},
    {1, 0, "Curve equation", P},
    {2, 34031, "Parabola", 0}, {2, 34040, "Hyperbola", 0}, {2, 34032, "Involute", 0}, {2, 34062, "Cycloid", 0},
    {2, 34061, "Archimedes", 0},
    {1, 34013, "Text", 0}, {1, 34025, "Rectangle", 0}, {1, 34065, "Gear", 0}, {1, 34074, "Gear Rack", 0},
    {1, 34068, "Base Point", 0},
    {0, 0, "&Edit", P},
    {1, 34009, "Undo", 0}, {1, 34008, "Redo", 0}, {1, 0, nullptr, S}, {1, 34019, "Erase", 0}, {1, 34021, "Copy", 0},
    {1, 34022, "Mirror", 0}, {1, 34026, "Offset", 0}, {1, 34020, "Move", 0}, {1, 34023, "Rotate", 0},
    {1, 34027, "Extend", 0}, {1, 34024, "Trim", 0}, {1, 34028, "Chamfer", 0}, {1, 34029, "Fillet", 0},
    {1, 34077, "Outline", 0}, {1, 34005, "Scale", 0}, {1, 34072, "Rotate By X", 0}, {1, 34073, "Rotate By Y", 0},
    {1, 34066, "Array", 0},
    {0, 0, "&View", P},
    {1, 34015, "Zoom Window", 0}, {1, 34012, "Zoom Pan", 0}, {1, 34011, "Zoom In", 0}, {1, 34010, "Zoom Out", 0},
    {1, 34001, "Zoom All", 0},
    {0, 0, "&Query", P},
    {1, 34014, "Ruler", 0}, {1, 34076, "The angle between two straight lines", 0}, {1, 34067, "Calc Area", 0},
    {0, 0, "O&Snap", P},
    {1, 34044, "End Point", 0}, {1, 34045, "Mid Point", 0}, {1, 34046, "Intersection", 0},
    {1, 34047, "Perpendicular", 0}, {1, 0, nullptr, S}, {1, 34051, "Center", 0}, {1, 34052, "Quadrant", 0},
    {1, 34053, "Tangent", 0}, {1, 0, nullptr, S}, {1, 34048, "Nearest", 0}, {1, 34049, "Point", 0},
    {1, 0, nullptr, S}, {1, 34050, "None", 0}, {1, 34054, "Osnap Settings...", 0},
    {0, 0, "&Option", P},
    {1, 34055, "Settings", 0},
    {0, 0, "Vosk", P},
    {1, 34004, "Create Path1 Wizard", 0}, {1, 34003, "Send Task to Quorlan", 0}, {1, 34007, "Run Quorlan", 0},
    {1, 0, nullptr, S}, {1, 34087, "Create Path2", 0}, {1, 34088, "Create Path3B", 0},
    {1, 34081, "Send Path2 to Quorlan", 0}, {1, 0, nullptr, S}, {1, 34084, "Create Path of Taper", 0},
    {1, 34085, "3D View Taper Path", 0}, {1, 34086, "Send Taper Path to Quorlan", 0},
    {0, 0, "&Help", P},
    {1, 0, nullptr, S}, {1, 57664, "About", 0},
};

// The Chinese menu: the same popups up to Option with Chinese texts (the commands' own names where
// their buttons have them); no path-and-send popup; the speed test under Help.
const MenuItemTemplate kChinese[] = {
    {0, 0, "文件(&F)", P},
    {1, 57600, "新建(&N)", 0}, {1, 57601, "打开. . .", 0}, {1, 34078, "导入3B文件", 0},
    {1, 34060, "导入AutoCAD Dxf文件", 0}, {1, 34082, "导出Dxf文件", 0}, {1, 57603, "保存", 0},
    {1, 57604, "另存为. . .", 0}, {1, 0, nullptr, S}, {1, 57616, "最近文件", G}, {1, 0, nullptr, S},
    {1, 57665, "退出", 0},
    {0, 0, "绘图(&D)", P},
    {1, 34016, "点(&P)", 0}, {1, 34017, "直线", 0},
    {1, 0, "圆弧", P},
    {2, 34033, "三点圆弧", 0}, {2, 0, nullptr, S}, {2, 34034, "起点，圆心，终点     S", 0},
    {2, 34035, "起点，圆心，角度   T", 0}, {2, 34075, "起点，终点，半径", 0},
    {1, 0, "圆", P},
    {2, 34036, "圆心＋半径", 0}, {2, 0, nullptr, S}, {2, 34037, "两点", 0}, {2, 34038, "三点", 0},
    {1, 0, "公切", P},
    {2, 34056, "两圆公切线", 0}, {2, 34057, "公切圆", 0},
    {1, 34030, "正多边形", 0}, {1, 34018, "椭圆", 0},
    {1, 0, "方程曲线", P},
    {2, 34031, "抛物线", 0}, {2, 34040, "双曲线", 0}, {2, 34032, "渐开线", 0}, {2, 34062, "摆线", 0},
    {2, 34061, "阿基米德螺线", 0},
    {1, 34013, "插入矢量文字", 0}, {1, 34025, "矩形", 0}, {1, 34065, "齿轮", 0},
    {1, 34074, "齿条", 0}, {1, 34068, "设置基准点", 0},
    {0, 0, "编辑(&E)", P},
    {1, 34009, "后悔", 0}, {1, 34008, "重做", 0}, {1, 0, nullptr, S}, {1, 34019, "删除", 0}, {1, 34021, "复制", 0},
    {1, 34022, "镜像", 0}, {1, 34026, "偏移", 0}, {1, 34020, "移动", 0}, {1, 34023, "旋转", 0},
    {1, 34027, "延长", 0}, {1, 34024, "剪切", 0}, {1, 34028, "倒角", 0}, {1, 34029, "倒圆角", 0},
    {1, 34077, "轮廓增加余量", 0}, {1, 34005, "图形放大、缩小", 0}, {1, 34072, "图形绕X轴旋转", 0},
    {1, 34073, "图形绕Y轴旋转", 0}, {1, 34066, "阵列", 0},
    {0, 0, "视图(&V)", P},
    {1, 34015, "区域放大", 0}, {1, 34012, "平移", 0}, {1, 34011, "放大", 0}, {1, 34010, "缩小", 0},
    {1, 34001, "全图浏览", 0},
    {0, 0, "查询(&Q)", P},
    {1, 34014, "直尺", 0}, {1, 34076, "查询两直线的夹角", 0}, {1, 34067, "查看加工轨迹的面积", 0},
    {0, 0, "捕捉(&S)", P},
    {1, 34044, "捕捉端点", 0}, {1, 34045, "捕捉中点", 0}, {1, 34046, "捕捉交叉点", 0}, {1, 34047, "捕捉垂足", 0},
    {1, 0, nullptr, S}, {1, 34051, "捕捉圆心", 0}, {1, 34052, "捕捉圆四分点", 0}, {1, 34053, "捕捉圆切点", 0},
    {1, 0, nullptr, S}, {1, 34048, "捕捉最近点", 0}, {1, 34049, "捕捉点", 0}, {1, 0, nullptr, S},
    {1, 34050, "清除捕捉选项", 0}, {1, 34054, "捕捉设置", 0},
    {0, 0, "选项(&O)", P},
    {1, 34055, "参数设置", 0},
    {0, 0, "帮助(&H)", P},
    {1, 0, nullptr, S}, {1, 57664, "关于", 0}, {1, 32838, "Test-CPU", 0},
};

// Drop-down menus of the toolbar buttons: one pop-up each.
const MenuItemTemplate kRecent[] = {{0, 0, "Recent", P}, {1, 57616, "Recent File", G}};
// The command ids are those of the arc pop-up in the main menu, so choosing here or there sends
// the same command; the separator is left out.
const MenuItemTemplate kArcChinese[] = {{0, 0, "圆弧", P}, {1, 34033, "三点圆弧", 0},
                                        {1, 34034, "起点，圆心，终点     S", 0},
                                        {1, 34035, "起点，圆心，角度   T", 0}, {1, 34075, "起点，终点，半径", 0}};
// The leading depth 0 row is needed here too: it opens the pop-up that holds the commands, which
// is the first item of the loaded menu.
const MenuItemTemplate kCircleChinese[] = {{0, 0, "圆", P}, {1, 34036, "圆心＋半径", 0}, {1, 34037, "两点", 0},
                                           {1, 34038, "三点", 0}};
// Has to list the same commands as the Chinese arc table, since NcDropDownMenu picks between the
// two by language alone.
const MenuItemTemplate kArcEnglish[] = {{0, 0, "Arc", P}, {1, 34033, "Three Point Arc", 0},
                                        {1, 34034, "Start，Center，End     S", 0},
                                        {1, 34035, "Start，Center，Angle   T", 0}, {1, 34075, "Start，End，Radius", 0}};
// The English counterpart of the Chinese circle table, with the same three commands in the same
// order.
const MenuItemTemplate kCircleEnglish[] = {{0, 0, "Circle", P}, {1, 34036, "Center＋Radius", 0},
                                           {1, 34037, "2-point", 0}, {1, 34038, "3-point", 0}};
}  // namespace

// Ties each menu id to its rows. The numeric ids are those NcDropDownMenu returns, so a change in
// one place has to be made in the other. The recent-file menu has one table for both languages,
// the arc and circle menus have one for each.
const kes::ui::MenuTemplate kNcMenus[] = {
    {kNcMenuChinese, kChinese, std::size(kChinese)}, {kNcMenuEnglish, kEnglish, std::size(kEnglish)},
    {154, kRecent, std::size(kRecent)},              {156, kArcChinese, std::size(kArcChinese)},
    {157, kCircleChinese, std::size(kCircleChinese)}, {214, kArcEnglish, std::size(kArcEnglish)},
    {215, kCircleEnglish, std::size(kCircleEnglish)},
};
// Taken from the array, so it follows when a menu is added.
const size_t kNcMenuCount = std::size(kNcMenus);

// Has to run before any of these menus is loaded: CNcMenu::LoadMenu looks the template up by id
// and returns FALSE when it is not registered.
void NcRegisterMenus() {
  for (const kes::ui::MenuTemplate& t : kNcMenus) kes::ui::RegisterMenuTemplate(t);
}

// Maps a toolbar button's command to the menu that drops down from it. Button 34036 gives 157 in
// Chinese and 215 in English; 57601 gives 154 whatever the language. 0 means that the button has
// no drop-down menu, so 0 cannot serve as a menu id here.
UINT NcDropDownMenu(UINT buttonId, bool chinese) {
  switch (buttonId) {
    case 34033: return chinese ? 156 : 214;
    case 34036: return chinese ? 157 : 215;
    case 57601: return 154;
    default: return 0;
  }
}

// Each row holds the modifiers, the virtual key and the command. Letters are in upper case because
// a virtual-key code equals the upper-case character. Some commands have two keys: 57643 answers
// to Ctrl+Z and to Alt+Backspace. Only 57600, 57601 and 57603 also appear in the menu tables
// above; the other commands are reached here by key alone.
const NcAccelerator kNcAccelerators[] = {
    {kNcAccelControl, 'N', 57600},
    {kNcAccelControl, 'O', 57601},
    {kNcAccelControl, 'S', 57603},
    {kNcAccelControl, 'P', 57607},
    {kNcAccelControl, 'Z', 57643},
    {kNcAccelAlt, VK_BACK, 57643},
    {kNcAccelControl, 'X', 57635},
    {kNcAccelShift, VK_DELETE, 57635},
    {kNcAccelControl, 'C', 57634},
    {kNcAccelControl, VK_INSERT, 57634},
    {kNcAccelControl, 'V', 57637},
    {kNcAccelShift, VK_INSERT, 57637},
    {0, VK_F6, 57680},
    {kNcAccelShift, VK_F6, 57681},
};
// Computed from the table, so code that walks it by count stays in step with added rows.
const size_t kNcAcceleratorCount = std::size(kNcAccelerators);

// Covers the three commands that have both a Ctrl+letter key and an Insert or Delete key in the
// table, so six of its rows lead here.
bool NcIsClipboardCommand(UINT cmd) { return cmd == 57634 || cmd == 57635 || cmd == 57637; }

// Returns the command for a key press, or 0 when no row fits; no row uses 0 as its command.
UINT NcFindAccelerator(WORD key, bool control, bool shift, bool alt) {
  // The modifiers are packed the same way as in the table and compared as a whole, so they have to
  // match exactly. F6 alone gives 57680 and Shift+F6 gives 57681, but Ctrl+Shift+Z gives 0
  // although Ctrl+Z has a row. An additional modifier therefore never triggers the shorter
  // combination.
  BYTE virt = (BYTE)((control ? kNcAccelControl : 0) | (shift ? kNcAccelShift : 0) | (alt ? kNcAccelAlt : 0));
  for (const NcAccelerator& a : kNcAccelerators)
    if (a.key == key && a.virt == virt) return a.cmd;
  return 0;
}
