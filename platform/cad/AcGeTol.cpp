/*
 * Defines the single mutable tolerance object shared by defaulted geometry queries.
 */
#include "platform/cad/AcGeTol.h"

AcGeTol AcGeContext::gTol;
