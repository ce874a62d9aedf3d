/*
 * Shows a dialog, checks the layout the toolkit gave it and keeps a picture of it.
 * ExpectWholeLayout drives the run: ShowSettled waits for painting, LayoutFaults walks the window
 * tree through Collect and turns cut, escaping or overlapping controls into text lines, and
 * SaveScreenshot reads the dialog's pixels from the X server into a PNG file.
 */
#include "support/DialogGeometry.h"

#include "support/ToolkitWarnings.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/hyperlink.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/stat.h>

namespace geometry {

namespace {

// Names a control for a fault line by its class and label, falling back to the window name when
// the label is empty, such as wxButton "OK".
std::string Describe(const wxWindow* window)
{
  const wxString label = window->GetLabel();
  return (window->GetClassInfo()->GetClassName() + wxString(" \"") + (label.empty() ? window->GetName() : label) + "\"")
    .utf8_string();
}

std::string Size(const wxSize& size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// Controls whose best size is what their text or rows need (a read-only choice shows its entry
// whole, it cannot be scrolled).
bool ShowsItsWholeContent(const wxWindow* window)
{
  // This is checked before the wxChoice test below, from which a GTK combo box also derives, so an
  // editable combo box is judged by its height alone.
  if (dynamic_cast<const wxComboBox*>(window)) // a wxChoice on GTK
    return window->HasFlag(wxCB_READONLY);
  return dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxButton*>(window) ||
         dynamic_cast<const wxCheckBox*>(window) || dynamic_cast<const wxRadioButton*>(window) ||
         dynamic_cast<const wxHyperlinkCtrl*>(window) || dynamic_cast<const wxListBox*>(window) ||
         dynamic_cast<const wxChoice*>(window);
}

// Controls that scroll their text sideways but are cut when lower than their best height.
bool NeedsItsHeight(const wxWindow* window)
{
  // A multi-line text scrolls both ways, so there is no height it must reach.
  const auto* text = dynamic_cast<const wxTextCtrl*>(window);
  return (text && !text->IsMultiLine()) || dynamic_cast<const wxComboBox*>(window) ||
         dynamic_cast<const wxSpinButton*>(window);
}

void Collect(wxWindow* parent, std::vector<std::string>& faults)
{
  const wxRect area(wxPoint(0, 0), parent->GetClientSize());
  std::vector<wxWindow*> shown;
  for (wxWindow* child : parent->GetChildren())
  {
    // A top-level child, such as a dialog owned by this window, has a place of its own on screen
    // and is left out.
    if (!child->IsShown() || child->IsTopLevel())
      continue;
    shown.push_back(child);
    const wxRect rect = child->GetRect();
    if (ShowsItsWholeContent(child))
    {
      const wxSize best = child->GetBestSize();
      if (rect.width < best.x || rect.height < best.y)
        faults.push_back(Describe(child) + " shown " + Size(rect.GetSize()) + ", needs " + Size(best));
    }
    else if (NeedsItsHeight(child) && rect.height < child->GetBestSize().y)
      faults.push_back(Describe(child) + " shown " + std::to_string(rect.height) + " high, needs " +
                       std::to_string(child->GetBestSize().y));
    // For a 400x300 client area, a child at 390,10 sized 20x20 ends at column 409 and is reported.
    if (!area.Contains(rect))
      faults.push_back(Describe(child) + " at " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                       Size(rect.GetSize()) + " reaches out of " + Describe(parent) + " (" + Size(area.GetSize()) +
                       ")");
    // The recursion comes after the child's own checks, so each nested control is measured against
    // its own parent's area.
    Collect(child, faults);
  }
  // Each pair of shown siblings is compared once; controls under different parents are not
  // compared.
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t k = i + 1; k < shown.size(); ++k)
    {
      if (dynamic_cast<const wxStaticBox*>(shown[i]) || dynamic_cast<const wxStaticBox*>(shown[k]))
        continue;
      if (shown[i]->GetRect().Intersects(shown[k]->GetRect()))
        faults.push_back(Describe(shown[i]) + " and " + Describe(shown[k]) + " overlap");
    }
}

} // namespace

void ShowSettled(wxWindow* window)
{
  // Mapping and drawing are asynchronous: wait until the window has been painted, then let its
  // controls paint too.
  bool painted = false;
  const auto onPaint = [&painted](wxPaintEvent& event) {
    painted = true;
    event.Skip();
  };
  window->Bind(wxEVT_PAINT, onPaint);
  window->Show();
  window->Raise();
  window->Refresh();
  // This waits at most about 5 seconds (500 rounds of 10 ms); a window that is never painted goes
  // on unreported.
  for (int i = 0; i < 500 && !painted; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
  // The handler holds a reference to the local flag, so it must not outlive this call.
  window->Unbind(wxEVT_PAINT, onPaint);
  for (int i = 0; i < 30; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
}

std::vector<std::string> LayoutFaults(wxWindow* window)
{
  std::vector<std::string> faults;
  Collect(window, faults);
  return faults;
}

std::string SaveScreenshot(wxWindow* window, const std::string& name)
{
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  window->Raise();
  wxYield();
  // What the display shows where the window lies, read from the X server itself (the toolkit's
  // screen device context can hand back what an earlier window left there).
  const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
  const wxSize size = window->GetClientSize();
  Display* display = XOpenDisplay(nullptr);
  // No display or an empty client area gives the empty path, with the display closed if it was
  // opened.
  if (!display || size.x <= 0 || size.y <= 0)
  {
    if (display)
      XCloseDisplay(display);
    return std::string();
  }
  XImage* shot = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, static_cast<unsigned>(size.x),
                           static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
  if (!shot)
  {
    XCloseDisplay(display);
    return std::string();
  }
  wxImage image(size.x, size.y);
  // Scales one colour channel to 0–255 by shifting the mask down to its lowest set bit: mask
  // 0xF800 gives shift 11 and mask 31, so channel bits of 16 become 16*255/31 = 131; an empty mask
  // gives 0.
  const auto channel = [](unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1))
    {
      mask >>= 1;
      ++shift;
    }
    return static_cast<unsigned char>(mask ? ((pixel >> shift) & mask) * 255 / mask : 0);
  };
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
    {
      const unsigned long pixel = XGetPixel(shot, x, y);
      image.SetRGB(x, y, channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                   channel(pixel, shot->blue_mask));
    }
  XDestroyImage(shot);
  XCloseDisplay(display);
  // The artefacts folder lies beside the program folder of the build.
  const std::string artefacts =
    wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().utf8_string() + "/../artefacts";
  // The result is not checked: a folder that exists already is fine, and one that cannot be made
  // shows up as a failed save and an empty path.
  mkdir(artefacts.c_str(), 0755);
  const std::string path = artefacts + "/" + name + ".png";
  return image.SaveFile(path, wxBITMAP_TYPE_PNG) ? path : std::string();
}

void ExpectWholeLayout(wxWindow* dialog, const std::string& name)
{
  // It is made first so it is alive through showing, checking, the picture and hiding; its lines
  // are read only at the end.
  const ToolkitWarnings warnings;
  ShowSettled(dialog);
  std::string faults;
  for (const std::string& fault : LayoutFaults(dialog))
    faults += fault + "\n";
  EXPECT_EQ("", faults) << name;
  EXPECT_NE("", SaveScreenshot(dialog, name)) << name;
  // The dialog is hidden before the warnings are read, so warnings written while hiding count too.
  dialog->Hide();
  std::string lines;
  for (const std::string& line : warnings.Lines())
    lines += line + "\n";
  EXPECT_EQ("", lines) << name << ": the toolkit's warnings";
}

} // namespace geometry
