// The split between the tree and the panel column: the toolkit's own handle, with a blank margin
// on either side that takes a drag as well. The panes keep clear of the margins, so that a press a
// few pixels beside the handle moves the split instead of landing on the tree's scroll bar.
#pragma once

#include <wx/splitter.h>

class WideSashSplitter : public wxSplitterWindow
{
public:
  // The blank beside the handle on either side, in pixels.
  static constexpr int kMargin = 4;

  WideSashSplitter(wxWindow* parent, long style, const wxString& name);

protected:
  bool SashHitTest(int x, int y) override;
  void SizeWindows() override;
};
