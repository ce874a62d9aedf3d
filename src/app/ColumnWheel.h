// The mouse wheel over the scrolled column of editor panels: a control that still has something to
// scroll in the wheel's direction (a list, a check list, a long text) keeps the wheel; everywhere
// else, a list at its end included, the wheel scrolls the column.
#pragma once

class wxMouseEvent;
class wxScrolledWindow;
class wxWindow;

class ColumnWheel
{
public:
  // Routes the wheel of every window below the column (built before this is called).
  static void Attach(wxScrolledWindow* column);
  // The wheel handling of one event that reached a window below the column.
  static void OnWheel(wxScrolledWindow* column, wxMouseEvent& event);
  // Whether the window, or a control it is part of (up to the column), can scroll further up
  // (up = true) or down.
  static bool ControlCanScroll(wxWindow* window, const wxWindow* column, bool up);

private:
  static void AttachBelow(wxScrolledWindow* column, wxWindow* window);
};
