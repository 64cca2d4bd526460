// What the plug-in hands the shared taper cut-parameter dialog: its settings record, filled from
// the settings object and the multi-cut offset settings, the settings save, and the plug-in's own
// process-database editors behind the dialog's database buttons.
#pragma once
#include "common/params/generator/TaperParamSettings.h"

// The record for one run of the dialog, the switches as they stand now. The offset settings are
// copied in; the store copies the dialog's values back into the settings and saves them.
CTaperDialogSettings PluginTaperDialogSettings();
