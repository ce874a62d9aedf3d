#include "app/ColumnWheel.h"

#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <cmath>

namespace {

// The pixels one line of the wheel moves the column by.
constexpr double kPixelsPerLine = 20.0;

bool WindowCanScroll(wxWindow* window, bool up)
{
  if (!window->IsShown())
    return false;
  if (auto* list = dynamic_cast<wxListBox*>(window))
  {
    const int count = static_cast<int>(list->GetCount());
    const int top = list->GetTopItem();
    const int perPage = list->GetCountPerPage();
    if (count == 0 || perPage <= 0)
      return false;
    return up ? top > 0 : top + perPage < count;
  }
  if (auto* text = dynamic_cast<wxTextCtrl*>(window))
  {
    // The text's own position is not known here: a text taller than its box keeps the wheel.
    return text->IsMultiLine() && text->GetNumberOfLines() * text->GetCharHeight() > text->GetClientSize().y;
  }
  // A window drawn by the toolkit's generic code (a list, a scrolled panel) keeps its scroll bar
  // while it is hidden for want of rows: the style says whether it has one.
  if (!window->HasFlag(wxVSCROLL))
    return false;
  const int range = window->GetScrollRange(wxVERTICAL);
  const int thumb = window->GetScrollThumb(wxVERTICAL);
  if (range <= 0 || thumb >= range)
    return false;
  const int position = window->GetScrollPos(wxVERTICAL);
  return up ? position > 0 : position + thumb < range;
}

} // namespace

void ColumnWheel::Attach(wxScrolledWindow* column)
{
  for (wxWindow* child : column->GetChildren())
    AttachBelow(column, child);
}

void ColumnWheel::AttachBelow(wxScrolledWindow* column, wxWindow* window)
{
  window->Bind(wxEVT_MOUSEWHEEL, [column](wxMouseEvent& event) { OnWheel(column, event); });
  for (wxWindow* child : window->GetChildren())
    AttachBelow(column, child);
}

bool ColumnWheel::ControlCanScroll(wxWindow* window, const wxWindow* column, bool up)
{
  for (wxWindow* at = window; at && at != column; at = at->GetParent())
  {
    if (WindowCanScroll(at, up))
      return true;
  }
  return false;
}

void ColumnWheel::OnWheel(wxScrolledWindow* column, wxMouseEvent& event)
{
  const int rotation = event.GetWheelRotation();
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || rotation == 0 || event.GetWheelDelta() <= 0 || !window ||
      ControlCanScroll(window, column, rotation > 0))
  {
    event.Skip();
    return;
  }
  int unitX = 0;
  int unitY = 0;
  column->GetScrollPixelsPerUnit(&unitX, &unitY);
  if (unitY <= 0)
    return;
  const double lines = -static_cast<double>(rotation) / event.GetWheelDelta() * event.GetLinesPerAction();
  int units = static_cast<int>(std::lround(lines * kPixelsPerLine / unitY));
  if (units == 0)
    units = lines < 0 ? -1 : 1;
  int x = 0;
  int y = 0;
  column->GetViewStart(&x, &y);
  column->Scroll(-1, y + units < 0 ? 0 : y + units);
}
