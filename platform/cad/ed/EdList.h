// The host's LIST command: each entity chosen at the selection prompt prints its listing.
#pragma once

namespace kes::ed {
void CmdList();
}  // namespace kes::ed
