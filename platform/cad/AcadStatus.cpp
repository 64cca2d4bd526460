/*
 * Translates status codes into readable text by searching a fixed table from top to bottom. The
 * table is constant and private to this source, and the lookup keeps no state, so calls can come
 * in any order. A code without a row yields a general fallback text, so callers get a printable
 * string in each case.
 */
#include "platform/cad/AcadStatus.h"

namespace {
// One row per status: code and the text the host shows for it.
struct StatusText {
  Acad::ErrorStatus status;
  // Points to a string literal, which lives as long as the program. Callers may therefore keep the
  // returned pointer and must not free it.
  const char* text;
};

// Each text repeats the spelling of its enumerator, so the two must be changed together. Row order
// has no meaning as long as the codes differ; if two were equal, the earlier row would win.
const StatusText kStatusTexts[] = {
    {Acad::eOk, "eOk"},
    {Acad::eNotImplementedYet, "eNotImplementedYet"},
    {Acad::eNotApplicable, "eNotApplicable"},
    {Acad::eInvalidInput, "eInvalidInput"},
    {Acad::eAmbiguousInput, "eAmbiguousInput"},
    {Acad::eOutOfMemory, "eOutOfMemory"},
    {Acad::eBufferTooSmall, "eBufferTooSmall"},
    {Acad::eInvalidOpenState, "eInvalidOpenState"},
    {Acad::eNullObjectPointer, "eNullObjectPointer"},
    {Acad::eNullObjectId, "eNullObjectId"},
    {Acad::eNullPtr, "eNullPtr"},
    {Acad::eNotFound, "eNotFound"},
    {Acad::eDuplicateKey, "eDuplicateKey"},
    {Acad::eInvalidKey, "eInvalidKey"},
    {Acad::eKeyNotFound, "eKeyNotFound"},
    {Acad::eEndOfObject, "eEndOfObject"},
    {Acad::eEndOfFile, "eEndOfFile"},
    {Acad::eInvalidIndex, "eInvalidIndex"},
    {Acad::eDegenerateGeometry, "eDegenerateGeometry"},
    {Acad::eInvalidDxfCode, "eInvalidDxfCode"},
    {Acad::eBadDxfSequence, "eBadDxfSequence"},
    {Acad::eFilerError, "eFilerError"},
    {Acad::eDwgObjectImproperlyRead, "eDwgObjectImproperlyRead"},
    {Acad::eUnknownClass, "eUnknownClass"},
    {Acad::eInvalidExtents, "eInvalidExtents"},
    {Acad::eNotInDatabase, "eNotInDatabase"},
    {Acad::eAlreadyInDb, "eAlreadyInDb"},
    {Acad::eWrongDatabase, "eWrongDatabase"},
    {Acad::eWasErased, "eWasErased"},
    {Acad::eWasNotErased, "eWasNotErased"},
    {Acad::ePermanentlyErased, "ePermanentlyErased"},
    {Acad::eWasOpenForRead, "eWasOpenForRead"},
    {Acad::eWasOpenForWrite, "eWasOpenForWrite"},
    {Acad::eWasOpenForNotify, "eWasOpenForNotify"},
    {Acad::eNotOpenForRead, "eNotOpenForRead"},
    {Acad::eNotOpenForWrite, "eNotOpenForWrite"},
    {Acad::eAtMaxReaders, "eAtMaxReaders"},
    {Acad::eWasNotOpenForWrite, "eWasNotOpenForWrite"},
    {Acad::eCannotBeErasedByCaller, "eCannotBeErasedByCaller"},
    {Acad::eFileNotFound, "eFileNotFound"},
    {Acad::eFileAccessErr, "eFileAccessErr"},
    {Acad::eCantOpenFile, "eCantOpenFile"},
    {Acad::eNotThatKindOfClass, "eNotThatKindOfClass"},
    {Acad::eNoIntersections, "eNoIntersections"},
    {Acad::eNotOnCurve, "eNotOnCurve"},
    {Acad::eInvalidParameter, "eInvalidParameter"},
    {Acad::eMakeMeProxy, "eMakeMeProxy"},
    {Acad::eBadDwgHeader, "eBadDwgHeader"},
    {Acad::eRegappIdNotFound, "eRegappIdNotFound"},
    {Acad::eInvalidXDataSize, "eInvalidXDataSize"},
    {Acad::eDuplicateRecordName, "eDuplicateRecordName"},
    {Acad::eLayerNotFound, "eLayerNotFound"},
    {Acad::eMismatchedClass, "eMismatchedClass"},
    {Acad::eNoClassId, "eNoClassId"},
    {Acad::eUnknownHandle, "eUnknownHandle"},
    {Acad::eWrongObjectType, "eWrongObjectType"},
    {Acad::eCannotScaleNonUniformly, "eCannotScaleNonUniformly"},
    {Acad::eNewerDxfVersion, "eNewerDxfVersion"},
};
}  // namespace

const char* acadErrorStatusText(Acad::ErrorStatus es) {
  // For Acad::eNullPtr the loop passes the rows before it and returns "eNullPtr" at the first
  // match.
  for (const StatusText& row : kStatusTexts)
    if (row.status == es) return row.text;
  // Reached when no row matches, for example after a new status was added to the enumeration but
  // not to the table.
  return "eUnknownError";
}
