// The load-time start-up of the module and what unloading checks and undoes.
#pragma once

// String set, settings, menus and the custom entity classes. False when a class name is held by a
// class of another origin: nothing is registered then and the reason is on the command line.
bool InitApplication();
// The banner on the host's command line.
void PrintBanner();
// The module's build time in the form "Fri Dec 11 09:52:43 2020".
const char* ModuleBuildTime();

// True when the drawing holds an entity of one of the module's classes (erased ones included,
// since undo can bring them back).
bool DrawingHoldsModuleEntities();
// Takes the module's entity classes out of the class dictionary; their code leaves with the
// module.
void UnregisterEntityClasses();
