/*
 * Keeps an in-memory model of a CAD host's menus and toolbars and serves it both through COM-style
 * automation interfaces and through plain functions. One Model, reached through M() and built on
 * first use, owns the objects: groups hold pop-ups and toolbars, these hold items, and the menu
 * bar lists pop-ups from the groups. LoadMenuFile turns the text of a menu file into a new group
 * and then places pop-ups that were waiting for it, while MenuBarContents and ToolbarContents copy
 * the state out. Many interface methods ask Fails first, so a failure planned with
 * FailAutomationCall can be played out. Reference counts are kept for reporting and do not end an
 * object's life; ResetAutomation does that.
 */
#include "platform/cad/ed/AcadAutomation.h"

#include <algorithm>
#include <cwchar>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/cad/ed/EdText.h"
#include "platform/win/codec.h"
#include "platform/win/paths.h"

// QueryInterface compares against these, and each Com class takes its own as a template argument.
// The nine menu and toolbar identifiers below differ in the last byte alone, so an added one needs
// a last byte not yet used.
const IID IID_IAcadApplication = {0x93BC4E71, 0xAFE7, 0x4AA7, {0xBC, 0x07, 0xF8, 0x0A, 0xCD, 0xB6, 0x72, 0xD5}};
const IID IID_IAcadMenuGroups = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
const IID IID_IAcadMenuGroup = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};
const IID IID_IAcadPopupMenus = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03}};
const IID IID_IAcadPopupMenu = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04}};
const IID IID_IAcadPopupMenuItem = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05}};
const IID IID_IAcadToolbars = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06}};
const IID IID_IAcadToolbar = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07}};
const IID IID_IAcadToolbarItem = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08}};
const IID IID_IAcadMenuBar = {0x4B6E1A01, 0x5C2D, 0x4E11, {0x9A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09}};

namespace kes::ed {

// The lead byte decides how many bytes are read, and each code point becomes one wchar_t, with no
// surrogate pairs. For example C3 A9 gives (3 << 6) | 0x29 = 0xE9.
std::wstring Utf8ToWide(const std::string& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // This replacement character and the length of 1 stand when no branch below matches, as for a
    // stray continuation byte or a sequence cut off by the end of the string. The loop therefore
    // moves on in every case.
    uint32_t cp = 0xFFFD;
    int len = 1;
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 6 && i + 1 < s.size()) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); len = 2; }
    else if ((c >> 4) == 14 && i + 2 < s.size()) { cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); len = 3; }
    else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      len = 4;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
  return out;
}

// Reads one code point per element, the form Utf8ToWide writes, and stops at the first zero; null
// gives an empty string. For example 0x20AC falls in the three-byte branch and becomes E2 82 AC.
std::string WideToUtf8(const wchar_t* s) {
  std::string out;
  if (s == nullptr) return out;
  for (; *s; ++s) {
    uint32_t cp = static_cast<uint32_t>(*s);
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) { out.push_back(static_cast<char>(0xC0 | (cp >> 6))); out.push_back(static_cast<char>(0x80 | (cp & 0x3F))); }
    else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

namespace {
// References held over all objects together. AddRef and Release move it in step with the object's
// own count.
int64_t g_refs = 0;
// Planned failures: method name to the number of calls still to fail. The map is a local static,
// so it exists on first use whatever the order of static initialisation.
std::map<std::string, int>& Failures() {
  static std::map<std::string, int> f;
  return f;
}

// Asking uses up one planned failure, so a method must ask once per call. After
// FailAutomationCall("IAcadToolbar::Dock", 2) the first two Dock calls return E_FAIL and the third
// goes through.
bool Fails(const char* method) {
  auto it = Failures().find(method);
  if (it == Failures().end() || it->second <= 0) return false;
  --it->second;
  return true;
}

// The new string belongs to whoever receives it, who frees it with SysFreeString.
BSTR Alloc(const std::wstring& s) { return SysAllocString(s.c_str()); }
// A null BSTR is a valid empty string by COM convention, so it must not reach the std::wstring
// constructor.
std::wstring Str(BSTR b) { return b ? std::wstring(b) : std::wstring(); }
// Drops each ampersand, so "F&ormat" becomes "Format" and callers can name a menu as the user
// reads it.
std::wstring NoMnemonic(const std::wstring& s) {
  std::wstring r;
  for (wchar_t c : s)
    if (c != L'&') r.push_back(c);
  return r;
}
// Goes through UTF-8 because EqualNoCase is given narrow strings here.
bool SameName(const std::wstring& a, const std::wstring& b) { return EqualNoCase(WideToUtf8(a.c_str()), WideToUtf8(b.c_str())); }

// An index given as a variant: an integer, or a name looked up with nameAt.
template <class NameAt>
bool IndexOf(const VARIANT& v, size_t count, NameAt nameAt, size_t& out) {
  // Integers are widened to a signed 64-bit value, so a negative index stays negative and fails
  // the range check after the switch. Valid numbers run from 0 to count - 1.
  int64_t i = -1;
  switch (v.vt) {
    case VT_I2: i = v.iVal; break;
    case VT_I4: case VT_INT: i = v.lVal; break;
    case VT_UI1: i = v.bVal; break;
    case VT_UI4: case VT_UINT: i = static_cast<std::ptrdiff_t>(v.ulVal); break;
    case VT_BSTR:
      // With duplicate names the first one in list order wins.
      for (size_t k = 0; k < count; ++k)
        if (SameName(nameAt(k), Str(v.bstrVal))) { out = k; return true; }
      return false;
    default: return false;
  }
  if (i < 0 || static_cast<size_t>(i) >= count) return false;
  out = static_cast<size_t>(i);
  return true;
}

// A place to insert at: an integer (past the end appends).
bool PlaceOf(const VARIANT& v, size_t count, size_t& out) {
  // Unlike IndexOf, this takes no names, and an empty variant means the end. With count 3, both 7
  // and an empty variant give 3, while -1 is refused.
  int64_t i;
  switch (v.vt) {
    case VT_I2: i = v.iVal; break;
    case VT_I4: case VT_INT: i = v.lVal; break;
    case VT_UI4: case VT_UINT: i = static_cast<std::ptrdiff_t>(v.ulVal); break;
    case VT_EMPTY: i = static_cast<std::ptrdiff_t>(count); break;
    default: return false;
  }
  if (i < 0) return false;
  // The result may equal count, which is right for an insertion position but would be out of range
  // as an element index.
  out = std::min(static_cast<size_t>(i), count);
  return true;
}

// A common base with a virtual destructor lets Model::all own and correctly destroy objects that
// implement unrelated interfaces.
struct ObjBase {
  virtual ~ObjBase() = default;
};

template <class I, const IID& kIid>
class Com : public I, public ObjBase {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // Asked after the out pointer is cleared, so a planned failure still leaves null there.
    if (Fails("IUnknown::QueryInterface")) return E_FAIL;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kIid) {
      *ppv = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { ++g_refs; return ++m_refs; }
  ULONG Release() override {
    // An extra Release does nothing, which keeps both this count and g_refs from falling below
    // zero.
    if (m_refs == 0) return 0;
    --g_refs;
    // Reaching zero does not delete the object: the model's lists may still point to it, and its
    // storage belongs to Model::all.
    return --m_refs;
  }

 private:
  // Starts at 0, not 1, because the model's own hold is not counted. OutstandingAutomationRefs
  // thus reports the references handed out and not yet released.
  ULONG m_refs = 0;
};

// Hands an object to a caller with a reference.
template <class T, class I>
HRESULT Give(T* obj, I** out) {
  if (out == nullptr) return E_POINTER;
  *out = obj;
  // The caller owns this reference and must release it. A null object, such as the parent of a
  // deleted item, writes null and returns E_FAIL.
  if (obj) obj->AddRef();
  return obj ? S_OK : E_FAIL;
}

// A text property handed out as a new BSTR.
HRESULT OutText(BSTR* b, const std::wstring& s, const char* method) {
  // The pointer is checked before Fails, so a call with a null pointer does not use up a planned
  // failure.
  if (!b) return E_POINTER;
  if (Fails(method)) return E_FAIL;
  *b = Alloc(s);
  return S_OK;
}

// The Count of a collection.
template <class T>
HRESULT CountOf(const std::vector<T*>& v, LONG* n, const char* method) {
  if (!n) return E_POINTER;
  if (Fails(method)) return E_FAIL;
  *n = static_cast<LONG>(v.size());
  return S_OK;
}

// The Item of a collection, by number or by the name held in the member `name`.
template <class T, class I>
HRESULT ItemOf(const std::vector<T*>& v, const VARIANT& index, I** out, const char* method,
               std::wstring T::*name) {
  if (Fails(method)) return E_FAIL;
  size_t i;
  // The pointer to member lets one lookup serve lists whose elements are known by different
  // fields: pop-ups by m_name, menu items by m_label.
  if (!IndexOf(index, v.size(), [&](size_t k) { return v[k]->*name; }, i)) return E_INVALIDARG;
  return Give(v[i], out);
}

// Where an object stands in its parent's list (fails once it is deleted).
template <class T, class P>
HRESULT IndexIn(const P* parent, std::vector<T*> P::*list, const T* obj, LONG* n) {
  // The position is searched for on each call instead of being stored, so it stays right when
  // neighbours are inserted or deleted. It counts from 0.
  if (!n) return E_POINTER;
  if (parent == nullptr) return E_FAIL;
  auto& v = parent->*list;
  auto it = std::find(v.begin(), v.end(), obj);
  if (it == v.end()) return E_FAIL;
  *n = static_cast<LONG>(it - v.begin());
  return S_OK;
}

// Deletes an object from its parent's list; the object stays valid but parentless.
template <class T, class P>
HRESULT DetachFrom(P*& parent, std::vector<T*> P::*list, T* obj, const char* method) {
  // The parent argument is a reference to the object's own field, so clearing it below changes the
  // object itself.
  if (Fails(method)) return E_FAIL;
  if (parent == nullptr) return E_FAIL;
  auto& v = parent->*list;
  v.erase(std::remove(v.begin(), v.end(), obj), v.end());
  // From here IndexIn and a second Delete see a null parent and return E_FAIL. The memory stays
  // with Model::all, so a caller's pointer remains usable.
  parent = nullptr;
  return S_OK;
}

class PopupImpl;
class GroupImpl;
class ToolbarImpl;

// The whole state of the host's menus. The lists hold plain pointers to objects owned by `all`, so
// taking something off a list never frees it.
struct Model {
  std::vector<std::unique_ptr<ObjBase>> all;  // every object ever made; deleted ones stay valid
  std::vector<GroupImpl*> groups;
  // Pop-ups in the order they stand on the bar. One stands here at most once, because PutOnBar and
  // InsertPopupInMenuBar test OnBar before they insert.
  std::vector<PopupImpl*> menuBar;
  // Pop-ups to put on the menu bar once their group is loaded: group, menu, place.
  struct Waiting {
    std::string group, menu;
    int place;
  };
  std::vector<Waiting> waiting;
  template <class T, class... A>
  T* Make(A&&... a) {
    // The object is fully built before it is added to the list, so a constructor may call Make
    // itself, as GroupImpl's does for its two collections.
    auto p = std::make_unique<T>(std::forward<A>(a)...);
    T* raw = p.get();
    all.push_back(std::move(p));
    return raw;
  }
};
// Declared here because the classes below use the model, while its definition needs BuildBase and
// so those classes complete.
Model& M();

// Makes a new item and inserts it at a place of a list (past the end appends).
template <class T, class I, class... A>
HRESULT InsertItem(std::vector<T*>& v, const VARIANT& index, I** out, A&&... a) {
  size_t place;
  // The place is checked before the item is made, so a refused index changes nothing.
  if (!PlaceOf(index, v.size(), place)) return E_INVALIDARG;
  T* item = M().Make<T>(std::forward<A>(a)...);
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(place), item);
  // A caller that does not want the new item may pass null; the item is inserted all the same and
  // no reference is counted.
  if (out == nullptr) return S_OK;
  return Give(item, out);
}

// One entry of a pop-up menu, either a command or a separator. Its place is not stored here but
// follows from the parent's m_items.
class PopupItemImpl : public Com<IAcadPopupMenuItem, IID_IAcadPopupMenuItem> {
 public:
  PopupItemImpl(PopupImpl* parent, std::wstring label, std::wstring macro, AcMenuItemType type)
      : m_parent(parent), m_label(std::move(label)), m_macro(std::move(macro)), m_type(type) {}
  HRESULT get_Label(BSTR* b) override { return OutText(b, m_label, "IAcadPopupMenuItem::get_Label"); }
  HRESULT put_Label(BSTR b) override {
    if (Fails("IAcadPopupMenuItem::put_Label")) return E_FAIL;
    m_label = Str(b);
    return S_OK;
  }
  HRESULT get_Macro(BSTR* b) override { return OutText(b, m_macro, "IAcadPopupMenuItem::get_Macro"); }
  HRESULT get_Index(LONG* n) override;
  HRESULT get_Type(AcMenuItemType* t) override {
    if (!t) return E_POINTER;
    *t = m_type;
    return S_OK;
  }
  HRESULT get_Parent(IAcadPopupMenu** p) override;
  HRESULT Delete() override;

  // Null once the item is deleted; get_Parent and get_Index then fail.
  PopupImpl* m_parent;
  std::wstring m_label, m_macro;
  AcMenuItemType m_type;
};

// A pop-up menu belonging to a group. Being on the menu bar is a separate matter: the bar's list
// in the model decides it, so a pop-up can leave the bar and return with its items intact.
class PopupImpl : public Com<IAcadPopupMenu, IID_IAcadPopupMenu> {
 public:
  PopupImpl(GroupImpl* group, std::wstring name) : m_group(group), m_name(std::move(name)) {}
  HRESULT get_Name(BSTR* b) override { return OutText(b, m_name, "IAcadPopupMenu::get_Name"); }
  HRESULT get_NameNoMnemonic(BSTR* b) override {
    return OutText(b, NoMnemonic(m_name), "IAcadPopupMenu::get_NameNoMnemonic");
  }
  HRESULT get_Count(LONG* n) override { return CountOf(m_items, n, "IAcadPopupMenu::get_Count"); }
  HRESULT get_OnMenuBar(VARIANT_BOOL* b) override {
    if (!b) return E_POINTER;
    *b = OnBar() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // By name the whole label is compared, ampersand included: "&Save" finds the item, "Save" does
  // not.
  HRESULT Item(VARIANT index, IAcadPopupMenuItem** out) override {
    return ItemOf(m_items, index, out, "IAcadPopupMenu::Item", &PopupItemImpl::m_label);
  }
  HRESULT AddMenuItem(VARIANT index, BSTR label, BSTR macro, IAcadPopupMenuItem** out) override {
    if (Fails("IAcadPopupMenu::AddMenuItem")) return E_FAIL;
    return Insert(index, Str(label), Str(macro), acMenuItem, out);
  }
  HRESULT AddSeparator(VARIANT index, IAcadPopupMenuItem** out) override {
    if (Fails("IAcadPopupMenu::AddSeparator")) return E_FAIL;
    // A separator has neither label nor macro; the type alone marks it.
    return Insert(index, L"", L"", acMenuSeparator, out);
  }
  HRESULT InsertInMenuBar(VARIANT index) override {
    if (Fails("IAcadPopupMenu::InsertInMenuBar")) return E_FAIL;
    return PutOnBar(index);
  }
  HRESULT RemoveFromMenuBar() override {
    if (Fails("IAcadPopupMenu::RemoveFromMenuBar")) return E_FAIL;
    auto& bar = M().menuBar;
    auto it = std::find(bar.begin(), bar.end(), this);
    // A pop-up that is not on the bar gives E_FAIL, not a silent success.
    if (it == bar.end()) return E_FAIL;
    bar.erase(it);
    return S_OK;
  }

  bool OnBar() const { return std::find(M().menuBar.begin(), M().menuBar.end(), this) != M().menuBar.end(); }
  // A pop-up already on the bar is refused rather than moved. With the host's own 11 pop-ups in
  // place, index 10 puts the new one before Help, and 11, a higher number or an empty variant puts
  // it after.
  HRESULT PutOnBar(const VARIANT& index) {
    size_t place;
    if (OnBar() || !PlaceOf(index, M().menuBar.size(), place)) return E_INVALIDARG;
    M().menuBar.insert(M().menuBar.begin() + static_cast<std::ptrdiff_t>(place), this);
    return S_OK;
  }
  HRESULT Insert(const VARIANT& index, std::wstring label, std::wstring macro, AcMenuItemType type,
                 IAcadPopupMenuItem** out) {
    return InsertItem(m_items, index, out, this, std::move(label), std::move(macro), type);
  }

  GroupImpl* m_group;
  std::wstring m_name;
  std::wstring m_alias;  // the "**alias" of a pop-up loaded from a menu file
  std::vector<PopupItemImpl*> m_items;
};

// This and the next two methods stand after PopupImpl because they need its full definition, for
// its m_items and for the conversion to IAcadPopupMenu.
HRESULT PopupItemImpl::get_Index(LONG* n) { return IndexIn(m_parent, &PopupImpl::m_items, this, n); }

HRESULT PopupItemImpl::get_Parent(IAcadPopupMenu** p) { return Give(m_parent, p); }

HRESULT PopupItemImpl::Delete() {
  return DetachFrom(m_parent, &PopupImpl::m_items, this, "IAcadPopupMenuItem::Delete");
}

// One entry of a toolbar: a button, a flyout or a separator, with the names of its small and large
// bitmaps kept as plain text.
class ToolbarItemImpl : public Com<IAcadToolbarItem, IID_IAcadToolbarItem> {
 public:
  ToolbarItemImpl(ToolbarImpl* parent, std::wstring name, std::wstring help, std::wstring macro, AcToolbarItemType type)
      : m_parent(parent), m_name(std::move(name)), m_help(std::move(help)), m_macro(std::move(macro)), m_type(type) {}
  HRESULT get_Name(BSTR* b) override { return OutText(b, m_name, "IAcadToolbarItem::get_Name"); }
  HRESULT get_HelpString(BSTR* b) override { return OutText(b, m_help, "IAcadToolbarItem::get_HelpString"); }
  HRESULT get_Macro(BSTR* b) override { return OutText(b, m_macro, "IAcadToolbarItem::get_Macro"); }
  HRESULT get_Index(LONG* n) override;
  HRESULT get_Type(AcToolbarItemType* t) override {
    if (!t) return E_POINTER;
    *t = m_type;
    return S_OK;
  }
  HRESULT SetBitmaps(BSTR small, BSTR large) override {
    if (Fails("IAcadToolbarItem::SetBitmaps")) return E_FAIL;
    m_small = Str(small);
    m_large = Str(large);
    return S_OK;
  }
  HRESULT GetBitmaps(BSTR* small, BSTR* large) override {
    if (!small || !large) return E_POINTER;
    *small = Alloc(m_small);
    *large = Alloc(m_large);
    return S_OK;
  }
  HRESULT Delete() override;

  ToolbarImpl* m_parent;
  std::wstring m_name, m_help, m_macro, m_small, m_large;
  AcToolbarItemType m_type;
};

// A toolbar belonging to a group, with its buttons in order and its docked or floating state.
class ToolbarImpl : public Com<IAcadToolbar, IID_IAcadToolbar> {
 public:
  ToolbarImpl(GroupImpl* group, std::wstring name) : m_group(group), m_name(std::move(name)) {}
  HRESULT get_Name(BSTR* b) override { return OutText(b, m_name, "IAcadToolbar::get_Name"); }
  HRESULT get_Count(LONG* n) override { return CountOf(m_items, n, "IAcadToolbar::get_Count"); }
  HRESULT get_DockStatus(AcToolbarDockStatus* s) override {
    if (!s) return E_POINTER;
    *s = m_dock;
    return S_OK;
  }
  HRESULT Item(VARIANT index, IAcadToolbarItem** out) override {
    return ItemOf(m_items, index, out, "IAcadToolbar::Item", &ToolbarItemImpl::m_name);
  }
  HRESULT AddToolbarButton(VARIANT index, BSTR name, BSTR help, BSTR macro, VARIANT flyout,
                           IAcadToolbarItem** out) override {
    if (Fails("IAcadToolbar::AddToolbarButton")) return E_FAIL;
    // Only a boolean variant that is not false asks for a flyout. A variant of another type, as
    // when an optional argument is left out, gives an ordinary button.
    bool isFlyout = flyout.vt == VT_BOOL && flyout.boolVal != VARIANT_FALSE;
    return Insert(index, Str(name), Str(help), Str(macro), isFlyout ? acToolbarFlyout : acToolbarButton, out);
  }
  HRESULT AddSeparator(VARIANT index, IAcadToolbarItem** out) override {
    if (Fails("IAcadToolbar::AddSeparator")) return E_FAIL;
    return Insert(index, L"", L"", L"", acToolbarSeparator, out);
  }
  HRESULT Dock(AcToolbarDockStatus side) override {
    if (Fails("IAcadToolbar::Dock")) return E_FAIL;
    // Only the four sides are accepted here; a toolbar is made to float through Float.
    if (side < acToolbarDockTop || side > acToolbarDockRight) return E_INVALIDARG;
    // m_top and m_left are left alone, so the last floating place is remembered while the toolbar
    // is docked.
    m_dock = side;
    return S_OK;
  }
  // The third argument is accepted but not used.
  HRESULT Float(LONG top, LONG left, LONG) override {
    if (Fails("IAcadToolbar::Float")) return E_FAIL;
    m_dock = acToolbarFloating;
    m_top = top;
    m_left = left;
    return S_OK;
  }
  HRESULT Delete() override;

  HRESULT Insert(const VARIANT& index, std::wstring name, std::wstring help, std::wstring macro, AcToolbarItemType type,
                 IAcadToolbarItem** out) {
    return InsertItem(m_items, index, out, this, std::move(name), std::move(help), std::move(macro), type);
  }

  GroupImpl* m_group;
  std::wstring m_name;
  std::vector<ToolbarItemImpl*> m_items;
  AcToolbarDockStatus m_dock = acToolbarFloating;
  LONG m_top = 0, m_left = 0;  // where it floats
};

HRESULT ToolbarItemImpl::get_Index(LONG* n) { return IndexIn(m_parent, &ToolbarImpl::m_items, this, n); }

HRESULT ToolbarItemImpl::Delete() {
  return DetachFrom(m_parent, &ToolbarImpl::m_items, this, "IAcadToolbarItem::Delete");
}

// The collection of a group's pop-ups. It keeps no list of its own and reads m_popups on each
// call, so it shows later additions at once.
class PopupsImpl : public Com<IAcadPopupMenus, IID_IAcadPopupMenus> {
 public:
  explicit PopupsImpl(GroupImpl* g) : m_group(g) {}
  HRESULT get_Count(LONG* n) override;
  HRESULT Item(VARIANT index, IAcadPopupMenu** out) override;
  HRESULT Add(BSTR name, IAcadPopupMenu** out) override;
  HRESULT InsertMenuInMenuBar(BSTR name, VARIANT index) override;
  HRESULT RemoveMenuFromMenuBar(VARIANT index) override;
  GroupImpl* m_group;
};

class ToolbarsImpl : public Com<IAcadToolbars, IID_IAcadToolbars> {
 public:
  explicit ToolbarsImpl(GroupImpl* g) : m_group(g) {}
  HRESULT get_Count(LONG* n) override;
  HRESULT Item(VARIANT index, IAcadToolbar** out) override;
  HRESULT Add(BSTR name, IAcadToolbar** out) override;
  GroupImpl* m_group;
};

// A menu group: the owner in name of its pop-ups and toolbars, whose lists it keeps, and of the
// two collection objects that expose them.
class GroupImpl : public Com<IAcadMenuGroup, IID_IAcadMenuGroup> {
 public:
  GroupImpl(std::wstring name, std::wstring file) : m_name(std::move(name)), m_file(std::move(file)) {
    // This goes through M() while the group is still being built, so the model must already be
    // reachable; see the order kept in M().
    m_menus = M().Make<PopupsImpl>(this);
    m_toolbars = M().Make<ToolbarsImpl>(this);
  }
  HRESULT get_Name(BSTR* b) override { return OutText(b, m_name, "IAcadMenuGroup::get_Name"); }
  HRESULT get_MenuFileName(BSTR* b) override { return OutText(b, m_file, "IAcadMenuGroup::get_MenuFileName"); }
  HRESULT get_Menus(IAcadPopupMenus** out) override {
    if (Fails("IAcadMenuGroup::get_Menus")) return E_FAIL;
    return Give(m_menus, out);
  }
  HRESULT get_Toolbars(IAcadToolbars** out) override {
    if (Fails("IAcadMenuGroup::get_Toolbars")) return E_FAIL;
    return Give(m_toolbars, out);
  }
  HRESULT Unload() override {
    if (Fails("IAcadMenuGroup::Unload")) return E_FAIL;
    auto& bar = M().menuBar;
    // Pop-ups of this group must leave the bar with it. The group object and its lists live on in
    // Model::all, so pointers held by callers stay valid, and the same group name can be loaded
    // again.
    bar.erase(std::remove_if(bar.begin(), bar.end(), [&](PopupImpl* p) { return p->m_group == this; }), bar.end());
    auto& g = M().groups;
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
    return S_OK;
  }

  // Adds to the group only; showing the pop-up on the menu bar is a separate step.
  PopupImpl* AddPopup(const std::wstring& name) {
    auto* p = M().Make<PopupImpl>(this, name);
    m_popups.push_back(p);
    return p;
  }
  ToolbarImpl* AddToolbar(const std::wstring& name) {
    auto* t = M().Make<ToolbarImpl>(this, name);
    m_tbs.push_back(t);
    return t;
  }

  std::wstring m_name, m_file;
  std::vector<PopupImpl*> m_popups;
  std::vector<ToolbarImpl*> m_tbs;
  PopupsImpl* m_menus;
  ToolbarsImpl* m_toolbars;
};

HRESULT ToolbarImpl::Delete() { return DetachFrom(m_group, &GroupImpl::m_tbs, this, "IAcadToolbar::Delete"); }

HRESULT PopupsImpl::get_Count(LONG* n) { return CountOf(m_group->m_popups, n, "IAcadPopupMenus::get_Count"); }

HRESULT PopupsImpl::Item(VARIANT index, IAcadPopupMenu** out) {
  return ItemOf(m_group->m_popups, index, out, "IAcadPopupMenus::Item", &PopupImpl::m_name);
}

HRESULT PopupsImpl::Add(BSTR name, IAcadPopupMenu** out) {
  if (Fails("IAcadPopupMenus::Add")) return E_FAIL;
  // An empty name is refused, but a repeated one is not: a later lookup by name then finds the
  // first.
  if (Str(name).empty()) return E_INVALIDARG;
  return Give(m_group->AddPopup(Str(name)), out);
}

HRESULT PopupsImpl::InsertMenuInMenuBar(BSTR name, VARIANT index) {
  if (Fails("IAcadPopupMenus::InsertMenuInMenuBar")) return E_FAIL;
  // The name matches with or without its ampersand, so "&Tools" and "Tools" find the same pop-up.
  // The alias from a menu file is not considered here.
  for (PopupImpl* p : m_group->m_popups)
    if (SameName(p->m_name, Str(name)) || SameName(NoMnemonic(p->m_name), Str(name))) return p->PutOnBar(index);
  return E_INVALIDARG;
}

HRESULT PopupsImpl::RemoveMenuFromMenuBar(VARIANT index) {
  if (Fails("IAcadPopupMenus::RemoveMenuFromMenuBar")) return E_FAIL;
  auto& bar = M().menuBar;
  size_t i;
  // The index runs over the whole bar, not over this group's pop-ups, and a name must match with
  // its ampersand.
  if (!IndexOf(index, bar.size(), [&](size_t k) { return bar[k]->m_name; }, i)) return E_INVALIDARG;
  bar.erase(bar.begin() + static_cast<std::ptrdiff_t>(i));
  return S_OK;
}

HRESULT ToolbarsImpl::get_Count(LONG* n) { return CountOf(m_group->m_tbs, n, "IAcadToolbars::get_Count"); }

HRESULT ToolbarsImpl::Item(VARIANT index, IAcadToolbar** out) {
  return ItemOf(m_group->m_tbs, index, out, "IAcadToolbars::Item", &ToolbarImpl::m_name);
}

HRESULT ToolbarsImpl::Add(BSTR name, IAcadToolbar** out) {
  if (Fails("IAcadToolbars::Add")) return E_FAIL;
  if (Str(name).empty()) return E_INVALIDARG;
  return Give(m_group->AddToolbar(Str(name)), out);
}

class GroupsImpl : public Com<IAcadMenuGroups, IID_IAcadMenuGroups> {
 public:
  HRESULT get_Count(LONG* n) override { return CountOf(M().groups, n, "IAcadMenuGroups::get_Count"); }
  HRESULT Item(VARIANT index, IAcadMenuGroup** out) override {
    return ItemOf(M().groups, index, out, "IAcadMenuGroups::Item", &GroupImpl::m_name);
  }
  HRESULT Load(BSTR file, VARIANT, IAcadMenuGroup** out) override {
    if (Fails("IAcadMenuGroups::Load")) return E_FAIL;
    std::string error;
    // The error text is dropped, since the caller learns of a failure only through E_FAIL.
    if (!LoadMenuFile(WideToUtf8(file), &error)) return E_FAIL;
    if (out == nullptr) return S_OK;
    // LoadMenuFile appends the new group, so the last one is the group just loaded.
    return Give(M().groups.back(), out);
  }
};

class MenuBarImpl : public Com<IAcadMenuBar, IID_IAcadMenuBar> {
 public:
  HRESULT get_Count(LONG* n) override { return CountOf(M().menuBar, n, "IAcadMenuBar::get_Count"); }
  HRESULT Item(VARIANT index, IAcadPopupMenu** out) override {
    return ItemOf(M().menuBar, index, out, "IAcadMenuBar::Item", &PopupImpl::m_name);
  }
};

class AppImpl : public Com<IAcadApplication, IID_IAcadApplication> {
 public:
  HRESULT get_MenuGroups(IAcadMenuGroups** out) override {
    if (Fails("IAcadApplication::get_MenuGroups")) return E_FAIL;
    return Give(m_groups, out);
  }
  HRESULT get_MenuBar(IAcadMenuBar** out) override {
    if (Fails("IAcadApplication::get_MenuBar")) return E_FAIL;
    return Give(m_bar, out);
  }
  HRESULT get_Caption(BSTR* b) override { return OutText(b, L"cadhost", "IAcadApplication::get_Caption"); }
  // Both pointers are filled in by BuildBase right after the object is made; the model owns what
  // they point to.
  GroupsImpl* m_groups = nullptr;
  MenuBarImpl* m_bar = nullptr;
};

// Owned by the model and replaced each time BuildBase runs, so a pointer taken before
// ResetAutomation is dead afterwards.
AppImpl* g_app = nullptr;

// The host's own menus: pop-ups on the menu bar, with Help last, and a few toolbars.
const wchar_t* const kBasePopups[] = {L"&File", L"&Edit", L"&View", L"&Insert", L"F&ormat", L"&Tools",
                                      L"&Draw", L"Dimensio&n", L"&Modify", L"&Window", L"&Help"};
// These start docked at the top and without buttons, so ToolbarContents leaves them out until
// something is added.
const wchar_t* const kBaseToolbars[] = {L"Standard", L"Object Properties", L"Draw", L"Modify"};

// What the host's own pop-ups hold: the commands of this host a user looks for there (a pop-up
// without items is not shown on the desktop's bar). Label and macro; a separator has neither.
struct BaseItem {
  // Must be spelled exactly as in kBasePopups, ampersand included, because BuildBase compares with
  // wcscmp.
  const wchar_t* popup;
  const wchar_t* label;
  const wchar_t* macro;
};
// The order of the rows is the order within each pop-up. "&View", for instance, receives five
// entries, the second of them a separator.
const BaseItem kBaseItems[] = {
    {L"&File", L"&Open...", L"^C^C_OPEN"},
    {L"&File", L"&Save", L"^C^C_QSAVE"},
    {L"&File", L"Save &As...", L"^C^C_SAVEAS"},
    {L"&File", nullptr, nullptr},
    {L"&File", L"E&xit", L"^C^C_QUIT"},
    {L"&Edit", L"&Erase", L"^C^C_ERASE"},
    {L"&View", L"&Redraw", L"^C^C_REDRAW"},
    {L"&View", nullptr, nullptr},
    {L"&View", L"Zoom &Window", L"^C^C_ZOOM _W"},
    {L"&View", L"Zoom &Extents", L"^C^C_ZOOM _E"},
    {L"&View", L"&Pan", L"^C^C_PAN"},
};

// Fills an empty model with the host's own group, its menu bar and toolbars, and the application
// object. It serves both the first use and each reset.
void BuildBase(Model& m) {
  auto* g = m.Make<GroupImpl>(L"ACAD", L"acad.mnc");
  m.groups.push_back(g);
  for (const wchar_t* name : kBasePopups) {
    PopupImpl* p = g->AddPopup(name);
    m.menuBar.push_back(p);
    for (const BaseItem& it : kBaseItems) {
      if (std::wcscmp(it.popup, name) != 0) continue;
      p->m_items.push_back(it.label ? m.Make<PopupItemImpl>(p, it.label, it.macro, acMenuItem)
                                    : m.Make<PopupItemImpl>(p, L"", L"", acMenuSeparator));
    }
  }
  for (const wchar_t* name : kBaseToolbars) g->AddToolbar(name)->m_dock = acToolbarDockTop;
  g_app = m.Make<AppImpl>();
  g_app->m_groups = m.Make<GroupsImpl>();
  g_app->m_bar = m.Make<MenuBarImpl>();
}

Model& M() {
  static Model* model = nullptr;
  if (model == nullptr) {
    // The pointer must be set before BuildBase runs, because GroupImpl's constructor calls M()
    // again. That inner call finds the model and returns it instead of starting a second build.
    model = new Model();
    BuildBase(*model);
  }
  return *model;
}

// "[label]macro" of a menu item line, after its tag.
bool SplitItem(const std::string& line, std::string& label, std::string& macro) {
  // Text before the bracket, the item's tag, is ignored, and the first closing bracket after the
  // opening one ends the label. "ID_Line [&Line]^C^C_LINE" gives the label "&Line" and the macro
  // "^C^C_LINE".
  size_t open = line.find('['), close = line.find(']', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos) return false;
  label = line.substr(open + 1, close - open - 1);
  macro = line.substr(close + 1);
  return true;
}

// The quoted argument of "_Toolbar(...)" or "_Button(...)" at a place (from 0); "" when missing.
std::string Quoted(const std::string& s, int place = 0) {
  size_t a = std::string::npos, b = 0;
  // Each round finds one pair of quotes, starting after the previous closing quote. In
  // _Button("Line", "LN16", "LN32") place 0 gives Line and place 1 gives LN16.
  for (int i = 0; i <= place; ++i) {
    a = s.find('"', i == 0 ? 0 : b + 1);
    b = a == std::string::npos ? a : s.find('"', a + 1);
    if (b == std::string::npos) return std::string();
  }
  return s.substr(a + 1, b - a - 1);
}

// "_Toolbar("name", _Floating, _Show, top, left, rows)": the place it floats at (0 when not given).
void FloatPlace(const std::string& s, long& top, long& left) {
  std::vector<std::string> args;
  // Splitting begins after the last quote, so a comma inside the toolbar's name cannot shift the
  // arguments. For ("Draw", _Floating, _Show, 100, 200, 1) the first part is empty, part 3 gives
  // top 100 and part 4 gives left 200.
  size_t close = s.rfind('"');
  std::stringstream rest(close == std::string::npos ? std::string() : s.substr(close + 1));
  for (std::string arg; std::getline(rest, arg, ',');) args.push_back(Trim(arg));
  // args: "", _Floating, _Show, top, left, rows)
  top = args.size() > 3 ? std::strtol(args[3].c_str(), nullptr, 10) : 0;
  // strtol stops at the first character that is not part of a number, so a closing parenthesis
  // after the value does no harm.
  left = args.size() > 4 ? std::strtol(args[4].c_str(), nullptr, 10) : 0;
}
}  // namespace

IDispatch* AutomationApplication(bool addRef) {
  // Called for its effect: the first use builds the model and with it g_app.
  M();
  if (Fails("CCmdTarget::GetIDispatch")) return nullptr;
  // Without addRef the caller gets a borrowed pointer and must not release it.
  if (addRef) g_app->AddRef();
  return g_app;
}

void ResetAutomation() {
  Model& m = M();
  // The lists of plain pointers are emptied before `all` destroys the objects they point to.
  // Interface pointers obtained earlier are no longer usable after this function.
  m.groups.clear();
  m.menuBar.clear();
  m.waiting.clear();
  m.all.clear();
  // The destroyed objects can no longer be released, so their share of the total is cleared by
  // hand. Planned failures are kept; ClearAutomationFailures removes those.
  g_refs = 0;
  BuildBase(m);
}

// Sets the number of calls to fail, replacing an earlier one instead of adding to it; 0 switches
// the failure off.
void FailAutomationCall(const std::string& method, int times) { Failures()[method] = times; }
void ClearAutomationFailures() { Failures().clear(); }
int64_t OutstandingAutomationRefs() { return g_refs; }

// Parses the whole file into local lists first and touches the model only after the checks on the
// group name, so a failed load leaves the menus as they were. The error argument may be null.
bool LoadMenuFile(const std::string& path, std::string* error) {
  // The path is as the module forms it: a Windows path, drive and case mapped.
  std::ifstream in(kes::MapPath(path), std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the menu file " + path;
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  std::istringstream text(kes::DiskToUtf8(buf.str()));
  std::string groupName;
  struct Pop {
    std::string title, alias;
    std::vector<std::pair<std::string, std::string>> items;
  };
  std::vector<Pop> pops;
  std::string alias;
  struct Bar {
    std::string name;
    long top = 0, left = 0;
    struct Button {
      std::string tip, bitmap, macro;
    };
    std::vector<Button> buttons;
  };
  std::vector<Bar> bars;
  enum { kNone, kPop, kToolbars } section = kNone;
  bool popTitlePending = false;
  std::string line;
  while (std::getline(text, line)) {
    // The file is opened in binary mode, so the carriage return of a Windows line end is still
    // there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    if (t.empty() || t.compare(0, 2, "//") == 0) continue;
    if (t.compare(0, 3, "***") == 0) {
      std::string head = Upper(t);
      // The keyword is matched in upper case, but the name is cut from the original text to keep
      // its case. The prefix is 13 characters long, so "***MENUGROUP=Tools" gives "Tools".
      if (head.compare(0, 13, "***MENUGROUP=") == 0) groupName = Trim(t.substr(13));
      // Each section line ends the previous section, and lines under a section of another kind are
      // skipped.
      section = head.compare(0, 6, "***POP") == 0 ? kPop : head == "***TOOLBARS" ? kToolbars : kNone;
      popTitlePending = section == kPop;
      continue;
    }
    if (t.compare(0, 2, "**") == 0) {  // an alias line
      alias = Trim(t.substr(2));
      continue;
    }
    std::string label, macro;
    if (section == kPop) {
      if (!SplitItem(t, label, macro)) continue;
      // The first bracketed line of a pop-up section is the menu's title, not an item, and what
      // follows its bracket is not kept.
      if (popTitlePending) {
        pops.push_back({label, alias, {}});
        popTitlePending = false;
        continue;
      }
      // These marks open and close a submenu. Removing them flattens the nesting: "->Zoom" becomes
      // an ordinary entry "Zoom" in the same list.
      if (label.compare(0, 2, "->") == 0 || label.compare(0, 2, "<-") == 0) label = label.substr(2);
      // There is a pop-up to add to, since popTitlePending sends the section's first bracketed
      // line through the branch above.
      pops.back().items.push_back({label, macro});
    } else if (section == kToolbars) {
      if (!SplitItem(t, label, macro)) continue;
      if (label.find("_Toolbar(") != std::string::npos) {
        bars.push_back({Quoted(label), 0, 0, {}});
        FloatPlace(label, bars.back().top, bars.back().left);
      } else if (label.find("_Button(") != std::string::npos && !bars.empty()) {
        // Of the quoted arguments the first is the tip and the second the bitmap; the macro is the
        // text after the bracket. A button line before the first toolbar is ignored.
        bars.back().buttons.push_back({Quoted(label), Quoted(label, 1), macro});
      }
    }
  }
  if (groupName.empty()) {
    if (error) *error = "the menu file names no menu group: " + path;
    return false;
  }
  Model& m = M();
  // Group names must be unique without regard to case, because groups are looked up by name.
  for (GroupImpl* g : m.groups)
    if (SameName(g->m_name, Utf8ToWide(groupName))) {
      if (error) *error = "the menu group " + groupName + " is loaded already";
      return false;
    }
  // The path is kept as the caller gave it, not as mapped for opening, and get_MenuFileName
  // returns it in that form.
  auto* g = m.Make<GroupImpl>(Utf8ToWide(groupName), Utf8ToWide(path));
  m.groups.push_back(g);
  for (const Pop& pop : pops) {
    PopupImpl* p = g->AddPopup(Utf8ToWide(pop.title));
    p->m_alias = Utf8ToWide(pop.alias);
    for (auto& [label, macro] : pop.items) {
      // A label of two hyphens is the menu file's way to write a separator.
      bool sep = label == "--";
      auto* item = m.Make<PopupItemImpl>(p, sep ? L"" : Utf8ToWide(label), Utf8ToWide(macro),
                                         sep ? acMenuSeparator : acMenuItem);
      p->m_items.push_back(item);
    }
  }
  for (const Bar& bar : bars) {
    ToolbarImpl* tb = g->AddToolbar(Utf8ToWide(bar.name));
    tb->m_top = bar.top;
    tb->m_left = bar.left;
    for (const Bar::Button& b : bar.buttons) {
      // The file gives one tip, which serves as both the name and the help text; likewise its one
      // bitmap is used for both sizes below.
      auto* item = m.Make<ToolbarItemImpl>(tb, Utf8ToWide(b.tip), Utf8ToWide(b.tip), Utf8ToWide(b.macro), acToolbarButton);
      item->m_small = item->m_large = Utf8ToWide(b.bitmap);
      tb->m_items.push_back(item);
    }
  }
  // A pop-up placed before its group was loaded goes on the menu bar now.
  std::vector<Model::Waiting> waiting;
  // The list is taken out whole so that entries can be put back while looping. An entry returns to
  // m.waiting if it names another group or a pop-up this group does not have. The new group must
  // already be in m.groups for the search to find it.
  waiting.swap(m.waiting);
  for (const Model::Waiting& w : waiting)
    if (!SameName(Utf8ToWide(w.group), g->m_name) || !InsertPopupInMenuBar(w.group, w.menu, w.place)) m.waiting.push_back(w);
  return true;
}

bool MenuGroupLoaded(const std::string& group) {
  for (GroupImpl* g : M().groups)
    if (SameName(g->m_name, Utf8ToWide(group))) return true;
  return false;
}

// Only queues the request, and the next load of a group with that name acts on it. For a group
// already loaded, InsertPopupInMenuBar does the work at once.
void PlacePopupWhenLoaded(const std::string& group, const std::string& menu, int place) {
  M().waiting.push_back({group, menu, place});
}

// Finds the pop-up by its alias or by its title without ampersands, and returns false when the
// group is not loaded or has no such pop-up.
bool InsertPopupInMenuBar(const std::string& group, const std::string& menu, int place) {
  Model& m = M();
  for (GroupImpl* g : m.groups) {
    if (!SameName(g->m_name, Utf8ToWide(group))) continue;
    for (PopupImpl* p : g->m_popups) {
      std::wstring want = Utf8ToWide(menu);
      if (!SameName(p->m_alias, want) && !SameName(NoMnemonic(p->m_name), want)) continue;
      // A pop-up already on the bar counts as success and keeps its present place, so repeated
      // calls are harmless.
      if (p->OnBar()) return true;
      // A negative place appends and one past the end is cut back. On a bar of 11, -1 and 20 both
      // give 11, while 10 inserts before the last pop-up.
      size_t at = place < 0 ? m.menuBar.size() : std::min(static_cast<size_t>(place), m.menuBar.size());
      m.menuBar.insert(m.menuBar.begin() + static_cast<std::ptrdiff_t>(at), p);
      return true;
    }
  }
  return false;
}

// Returns copies in UTF-8, so the result stays usable after the model changes or is reset.
std::vector<MenuBarPopup> MenuBarContents() {
  std::vector<MenuBarPopup> bar;
  for (PopupImpl* p : M().menuBar) {
    MenuBarPopup popup{WideToUtf8(p->m_name.c_str()), {}};
    for (PopupItemImpl* it : p->m_items)
      popup.items.push_back({WideToUtf8(it->m_label.c_str()), WideToUtf8(it->m_macro.c_str()), it->m_type == acMenuSeparator});
    bar.push_back(popup);
  }
  return bar;
}

std::vector<ToolbarView> ToolbarContents() {
  std::vector<ToolbarView> out;
  for (GroupImpl* g : M().groups)
    for (ToolbarImpl* t : g->m_tbs) {
      // A toolbar without items has nothing to show, so it is left out and positions in the result
      // need not match those in the group.
      if (t->m_items.empty()) continue;
      // The floating flag tells whether top and left apply; they are filled in for a docked
      // toolbar too.
      ToolbarView v{WideToUtf8(t->m_name.c_str()), t->m_dock == acToolbarFloating, t->m_top, t->m_left, {}};
      for (ToolbarItemImpl* it : t->m_items)
        v.buttons.push_back({WideToUtf8(it->m_name.c_str()), WideToUtf8(it->m_help.c_str()), WideToUtf8(it->m_macro.c_str()),
                             WideToUtf8(it->m_small.c_str()), it->m_type == acToolbarSeparator});
      out.push_back(v);
    }
  return out;
}

// Takes a position as in MenuBarContents, counted from 0. The pop-up stays in its group and can be
// put on the bar again.
bool RemovePopupFromMenuBar(int place) {
  Model& m = M();
  if (place < 0 || static_cast<size_t>(place) >= m.menuBar.size()) return false;
  m.menuBar.erase(m.menuBar.begin() + place);
  return true;
}

}  // namespace kes::ed
