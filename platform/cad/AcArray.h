// Growable array with the host's interface: append, insertAt, removeAt, find, logical length.
// (No <algorithm>: this header is in most sources, and the few loops below do without it.)
#pragma once
#include <cassert>
#include <utility>
#include <vector>

template <typename T>
class AcArray {
 public:
  AcArray() = default;
  explicit AcArray(int physicalLength, int growLength = 8) : m_grow(growLength) {
    if (physicalLength > 0) m_v.reserve(physicalLength);
  }

  // Element access (index checked in debug builds).
  T& operator[](int i) { assert(i >= 0 && i < length()); return m_v[i]; }
  const T& operator[](int i) const { assert(i >= 0 && i < length()); return m_v[i]; }
  T& at(int i) { return (*this)[i]; }
  const T& at(int i) const { return (*this)[i]; }
  AcArray& setAt(int i, const T& value) { (*this)[i] = value; return *this; }
  T& first() { return (*this)[0]; }
  const T& first() const { return (*this)[0]; }
  T& last() { return (*this)[length() - 1]; }
  const T& last() const { return (*this)[length() - 1]; }

  // Appends and returns the index of the new element.
  int append(const T& value) { m_v.push_back(value); return length() - 1; }
  AcArray& append(const AcArray& other) {
    m_v.insert(m_v.end(), other.m_v.begin(), other.m_v.end());
    return *this;
  }
  // Inserts before index (index == length() appends).
  AcArray& insertAt(int index, const T& value) {
    assert(index >= 0 && index <= length());
    m_v.insert(m_v.begin() + index, value);
    return *this;
  }
  AcArray& removeAt(int index) {
    assert(index >= 0 && index < length());
    m_v.erase(m_v.begin() + index);
    return *this;
  }
  // Removes the first element equal to value at or after start; false when none.
  bool remove(const T& value, int start = 0) {
    int i;
    if (!find(value, i, start)) return false;
    removeAt(i);
    return true;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() { return removeAt(length() - 1); }
  AcArray& removeAll() { m_v.clear(); return *this; }
  AcArray& removeSubArray(int startIndex, int endIndex) {
    assert(startIndex >= 0 && startIndex <= endIndex && endIndex < length());
    m_v.erase(m_v.begin() + startIndex, m_v.begin() + endIndex + 1);
    return *this;
  }

  bool contains(const T& value, int start = 0) const { int i; return find(value, i, start); }
  bool find(const T& value, int& foundAt, int start = 0) const {
    for (int i = start > 0 ? start : 0; i < length(); ++i)
      if (m_v[i] == value) { foundAt = i; return true; }
    return false;
  }
  int find(const T& value) const { int i; return find(value, i) ? i : -1; }

  int length() const { return static_cast<int>(m_v.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(m_v.capacity()); }
  bool isEmpty() const { return m_v.empty(); }
  int growLength() const { return m_grow; }
  AcArray& setGrowLength(int n) { if (n > 0) m_grow = n; return *this; }
  // Grows with value-initialised elements or drops elements from the end.
  AcArray& setLogicalLength(int n) { m_v.resize(n < 0 ? 0 : n); return *this; }
  AcArray& setPhysicalLength(int n) {
    if (n < length()) m_v.resize(n < 0 ? 0 : n);
    m_v.reserve(n < 0 ? 0 : n);
    return *this;
  }
  AcArray& reverse() {
    for (int i = 0, j = length() - 1; i < j; ++i, --j) std::swap(m_v[i], m_v[j]);
    return *this;
  }
  AcArray& swap(int i, int j) { std::swap(at(i), at(j)); return *this; }

  T* asArrayPtr() { return m_v.data(); }
  const T* asArrayPtr() const { return m_v.data(); }

  bool operator==(const AcArray& o) const { return m_v == o.m_v; }

  // Range-for support.
  typename std::vector<T>::iterator begin() { return m_v.begin(); }
  typename std::vector<T>::iterator end() { return m_v.end(); }
  typename std::vector<T>::const_iterator begin() const { return m_v.begin(); }
  typename std::vector<T>::const_iterator end() const { return m_v.end(); }

 private:
  std::vector<T> m_v;
  int m_grow = 8;
};
