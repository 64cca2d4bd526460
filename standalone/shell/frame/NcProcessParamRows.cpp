// The columns and rows of the processing parameter table, in insertion order.
#include "standalone/shell/frame/NcProcessParamTable.h"

// A column's position is also the index of its cell in each row below, so a column moved here must
// move in all the rows too.
const NcParamTableColumn kNcParamTableColumns[10] = {
    {"编号", 40},     {"脉宽", 40},     {"脉间距", 60},   {"分组", 40},     {"分组间距", 80},
    {"功率管数", 80}, {"丝速", 40},     {"正转加工", 80}, {"反转加工", 80}, {"备注", 80},
};

// Cell 0 is the item's own text.
const NcParamTableRow kNcParamTableRows[5] = {
    {{"100", "24", "3", "5", "5", "6", "15", "是", "是", "粗加工"}},
    {{"101", "4", "7", "5", "5", "5", "3", "是", "是", "精修"}},
    {{"102", "1", "7", "5", "5", "3", "0.5", "是", "否", "修光"}},
    {{"201", "8", "7", "5", "5", "5", "3", "是", "是", "精修"}},
    {{"202", "2", "7", "5", "5", "3", "0.5", "是", "否", "修光"}},
};
