// Umbrella header of the class-library stand-in: system code includes this one line.
#pragma once
#include "platform/win/win32.h"
#include "platform/mfc/AfxBase.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/CTime.h"
#include "platform/mfc/File.h"
#include "platform/mfc/StdioFile.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/FileFind.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Coll.h"
#include "platform/mfc/TypedPtr.h"
#include "platform/mfc/ExtensionModule.h"

// Windows, dialogs, controls and GDI (the UI part of the stand-in):
#include "platform/mfc/ui/ui.h"
