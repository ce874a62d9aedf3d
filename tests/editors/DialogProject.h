// The project the dialog tests work on: a small user nodeset that needs DI, opened as the user's
// project through the real nodeset manager (with the base nodeset and DI from the installed
// nodeset folder) and rebuilt into the model document. Opened once per process; the dialogs only
// read it (a test that adds or changes nodes must open a project of its own).
#pragma once

#include "support/GuiTest.h"

#include "nodeset/DazozuzoDivozozOzu.h"
#include "tree/NodeIdType.h"
#include "tree/OPCItemData.h"

#include "model/opc.hxx"

#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <string>

extern const std::string kUserNs; // the project's namespace
extern const std::string kDINs;   // the DI namespace

// User nodes of the project (namespace kUserNs): the structure PumpData (i=3002), the enumeration
// PumpMode (i=3001), the object type PumpType (i=1001), the object Pump1 (i=5001) with the
// variable Speed (i=6001), and objects with the ids s=Pump, g=72962B91-FA75-4AE6-8D28-B404DC7DAF63
// and b=AQID.
struct DialogProject
{
  std::unique_ptr<ModelDesign> model;
  std::shared_ptr<DazozuzoDivozozOzu> manager;

  // The model node with that identifier text in that namespace, or null.
  NodeDesign* Find(const std::string& id, const std::string& ns) const;
};

const DialogProject& Project();

// The first tree item below start (depth first) whose payload passes the test; not ok when none.
wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& start,
                      const std::function<bool(const OPCItemData<void>&)>& test);
// The node item (not a folder or a reference) showing the node with that identifier text and namespace.
wxTreeItemId FindNodeItem(wxTreeCtrl* tree, const std::string& id, const std::string& ns);

// A message box answered with OK after its message and caption were compared.
struct ExpectMessage : wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
  ExpectMessage(const std::string& message, const std::string& caption) : m_message(message), m_caption(caption) {}
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    EXPECT_EQ(m_message, dialog->GetMessage().utf8_string());
    EXPECT_EQ(m_caption, dialog->GetCaption().utf8_string());
    return wxID_OK;
  }
  std::string m_message;
  std::string m_caption;
};
