/*
 * Shows the shared namespace-extension XML held in OPCUtils::NAMESPACE_EXTENSIONS in a multi-line
 * text field and writes the edited text back on OK. The constructor places the controls at fixed
 * positions and loads the current text. OK goes through ApplyText, which checks the XML and keeps
 * the dialog open when the text is refused. Cancel ends the dialog without touching the stored
 * text. Both buttons end the modal loop with 0, so a caller learns whether the text changed from
 * Changed(), not from the return code.
 */
#include "app/wxNamespaceExtensionDialog.h"

#include "tree/OPCUtils.h"
#include "tree/DialogKeys.h"
#include "tree/StringHelper.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

const long wxNamespaceExtensionDialog::ID_STATICBOX1 = wxNewId();
const long wxNamespaceExtensionDialog::ID_TEXTCTRL1 = wxNewId();
const long wxNamespaceExtensionDialog::ID_STATICBOX2 = wxNewId();
const long wxNamespaceExtensionDialog::ID_BUTTON1 = wxNewId();
const long wxNamespaceExtensionDialog::ID_BUTTON2 = wxNewId();

wxNamespaceExtensionDialog::wxNamespaceExtensionDialog(wxWindow* parent, wxWindowID /*id*/, const wxPoint& /*pos*/,
                                                       const wxSize& /*size*/)
{
  // The dialog is built by Create on the default-constructed base, so the id, position and size
  // arguments are never used.
  Create(parent, wxID_ANY, _("Namespace Extensions"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
         "wxID_ANY");
  SetClientSize(wxSize(1080, 393));
  new wxStaticBox(this, ID_STATICBOX1, wxEmptyString, wxPoint(8, 0), wxSize(1064, 320), 0, "ID_STATICBOX1");
  m_text =
    new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxPoint(16, 24), wxSize(1048, 280),
                   wxTE_MULTILINE | wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB, wxDefaultValidator, "ID_TEXTCTRL1");
  new wxStaticBox(this, ID_STATICBOX2, wxEmptyString, wxPoint(8, 328), wxSize(1064, 56), 0, "ID_STATICBOX2");
  auto* ok =
    new wxButton(this, ID_BUTTON1, _("OK"), wxPoint(856, 344), wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON1");
  auto* cancel =
    new wxButton(this, ID_BUTTON2, _("Cancel"), wxPoint(976, 344), wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON2");
  DialogKeys::Assign(this, ok, cancel);
  Center(wxBOTH);
  Bind(wxEVT_BUTTON, &wxNamespaceExtensionDialog::OnbtnOKClick, this, ID_BUTTON1);
  Bind(wxEVT_BUTTON, &wxNamespaceExtensionDialog::OnbtnCancelClick, this, ID_BUTTON2);
  m_text->SetValue(toWxString(OPCUtils::NAMESPACE_EXTENSIONS));
}

bool wxNamespaceExtensionDialog::ApplyText()
{
  // With extensions switched off, nothing is checked or stored and OK still closes the dialog,
  // with m_changed left false.
  if (!OPCUtils::SUPPORT_EXTENSIONS)
    return true;
  const std::string text = toStdString(m_text->GetValue());
  if (!OPCUtils::IsValidXMLExtensions(text))
  {
    wxMessageBox(_("Extensions XML is invalid. Update canceled."), _("Update Error"), wxOK | wxCENTRE);
    return false;
  }
  // m_changed only ever goes from false to true: storing an identical text leaves it as it was.
  if (text != OPCUtils::NAMESPACE_EXTENSIONS)
    m_changed = true;
  // Only text that passed the XML check above reaches the shared value.
  OPCUtils::NAMESPACE_EXTENSIONS = text;
  return true;
}

void wxNamespaceExtensionDialog::OnbtnOKClick(wxCommandEvent& /*event*/)
{
  if (ApplyText())
    EndModal(0);
}

void wxNamespaceExtensionDialog::OnbtnCancelClick(wxCommandEvent& /*event*/) { EndModal(0); }
