// The names the user gives the control cards: filed in the controller's Quorlan.INI, section
// "CardName", under the card's identity word in decimal, so that a name follows the card and not
// the slot it sits in.
#pragma once
#include "platform/mfc/mfc.h"

// Address of the identity word in the card's configuration memory.
constexpr DWORD kNcCardIdentityAddress = 0x17F00;

// "<program folder>\Quorlan.INI".
CString NcCardNameFile();
// The identity word of card n; false when the card's device cannot be opened.
bool NcReadCardIdentity(int n, int& id);
// The name filed for an identity, or the text "%d-Card" with the card number when none is filed;
// at most 127 characters.
CString NcCardNameOf(int id, int n);
// Files the name under the identity.
void NcWriteCardName(int id, const CString& name);
