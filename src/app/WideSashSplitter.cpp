/*
 * Widens the area where the sash can be grabbed by kMargin pixels on each side and keeps the panes
 * out of that area. SashHitTest decides whether a press starts a drag. SizeWindows lets the base
 * class place the panes and then trims each one by kMargin next to the sash.
 */
#include "app/WideSashSplitter.h"

#include <algorithm>

WideSashSplitter::WideSashSplitter(wxWindow* parent, long style, const wxString& name)
  : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, name)
{}

bool WideSashSplitter::SashHitTest(int x, int y)
{
  if (!IsSplit() || IsSashInvisible())
    return false;
  const int at = GetSplitMode() == wxSPLIT_VERTICAL ? x : y;
  const int start = GetSashPosition() - kMargin;
  // For example, with the sash at 200, a sash size of 5 and a margin of 4, presses from 196
  // through 208 hit.
  return at >= start && at < GetSashPosition() + GetSashSize() + kMargin;
}

void WideSashSplitter::SizeWindows()
{
  // The trim below starts from the rectangles the base class just set. std::max stops a narrow
  // pane at 0 instead of a negative size.
  wxSplitterWindow::SizeWindows();
  if (!IsSplit())
    return;
  // Each pane gives up the margin beside the handle.
  wxWindow* first = GetWindow1();
  wxWindow* second = GetWindow2();
  const wxRect one = first->GetRect();
  const wxRect two = second->GetRect();
  if (GetSplitMode() == wxSPLIT_VERTICAL)
  {
    first->SetSize(one.x, one.y, std::max(one.width - kMargin, 0), one.height);
    second->SetSize(two.x + kMargin, two.y, std::max(two.width - kMargin, 0), two.height);
  }
  else
  {
    first->SetSize(one.x, one.y, one.width, std::max(one.height - kMargin, 0));
    second->SetSize(two.x, two.y + kMargin, two.width, std::max(two.height - kMargin, 0));
  }
}
