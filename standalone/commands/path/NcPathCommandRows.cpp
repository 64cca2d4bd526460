// The four path commands by curve picking, by command id.
#include "standalone/commands/path/NcCmdPath.h"

// After the command id come the texts for hole, cut, curve, side, offset and search result. The
// number is 1 in the rows with closed texts, and the flag is true in the link rows. Single rows
// borrow the link rows' search text.
const NcPathCommandRow kNcPathCommandRows[4] = {
    {34041, NcText::PathSingleHole, NcText::PathSingleCut, NcText::PathSingleCurve, NcText::PathSingleSide,
     NcText::PathSingleOffset, NcText::PathLinkSearched, 0, false},
    {34042, NcText::PathLinkHole, NcText::PathLinkCut, NcText::PathLinkCurve, NcText::PathLinkSide,
     NcText::PathLinkOffset, NcText::PathLinkSearched, 0, true},
    {34063, NcText::PathSingleClosedHole, NcText::PathSingleClosedCut, NcText::PathSingleClosedCurve,
     NcText::PathSingleClosedSide, NcText::PathSingleClosedOffset, NcText::PathLinkClosedSearched, 1, false},
    {34064, NcText::PathLinkClosedHole, NcText::PathLinkClosedCut, NcText::PathLinkClosedCurve,
     NcText::PathLinkClosedSide, NcText::PathLinkClosedOffset, NcText::PathLinkClosedSearched, 1, true},
};
