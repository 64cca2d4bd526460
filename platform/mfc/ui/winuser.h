// The user-interface part of the Windows API: messages, styles, notification codes, message
// box flags, key codes and the plain records that travel with messages.
#pragma once
#include "platform/win/showcmd.h"
#include "platform/win/types.h"

// ---- Window messages ----
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
// Where a point of a window lies (the non-client hit codes).
#define HTERROR (-2)
// Zero and the negative HTERROR are both results that point at no usable part, so compare a hit
// code with a named value. A plain truth test would accept HTERROR.
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
// The eight edges and corners fill 10 to 17 without a gap, so one range test finds a sizing hit.
// HTBORDER, at 18, must stay outside that range because it marks a border that can't be dragged.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_MENUSELECT 0x011F
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
// The seven colour messages are consecutive and in the same order as the CTLCOLOR_ codes, so
// subtracting WM_CTLCOLORMSGBOX gives the code: 0x0138 - 0x0132 = 6, which is CTLCOLOR_STATIC.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
// Messages from here up to WM_APP belong to the window class that defines them, so the same number
// can mean different things to two classes. Numbers from WM_APP on are for the application's own
// use.
#define WM_USER 0x0400
#define WM_APP 0x8000

// Private messages of the control classes (a subset).
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SETREADONLY 0x00CF
#define EM_LIMITTEXT 0x00C5
#define EM_GETLIMITTEXT 0x00D5
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EM_REPLACESEL 0x00C2
// The margin flags are bits and may be joined: 3 sets both sides in one EM_SETMARGINS, with the
// left width in the low word of lParam and the right width in the high word.
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_SETCURSEL 0x014E
#define LB_GETCOUNT 0x018B
#define LB_GETCURSEL 0x0188
#define LB_SETCURSEL 0x0186

// ---- Window styles ----
#define WS_OVERLAPPED 0x00000000u
// The top-level kind can't be tested by a bit, since WS_OVERLAPPED is zero. A window is overlapped
// when neither WS_POPUP nor WS_CHILD is set.
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
// This is WS_BORDER and WS_DLGFRAME together, so a test for a caption must compare the masked
// value with the whole of WS_CAPTION. A nonzero result alone is also true for a window with just a
// border.
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
// This shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The meaning depends
// on the window: group and tab stop for a control in a dialog, caption buttons for a window with a
// title bar.
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
// The parts add up to 0x00CF0000.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
// Extended styles live in a word of their own and must not be mixed with the WS_ values:
// WS_EX_STATICEDGE has the same bit as WS_GROUP.
#define WS_EX_CLIENTEDGE 0x00000200u
#define WS_EX_STATICEDGE 0x00020000u
#define WS_EX_TOOLWINDOW 0x00000080u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_WINDOWEDGE 0x00000100u
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)

#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L
#define DS_CENTER 0x0800L

#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u
#define BS_CHECKBOX 0x0002u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_RADIOBUTTON 0x0004u
#define BS_3STATE 0x0005u
#define BS_AUTO3STATE 0x0006u
#define BS_GROUPBOX 0x0007u
#define BS_USERBUTTON 0x0008u
#define BS_AUTORADIOBUTTON 0x0009u
#define BS_OWNERDRAW 0x000Bu
// The low four bits hold a button kind as a number, not as flags. BS_AUTOCHECKBOX is 3, which
// contains the bits of both BS_DEFPUSHBUTTON and BS_CHECKBOX, so mask first and then compare for
// equality.
#define BS_TYPEMASK 0x000Fu
#define BS_LEFTTEXT 0x0020u
#define BS_ICON 0x0040u
#define BS_BITMAP 0x0080u
#define BS_CENTER 0x0300u
#define BS_NOTIFY 0x4000u
#define BS_PUSHLIKE 0x1000u
#define BS_MULTILINE 0x2000u

#define ES_LEFT 0x0000u
// Left alignment is the absence of both alignment bits, so changing an edit control back to
// ES_LEFT means clearing ES_CENTER and ES_RIGHT.
#define ES_CENTER 0x0001u
#define ES_RIGHT 0x0002u
#define ES_MULTILINE 0x0004u
#define ES_UPPERCASE 0x0008u
#define ES_LOWERCASE 0x0010u
#define ES_PASSWORD 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_NOHIDESEL 0x0100u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u
#define ES_NUMBER 0x2000u

#define SS_LEFT 0x0000u
#define SS_CENTER 0x0001u
#define SS_RIGHT 0x0002u
#define SS_ICON 0x0003u
#define SS_BLACKRECT 0x0004u
#define SS_BLACKFRAME 0x0007u
#define SS_SIMPLE 0x000Bu
#define SS_LEFTNOWORDWRAP 0x000Cu
#define SS_OWNERDRAW 0x000Du
#define SS_BITMAP 0x000Eu
#define SS_ETCHEDFRAME 0x0012u
// The static kinds need five bits: SS_ETCHEDFRAME is 0x12, and a four-bit mask such as BS_TYPEMASK
// would turn it into SS_RIGHT.
#define SS_TYPEMASK 0x001Fu
#define SS_NOTIFY 0x0100u
#define SS_CENTERIMAGE 0x0200u
#define SS_SUNKEN 0x1000u

#define CBS_SIMPLE 0x0001u
#define CBS_DROPDOWN 0x0002u
// The combo kind is a number in the low two bits, and 3 is also CBS_SIMPLE | CBS_DROPDOWN. Testing
// the CBS_DROPDOWN bit alone therefore matches a drop-down list too.
#define CBS_DROPDOWNLIST 0x0003u
#define CBS_OWNERDRAWFIXED 0x0010u
#define CBS_AUTOHSCROLL 0x0040u
#define CBS_SORT 0x0100u
#define CBS_HASSTRINGS 0x0200u

#define LBS_NOTIFY 0x0001u
#define LBS_SORT 0x0002u
#define LBS_MULTIPLESEL 0x0008u
#define LBS_OWNERDRAWFIXED 0x0010u
#define LBS_HASSTRINGS 0x0040u
#define LBS_EXTENDEDSEL 0x0800u
// This mixes list box bits with general window styles and comes to 0x00A00003, so it brings a
// scroll bar and a border as well as sorting and notification.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LVS_ICON 0x0000u
#define LVS_REPORT 0x0001u
#define LVS_SMALLICON 0x0002u
#define LVS_LIST 0x0003u
// LVS_ICON is zero, so the view has to be masked out and compared. LVS_LIST is 3 and holds the
// bits of both LVS_REPORT and LVS_SMALLICON.
#define LVS_TYPEMASK 0x0003u
#define LVS_SINGLESEL 0x0004u
#define LVS_SHOWSELALWAYS 0x0008u
#define LVS_OWNERDRAWFIXED 0x0400u
#define LVS_NOCOLUMNHEADER 0x4000u
// These belong to the list view's separate extended style, not to the window style or the WS_EX_
// word. LVS_EX_CHECKBOXES, put among the ordinary styles, would read as LVS_SINGLESEL.
#define LVS_EX_GRIDLINES 0x00000001u
#define LVS_EX_CHECKBOXES 0x00000004u
#define LVS_EX_FULLROWSELECT 0x00000020u

#define TVS_HASBUTTONS 0x0001u
#define TVS_HASLINES 0x0002u
#define TVS_LINESATROOT 0x0004u
#define TVS_SHOWSELALWAYS 0x0020u

#define UDS_WRAP 0x0001u
#define UDS_SETBUDDYINT 0x0002u
#define UDS_ALIGNRIGHT 0x0004u
#define UDS_AUTOBUDDY 0x0010u
#define UDS_ARROWKEYS 0x0020u

#define TBS_AUTOTICKS 0x0001u
#define TBS_VERT 0x0002u
#define TBS_HORZ 0x0000u
#define PBS_SMOOTH 0x01u

// ---- Notification codes ----
#define BN_CLICKED 0
// Codes are unique within one control class only. 5 is BN_DOUBLECLICKED, CBN_EDITCHANGE and
// LBN_KILLFOCUS, so a WM_COMMAND handler needs the control id as well as the code.
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define STN_CLICKED 0

#define NM_FIRST 0u
// Notification codes count down from their base in unsigned arithmetic and wrap on purpose:
// NM_CLICK is 0xFFFFFFFE. Keep them in a UINT, as NMHDR::code does, because widening a signed copy
// to 64 bits changes the value.
#define NM_CLICK (NM_FIRST - 2u)
#define NM_DBLCLK (NM_FIRST - 3u)
#define NM_RETURN (NM_FIRST - 4u)
#define NM_RCLICK (NM_FIRST - 5u)
#define NM_SETFOCUS (NM_FIRST - 7u)
#define NM_KILLFOCUS (NM_FIRST - 8u)
#define NM_CUSTOMDRAW (NM_FIRST - 12u)
// Each control family starts at its own distance below zero so that its codes don't meet
// another's. LVN_FIRST is 0xFFFFFF9C and LVN_ITEMCHANGED is 0xFFFFFF9B.
#define LVN_FIRST (0u - 100u)
#define LVN_ITEMCHANGING (LVN_FIRST - 0u)
#define LVN_ITEMCHANGED (LVN_FIRST - 1u)
#define LVN_DELETEITEM (LVN_FIRST - 3u)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4u)
#define LVN_COLUMNCLICK (LVN_FIRST - 8u)
#define TVN_FIRST (0u - 400u)
#define TVN_SELCHANGING (TVN_FIRST - 1u)
#define TVN_SELCHANGED (TVN_FIRST - 2u)
#define TVN_ITEMEXPANDING (TVN_FIRST - 5u)
#define TVN_ITEMEXPANDED (TVN_FIRST - 6u)
#define TVN_DELETEITEM (TVN_FIRST - 9u)
#define TCN_FIRST (0u - 550u)
#define TCN_SELCHANGE (TCN_FIRST - 1u)
#define TCN_SELCHANGING (TCN_FIRST - 2u)
#define UDN_FIRST (0u - 721u)
#define UDN_DELTAPOS (UDN_FIRST - 1u)

// Scroll codes (WM_HSCROLL / WM_VSCROLL).
#define SB_LINELEFT 0
// Horizontal and vertical names share their values, so a scroll code doesn't tell the direction.
// That comes from whether WM_HSCROLL or WM_VSCROLL carried it.
#define SB_LINEUP 0
#define SB_LINERIGHT 1
#define SB_LINEDOWN 1
#define SB_PAGELEFT 2
#define SB_PAGEUP 2
#define SB_PAGERIGHT 3
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_LEFT 6
#define SB_TOP 6
#define SB_RIGHT 7
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
// Trackbars report through the same scroll messages, and these values match the SB_ codes from 0
// to 8. A handler tells the two apart by the control handle in lParam.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// Button check states.
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

// Combo and list box results.
#define CB_OKAY 0
// Index 0 is a valid item, so test a result against CB_ERR and not for zero. CB_GETCURSEL also
// gives this value when nothing is selected.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// ---- Dialog results and standard control ids ----
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
// Labels that are never looked up share this id, so it can't be used to find one control. As a
// 16-bit id it appears as 0xFFFF.
#define IDC_STATIC (-1)

// ---- Message box flags ----
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
// A message box style is packed as numbers in separate hex digits: buttons, icon, default button.
// MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, and this mask takes the 4 back out.
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
// MB_ICONEXCLAMATION is 0x30, the same bits as hand and question together, so icons must be
// compared after masking and not tested bit by bit.
#define MB_ICONMASK 0x000000F0u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

// ---- SetWindowPos ----
#define SWP_NOSIZE 0x0001u
// The SWP_NO flags switch off parts of the call. With flags of 0 the size, position and z-order
// arguments all take effect, so arguments without meaning need their flag.
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_FRAMECHANGED 0x0020u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u

// ---- GetWindow ----
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID (-12)

// ---- RedrawWindow ----
#define RDW_INVALIDATE 0x0001u
#define RDW_ERASE 0x0004u
#define RDW_UPDATENOW 0x0100u
#define RDW_ALLCHILDREN 0x0080u

// ---- Virtual keys ----
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// The other keypad digits follow in order, so digit n is VK_NUMPAD0 + n, up to 0x69 for 9.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_MINUS 0xBD
#define VK_OEM_COMMA 0xBC

// Mouse key state flags of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// The step through DWORD keeps the widening to 64 bits unsigned. Without it a high word of 0x8000
// or more could fill the upper half with ones.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// Coordinates can be negative, for instance during mouse capture or on a monitor left of the main
// one. The cast to short restores the sign: 0xFFF6 gives -10, where LOWORD alone gives 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// ---- Records ----
typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

typedef struct tagNMHDR {
  // Each notification record here starts with this header, so WM_NOTIFY can pass an NMHDR pointer
  // in lParam. The receiver checks code and sender before casting it to the larger record.
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR, *LPNMHDR;

typedef struct tagNMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW, NM_LISTVIEW;

typedef struct tagNMITEMACTIVATE {
  // The fields up to lParam repeat NMLISTVIEW in the same order. Keep the two in step, since
  // handlers may read either record through the other's type.
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
} NMITEMACTIVATE, *LPNMITEMACTIVATE;

typedef struct tagNMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
} NMUPDOWN, *LPNMUPDOWN, NM_UPDOWN;

typedef struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;

typedef struct tagMEASUREITEMSTRUCT {
  // The WM_MEASUREITEM receiver fills in itemWidth and itemHeight; the other fields tell it which
  // item is meant.
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;

#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_LISTVIEW 102
// Actions say why drawing is asked for, while the ODS_ bits give the state to draw. ODA_SELECT
// means that the selection changed, not that the item is now selected.
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// System colours (GetSysColor).
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOBK 24
DWORD GetSysColor(int nIndex);

// System metrics (only those the programs ask for; 0 for the rest).
#define SM_CYMENU 15
#define SM_CXEDGE 45
#define SM_CXMENUCHECK 71
#define SM_CYEDGE 46
int GetSystemMetrics(int nIndex);

// Key state queries; no key is held down in this headless world unless a driver says so.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
void SetKeyStateForTest(int nVirtKey, bool bDown);
// The keyboard driver's record of a key going down or up (what GetKeyState answers).
void SetKeyState(int nVirtKey, bool bDown);

typedef struct tagCREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  // The sizes and positions stand in reverse order, cy before cx and y before x. A positional
  // initialiser written as x, y, cx, cy would compile and mix them up.
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

// WM_NCCALCSIZE: rgrc[0] comes in as the window rectangle (in the parent's client coordinates)
// and goes back as the client rectangle.
typedef struct tagNCCALCSIZE_PARAMS {
  RECT rgrc[3];
  void* lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef int* LPINT;
// These two are bits that BM_GETSTATE adds to the check state in the low two bits. A checked
// button with the focus gives 0x0009.
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
