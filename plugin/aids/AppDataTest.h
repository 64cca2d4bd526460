// A small check of an entity's application data, reached by no command: a picked line gets a
// string appended to the data of an application the user names (registered when new).
#pragma once

void TestAppData();
