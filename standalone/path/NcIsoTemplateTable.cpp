// The texts of the ISO template: member, built-in value, record offset and field size, in the
// template's member order.
#include "standalone/path/NcIsoTemplate.h"

#include <iterator>

// The rows follow the members, not the record: the header text is the fourth row but lies at
// offset 128, before the program start at 512. Together the fields fill bytes 0 to 887 without gap
// or overlap, ending with 880 + 8 = 888, where the numeric words begin. Changing an offset or size
// makes records already filed read wrongly. A field of 8 stores at most 7 bytes, the last being
// kept for the NUL.
const NcIsoTextField kNcIsoTextFields[] = {
    {&CNcIsoTemplate::m_strName, "Default Iso Code", 0, 128},
    {&CNcIsoTemplate::m_strProgramStart, "%", 512, 32},
    {&CNcIsoTemplate::m_strProgramEnd, "%", 544, 32},
    {&CNcIsoTemplate::m_strHeader, "( $POST_NAME , $POST_DATE , $POST_TIME )", 128, 128},
    {&CNcIsoTemplate::m_strStartBlock, "$COOL_ON $ $SPN_ON $ $G90 $ $G92 $COORD_X $COORD_Y $1A", 256, 128},
    {&CNcIsoTemplate::m_strEndBlock, "$COOL_OFF $ $SPN_OFF $ $PRO_STOP", 384, 128},
    {&CNcIsoTemplate::m_strPause1, "$PRO_PAUSE", 576, 32},
    {&CNcIsoTemplate::m_strPause2, "$PRO_PAUSE", 608, 32},
    {&CNcIsoTemplate::m_strBlockLetter, "N", 640, 32},
    {&CNcIsoTemplate::m_strEndOfBlock, ";", 672, 32},
    {&CNcIsoTemplate::m_strWorkOffset, "G54", 704, 8},
    {&CNcIsoTemplate::m_strSetOrigin, "G92", 712, 8},
    {&CNcIsoTemplate::m_strRapid, "G00", 720, 8},
    {&CNcIsoTemplate::m_strFeed, "F", 728, 8},
    {&CNcIsoTemplate::m_strArcCW, "G02", 736, 8},
    {&CNcIsoTemplate::m_strArcCCW, "G03", 744, 8},
    {&CNcIsoTemplate::m_strCut, "G01", 752, 8},
    {&CNcIsoTemplate::m_strPathStart, "M84", 760, 8},
    {&CNcIsoTemplate::m_strPathEnd, "M85", 768, 8},
    {&CNcIsoTemplate::m_strT1, "T86", 776, 8},
    {&CNcIsoTemplate::m_strT2, "T87", 784, 8},
    {&CNcIsoTemplate::m_strIncremental, "G91", 792, 8},
    {&CNcIsoTemplate::m_strAbsolute, "G90", 800, 8},
    {&CNcIsoTemplate::m_strCompWord, "D", 808, 8},
    {&CNcIsoTemplate::m_strCompLeft, "G41", 816, 8},
    {&CNcIsoTemplate::m_strCompRight, "G42", 824, 8},
    {&CNcIsoTemplate::m_strCompOff, "G40", 832, 8},
    {&CNcIsoTemplate::m_strG28, "G28", 840, 8},
    {&CNcIsoTemplate::m_strG29, "G29", 848, 8},
    {&CNcIsoTemplate::m_strCodeA, "A", 856, 8},
    {&CNcIsoTemplate::m_strG27, "G27", 864, 8},
    {&CNcIsoTemplate::m_strPause, "M00", 872, 8},
    {&CNcIsoTemplate::m_strEndCode, "M02", 880, 8},
};
// Taken from the array itself, so a new row reaches the loops over the table at once. The header
// declares the array without a size, so the count can be computed only here.
const int kNcIsoTextFieldCount = static_cast<int>(std::size(kNcIsoTextFields));
