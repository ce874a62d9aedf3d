// Lays out the rows of an editor panel: each row a right-aligned label, its control (or a sizer of
// controls) and an optional hint after it, in a grid whose control column takes the spare width.
// Every panel of the editors builds its label rows through it.
#pragma once

#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/string.h>

class wxStaticText;
class wxWindow;

class PanelRows
{
public:
  // The default width of the label column.
  static constexpr int LABEL_WIDTH = 150;

  // Rows of controls that are children of parent (a panel or a static box).
  explicit PanelRows(wxWindow* parent);

  // A right-aligned label that keeps its size (a height of -1 takes the text's own height).
  static wxStaticText* MakeLabel(wxWindow* parent, int id, const wxString& text,
                                 const wxSize& size = wxSize(LABEL_WIDTH, -1));

  // A row: a label made here, the control (grows to the column width unless controlFlags says
  // otherwise) and a hint window or nothing. Answers the label.
  wxStaticText* Add(int labelId, const wxString& label, wxWindow* control, wxWindow* hint = nullptr,
                    const wxSize& labelSize = wxSize(LABEL_WIDTH, -1), int controlFlags = wxEXPAND);
  // A row whose control cell holds several controls.
  wxStaticText* Add(int labelId, const wxString& label, wxSizer* controls, wxWindow* hint = nullptr,
                    const wxSize& labelSize = wxSize(LABEL_WIDTH, -1));
  // A row of windows made by the caller (label may be null: an empty cell).
  void AddRow(wxWindow* label, wxWindow* control, wxWindow* hint = nullptr, int controlFlags = wxEXPAND);

  // The grid, to be added to the panel's sizer; owned by whoever it is added to.
  wxFlexGridSizer* Sizer() const { return m_grid; }

private:
  void AddLabel(wxWindow* label);
  void AddHint(wxWindow* hint);

  wxWindow* m_parent;
  wxFlexGridSizer* m_grid;
};
