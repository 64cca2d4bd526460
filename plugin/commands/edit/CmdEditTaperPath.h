// CCmdEditTaperPath (EditTaperPath): reopens the taper cut-parameter dialog on a picked newer
// taper path and regenerates the path after OK. Drop-hole paths are refused.
#pragma once

class CAcDbPath4AxisNew;

class CCmdEditTaperPath {
 public:
  CCmdEditTaperPath() = default;
  ~CCmdEditTaperPath();
  CCmdEditTaperPath(const CCmdEditTaperPath&) = delete;
  CCmdEditTaperPath& operator=(const CCmdEditTaperPath&) = delete;

  void RunCommand();

  CAcDbPath4AxisNew* m_pPath = nullptr;  // picked, open and highlighted

 private:
  bool SelectPath();
  void Close();
};
