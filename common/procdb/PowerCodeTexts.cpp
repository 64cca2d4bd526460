// Power-code field texts by value. Thickness texts are nine characters and tension texts four,
// right-aligned, so that they line up in list columns.
#include "common/procdb/PowerCodeTexts.h"

const PowerCodeTextRow kPowerCodeTexts[16] = {
    // Pon       Poff     IP       Height        1VF    Tension  2VF    MA
    {"0.8uS", "3", "1", "    0-5mm", "1", " 4 N", "1", "M0"},
    {"1.2uS", "4", "2", "   5-10mm", "2", " 6 N", "2", "M1"},
    {"1.6uS", "5", "3", "  10-20mm", "3", " 8 N", "3", "M2"},
    {"2.0uS", "6", "4", "  20-40mm", "4", "10 N", "4", "M3"},
    {"4.0uS", "8", "5", "  40-80mm", "5", "12 N", "5", "M4"},
    {"6.0uS", "10", "6", " 80-160mm", "6", "14 N", "6", "M5"},
    {"8.0uS", "12", "7", "160-300mm", "7", "16 N", "7", "M6"},
    {"10.0uS", "16", "8", "300-500mm", "8", "18 N", "8", "M7"},
    {"20uS", nullptr, "9", "500-800mm", "9", nullptr, "9", "M8"},
    {"30uS", nullptr, "10", "   <800mm", "10", nullptr, "10", "M9"},
    {"40uS", nullptr, "11", nullptr, "11", nullptr, "11", "M10"},
    {"50uS", nullptr, "12", nullptr, "12", nullptr, "12", "M11"},
    {"60uS", nullptr, nullptr, nullptr, "13", nullptr, "13", "M12"},
    {"80uS", nullptr, nullptr, nullptr, "14", nullptr, "14", "M13"},
    {"100uS", nullptr, nullptr, nullptr, "15", nullptr, "15", "M14"},
    {"120uS", nullptr, nullptr, nullptr, "16", nullptr, "16", "M15"},
};
