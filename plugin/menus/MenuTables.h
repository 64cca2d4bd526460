// The texts of the module's menu files as data: the items and buttons of the main menu group
// "Brennic" with their labels per language, the order in which each language's writer takes
// them, and the lines of the second menu group "BrennicNew".
#pragma once
#include <cstddef>

namespace kes::menus {

// Label columns of the item and button tables.
enum MenuLang { kLangChinese = 0, kLangEnglish = 1, kLangRussian = 2, kLangCount = 3 };

// Rows of the item table, in its order.
enum MenuItemId {
  kItemNTimesPath3BitType2,
  kItemNTimesPath3Bit,
  kItemCreatePath,
  kItemNTimesPath,
  kItemSettingPath,
  kItemSendTask,
  kItemQuorlan,
  kItemPathExClosed,
  kItemAddSynPoint,
  kItemCreatePath4Axis,
  kItemCreatePathCountersink,
  kItemSendTask4Axis,
  kItemConeCalc,
  kItemInchToMM,
  kItemMMToInch,
  kItemCalcFee,
  kItemDrawTiaoBu,
  kItemCurvesOpen,
  kItemDrawArchimedes,
  kItemDrawCycloid,
  kItemDrawHyperbola,
  kItemDrawInvolute,
  kItemDrawParabola,
  kItemDrawGear,
  kItemDrawGearSpline,
  kItemDrawText,
  kItemDatabase,
  kItemImportOpen,
  kItemLoadISO,
  kItemListISO,
  kItemLoad3B,
  kItemLoadAutoPDat,
  kItemConfigClearAngle,
  kItemTechnicPoint,
  kItemCreateLatheTsk,
  kItemCreateSpiralKeyTsk,
  kItemTest4,
  kItemSelvarSetLeadLine,
  kItemSelvarTskLoop,
  kItemCount,
  // Steps of a writer that are not rows of the table.
  kStepSeparator = 100,  // the line "[--]"
  kStepCurves,           // the curves submenu: its opening line and its eight items
  kStepImport,           // the import submenu: its opening line and its four items
};

// One pop-up item. A row without a tag is a submenu's opening line: its label is the whole line.
// A null label means the language's writer has no such item.
struct MenuItemRow {
  const char* tag;
  const char* spacer;      // blanks and tabs between tag and label
  const char* macro;       // in the Chinese menu
  const char* macroOther;  // in the English and Russian menus (nullptr: the same)
  const char* label[kLangCount];
};

// When a writer's step is taken; the machine type is the settings object's second integer.
enum MenuCond { kAlways, kType2, kNotType2, kType3, kType7, kType8, kSelvar };

struct MenuStep {
  int item;  // a MenuItemId or a kStep... value
  MenuCond cond;
};

enum ButtonId {
  kBtnCreatePath,
  kBtnNTimesPath,
  kBtnSettingPath,
  kBtnQuorlan,
  kBtnSendTask,
  kBtnNTimesPath3Bit,
  kBtnCreatePath4Axis3Bit,
  kBtnCount,
};

struct ButtonRow {
  const char* tag;
  const char* bitmap;
  const char* macro;
  const char* tooltip[kLangCount];
};

struct ButtonStep {
  int button;  // a ButtonId
  MenuCond cond;
};

// What one language's writer puts into the main menu file.
struct MenuWriterDef {
  const MenuStep* steps;
  size_t stepCount;
  const char* toolbarAlias;  // the "**..." line of the toolbar part
  const char* toolbarTitle;  // the first argument of _Toolbar
  const ButtonStep* buttons;
  size_t buttonCount;
  MenuLang lang;
};

extern const MenuItemRow g_menuItems[kItemCount];
extern const ButtonRow g_menuButtons[kBtnCount];
extern const int g_curvesSubmenu[];
extern const size_t g_curvesSubmenuCount;
extern const int g_importSubmenu[];
extern const size_t g_importSubmenuCount;
extern const MenuWriterDef g_menuWriterChinese;
extern const MenuWriterDef g_menuWriterEnglish;
extern const MenuWriterDef g_menuWriterRussian;

// The second menu group's file, line by line.
extern const char* const g_brennicNewLines[];
extern const size_t g_brennicNewLineCount;

}  // namespace kes::menus
