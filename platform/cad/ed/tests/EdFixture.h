// The host-session fixture under the name the editor tests use.
#pragma once
#include "platform/cad/ed/testing/HostSessionTest.h"

class EdFixture : public HostSessionTest {};
