// Test helper: expects a statement to throw a class-library exception (a pointer) of the given
// type and frees it.
#pragma once
#include <gtest/gtest.h>

#define EXPECT_MFC_THROW(statement, ExType)                           \
  do {                                                                \
    bool kesThrown = false;                                           \
    try {                                                             \
      statement;                                                      \
    } catch (ExType* kesEx) {                                         \
      kesThrown = true;                                               \
      kesEx->Delete();                                                \
    }                                                                 \
    EXPECT_TRUE(kesThrown) << #statement " throws " #ExType;          \
  } while (0)
