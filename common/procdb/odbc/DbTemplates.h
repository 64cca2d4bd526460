// Templates of the process database dialogs (ids below), registered by every dialog that uses them.
#pragma once
#include "platform/win/types.h"

enum : unsigned {
  IDD_DB_EDIT_CN = 218,
  IDD_DB_EDIT_EN = 256,
  IDD_DB_EDIT_RU = 287,
  IDD_DB_EDIT_V82 = 305,
  IDD_DB_EDIT_V82_EN = 306,
  IDD_DB_EDIT_3BIT = 300,
  IDD_DB_EDIT_KIMBEL_CN = 524,
  IDD_DB_EDIT_KIMBEL_EN = 520,
  IDD_DB_EDIT_KIMBEL_RU = 522,
  IDD_DB_EDIT_DORUM = 311,
  IDD_DB_EDIT_DORUM_EN = 320,
  IDD_DB_DORUM_USER = 325,
  IDD_DB_FACTPASS = 266,
  IDD_DB_QUERY_CN = 235,
  IDD_DB_QUERY_EN = 263,
  IDD_DB_QUERY_RU = 288,
  IDD_DB_LINENAME_CN = 219,
  IDD_DB_LINENAME_EN = 257,
  IDD_DB_LINENAME_RU = 289,
};

void RegisterDbTemplates();
