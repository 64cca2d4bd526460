#include "plugin/legacy/CmdKVCreatePath.h"

CCmdKVCreatePath::~CCmdKVCreatePath() {
  Delete_EntList(m_lstChain);
  Delete_EntList(m_lstPath);
}

void CCmdKVCreatePath::Delete_EntList(CEntList& list) { legacy::DeleteEntList(list); }
