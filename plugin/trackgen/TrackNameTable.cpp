/*
 * Constant label texts for the cutting passes, one row per label and one column per language. The
 * GetTrackName functions pick a row, take the column of the settings' language, convert it from
 * UTF-8 to GBK and copy at most 31 bytes into the track's name. Rows are filled by position, so
 * the order English, Russian, Turkish, Chinese must match the struct's fields.
 */
#include "plugin/trackgen/TrackNameTable.h"

// The index counts from 0 while the texts count from 1: index 2 gives "Third". The size 8 goes
// with InRange, which lets through 0 to 7; any other index leaves the destination as it was.
const TrackNameRow kTrackNameTimes[8] = {
    {"First", "Проход 1", "1. kesim", "第1刀"},
    {"Second", "Проход 2", "2. kesim", "第2刀"},
    {"Third", "Проход 3", "3. kesim", "第3刀"},
    {"Fourth", "Проход 4", "4. kesim", "第4刀"},
    {"Fifth", "Проход 5", "5. kesim", "第5刀"},
    {"Sixth", "Проход 6", "6. kesim", "第6刀"},
    {"Seventh", "Проход 7", "7. kesim", "第7刀"},
    {"Eighth", "Проход 8", "8. kesim", "第8刀"},
};

// The Russian texts fill the limit exactly: in GBK a Cyrillic letter takes two bytes, so 12 + 3 +
// 1 + 14 + 1 = 31. strncpy then adds no terminator, and the name ends properly only if the
// caller's 32nd byte is already zero. A longer text would be cut, possibly inside a character.
const TrackNameRow kTrackNameTaiJie[8] = {
    {"First (stair)", "Проход 1 (ступень)", "1. kesim (uc genislik)", "第1刀(台阶)"},
    {"Second (stair)", "Проход 2 (ступень)", "2. kesim (uc genislik)", "第2刀(台阶)"},
    {"Third (stair)", "Проход 3 (ступень)", "3. kesim (uc genislik)", "第3刀(台阶)"},
    {"Fourth (stair)", "Проход 4 (ступень)", "4. kesim (uc genislik)", "第4刀(台阶)"},
    {"Fifth (stair)", "Проход 5 (ступень)", "5. kesim (uc genislik)", "第5刀(台阶)"},
    {"Sixth (stair)", "Проход 6 (ступень)", "6. kesim (uc genislik)", "第6刀(台阶)"},
    {"Seventh (stair)", "Проход 7 (ступень)", "7. kesim (uc genislik)", "第7刀(台阶)"},
    {"Eighth (stair)", "Проход 8 (ступень)", "8. kesim (uc genislik)", "第8刀(台阶)"},
};

const TrackNameRow kTrackNameBack = {"Back", "Отвод", "kesim iadesi", "退刀"};

// Russian and Turkish repeat the kTrackNameTaiJie texts, so only English and Chinese tell these
// passes apart by name.
const TrackNameRow kTrackNameRepaire[8] = {
    {"Repaire First (stair)", "Проход 1 (ступень)", "1. kesim (uc genislik)", "修刀第1刀"},
    {"Repaire Second (stair)", "Проход 2 (ступень)", "2. kesim (uc genislik)", "修刀第2刀"},
    {"Repaire Third (stair)", "Проход 3 (ступень)", "3. kesim (uc genislik)", "修刀第3刀"},
    {"Repaire Fourth (stair)", "Проход 4 (ступень)", "4. kesim (uc genislik)", "修刀第4刀"},
    {"Repaire Fifth (stair)", "Проход 5 (ступень)", "5. kesim (uc genislik)", "修刀第5刀"},
    {"Repaire Sixth (stair)", "Проход 6 (ступень)", "6. kesim (uc genislik)", "修刀第6刀"},
    {"Repaire Seventh (stair)", "Проход 7 (ступень)", "7. kesim (uc genislik)", "修刀第7刀"},
    {"Repaire Eighth (stair)", "Проход 8 (ступень)", "8. kesim (uc genislik)", "修刀第8刀"},
};

const TrackNameRow kTrackNameInterim = {"Interim", "Interim", "Interim", "过渡轨迹"};

// Used only when the partialEdit flag is set; otherwise kTrackNameTimes serves, whose Russian and
// Turkish texts are the same.
const TrackNameRow kTrackNamePartialEdit[8] = {
    {"PartialEdit: First", "Проход 1", "1. kesim", "局部修刀: 第1刀"},
    {"PartialEdit: Second", "Проход 2", "2. kesim", "局部修刀: 第2刀"},
    {"PartialEdit: Third", "Проход 3", "3. kesim", "局部修刀: 第3刀"},
    {"PartialEdit: Fourth", "Проход 4", "4. kesim", "局部修刀: 第4刀"},
    {"PartialEdit: Fifth", "Проход 5", "5. kesim", "局部修刀: 第5刀"},
    {"PartialEdit: Sixth", "Проход 6", "6. kesim", "局部修刀: 第6刀"},
    {"PartialEdit: Seventh", "Проход 7", "7. kesim", "局部修刀: 第7刀"},
    {"PartialEdit: Eighth", "Проход 8", "8. kesim", "局部修刀: 第8刀"},
};
