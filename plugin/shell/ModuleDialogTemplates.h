// Every dialog template of the module and of the shared dialogs it opens, in one list: each
// dialog registers its own when it is first made; this registers them all at once (each
// registration runs once), for the checks of the templates themselves.
#pragma once

void RegisterModuleDialogTemplates();
