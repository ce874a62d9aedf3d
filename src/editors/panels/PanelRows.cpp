#include "editors/panels/PanelRows.h"

#include <wx/stattext.h>
#include <wx/window.h>

namespace {
constexpr int BORDER = 3;
}

PanelRows::PanelRows(wxWindow* parent) : m_parent(parent), m_grid(new wxFlexGridSizer(0, 3, 0, 0))
{
  m_grid->AddGrowableCol(1);
}

wxStaticText* PanelRows::MakeLabel(wxWindow* parent, int id, const wxString& text, const wxSize& size)
{
  return new wxStaticText(parent, id, text, wxDefaultPosition, size, wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
}

wxStaticText* PanelRows::Add(int labelId, const wxString& label, wxWindow* control, wxWindow* hint,
                             const wxSize& labelSize, int controlFlags)
{
  wxStaticText* text = MakeLabel(m_parent, labelId, label, labelSize);
  AddRow(text, control, hint, controlFlags);
  return text;
}

wxStaticText* PanelRows::Add(int labelId, const wxString& label, wxSizer* controls, wxWindow* hint,
                             const wxSize& labelSize)
{
  wxStaticText* text = MakeLabel(m_parent, labelId, label, labelSize);
  AddLabel(text);
  m_grid->Add(controls, 1, wxEXPAND | wxALL, 0);
  AddHint(hint);
  return text;
}

void PanelRows::AddRow(wxWindow* label, wxWindow* control, wxWindow* hint, int controlFlags)
{
  AddLabel(label);
  // An expanding control fills its cell; alignment flags would contradict it.
  const int align = (controlFlags & wxEXPAND) ? 0 : wxALIGN_CENTER_VERTICAL;
  m_grid->Add(control, 1, controlFlags | wxALL | align, BORDER);
  AddHint(hint);
}

void PanelRows::AddLabel(wxWindow* label)
{
  if (label)
    m_grid->Add(label, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, BORDER);
  else
    m_grid->AddSpacer(0);
}

void PanelRows::AddHint(wxWindow* hint)
{
  if (hint)
    m_grid->Add(hint, 0, wxALL | wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, BORDER);
  else
    m_grid->AddSpacer(0);
}
