// The geometry of a shown dialog as the toolkit lays it out at the default theme and font: texts
// and buttons that are cut, controls that reach out of their parent or lie on top of one another;
// and a picture of the dialog for the artefacts folder.
#pragma once

#include <wx/window.h>

#include <string>
#include <vector>

namespace geometry {

// Shows the window (not modally) and lets the toolkit map, lay out and paint it.
void ShowSettled(wxWindow* window);

// The faults of the window's layout, one line each, naming the control by its label or window name:
// - a static text, button, check box, radio button, hyperlink or list box shown smaller than its best
//   size, and a read-only choice narrower than its longest entry (its text cut, its rows hidden, a
//   button squashed);
// - a single-line text, combo box or spin button lower than its best height;
// - a shown control that reaches out of its parent's client area;
// - two shown sibling controls that overlap (static boxes, which frame others, aside).
std::vector<std::string> LayoutFaults(wxWindow* window);

// Saves a picture of the shown window as "<name>.png" in the build's artefacts folder; its path, or
// the empty text when it could not be saved.
std::string SaveScreenshot(wxWindow* window, const std::string& name);

// Shows the dialog, fails the running test with each fault of its layout and each warning the
// toolkit writes meanwhile, saves its picture as "<name>.png" and hides it again.
void ExpectWholeLayout(wxWindow* dialog, const std::string& name);

} // namespace geometry
