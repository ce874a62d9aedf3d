/*
 * Builds the About dialog: the product name, a version read from version.txt, two links, and OK.
 * It also has a read-only list of the entries in the documents folder with a button that opens the
 * selection in a text viewer. Nested sizers place the controls. Once the version and the list are
 * filled, FitToContents sizes the dialog to at least 493 by 247 client pixels, and it runs again
 * after the dialog is shown.
 */
#include "app/wxAbout.h"

#include "app/DocsFolder.h"
#include "app/wxTextViewer.h"
#include "tree/DialogKeys.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/font.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textfile.h>

#include <algorithm>
#include <exception>

// Each control gets its own id from wxNewId during static initialisation. Only ID_BUTTON1 and
// ID_BUTTON2 are used for event binding.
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

// The id, position and size arguments are ignored: Create always uses wxID_ANY and the default
// placement.
wxAbout::wxAbout(wxWindow* parent, wxWindowID /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
{
  Create(parent, wxID_ANY, _("About ORVA PRO"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "wxID_ANY");

  // Sizers place the controls, so that every text gets the room the theme's fonts need.
  auto* logo = new wxStaticText(this, ID_STATICTEXT4, _("ORVA"), wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT4");
  logo->SetFont(wxFont(48, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  auto* pro = new wxStaticText(this, ID_STATICTEXT6, _("PRO"), wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT6");
  pro->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
  pro->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT));
  m_version = new wxStaticText(this, ID_STATICTEXT3, _("Orvanta PRO ver. unknown"), wxDefaultPosition, wxDefaultSize, 0,
                               "ID_STATICTEXT3");
  auto* line = new wxStaticText(this, ID_STATICTEXT2, _("OPC UA information model editor"), wxDefaultPosition,
                                wxDefaultSize, 0, "ID_STATICTEXT2");
  auto* site = new wxHyperlinkCtrl(this, ID_STATICTEXT1, "https://orvanta.example.org", "https://orvanta.example.org",
                                   wxDefaultPosition, wxDefaultSize, wxHL_ALIGN_LEFT, "ID_STATICTEXT1");
  site->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT));
  auto* gettingStarted =
    new wxStaticText(this, ID_STATICTEXT5, _("Getting Started"), wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT5");
  auto* guide = new wxHyperlinkCtrl(this, ID_HYPERLINKCTRL1, "https://orvanta.example.org/getting-started",
                                    "https://orvanta.example.org/getting-started", wxDefaultPosition, wxDefaultSize,
                                    wxHL_DEFAULT_STYLE, "ID_HYPERLINKCTRL1");
  auto* documents = new wxStaticBoxSizer(
    new wxStaticBox(this, ID_STATICBOX1, _("Document"), wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBOX1"),
    wxHORIZONTAL);
  // The combo box and the View button are created as children of the static box whose sizer holds
  // them.
  m_docs = new wxComboBox(documents->GetStaticBox(), ID_COMBOBOX2, wxEmptyString, wxDefaultPosition, wxSize(230, -1), 0,
                          nullptr, wxCB_READONLY, wxDefaultValidator, "ID_COMBOBOX2");
  auto* view = new wxButton(documents->GetStaticBox(), ID_BUTTON2, _("View File"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "ID_BUTTON2");
  auto* ok =
    new wxButton(this, ID_BUTTON1, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON1");

  // The product name: the large "ORVA" with "PRO" on its base line.
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  name->Add(logo, 0, wxALIGN_BOTTOM);
  // PRO sits on the bottom edge of the large logo, with 8 pixels to its left and below it.
  name->Add(pro, 0, wxLEFT | wxBOTTOM | wxALIGN_BOTTOM, 8);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(m_version, 0, wxBOTTOM, 2);
  texts->Add(line, 0, wxBOTTOM, 8);
  texts->Add(site, 0, wxBOTTOM, 12);
  texts->Add(gettingStarted, 0, wxBOTTOM, 2);
  texts->Add(guide, 0);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(name, 0, wxRIGHT, 24);
  top->Add(texts, 1, wxALIGN_CENTER_VERTICAL);
  documents->Add(m_docs, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  documents->Add(view, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  // The document box keeps its natural width, and the stretch spacer pushes OK to the right edge.
  bottom->Add(documents, 0, wxEXPAND);
  bottom->AddStretchSpacer(1);
  bottom->Add(ok, 0, wxLEFT | wxALIGN_BOTTOM, 24);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(top, 0, wxALL | wxEXPAND, 12);
  all->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 12);
  SetSizer(all);

  Bind(wxEVT_BUTTON, &wxAbout::OnbtnViewClick, this, ID_BUTTON2);
  Bind(wxEVT_BUTTON, &wxAbout::OnbtnOKClick, this, ID_BUTTON1);
  // The only button that closes the box answers Return and Escape alike; it has the focus first,
  // so that Return does not open a link.
  DialogKeys::Assign(this, ok, ok);
  ok->SetFocus();

  // The version and the document list are filled before the first fit, so their texts count toward
  // the size.
  ReadVersion();
  ListDocuments();
  FitToContents();
  // The toolkit knows a link's full size only once it is realised: fit again when shown.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown())
      CallAfter(&wxAbout::FitToContents);
  });
}

namespace {

void ForgetBestSizes(wxWindow* window)
{
  // Forgets the cached best sizes at every depth, so SetSizeHints measures the current texts and
  // fonts.
  for (wxWindow* child : window->GetChildren())
  {
    child->InvalidateBestSize();
    ForgetBestSizes(child);
  }
}

} // namespace

void wxAbout::FitToContents()
{
  ForgetBestSizes(this);
  // At least the classic size, more when the texts need it.
  GetSizer()->SetSizeHints(this);
  // SetSizeHints has just given the client size the sizer needs, and that size is raised to the
  // minimum. For example, a need of 450×260 becomes 493×260.
  const wxSize needed = GetClientSize();
  SetClientSize(wxSize(std::max(needed.x, 493), std::max(needed.y, 247)));
  Layout();
}

wxString wxAbout::GetVersionText() const { return m_version->GetLabel(); }

void wxAbout::ReadVersion()
{
  wxTextFile file;
  // version.txt is a relative path, so it is looked up in the current working directory. On
  // failure the placeholder label stays.
  if (!wxFileExists("version.txt") || !file.Open("version.txt", wxConvUTF8))
  {
    wxLogMessage("wxAbout::wxAbout() Error: Failed to open version.txt");
    return;
  }
  // Only the first line is used, and an empty file leaves just the prefix.
  m_version->SetLabel(wxString(_("Orvanta ver. ")) + (file.GetLineCount() > 0 ? file.GetFirstLine() : wxString()));
}

void wxAbout::ListDocuments()
{
  // Any standard exception during the listing is logged, and the list stays empty because Set
  // comes last.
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
    // Files and folders are both listed, hidden ones included, as bare names in the order wxDir
    // gives them.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
      wxLogMessage("wxAbout::wxAbout() docs dir file:%s", name);
      names.Add(name);
    }
    // This code selects no entry, so View does nothing until the user picks one.
    m_docs->Set(names);
  }
  catch (const std::exception&)
  {
    wxLogMessage("wxAbout::wxAbout() Error: Failed to open docs directory");
  }
}

// EndModal makes ShowModal return wxID_OK to the caller.
void wxAbout::OnbtnOKClick(wxCommandEvent& /*event*/) { EndModal(wxID_OK); }

void wxAbout::OnbtnViewClick(wxCommandEvent& /*event*/)
{
  const int selected = m_docs->GetSelection();
  if (selected == wxNOT_FOUND)
    return;
  // The viewer receives the listed name without the folder path.
  wxTextViewer viewer(m_docs->GetString(selected), this, wxID_ANY);
  // A dialog's position is in screen coordinates, so the viewer opens at the screen's top-left
  // corner.
  viewer.Move(0, 0);
  // The viewer lives on the stack, and ShowModal blocks until it closes.
  viewer.ShowModal();
}
