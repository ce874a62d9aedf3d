// CompilerVerozeva: construction, references between nodes given by identity, node naming, and
// saving nodeset files.
#include "compiler/CompilerVerozeva.h"

#include "compiler/CompilerInternals.h"
#include "compiler/ExtensionXmlWriter.h"

#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"
#include "tree/XMLReader.h"

#include "xml/SafeXml.h"
#include "xml/XmlWriter.h"
#include "nodesetio/XmlNodesetIO_t.h"
#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/QualifiedName_t.h"

#include <xercesc/dom/DOM.hpp>

#include <wx/log.h>

#include <sys/stat.h>

#include <exception>
#include <set>
#include <utility>
#include <vector>

using namespace uasdk;
using namespace compiler_internals;

namespace {

// Namespace URIs for the standard prefixes that SetStandardDeclarations writes on a nodeset root;
// the UANodeSet one comes from CompilerInternals.
const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
const char* const kUaTypesNamespace = "http://opcfoundation.org/UA/2008/02/Types.xsd";
const char* const kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
const char* const kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// X converts to the Xerces UTF-16 form. XC only views that string's buffer as XMLCh, valid while
// the string lives, so its result is used within the same call.
std::u16string X(const std::string& text) { return XMLReader::ToXMLString(text); }
const XMLCh* XC(const std::u16string& text) { return reinterpret_cast<const XMLCh*>(text.c_str()); }

// ---- Nodeset files ----

void SetStandardDeclarations(xercesc::DOMElement* root)
{
  // Sets xsi, uax, the default UANodeSet namespace and xsd as xmlns attributes on the root,
  // replacing attributes of the same names.
  const std::pair<const char*, const char*> declarations[] = {{"xmlns:xsi", kXsiNamespace},
                                                              {"xmlns:uax", kUaTypesNamespace},
                                                              {"xmlns", kUaNodeSetNamespace},
                                                              {"xmlns:xsd", kXsdNamespace}};
  const std::u16string xmlns = X(kXmlnsNamespace);
  for (const auto& declaration : declarations)
    root->setAttributeNS(XC(xmlns), XC(X(declaration.first)), XC(X(declaration.second)));
}

bool FileExists(const char* path)
{
  struct stat info;
  // lstat reports on the path itself, so a symbolic link counts as present even when its target is
  // missing; a null path counts as absent.
  return path && ::lstat(path, &info) == 0;
}

} // namespace

// =============================================================================================
// Frame

CompilerVerozeva::CompilerVerozeva(std::unique_ptr<ModelDesign>& modelHolder,
                                   uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                                   std::map<std::string, int>& namespaceMapRef)
  : ICompiler(modelHolder), m_addressSpace(addressSpace), namespaceMap(namespaceMapRef)
{}

// Looks up both nodes by identity, adds a reference of the given type id between them and logs
// each step; answers whether the final status is good.
bool CompilerVerozeva::CreateReference(int referenceType, const std::string& firstNodeId, int firstNamespaceIndex,
                                       NodeIdType firstNodeIdType, const std::string& secondNodeId,
                                       int secondNamespaceIndex, NodeIdType secondNodeIdType)
{
  wxLogMessage("CompilerVerozeva::CreateReference START sourceNodeId:%s sourceNodeNS:%d targetNodeId:%s "
               "targetNodeNS:%d referenceType:%d",
               firstNodeId, firstNamespaceIndex, secondNodeId, secondNamespaceIndex, referenceType);
  Status_t status;
  // The source is looked up first; a failure there skips the target lookup and decides the answer.
  IntrusivePtr_t<INode_t> first =
    FindByIdentity(m_addressSpace, firstNamespaceIndex, firstNodeId, firstNodeIdType, status);
  VezavuvoDado::LogResult("CompilerVerozeva::CreateReference FindNode source", status, false, true);
  // An empty target id makes no reference, yet the call answers true when the source was found.
  if (status.IsGood() && !secondNodeId.empty())
  {
    IntrusivePtr_t<INode_t> second =
      FindByIdentity(m_addressSpace, secondNamespaceIndex, secondNodeId, secondNodeIdType, status);
    VezavuvoDado::LogResult("CompilerVerozeva::CreateReference FindNode target", status, false, true);
    if (status.IsGood())
    {
      status =
        AddressSpaceUtilities_t::CreateReference(m_addressSpace, second, first, static_cast<uint32_t>(referenceType));
      VezavuvoDado::LogResult(
        wxString::Format(
          "CompilerVerozeva::CreateReference AddressSpaceUtilities_t::CreateReference referenceTypeId:%d",
          referenceType),
        status, false, true);
    }
  }
  wxLogMessage("%s", status.IsGood() ? "CompilerVerozeva::CreateReference SUCCESSFUL!!"
                                     : "CompilerVerozeva::CreateReference FAILED!!");
  return status.IsGood();
}

// =============================================================================================
// Node naming and the model's copy of references

void CompilerVerozeva::SetBrowseName(IntrusivePtr_t<INode_t> node, const char* name, int namespaceIndex)
{
  if (!node.is_set())
    return;
  // A null name becomes the empty name; the namespace index is narrowed to 16 bits for
  // QualifiedName_t.
  node->BrowseName(IntrusivePtr_t<const QualifiedName_t>(
    new QualifiedName_t(static_cast<uint16_t>(namespaceIndex), std::string(name ? name : ""))));
}

void CompilerVerozeva::SetDisplayName(IntrusivePtr_t<INode_t> node, const char* text)
{
  if (!node.is_set())
    return;
  // A null text becomes the empty text, stored as a LocalizableTextStored_t built from the string
  // alone.
  node->DisplayName(
    IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t(std::string(text ? text : ""))));
}

void CompilerVerozeva::SetDescription(IntrusivePtr_t<INode_t> node, const char* text)
{
  if (!node.is_set())
    return;
  node->Description(
    IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t(std::string(text ? text : ""))));
}

bool CompilerVerozeva::SetBrowseNameNamespace(NodeDesign* node, const std::string& namespaceUri)
{
  // The browse name's namespace comes from the URI given, while the node is found under its own
  // namespace and id. It answers false when that URI has no index, the node is null, there is no
  // address space or the lookup fails.
  const int index = VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap);
  if (!node || index < 0 || !m_addressSpace.is_set())
    return false;
  Status_t status;
  const IntrusivePtr_t<INode_t> target =
    FindByIdentity(m_addressSpace, VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespace(node), namespaceMap),
                   OPCUtils::GetStringId(node), OPCUtils::GetNodeIdType(node), status);
  if (status.IsBad() || !target.is_set())
    return false;
  // The browse name text stays as the model has it; only its namespace index changes.
  SetBrowseName(target, OPCUtils::GetString(node->BrowseName()).c_str(), index);
  return true;
}

void CompilerVerozeva::CopyReferencesToModel(const IntrusivePtr_t<INode_t>& node, NodeDesign* modelNode)
{
  VezavuvoDado::AddReferencesFromAddressSpace(node, modelNode, true, m_addressSpace);
  VezavuvoDado::AddReferencesFromAddressSpace(node, modelNode, false, m_addressSpace);
  // The references an import the user turned down gave the node stay out of the model, as its nodes do.
  if (!m_imports || m_imports->declined.empty() || !modelNode || !modelNode->References().present())
    return;
  // Each reference whose target lies in a declined namespace is erased; the iterator erase returns
  // keeps the walk valid.
  auto& references = modelNode->References()->Reference();
  for (auto it = references.begin(); it != references.end();)
  {
    if (m_imports->Declined(OPCUtils::GetNamespace(it->TargetId())))
      it = references.erase(it);
    else
      ++it;
  }
}

template <class TypeNodePtr>
void CompilerVerozeva::SetAbstractAttribute(NodeDesign* node, TypeNodePtr typeNode)
{
  // Only model nodes that are types carry IsAbstract; for others, or an unset type node, nothing
  // changes.
  const TypeDesign* type = dynamic_cast<const TypeDesign*>(node);
  if (type && typeNode.is_set())
    typeNode->IsAbstract(type->IsAbstract());
}

// The template is defined in this file, so the three type node handles it is used with are
// instantiated here explicitly.
template void CompilerVerozeva::SetAbstractAttribute<IntrusivePtr_t<IDataTypeNode_t>>(NodeDesign*,
                                                                                      IntrusivePtr_t<IDataTypeNode_t>);
template void
CompilerVerozeva::SetAbstractAttribute<IntrusivePtr_t<IObjectTypeNode_t>>(NodeDesign*,
                                                                          IntrusivePtr_t<IObjectTypeNode_t>);
template void
CompilerVerozeva::SetAbstractAttribute<IntrusivePtr_t<IVariableTypeNode_t>>(NodeDesign*,
                                                                            IntrusivePtr_t<IVariableTypeNode_t>);

// =============================================================================================
// Save

namespace {

IntrusivePtr_t<XmlNodesetIO_t> CreateWriter(const char* step)
{
  Status_t status;
  IntrusivePtr_t<IXmlNodesetIO_t> io = IServerCore_t::CreateXmlNodesetIO(true, status);
  // The handle is held as the concrete XmlNodesetIO_t, whose ExportToText and SetLogSink are used
  // below; a result of another class gets a bad status.
  IntrusivePtr_t<XmlNodesetIO_t> writer(dynamic_cast<XmlNodesetIO_t*>(io.get()));
  if (status.IsGood() && !writer.is_set())
    status = OpcUa_BadUnexpectedError;
  if (status.IsBad())
    VezavuvoDado::RaiseFatal(wxString::Format("%s CreateXmlNodesetIO", step), status);
  // Every line the writer logs goes to the wx log.
  writer->SetLogSink([](const std::string& line) { wxLogMessage("%s", line); });
  return writer;
}

} // namespace

// Writes the user's nodes to the project file. It rebuilds namespaceMap from the address space,
// picks the nodes of the user's namespaces and refuses the save when an import's node would be
// lost. It then exports to text and writes the file, and records what was written for
// UpdateXMLExtensions. Its own errors are thrown as std::string.
bool CompilerVerozeva::SaveToFile(const char* filePath, bool includeNamespace0)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::SaveToFile filename:%s", path);
  // saveStepHook, when set, is told the name of each stage reached: extensions, export and write.
  auto step = [this](const char* name) {
    if (saveStepHook)
      saveStepHook(name);
  };
  const IntrusivePtr_t<XmlNodesetIO_t> writer = CreateWriter("CompilerVerozeva::SaveToFile");
  if (path.empty())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::SaveToFile nodesetFile->Initialise",
                             Status_t(OpcUa_BadInvalidArgument));
  if (!m_addressSpace.is_set())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::SaveToFile no address space", Status_t(OpcUa_BadInvalidArgument));

  // The namespace map follows the address space's namespace array at the time of saving.
  namespaceMap.clear();
  wxLogMessage("%s", "CompilerVerozeva::SaveToFile Read the namespace URIs.");
  // Each URI maps to its position in the namespace array, so the map matches the indexes the saved
  // node ids use.
  const std::vector<std::string> uris = m_addressSpace->NamespaceUris();
  for (size_t i = 0; i < uris.size(); ++i)
  {
    namespaceMap[uris[i]] = static_cast<int>(i);
    wxLogMessage(" - CompilerVerozeva::SaveToFile() URI[%d]:%s", static_cast<int>(i), uris[i]);
  }

  IntrusiveList_t<const INode_t> allNodes;
  m_addressSpace->GetAllNodesAsAList(allNodes);
  std::set<int> userIndexes;
  std::vector<std::string> userUris;
  wxLogMessage("%s", "CompilerVerozeva::SaveToFile() storing userNamespacesIndexes to map:");
  // The project URIs, minus declined imports, give the namespace indexes whose nodes are written.
  // userUris keeps the same URIs in order for the file's namespace lists.
  for (const wxString& uri : OPCUtils::GetProjectURIs(model.get(), VezavuvoDado::GetNodesetURIToFileMap()))
  {
    // The nodes of an import the user turned down are not the user's.
    if (m_imports && m_imports->Declined(uri.utf8_string()))
      continue;
    const int index = VezavuvoDado::GetNamespaceIndex(uri.utf8_string(), namespaceMap);
    userIndexes.insert(index);
    userUris.push_back(uri.utf8_string());
    wxLogMessage("    - CompilerVerozeva::SaveToFile() storing userNamespacesIndexes to map [uri:%s => index:%d]", uri,
                 index);
  }
  // Namespace 0 nodes are written only when asked for.
  if (includeNamespace0)
    userIndexes.insert(0);
  std::vector<IntrusivePtr_t<const INode_t>> userNodes;
  for (const auto& node : allNodes)
  {
    if (userIndexes.count(node->NodeId()->NamespaceIndex()))
      userNodes.push_back(node);
  }
  // Checked before the empty test, so a made node that would be lost is reported even when nothing
  // else is written.
  RefuseUnwrittenUserNodes(userIndexes, uris);
  // Thrown as a std::string, the same form the catch blocks below pass on unchanged.
  if (userNodes.empty())
    throw std::string("Error saving. No user nodes found in the project.");
  wxLogMessage("CompilerVerozeva::SaveToFile() userNodes.Count():%d", static_cast<int>(userNodes.size()));

  // The file describes the project's model and every other namespace of the user's, one without
  // nodes yet included. The models the user imported are required, so the project opened again
  // holds them and what they require; an import the user turned down is left out, with the
  // references it gave the user's nodes.
  XmlNodesetIO_t::FileNamespaces namespaces;
  const std::string projectUri = model ? std::string(model->TargetNamespace()) : std::string();
  if (!projectUri.empty())
    namespaces.models.push_back(projectUri);
  for (const std::string& uri : userUris)
  {
    // The project's own URI is listed once as a model, not again among the other user namespaces.
    if (uri != projectUri)
      namespaces.own.push_back(uri);
  }
  if (m_imports)
  {
    // Without import details the file names no required or left-out models.
    namespaces.required = m_imports->kept;
    namespaces.leftOut.assign(m_imports->declined.begin(), m_imports->declined.end());
  }

  // The whole file is made in memory and replaces the project file in one step, so a failure at
  // any point leaves the previous file as it was. The writer puts the model's extension texts in
  // place of the address space's own.
  std::string content;
  bool allExtensionsWritten = true;
  try
  {
    step("extensions");
    // A null model tree is passed here; the extension texts come from the model alone.
    const ExtensionXmlWriter extensions(model.get(), nullptr);
    // A text that is not valid extension XML is left out here; the extension pass that follows the
    // save reports it.
    const XmlNodesetIO_t::ExtensionOverrides overrides = extensions.ForExport(*m_addressSpace, allExtensionsWritten);
    step("export");
    // ExportToText fills content only; the disk is not touched until after the try block.
    const Status_t status = writer->ExportToText(userNodes, *m_addressSpace, content, &overrides, &namespaces);
    if (status.IsBad())
      VezavuvoDado::RaiseFatal(wxString::Format("CompilerVerozeva::SaveToFile Export %s", writer->LastError()), status);
    step("write");
  }
  catch (const std::string&)
  {
    throw;
  }
  catch (const std::exception& e)
  {
    // Any other exception is turned into a std::string, so callers see one error type.
    throw std::string("Error: CompilerVerozeva::SaveToFile ") + e.what();
  }
  catch (...)
  {
    throw std::string("Error: CompilerVerozeva::SaveToFile the file could not be made.");
  }
  std::string error;
  // On failure the writer's error text is added to the thrown message.
  if (!orvaxml::WriteFileAtomically(path, content, error))
    throw std::string("Error: CompilerVerozeva::SaveToFile cannot write ") + path + ": " + error;
  wxLogMessage("CompilerVerozeva::SaveToFile %s written.", path);
  // A record from an earlier save no longer describes the file, so it is dropped before a new one
  // may be made.
  m_lastSave.reset();
  struct stat written;
  // Kept only when every extension text went in and the file can be stat'ed. It holds the file's
  // device, inode, size and modification time, the model pointer and the model's extension texts,
  // which HoldsSavedExtensions compares later.
  if (allExtensionsWritten && ::stat(path.c_str(), &written) == 0)
    m_lastSave = SavedFile{path,
                           written.st_dev,
                           written.st_ino,
                           written.st_size,
                           written.st_mtim.tv_sec,
                           written.st_mtim.tv_nsec,
                           model.get(),
                           ExtensionXmlWriter(model.get(), nullptr).TextsInModel()};
  return true;
}

void CompilerVerozeva::RefuseUnwrittenUserNodes(const std::set<int>& writtenIndexes,
                                                const std::vector<std::string>& uris) const
{
  if (!m_imports)
    return;
  // Each node made by an import whose namespace is not being written and that still exists in the
  // address space stops the save; the first one found is thrown with its name.
  for (const NodeId_t& id : m_imports->made)
  {
    if (writtenIndexes.count(id.NamespaceIndex()))
      continue;
    Status_t status;
    const IntrusivePtr_t<INode_t> node = m_addressSpace->FindNode(id, status);
    if (!node.is_set())
      continue;
    // An index past the namespace array gives an empty URI in the message.
    const std::string uri = id.NamespaceIndex() < uris.size() ? uris[id.NamespaceIndex()] : std::string();
    const std::string name =
      node->BrowseName().is_set() ? VezavuvoDado::ToStdString(node->BrowseName()->Name()) : std::string();
    std::string error =
      "Error saving. The node " + name + " (" + id.ToString(false) + " in " + uri + ") cannot be written to the file: ";
    if (m_imports->Declined(uri))
      error += "its namespace is that of a nodeset import that was turned down. Import that nodeset again in the "
               "project settings and keep it to save the node with the project.";
    else
      error += "its namespace is none of the project's.";
    wxLogMessage("CompilerVerozeva::SaveToFile %s", error);
    throw error;
  }
}

bool CompilerVerozeva::SaveToExternaFileAllNodes(const char* filePath)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::SaveToExternaFileAllNodes filename:%s", path);
  const IntrusivePtr_t<XmlNodesetIO_t> writer = CreateWriter("CompilerVerozeva::SaveToExternaFileAllNodes");
  // Unlike SaveToFile, every node of the address space is written, with no extension overrides or
  // namespace lists.
  if (path.empty() || !m_addressSpace.is_set())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::SaveToExternaFileAllNodes nodesetFile->Initialise",
                             Status_t(OpcUa_BadInvalidArgument));
  IntrusiveList_t<const INode_t> allNodes;
  m_addressSpace->GetAllNodesAsAList(allNodes);
  std::vector<IntrusivePtr_t<const INode_t>> nodes(allNodes.begin(), allNodes.end());
  std::string text;
  // The status is logged first; a failed export answers false instead of throwing.
  const Status_t status = writer->ExportToText(nodes, *m_addressSpace, text);
  VezavuvoDado::LogResult("", status, false, false);
  if (status.IsBad())
    return false;
  // The exported text is parsed back so the standard declarations can be set on its root before it
  // is serialised and written.
  orvaxml::SafeDomParser parser;
  xercesc::DOMDocument* document = parser.ParseText(text);
  if (!document || !document->getDocumentElement())
    return false;
  SetStandardDeclarations(document->getDocumentElement());
  std::string error;
  if (!orvaxml::WriteFileAtomically(path, SerializeDocument(document), error))
  {
    wxLogMessage("CompilerVerozeva::SaveToExternaFileAllNodes cannot write %s: %s", path, error);
    return false;
  }
  return true;
}

bool CompilerVerozeva::UpdateXMLConformSpec(const char* filePath)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::UpdateXMLConformSpec Nodeset FilePath:%s", path);
  // Only the namespace declarations are set; the rest of the document is parsed and written back
  // through the serializer.
  if (!FileExists(filePath))
    return false;
  try
  {
    XMLReader reader;
    xercesc::DOMElement* root = reader.OpenXmlDOM(filePath);
    if (!root)
      return false;
    SetStandardDeclarations(root);
    std::string error;
    if (!orvaxml::WriteFileAtomically(path, SerializeDocument(reader.GetDocument()), error))
    {
      wxLogMessage("CompilerVerozeva::UpdateXMLConformSpec cannot write the file: %s", error);
      return false;
    }
    return true;
  }
  catch (...)
  {
    // Any exception while reading, serialising or writing becomes a false answer.
    wxLogMessage("%s", "CompilerVerozeva::UpdateXMLConformSpec ERROR setting the namespace declarations.");
    return false;
  }
}

bool CompilerVerozeva::UpdateXMLExtensions(const char* filePath, ModelTree* modelTree)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::UpdateXMLExtensions Nodeset FilePath:%s", path);
  if (!FileExists(filePath))
    return false;
  // Unlike SaveToFile, this writer is given the model tree.
  const ExtensionXmlWriter extensions(model.get(), modelTree);
  // When the file is still the one SaveToFile recorded and the model's extension texts are
  // unchanged, the save already wrote them and the rewrite is skipped.
  if (HoldsSavedExtensions(path, extensions))
  {
    wxLogMessage("%s", "CompilerVerozeva::UpdateXMLExtensions the file holds the extensions as saved.");
    return true;
  }
  // The rewrite changes the file, so the save record would no longer match it.
  m_lastSave.reset();
  return extensions.RewriteFile(path);
}

bool CompilerVerozeva::HoldsSavedExtensions(const std::string& path, const ExtensionXmlWriter& extensions) const
{
  struct stat now;
  // No record, another path, another model object or a file that cannot be stat'ed all mean the
  // file must be rewritten.
  if (!m_lastSave || m_lastSave->path != path || m_lastSave->model != model.get() || ::stat(path.c_str(), &now) != 0)
    return false;
  const SavedFile& saved = *m_lastSave;
  // Any change to device, inode, size or modification time, down to the nanosecond, or to any
  // extension text since the save makes this false.
  return saved.device == now.st_dev && saved.inode == now.st_ino && saved.size == now.st_size &&
         saved.modifiedSeconds == now.st_mtim.tv_sec && saved.modifiedNanoseconds == now.st_mtim.tv_nsec &&
         saved.texts == extensions.TextsInModel();
}
