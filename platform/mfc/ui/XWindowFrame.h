// The frame and caption the desktop driver draws around a dialog or message box when no window
// manager frames it. Only the desktop driver and its tests include this (the X headers).
#pragma once
#include <string>

#include <X11/Xlib.h>

namespace kes::ui {

constexpr int kFrameBorder = 2;    // pixels of the frame at each side and below
constexpr int kFrameCaption = 22;  // rows of the caption above the window

// A frame window (not yet mapped) for a window of width x height whose top left lies at
// (left, top) on the screen; the window goes in at (kFrameBorder, kFrameBorder + kFrameCaption).
Window MakeWindowFrame(Display* dpy, int left, int top, int width, int height, const std::string& caption);
// Draws the frame and its caption again (the caption changed).
void PaintWindowFrame(Display* dpy, Window frame, int width, int height, const std::string& caption);

}  // namespace kes::ui
