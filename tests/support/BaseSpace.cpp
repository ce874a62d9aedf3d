#include "support/BaseSpace.h"

#include "support/TestFiles.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "nodesetio/XmlNodesetIO_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/NodeId_t.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <functional>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// What a test that changes a shared space changes: nodes, references, namespaces (and the
// manager's namespace map).
std::string Fingerprint(const uasdk::IAddressSpace_t& space, const std::map<std::string, int>* namespaceMap)
{
  uasdk::IntrusiveList_t<uasdk::INode_t> nodes;
  space.GetAllNodesAsAList(nodes);
  uint64_t references = 0;
  for (const auto& node : nodes)
    references += node->ReferencesCount();
  std::ostringstream text;
  text << "nodes=" << space.NodeCount() << " references=" << references << " namespaces=";
  for (const std::string& uri : space.NamespaceUris())
    text << uri << ";";
  if (namespaceMap)
  {
    text << " map=";
    for (const auto& [uri, index] : *namespaceMap)
      text << uri << "=" << index << ";";
  }
  return text.str();
}

// Checks every shared space once the tests of the process are done.
class SharedSpaceGuard : public testing::Environment
{
public:
  struct Watched
  {
    std::string what;
    std::function<std::string()> fingerprint;
    std::string before;
    std::set<std::string> users;
  };

  Watched& Watch(const std::string& what, std::function<std::string()> fingerprint)
  {
    m_watched.push_back({what, fingerprint, fingerprint(), {}});
    return m_watched.back();
  }

  static void Use(Watched& watched)
  {
    if (const auto* info = testing::UnitTest::GetInstance()->current_test_info())
      watched.users.insert(std::string(info->test_suite_name()) + "." + info->name());
  }

  void TearDown() override
  {
    for (const Watched& watched : m_watched)
    {
      std::string users;
      for (const std::string& user : watched.users)
        users += " " + user;
      EXPECT_EQ(watched.before, watched.fingerprint())
        << "the shared " << watched.what << " was changed by one of the tests that use it:" << users;
    }
  }

private:
  std::list<Watched> m_watched; // a list: the callers keep references to its entries
};

SharedSpaceGuard& Guard()
{
  static SharedSpaceGuard* const guard = [] {
    auto* made = new SharedSpaceGuard;
    testing::AddGlobalTestEnvironment(made); // owned by the test framework from here on
    return made;
  }();
  return *guard;
}

struct SharedManager
{
  SharedManager() : manager(std::make_shared<DazozuzoDivozozOzu>(model))
  {
    wxLogNull quiet; // the manager's log lines are no test's business here
    if (!manager->OpenOPCUAOnly())
      throw std::runtime_error("the base nodeset did not open in the nodeset manager");
  }
  std::unique_ptr<ModelDesign> model; // before the manager, which refers to it
  std::shared_ptr<DazozuzoDivozozOzu> manager;
  SharedManager(const SharedManager&) = delete;
  SharedManager& operator=(const SharedManager&) = delete;
};

} // namespace

void EnsureWxBase()
{
  if (wxAppConsole::GetInstance())
    return; // started already, by a GUI test's main or an earlier call
  // Starting deletes the active log target; a LogCapture alive now is kept out of its reach.
  wxLog* const active = wxLog::SetActiveTarget(nullptr);
  static wxInitializer initializer;
  delete wxLog::SetActiveTarget(active);
}

const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& BaseSpace()
{
  static const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> space = [] {
    uasdk::Status_t status;
    auto made = uasdk::IServerCore_t::CreateAddressSpace(status);
    uasdk::IntrusivePtr_t<uasdk::XmlNodesetIO_t> io(new uasdk::XmlNodesetIO_t());
    io->SetLogSink([](const std::string&) {});
    uasdk::StdFile_t file;
    file.Initialise(false, testfiles::NodesetPath("Opc.Ua.NodeSet2.xml"));
    if (status.IsBad() || io->Import(file, *made).IsBad())
      throw std::runtime_error("the base nodeset did not import: " + io->LastError());
    return made;
  }();
  static SharedSpaceGuard::Watched& watched =
    Guard().Watch("base address space", [] { return Fingerprint(*space, nullptr); });
  SharedSpaceGuard::Use(watched);
  return space;
}

const std::shared_ptr<DazozuzoDivozozOzu>& BaseManager()
{
  EnsureWxBase(); // first, so the toolkit outlives the manager
  static const SharedManager shared;
  static SharedSpaceGuard::Watched& watched = Guard().Watch("base nodeset manager", [] {
    return Fingerprint(*shared.manager->GetAddressSpace(), &shared.manager->namespaceMap);
  });
  SharedSpaceGuard::Use(watched);
  return shared.manager;
}

uasdk::IntrusivePtr_t<uasdk::INode_t> FindNode(const DazozuzoDivozozOzu& manager, const std::string& nodeId,
                                               const std::string& namespaceUri, NodeIdType kind)
{
  const int index = VezavuvoDado::GetNamespaceIndex(namespaceUri, manager.namespaceMap);
  if (index < 0 || !manager.GetAddressSpace().is_set())
    return uasdk::IntrusivePtr_t<uasdk::INode_t>();
  uasdk::Status_t status;
  const auto id = uasdk::NodeId_t::Create(OPCUtils::CreateNodeIdSignature(index, nodeId, kind), status);
  if (status.IsBad() || !id.is_set())
    return uasdk::IntrusivePtr_t<uasdk::INode_t>();
  return manager.GetAddressSpace()->FindNode(*id, status);
}
