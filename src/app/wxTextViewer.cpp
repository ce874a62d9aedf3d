/*
 * Loads a named file from DocsFolder() into a read-only rich text control and shows it in a
 * fixed-size dialog whose only button closes it. The file is read as UTF-8 in the constructor, so
 * the text is fixed once the dialog is built. GetText returns what the control holds.
 */
#include "app/wxTextViewer.h"

#include "app/DocsFolder.h"
#include "tree/DialogKeys.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

const long wxTextViewer::ID_TEXTCTRL1 = wxNewId();
const long wxTextViewer::ID_BUTTON1 = wxNewId();

wxTextViewer::wxTextViewer(const wxString& fileName, wxWindow* parent, wxWindowID /*id*/, const wxPoint& /*pos*/,
                           const wxSize& /*size*/)
{
  Create(parent, wxID_ANY, _("Viewer"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  SetClientSize(wxSize(756, 712));
  m_text = new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxPoint(16, 24), wxSize(720, 632),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_RICH2 | wxTE_AUTO_URL | wxHSCROLL |
                            wxVSCROLL | wxALWAYS_SHOW_SB,
                          wxDefaultValidator, "ID_TEXTCTRL1");
  auto* close =
    new wxButton(this, ID_BUTTON1, _("Close"), wxPoint(664, 680), wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON1");
  Bind(wxEVT_BUTTON, &wxTextViewer::OnbtnCloseClick, this, ID_BUTTON1);
  // The Close button fills both button roles given to DialogKeys::Assign.
  DialogKeys::Assign(this, close, close);

  SetTitle(wxString::Format(_("Viewer (%s)"), fileName));
  const wxString filePath = DocsFolder() + wxFileName::GetPathSeparator() + fileName;
  wxLogMessage("wxTextViewer::wxTextViewer filePath:%s", filePath);
  wxTextFile file;
  // When the file is missing or cannot be opened as UTF-8, the user is told and the dialog still
  // appears, with an empty text.
  if (!wxFileName::FileExists(filePath) || !file.Open(filePath, wxConvUTF8))
  {
    wxMessageBox(_("Failed to load file."), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
    return;
  }
  wxString text;
  // wxTextFile strips each line's terminator, so every line is rejoined with "\n". The text
  // therefore always ends with a newline, even when the file had none. Each line is also logged.
  for (size_t i = 0; i < file.GetLineCount(); ++i)
  {
    wxLogMessage("wxTextViewer::wxTextViewer lineStr:%s", file[i]);
    text += file[i] + "\n";
  }
  m_text->SetValue(text);
}

wxString wxTextViewer::GetText() const { return m_text->GetValue(); }

// Closing returns 0, so the caller gets no result code from the viewer.
void wxTextViewer::OnbtnCloseClick(wxCommandEvent& /*event*/) { EndModal(0); }
