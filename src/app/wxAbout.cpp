#include "app/wxAbout.h"

#include "app/DocsFolder.h"
#include "app/wxTextViewer.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/font.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textfile.h>

#include <exception>

const long wxAbout::ID_STATICTEXT4 = wxNewId();
const long wxAbout::ID_STATICTEXT6 = wxNewId();
const long wxAbout::ID_STATICTEXT3 = wxNewId();
const long wxAbout::ID_STATICTEXT2 = wxNewId();
const long wxAbout::ID_STATICTEXT1 = wxNewId();
const long wxAbout::ID_STATICTEXT5 = wxNewId();
const long wxAbout::ID_HYPERLINKCTRL1 = wxNewId();
const long wxAbout::ID_STATICBOX1 = wxNewId();
const long wxAbout::ID_COMBOBOX2 = wxNewId();
const long wxAbout::ID_BUTTON2 = wxNewId();
const long wxAbout::ID_BUTTON1 = wxNewId();

wxAbout::wxAbout(wxWindow* parent, wxWindowID /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
{
  Create(parent, wxID_ANY, _("About ORVA PRO"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "wxID_ANY");
  SetClientSize(wxSize(493, 247));

  auto* logo = new wxStaticText(this, ID_STATICTEXT4, _("ORVA"), wxPoint(8, 16), wxSize(88, 72), 0, "ID_STATICTEXT4");
  logo->SetFont(wxFont(48, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  auto* pro = new wxStaticText(this, ID_STATICTEXT6, _("PRO"), wxPoint(112, 75), wxDefaultSize, 0, "ID_STATICTEXT6");
  pro->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
  pro->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT));
  m_version = new wxStaticText(this, ID_STATICTEXT3, _("Orvanta PRO ver. unknown"), wxPoint(184, 24), wxSize(208, 16),
                               0, "ID_STATICTEXT3");
  new wxStaticText(this, ID_STATICTEXT2, _("OPC UA information model editor"), wxPoint(184, 40), wxSize(176, 16), 0,
                   "ID_STATICTEXT2");
  auto* site = new wxHyperlinkCtrl(this, ID_STATICTEXT1, "https://orvanta.example.org", "https://orvanta.example.org",
                                   wxPoint(184, 72), wxSize(96, 16), wxHL_ALIGN_LEFT, "ID_STATICTEXT1");
  site->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT));
  new wxStaticText(this, ID_STATICTEXT5, _("Getting Started"), wxPoint(184, 106), wxSize(120, 15), 0, "ID_STATICTEXT5");
  new wxHyperlinkCtrl(this, ID_HYPERLINKCTRL1, "https://orvanta.example.org/getting-started",
                      "https://orvanta.example.org/getting-started", wxPoint(184, 124), wxDefaultSize,
                      wxHL_DEFAULT_STYLE, "ID_HYPERLINKCTRL1");
  new wxStaticBox(this, ID_STATICBOX1, _("Document"), wxPoint(8, 152), wxSize(296, 88), 0, "ID_STATICBOX1");
  m_docs = new wxComboBox(this, ID_COMBOBOX2, wxEmptyString, wxPoint(32, 176), wxDefaultSize, 0, nullptr, wxCB_READONLY,
                          wxDefaultValidator, "ID_COMBOBOX2");
  new wxButton(this, ID_BUTTON2, _("View File"), wxPoint(32, 208), wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON2");
  new wxButton(this, ID_BUTTON1, _("OK"), wxPoint(376, 208), wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON1");

  Bind(wxEVT_BUTTON, &wxAbout::OnbtnViewClick, this, ID_BUTTON2);
  Bind(wxEVT_BUTTON, &wxAbout::OnbtnOKClick, this, ID_BUTTON1);

  ReadVersion();
  ListDocuments();
}

wxString wxAbout::GetVersionText() const { return m_version->GetLabel(); }

void wxAbout::ReadVersion()
{
  wxTextFile file;
  if (!wxFileExists("version.txt") || !file.Open("version.txt", wxConvUTF8))
  {
    wxLogMessage("wxAbout::wxAbout() Error: Failed to open version.txt");
    return;
  }
  m_version->SetLabel(wxString(_("Orvanta ver. ")) + (file.GetLineCount() > 0 ? file.GetFirstLine() : wxString()));
}

void wxAbout::ListDocuments()
{
  try
  {
    const wxString docsPath = DocsFolder();
    wxLogMessage("wxAbout::wxAbout() docsPath:%s", docsPath);
    if (!wxDirExists(docsPath))
    {
      wxLogMessage("wxAbout::wxAbout() Error: docs dir is closed.");
      return;
    }
    wxDir dir(docsPath);
    if (!dir.IsOpened())
    {
      wxLogMessage("wxAbout::wxAbout() Error: docs dir is closed.");
      return;
    }
    wxArrayString names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
      wxLogMessage("wxAbout::wxAbout() docs dir file:%s", name);
      names.Add(name);
    }
    m_docs->Set(names);
    m_docs->SetSize(wxSize(230, 21));
  }
  catch (const std::exception&)
  {
    wxLogMessage("wxAbout::wxAbout() Error: Failed to open docs directory");
  }
}

void wxAbout::OnbtnOKClick(wxCommandEvent& /*event*/) { EndModal(wxID_OK); }

void wxAbout::OnbtnViewClick(wxCommandEvent& /*event*/)
{
  const int selected = m_docs->GetSelection();
  if (selected == wxNOT_FOUND)
    return;
  wxTextViewer viewer(m_docs->GetString(selected), this, wxID_ANY);
  viewer.Move(0, 0);
  viewer.ShowModal();
}
