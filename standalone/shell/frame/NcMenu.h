// CNcMenu: a menu whose pop-up items are drawn by the menu object itself, each with the image of the
// toolbar button (or bitmap) of the same command beside it, accelerators in one right-aligned
// column and grey items embossed.
#pragma once
#include <memory>
#include <vector>

#include "platform/mfc/ui/ui.h"

// What an owner-drawn item shows; its address is the item's data.
struct CNcMenuItem {
  CString text;          // label, a tab, accelerator
  int imageIndex = -1;   // in imageList, -1: no image
  int imageSource = -1;  // toolbar or bitmap id the image came from, -1: none
  UINT flags = 0;        // the item's menu flags
  UINT_PTR commandId = 0;  // command id, or the pop-up's menu handle
  std::unique_ptr<CImageList> imageList;
};

class CNcMenu : public CMenu {
public:
  CNcMenu() = default;
  ~CNcMenu() override;
  CNcMenu(const CNcMenu&) = delete;
  CNcMenu& operator=(const CNcMenu&) = delete;

  // Builds the menu of a registered template: every pop-up item owner-drawn, the menu bar's
  // items plain. FALSE when there is no such template or a menu cannot be made.
  virtual BOOL LoadMenu(UINT nIDResource);
  // Gives every item whose command is a button of the toolbar that button's image.
  BOOL LoadToolbar(UINT nIDToolbar);
  // Gives the item of the command (searched depth first) the image of the toolbar or bitmap.
  BOOL ModifyItemImage(UINT commandId, UINT nIDImage);
  // The first item (depth first) with the text `find` gets the bitmap's image and, when `newText`
  // is given, that text. 0 when no item has the text.
  BOOL SetImageForText(LPCTSTR newText, LPCTSTR find, UINT nIDBitmap);
  // Appends an owner-drawn item (a separator for id 0; a pop-up with MF_POPUP and its handle).
  BOOL AppendOwnerDrawn(LPCTSTR text, UINT flags, UINT_PTR id, int imageSource);
  // Frees the item records, the pop-up objects and the menu.
  virtual void Release();

  void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

  // The item record of a command (depth first), null when none.
  CNcMenuItem* FindCommand(UINT commandId);
  CNcMenuItem* FindText(LPCTSTR text);

  std::vector<std::unique_ptr<CNcMenuItem>> items;
  std::vector<std::unique_ptr<CNcMenu>> subMenus;
  int imageWidth = 16, imageHeight = 15;
  CImageList* checkImages = nullptr;
  bool ownsCheckImages = false;
  COLORREF maskColor = RGB(192, 192, 192);
  int useMaskColor = 0;
  int embossStyle = 0;

  // The pop-up menus the menu objects created.
  static const std::vector<HMENU>& PopupList();

protected:
  // Pads the labels of the items with accelerators so that the accelerators line up.
  void AlignAccelerators();
  // Frees records and pop-up objects; the root also destroys its menu.
  void ReleaseLevel(bool root);
  // The image index of a command in a toolbar resource (0 for a plain bitmap), -1 when absent.
  static int ImageIndexOf(UINT commandId, UINT nIDImage);
  BOOL GiveImage(CNcMenuItem* item, UINT nIDImage, int index);
  void DrawImageColumn(CDC& dc, const CRect& r, const CNcMenuItem& item, UINT state);
  void DrawText(CDC& dc, const CRect& r, const CNcMenuItem& item, UINT state);
};
