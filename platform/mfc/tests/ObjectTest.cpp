// Run-time class information, dynamic creation and the exception macros.
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"
#include "platform/win/debug.h"

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
// The second argument names the base class. It links the class records into the chain that
// IsKindOf and IsDerivedFrom follow, so it has to match the real base.
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircleShape : public CShape {
  DECLARE_DYNCREATE(CCircleShape)
 public:
  int radius = 3;
};
IMPLEMENT_DYNCREATE(CCircleShape, CShape)

TEST(RuntimeClass, KindOfAndNames) {
  CCircleShape c;
  EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CCircleShape)));
  CShape s;
  EXPECT_FALSE(s.IsKindOf(RUNTIME_CLASS(CCircleShape)));
  EXPECT_STREQ(c.GetRuntimeClass()->m_lpszClassName, "CCircleShape");
  EXPECT_EQ(RUNTIME_CLASS(CCircleShape)->m_nObjectSize, static_cast<int>(sizeof(CCircleShape)));
  // The schema 0xFFFF marks a class without serialization support, which is why IsSerializable is
  // false below.
  EXPECT_EQ(RUNTIME_CLASS(CCircleShape)->m_wSchema, 0xFFFFu);
  EXPECT_FALSE(c.IsSerializable());
  EXPECT_TRUE(RUNTIME_CLASS(CCircleShape)->IsDerivedFrom(RUNTIME_CLASS(CShape)));
  EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircleShape)));
}

TEST(RuntimeClass, CreateByNameOnlyForDynCreate) {
  EXPECT_EQ(CRuntimeClass::FromName("CCircleShape"), RUNTIME_CLASS(CCircleShape));
  EXPECT_EQ(CRuntimeClass::FromName("ccircleshape"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
  // The object is created on the heap from its class name and belongs to the caller, who deletes
  // it. Its radius of 3 shows that the default constructor ran.
  CObject* o = CRuntimeClass::CreateObject("CCircleShape");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CCircleShape)));
  EXPECT_EQ(static_cast<CCircleShape*>(o)->radius, 3);
  delete o;
  // CShape is declared with DECLARE_DYNAMIC, which records class information but no way to create
  // an object, so the result is null.
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
  EXPECT_TRUE(CRuntimeClass::FromName("CFileException") != nullptr);
}

TEST(Exceptions, CatchMacrosFreeTheExceptionOnce) {
  int caught = 0;
  TRY {
    AfxThrowFileException(CFileException::fileNotFound, 2, "a.txt");
  }
  CATCH(CFileException, e) {
    caught = e->m_cause;
    EXPECT_STREQ(e->m_strFileName, "a.txt");
    EXPECT_EQ(e->m_lOsError, 2);
    e->Delete();  // deleting inside the block as well must not double-free
  }
  END_CATCH
  EXPECT_EQ(caught, CFileException::fileNotFound);

  CException* seen = nullptr;
  TRY {
    TRY { AfxThrowArchiveException(CArchiveException::badClass); }
    CATCH(CFileException, e) { ADD_FAILURE() << "wrong handler"; }
    AND_CATCH(CArchiveException, e) {
      // The address is kept to prove that the outer handler receives the same object and not a
      // copy.
      seen = e;
      // Passes the current exception on, so the inner block must not free it on the way out.
      THROW_LAST();
    }
    END_CATCH
  }
  CATCH_ALL(e) {
    EXPECT_EQ(e, seen) << "rethrown object reaches the outer handler alive";
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    char msg[200];
    EXPECT_TRUE(e->GetErrorMessage(msg, sizeof msg));
  }
  // Leaving the handler frees the exception. After this, seen may be used as an address to look up
  // but not dereferenced.
  END_CATCH_ALL
  EXPECT_FALSE(AfxIsLiveException(seen));
}

TEST(Exceptions, StackExceptionIsNotDeleted) {
  CFileException fe(CFileException::sharingViolation, 32, "x");
  // The object lives on the stack, so automatic deletion is switched off; Delete then leaves it
  // intact and its fields can still be read.
  fe.m_bAutoDelete = FALSE;
  fe.Delete();
  EXPECT_EQ(fe.m_cause, CFileException::sharingViolation);
  EXPECT_EQ(CFileException::OsErrorToException(32), CFileException::sharingViolation);
  EXPECT_EQ(CFileException::ErrnoToException(ENOENT), CFileException::fileNotFound);
  char msg[64];
  EXPECT_TRUE(fe.GetErrorMessage(msg, sizeof msg));
  EXPECT_STREQ(msg, "A sharing violation occurred while accessing x.");
}

}  // namespace

namespace {

TEST(Trace, GoesToOutputDebugStringWithCStringArguments) {
  std::string seen;
  kes::DebugHook old = kes::SetDebugHook([&](std::string_view text) { seen.append(text); });
  CString name("刀具");
  TRACE("%s=%d\n", name, 3);
  TRACE0("done");
  // The earlier hook goes back before the test ends, because the lambda refers to the local string
  // seen.
  kes::SetDebugHook(old);
  EXPECT_EQ(seen, "刀具=3\ndone");
}

}  // namespace
