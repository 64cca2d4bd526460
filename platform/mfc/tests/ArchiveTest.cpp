// CArchive: plain values, strings and their length prefixes, counts, the persistent object
// format (checked against bytes written out by hand), corrupt data, collections.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/mfc/mfc.h"

namespace {

using Bytes = std::vector<BYTE>;

// Every node alive, so a test can free what a failed load left behind.
std::set<CObject*>& Live() {
  // A static inside the function is built on first use, so the set exists before the first
  // constructor inserts into it.
  static std::set<CObject*> s;
  return s;
}

class CArcNode : public CObject {
  DECLARE_SERIAL(CArcNode)
 public:
  CArcNode() { Live().insert(this); }
  ~CArcNode() override { Live().erase(this); }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      // This order is the stored format, and the load branch must read in the same one. Writing
      // the link may run Serialize of the linked node inside this call; a cycle ends because an
      // object already met goes out as its index.
      ar << m_id << m_name;
      ar << m_pLink;
    } else {
      ar >> m_id >> m_name;
      // The pointer is read as a plain CObject and then cast, so the data must really hold a node
      // or null here.
      CObject* p = nullptr;
      ar >> p;
      m_pLink = static_cast<CArcNode*>(p);
    }
  }
  LONG m_id = 0;
  CString m_name;
  // Not owned: the destructor leaves the linked node alone, which lets two nodes point at each
  // other and still be deleted one by one.
  CArcNode* m_pLink = nullptr;
};
// The class name and schema 1 go into the stream ahead of the first object of the class. A load
// that meets another schema number is refused with badSchema.
IMPLEMENT_SERIAL(CArcNode, CObject, 1)

class CArcGroup : public CObject {
  DECLARE_SERIAL(CArcGroup)
 public:
  CArcGroup() { Live().insert(this); }
  ~CArcGroup() override { Live().erase(this); }
  void Serialize(CArchive& ar) override {
    // The list goes first, so its nodes already have indexes when m_pMain is written, and m_pMain
    // then costs only a reference.
    m_nodes.Serialize(ar);
    if (ar.IsStoring()) {
      ar << m_scale << m_pMain << m_pNothing;
    } else {
      ar >> m_scale >> m_pMain;
      // Starting from a non-null value shows that reading a null tag really overwrites the
      // pointer.
      CObject* p = reinterpret_cast<CObject*>(1);
      ar >> p;
      m_pNothing = static_cast<CArcNode*>(p);
    }
  }
  CTypedPtrList<CObList, CArcNode*> m_nodes;
  double m_scale = 0;
  CArcNode* m_pMain = nullptr;
  // Left null by the tests so that a null pointer passes through the archive.
  CArcNode* m_pNothing = nullptr;
};
IMPLEMENT_SERIAL(CArcGroup, CObject, 2)

class CArcVersioned : public CObject {
  DECLARE_SERIAL(CArcVersioned)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_value;
    } else {
      // The stored schema decides what follows in the data. Schema 1 has no value, so nothing more
      // is read and m_value keeps its 7.
      m_schema = ar.GetObjectSchema();
      if (m_schema >= 2) ar >> m_value;
    }
  }
  LONG m_value = 7;
  UINT m_schema = 0;
};
// VERSIONABLE_SCHEMA lets a load accept an older schema and report it, where a plain number would
// give badSchema.
IMPLEMENT_SERIAL(CArcVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// A plain pointer must not slip through as a bool; object pointers and C strings are fine.
template <class P>
concept Storable = requires(CArchive& ar, P p) { ar << p; };
static_assert(!Storable<int*>);
static_assert(!Storable<POINT*>);
static_assert(Storable<CArcNode*>);
static_assert(Storable<const char*>);

// Bytes written by the class library's rules, built up by hand.
struct Fixture {
  // Each method appends to b and returns the fixture, so a byte layout reads as one chain.
  Bytes b;
  Fixture& Byte(BYTE v) { b.push_back(v); return *this; }
  // Low byte first: Word(0x8001) appends 01 80. Long builds on this with the low word first.
  Fixture& Word(WORD v) { Byte(BYTE(v)); return Byte(BYTE(v >> 8)); }
  Fixture& Long(DWORD v) { Word(WORD(v)); return Word(WORD(v >> 16)); }
  Fixture& Text(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
  Fixture& NewClass(WORD schema, const std::string& name) {
    // A new class is the tag 0xFFFF, the schema, the name's length as a word, and the name without
    // a terminator. For "CArcNode" that is 2 + 2 + 2 + 8 = 14 bytes.
    return Word(0xFFFF).Word(schema).Word(WORD(name.size())).Text(name);
  }
  // The one-byte length holds for strings up to 254 bytes; longer ones need the wider prefixes
  // tested in StringLengthPrefixes.
  Fixture& Str(const std::string& s) { return Byte(BYTE(s.size())).Text(s); }
};

Bytes Store(const std::function<void(CArchive&)>& write) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    write(ar);
    // The archive buffers its output, so it must be closed before the bytes in mem are complete.
    ar.Close();
  }
  mem.SeekToBegin();
  Bytes out(mem.GetLength());
  if (!out.empty()) mem.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Loads from the bytes; returns the exception cause, or -1 when nothing was thrown.
int Load(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile mem;
  if (!bytes.empty()) mem.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Writing leaves the position at the end; without the rewind the archive would find no data.
  mem.SeekToBegin();
  CArchive ar(&mem, CArchive::load);
  try {
    read(ar);
  } catch (CArchiveException* e) {
    // The cause is copied before Delete frees the exception. Abort then shuts the archive without
    // the normal close, as its data was left half read. Other exception types are not caught here
    // and fail the test.
    int cause = e->m_cause;
    e->Delete();
    ar.Abort();
    return cause;
  }
  ar.Close();
  return -1;
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Each destructor takes its own entry out of the set, which is what ends the loop. Deleting does
  // not follow links, so cyclic nodes are freed once each.
  void TearDown() override {
    // Whatever a failed load created is freed here.
    while (!Live().empty()) delete *Live().begin();
  }
};

// Two nodes of one class linked to each other: a links to b, b back to a.
Bytes TwoNodeFixture(WORD schema = 1, const std::string& name = "CArcNode") {
  // Classes and objects draw their indexes from one counter, so the class takes 1 and the nodes 2
  // and 3. A class tag is 0x8000 plus the class index, while a bare index refers to an object. The
  // parameters let a test spoil the schema or the name and keep the rest valid.
  Fixture f;
  f.NewClass(schema, name);    // class index 1
  f.Long(10).Str("a");         // object a: index 2
  f.Word(0x8001);              // a's link: a new object of class 1
  f.Long(20).Str("\xD6\xD0");  // object b: index 3, its name in GBK
  f.Word(0x0002);              // b's link: object 2 again
  return f.b;
}

TEST_F(ArchiveTest, StoresTheHandBuiltBytesAndLoadsThem) {
  CArcNode* a = new CArcNode;
  CArcNode* b = new CArcNode;
  a->m_id = 10;
  a->m_name = "a";
  b->m_id = 20;
  b->m_name = "中";
  a->m_pLink = b;
  b->m_pLink = a;
  EXPECT_EQ(Store([&](CArchive& ar) { ar << a; }), TwoNodeFixture());
  // The originals have to go before the load, because the last check expects Live() to hold just
  // the two loaded nodes.
  delete a;
  delete b;

  CObject* got = nullptr;
  ASSERT_EQ(Load(TwoNodeFixture(), [&](CArchive& ar) { got = ar.ReadObject(RUNTIME_CLASS(CArcNode)); }), -1);
  ASSERT_NE(got, nullptr);
  CArcNode* la = static_cast<CArcNode*>(got);
  ASSERT_NE(la->m_pLink, nullptr);
  EXPECT_EQ(la->m_id, 10);
  EXPECT_EQ(la->m_pLink->m_id, 20);
  EXPECT_STREQ(la->m_pLink->m_name, "中");
  EXPECT_EQ(la->m_pLink->m_pLink, la) << "the object referenced twice is one object";
  EXPECT_EQ(Live().size(), 2u);
}

TEST_F(ArchiveTest, AnOwnedReadRefusesAReferenceBack) {
  // After the two nodes: a reference back to a, then null.
  Bytes bytes = TwoNodeFixture();
  // The first word is index 2, node a, and the second is the null tag.
  bytes.insert(bytes.end(), {0x02, 0x00, 0x00, 0x00});
  // The last pointer starts non-null so that the check for null proves something.
  CObject *first = nullptr, *again = nullptr, *null = reinterpret_cast<CObject*>(1);
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) {
              first = ar.ReadObject(RUNTIME_CLASS(CArcNode));
              again = ar.ReadObject(RUNTIME_CLASS(CArcNode));
              null = ar.ReadOwnedObject(RUNTIME_CLASS(CArcNode));
            }),
            -1);
  EXPECT_EQ(again, first);
  EXPECT_EQ(null, nullptr) << "null is no reference to an object";
  // The first owned read passes even though b links back to a, since that link is read by the
  // node's own Serialize. The second one meets the bare index 2 and is refused, as the object
  // already belongs to the first caller.
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) {
              ar.ReadOwnedObject(RUNTIME_CLASS(CArcNode));
              ar.ReadOwnedObject(RUNTIME_CLASS(CArcNode));
            }),
            CArchiveException::badIndex);
}

TEST_F(ArchiveTest, ObjectGraphRoundTrip) {
  Bytes bytes;
  {
    CArcGroup g;
    CArcNode* n1 = new CArcNode;
    CArcNode* n2 = new CArcNode;
    n1->m_id = 1;
    n2->m_id = 2;
    // Storing n1 writes n2 inside it, so the list's second entry and m_pMain both go out as
    // references to n2.
    n1->m_pLink = n2;
    g.m_nodes.AddTail(n1);
    g.m_nodes.AddTail(n2);
    g.m_scale = 0.25;
    g.m_pMain = n2;
    bytes = Store([&](CArchive& ar) { ar << &g; });
    // The list holds plain pointers, so the nodes are deleted by hand; the group itself leaves
    // Live() at the end of the block.
    delete n1;
    delete n2;
  }
  CArcGroup* g = nullptr;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { ar >> g; }), -1);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->m_nodes.GetCount(), 2);
  CArcNode* n1 = g->m_nodes.GetHead();
  CArcNode* n2 = g->m_nodes.GetTail();
  EXPECT_EQ(n1->m_id, 1);
  EXPECT_EQ(n1->m_pLink, n2);
  EXPECT_EQ(n2->m_pLink, nullptr);
  EXPECT_EQ(g->m_pMain, n2);
  EXPECT_EQ(g->m_pNothing, nullptr) << "a null pointer reads back as null";
  EXPECT_DOUBLE_EQ(g->m_scale, 0.25);
  // The loaded group and its two nodes; more would mean that a reference had created a copy.
  EXPECT_EQ(Live().size(), 3u);
}

TEST_F(ArchiveTest, TruncatedDataThrowsEndOfFile) {
  const Bytes full = TwoNodeFixture();
  // The fixture is 31 bytes, so cuts of 0 to 30 bytes are tried. They fall in the class tag, the
  // name, the values and the link tags alike.
  for (size_t n = 0; n < full.size(); n++) {
    Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
    int cause = Load(cut, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArcNode)); });
    EXPECT_EQ(cause, CArchiveException::endOfFile) << "cut at " << n;
    // A cut inside b catches two half-read nodes, as b is read while a is still loading; both must
    // be gone.
    EXPECT_TRUE(Live().empty()) << "an object whose read failed is freed, cut at " << n;
  }
}

TEST_F(ArchiveTest, CorruptTagsAndClassesAreRejected) {
  auto read = [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArcNode)); };
  // Each case breaks one thing. The CArcGroup case uses that class's real schema 2, so only the
  // check against the requested class can fail. An index of 0x7FFF announces a 32-bit index after
  // it. In the last two cases the node's link is wrong: 0x0001 names the class where an object is
  // due, and 0x8002 names the object as a class.
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
  } cases[] = {
      {"unknown class name", TwoNodeFixture(1, "CNoSuchCls"), CArchiveException::badClass},
      {"wrong schema", TwoNodeFixture(2), CArchiveException::badSchema},
      {"class not derived from the requested one", Fixture().NewClass(2, "CArcGroup").b, CArchiveException::badClass},
      {"over-long class name", Fixture().NewClass(1, std::string(70, 'C')).b, CArchiveException::badClass},
      {"class that is not serialisable", Fixture().NewClass(0xFFFF, "CFile").b, CArchiveException::badClass},
      {"object index never written", Fixture().Word(0x0005).b, CArchiveException::badIndex},
      {"class index never written", Fixture().Word(0x8003).b, CArchiveException::badIndex},
      {"big object index never written", Fixture().Word(0x7FFF).Long(0x12345).b, CArchiveException::badIndex},
      {"class index used as an object", Fixture().NewClass(1, "CArcNode").Long(1).Str("").Word(0x0001).b,
       CArchiveException::badIndex},
      {"object index used as a class", Fixture().NewClass(1, "CArcNode").Long(1).Str("").Word(0x8002).Long(2).b,
       CArchiveException::badIndex},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.bytes, read), c.cause) << c.what;
  // A zero tag is valid data: it yields null without an exception, and the non-null start value
  // shows that it was stored.
  CArcNode* none = reinterpret_cast<CArcNode*>(1);
  EXPECT_EQ(Load(Fixture().Word(0).b, [&](CArchive& ar) { ar >> none; }), -1);
  EXPECT_EQ(none, nullptr);
}

TEST_F(ArchiveTest, VersionableSchemaReportsTheStoredSchema) {
  CArcVersioned* v = nullptr;
  auto read = [&](CArchive& ar) { ar >> v; };
  // The data stops after the class, so a load that read m_value for schema 1 would end in
  // endOfFile.
  ASSERT_EQ(Load(Fixture().NewClass(1, "CArcVersioned").b, read), -1);
  EXPECT_EQ(v->m_schema, 1u);
  EXPECT_EQ(v->m_value, 7);
  delete v;
  ASSERT_EQ(Load(Fixture().NewClass(2, "CArcVersioned").Long(99).b, read), -1);
  EXPECT_EQ(v->m_schema, 2u);
  EXPECT_EQ(v->m_value, 99);
  delete v;
}

TEST_F(ArchiveTest, PlainValuesAreLittleEndian) {
  // Each type is written at its own width with no padding: 1 + 2 + 4 + 4 + 4 + 8 + 2 + 1 + 1 + 8 +
  // 4 = 39 bytes.
  Bytes bytes = Store([](CArchive& ar) {
    ar << BYTE(0x12) << WORD(0x3456) << LONG(-2) << DWORD(0x89ABCDEF) << 1.5f << 2.0 << short(-3) << 'c' << true
       << LONGLONG(1) << int(5);
  });
  Fixture f;
  // LONG -2 is 0xFFFFFFFE and 1.5f is 0x3FC00000. The double 2.0 is 0x4000000000000000, so its low
  // half, zero, comes first.
  f.Byte(0x12).Word(0x3456).Long(0xFFFFFFFE).Long(0x89ABCDEF).Long(0x3FC00000).Long(0).Long(0x40000000);
  f.Word(0xFFFD).Byte('c').Byte(1).Long(1).Long(0).Long(5);
  EXPECT_EQ(bytes, f.b);
  BYTE by; WORD w; LONG l; DWORD dw; float fl; double d; short s; char c; bool b; LONGLONG ll; int i;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { ar >> by >> w >> l >> dw >> fl >> d >> s >> c >> b >> ll >> i; }), -1);
  EXPECT_EQ(by, 0x12);
  EXPECT_EQ(w, 0x3456);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(dw, 0x89ABCDEFu);
  EXPECT_EQ(fl, 1.5f);
  EXPECT_EQ(d, 2.0);
  EXPECT_EQ(s, -3);
  EXPECT_EQ(c, 'c');
  EXPECT_TRUE(b);
  EXPECT_EQ(ll, 1);
  EXPECT_EQ(i, 5);
  // Three bytes are too few for a DWORD, so the read fails and does not return a partial value.
  EXPECT_EQ(Load(Bytes{1, 2, 3}, [&](CArchive& ar) { ar >> dw; }), CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, StringLengthPrefixes) {
  // The prefix grows in steps: one byte up to 254, then FF and a word, then FF FF FF and a double
  // word. The word form ends at 65533 because FFFE marks UTF-16 and FFFF announces the wider form.
  // 70000 is 0x11170, stored as 70 11 01 00.
  struct Case {
    size_t length;
    Bytes prefix;
  } cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'x');
    // Changing every seventh character makes a lost or shifted block visible, which a run of x
    // would hide.
    for (size_t i = 0; i < c.length; i += 7) text[i] = char('a' + i % 26);
    Bytes bytes = Store([&](CArchive& ar) { ar << CString(text.c_str()); });
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix) << c.length;
    CString back;
    ASSERT_EQ(Load(bytes, [&](CArchive& ar) { ar >> back; }), -1);
    EXPECT_EQ(std::string(back.GetString(), size_t(back.GetLength())), text);
  }
}

TEST_F(ArchiveTest, StringsAreGbkOnDiskAndReadBackAsUtf8) {
  // The prefix counts the stored bytes: 中 takes three bytes in UTF-8 but two in GBK, so the length
  // is 3, not 4.
  EXPECT_EQ(Store([](CArchive& ar) { ar << CString("中a"); }), (Bytes{0x03, 0xD6, 0xD0, 'a'}));
  EXPECT_EQ(Store([](CArchive& ar) { ar << "中a"; }), (Bytes{0x03, 0xD6, 0xD0, 'a'})) << "a literal goes as a string";
  CString s;
  ASSERT_EQ(Load(Bytes{0x03, 0xD6, 0xD0, 'a'}, [&](CArchive& ar) { ar >> s; }), -1);
  EXPECT_STREQ(s, "中a");
  // A UTF-16 string (0xFF 0xFFFE marker, then its own length in characters).
  ASSERT_EQ(Load(Bytes{0xFF, 0xFE, 0xFF, 0x02, 'A', 0x00, 0x2D, 0x4E}, [&](CArchive& ar) { ar >> s; }), -1);
  // The length 2 counts UTF-16 units, four bytes here, and 2D 4E is U+4E2D, low byte first.
  EXPECT_STREQ(s, "A中");
  // A corrupt length meets the end of the data instead of exhausting memory.
  EXPECT_EQ(Load(Fixture().Byte(0xFF).Word(0xFFFF).Long(0xFFFFFFF0).Text("abc").b, [&](CArchive& ar) { ar >> s; }),
            CArchiveException::endOfFile);
  // The prefix promises five bytes and two follow.
  EXPECT_EQ(Load(Bytes{0x05, 'a', 'b'}, [&](CArchive& ar) { ar >> s; }), CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, CountsAndCollections) {
  Bytes counts = Store([](CArchive& ar) {
    // Counts have their own escape, unlike string lengths: up to 0xFFFE a plain word, from 0xFFFF
    // on the word FFFF and then 32 bits.
    ar.WriteCount(0xFFFE);
    ar.WriteCount(0xFFFF);
  });
  EXPECT_EQ(counts, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));

  CDWordArray dw;
  dw.Add(1);
  dw.Add(0x01020304);
  // The count 2 as a word, then each element as four bytes, low byte first.
  EXPECT_EQ(Store([&](CArchive& ar) { dw.Serialize(ar); }), (Bytes{2, 0, 1, 0, 0, 0, 4, 3, 2, 1}));

  CStringArray sa;
  sa.Add("甲");
  sa.Add("");
  CList<double, double> dl;
  dl.AddTail(1.25);
  dl.AddTail(-2);
  CMap<int, int, CString, const char*> m;
  m[3] = "three";
  m[40] = "forty";
  CMapStringToString ss;
  ss["k"] = "v";
  CArray<POINT, const POINT&> pts;
  pts.Add(POINT{1, 2});
  // Five collections share one archive without separators. Each must read exactly what it wrote,
  // or the next would start in the wrong place, so the load below keeps the same order and types.
  Bytes bytes = Store([&](CArchive& ar) {
    sa.Serialize(ar);
    dl.Serialize(ar);
    m.Serialize(ar);
    ss.Serialize(ar);
    pts.Serialize(ar);
  });
  CStringArray sa2;
  CList<double, double> dl2;
  CMap<int, int, CString, const char*> m2;
  CMapStringToString ss2;
  CArray<POINT, const POINT&> pts2;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) {
              sa2.Serialize(ar);
              dl2.Serialize(ar);
              m2.Serialize(ar);
              ss2.Serialize(ar);
              pts2.Serialize(ar);
            }),
            -1);
  ASSERT_EQ(sa2.GetSize(), 2);
  EXPECT_STREQ(sa2[0], "甲");
  EXPECT_EQ(dl2.GetCount(), 2);
  EXPECT_EQ(dl2.GetTail(), -2.0);
  CString v;
  // Looked up by key, as the test does not rely on the order in which a map stores its entries.
  EXPECT_TRUE(m2.Lookup(40, v));
  EXPECT_STREQ(v, "forty");
  EXPECT_TRUE(ss2.Lookup("k", v));
  EXPECT_STREQ(v, "v");
  ASSERT_EQ(pts2.GetSize(), 1);
  EXPECT_EQ(pts2[0].y, 2);

  // A count far beyond the data ends in endOfFile, not in a huge allocation.
  CDWordArray big;
  // The count claims 0x7FFFFFF0 elements while only one is there.
  EXPECT_EQ(Load(Fixture().Word(0xFFFF).Long(0x7FFFFFF0).Long(1).b, [&](CArchive& ar) { big.Serialize(ar); }),
            CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, LoadingOverAFileLeavesItJustAfterTheData) {
  char tmpl[] = "/tmp/kes_arc_XXXXXX";
  int fd = mkstemp(tmpl);
  ASSERT_GE(fd, 0);
  // mkstemp creates the file and leaves it open; only the name is needed, because CFile opens it
  // again.
  close(fd);
  {
    CFile f(tmpl, CFile::modeCreate | CFile::modeWrite);
    // Declared after the file, the archive is destroyed first and can still write its last buffer
    // into the open file.
    CArchive ar(&f, CArchive::store, 128);
    for (int i = 0; i < 1000; i++) ar << LONG(i);  // more than the buffer holds
  }
  CFile f(tmpl, CFile::modeRead);
  EXPECT_EQ(f.GetLength(), 4000u);
  {
    CArchive ar(&f, CArchive::load);
    LONG a, b;
    // This takes 8 bytes, though the archive may have read much more of the file into its buffer.
    ar >> a >> b;
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ar.GetFile(), &f);
    EXPECT_TRUE(ar.IsLoading());
  }
  EXPECT_EQ(f.GetPosition(), 8u) << "bytes read ahead are given back on close";
  f.Close();
  CFile::Remove(tmpl);
}

TEST_F(ArchiveTest, MappedObjectsAreWrittenAndReadAsReferences) {
  CArcNode outside;
  EXPECT_EQ(Store([&](CArchive& ar) {
              // Mapping gives the object index 1 before anything is written, so storing it yields
              // just that reference, with no class or contents.
              ar.MapObject(&outside);
              ar << &outside;
            }),
            (Bytes{0x01, 0x00}));
  CObject* got = nullptr;
  ASSERT_EQ(Load(Bytes{0x01, 0x00}, [&](CArchive& ar) {
              // The reader has to map the same objects in the same order as the writer, since the
              // data holds only the index.
              ar.MapObject(&outside);
              got = ar.ReadObject(RUNTIME_CLASS(CArcNode));
            }),
            -1);
  // No new object is made. The one on the stack leaves Live() by its destructor, before TearDown
  // deletes what remains there.
  EXPECT_EQ(got, &outside);
}

TEST_F(ArchiveTest, WritingToALoadingArchiveFails) {
  EXPECT_EQ(Load(Bytes{1}, [](CArchive& ar) { ar << BYTE(1); }), CArchiveException::readOnly);
}

}  // namespace
