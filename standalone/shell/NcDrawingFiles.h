// The drawing-file actions of the view: DXF import, 3B import and DXF export. Each asks for its
// file and tells what went wrong; the readers and the writer themselves take a file name.
#pragma once
#include "platform/mfc/mfc.h"

class CNc3BImporter;
class CNcCommandView;
class CNcDoc;

// Asks for a DXF file and imports it; "Reading dxf-file error!" when it cannot be read (a
// command-line run then ends with a failure status), else the line of what the import left out,
// when it left something out, and "Nothing was imported from <file>." on the command line when it
// brought nothing (a failure status too). One undo step in every case but a cancelled dialog.
void NcImportDxfFile(CNcDoc* pDocument, CNcCommandView* pView);
// Asks for a 3B program and lets the importer read it (CNc3BImporter::ImportFile, which says when
// nothing was imported); the importer's undo step ends with the importer.
void NcImport3BFile(CNc3BImporter& importer);
// Asks for the file (named "Brennic" at first; replacing one is asked for) and writes the view's
// drawing; "Create file failed!" when it cannot be written. FALSE when nothing was written
// (cancelled or failed).
BOOL NcExportDxfFile(CNcCommandView* pView);
