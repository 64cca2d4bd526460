// The host's EXPLODE command: block references chosen at the selection prompt are replaced by
// their block's entities, placed through each reference's transform.
#pragma once

namespace kes::ed {
void CmdExplode();
}  // namespace kes::ed
