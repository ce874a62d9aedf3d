// Static helpers on the model document, on tree items, on XML DOM nodes and on numbers and texts,
// and the settings that several parts of the program share.
#pragma once

#include "tree/NodeIdType.h"
#include "tree/NodeType.h"
#include "tree/OPCItemData.h"

#include "model/opc.hxx"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <wx/colour.h>
#include <wx/imaglist.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class INodesetMgr;
class wxTreeCtrl;
namespace Jinja2CppLight {
class Template;
}
class wxWindow;

class OPCUtils
{
public:
  OPCUtils() = delete;

  // ---- Shared settings (GUI thread only) ----
  static bool DEBUG_ACCESS;
  static bool SUPPORT_EXTENSIONS;
  static std::string NAMESPACE_EXTENSIONS;
  static std::string LOG_FILEPATH;
  // Items of nodes that are not the user's are drawn in this colour; the tree popup offers its
  // commands only on items of another colour.
  static const wxColour DARK_GRAY;

  // The namespace URI of the OPC UA base nodeset (namespace index 0).
  static const std::string OPCUA_NAMESPACE_URI;
  static const std::string NOT_PRESENT; // "<not present>", the text of an absent model value
  static const std::string EMPTY_NAME;  // "ORVA_Empty"

  // ---- Node kinds and payloads ----
  static std::string NodeTypeToString(NodeType nodeType);
  static OPCItemData<void>* CreateItemData(NodeType nodeType, const wxTreeItemId& itemId);
  template <class T>
  static wxTreeItemData* CreateItemData(NodeType nodeType, OPCElement<T> element, const wxTreeItemId& itemId,
                                        NodeDesign* parent)
  {
    return new OPCItemData<T>(nodeType, element, itemId, parent);
  }
  // The tree images, in the order of their indexes; the caller owns the list until it hands it to a
  // control with AssignImageList. A missing or unreadable file gives a blank image in its place.
  static wxImageList* GetCommonImageList();

  // ---- Node identifiers ----
  static NodeIdType GetNodeIdType(const NodeDesign* node);
  // "ns=<index>;<i|s|g|b>=<identifier>"; empty (after a log line) for an invalid kind.
  static std::string CreateNodeIdSignature(int namespaceIndex, const std::string& nodeId, NodeIdType nodeIdType);
  static int GetNumericId(const NodeDesign* node);
  static std::string GetStringId(const NodeDesign* node);
  static std::string GetNamespace(const NodeDesign* node);
  static std::string GetNamespace(const xml_schema::qname& name);
  static std::string GetStringFromQName(const xml_schema::qname& name);
  // prefix-yymmddHHMMSS-counter
  static std::string GenerateStringId(const char* prefix);

  // ---- Names ----
  static void SetBrowseName(NodeDesign* node, const std::string& name);
  static void SetDisplayName(NodeDesign* node, const std::string& name);
  static void SetDesciption(NodeDesign* node, const std::string& description);
  static bool SetSymName(NodeDesign* node, const std::string& name, const std::string& namespaceUri);
  static bool IsStringValidQName(wxWindow* window, const std::string& text, const std::string& fieldLabel);
  static std::string GetValidCharBrowsename(const NodeDesign* node);

  // ---- Value ranks ----
  // The name for -3 to 2, the number in decimal otherwise, so that every value rank reads back
  // unchanged through ValueRankStringToNumber.
  static std::string ValueRankToString(int valueRank);
  static int ValueRankStringToNumber(const std::string& valueRank);

  // ---- Numbers and texts ----
  static int ToNumInt(const std::string& text, int defaultValue);
  static int ToNumInt(const char* text, int defaultValue);
  static double ToNumDouble(const std::string& text, double defaultValue);
  static double ToNumDouble(const char* text, double defaultValue);
  template <class T>
  static int ToNumIntT(const T& value, int defaultValue)
  {
    const std::string text = GetString(value);
    int result = defaultValue;
    if (!ReadInt(text, result))
      LogToNumIntTWarning(text, defaultValue, result);
    return result;
  }
  static bool IsNumber(const std::string& text);
  static std::string ToString(int value);
  static std::string Concat(const std::string& first, const std::string& second);

  // The value as written to a string stream; an absent optional value gives "<not present>".
  template <class T>
  static std::string GetString(const T& value)
  {
    std::ostringstream os;
    os << value;
    return os.str();
  }
  // A localized text gives its text only, without the key.
  static std::string GetString(const LocalizedText& value);
  static std::string GetString(const NodeDesign::DisplayName_optional& value);
  static std::string GetName(const NodeDesign::SymbolicName_optional& name, const std::string& defaultName);
  static std::string GetNamespaceT(const NodeDesign::SymbolicName_optional& name);

  // ---- Ownership ----
  // The user's namespaces: the project's own (the model's target namespace, when the table holds
  // it) first, then in index order every other entry the nodeset list does not name. A listed
  // nodeset is the user's only as the project itself; the OPC UA namespace never is.
  static std::vector<wxString> GetProjectURIs(const ModelDesign* model,
                                              const std::map<std::string, std::string>& nodesetMap);
  static std::set<std::string> GetProjectURISet(const ModelDesign* model,
                                                const std::map<std::string, std::string>& nodesetMap);
  // The user's namespaces a new node may go into: those of GetProjectURIs over the nodeset list but
  // the namespaces of imports the user turned down, which the model and the saved file leave out.
  static std::vector<wxString> GetNewNodeURIs(const ModelDesign* model, const INodesetMgr& nodesetMgr);
  // Read the nodeset list themselves; give the list to the second forms when asking many times.
  static bool IsUserNodeOwner(const NodeDesign* node, const ModelDesign* model);
  static bool IsUserNodeOwner(const Reference* reference, const ModelDesign* model);
  static bool IsUserNodeOwner(const NodeDesign* node, const ModelDesign* model,
                              const std::map<std::string, std::string>& nodesetMap);
  static bool IsUserNodeOwner(const Reference* reference, const ModelDesign* model,
                              const std::map<std::string, std::string>& nodesetMap);

  // ---- Type queries ----
  // True when the type is, or derives within the model from, the type (id, namespace). Kinds 2, 4,
  // 6 and 8 say which list the chain is followed in; a cycle of base types ends the walk.
  static bool IsSameBaseTypeAncestor(const ModelDesign* model, const TypeDesign* type, const char* nodeId,
                                     const char* namespaceUri, NodeType nodeType);
  static ObjectTypeDesign* GetObjectTypeDesign(ModelDesign* model, const InstanceDesign* instance);

  // ---- Model walk ----
  // Visits every node of the model in the search order of the model tree: the top-level lists, each
  // node followed by its children (objects, variables, properties, methods), reference types without.
  static void ForEachModelNode(ModelDesign* model, const std::function<void(NodeDesign&)>& visit);

  // ---- References to other nodes ----
  static void SetBaseType(TypeDesign* type, const std::string& nodeId, const std::string& namespaceUri,
                          NodeIdType nodeIdType);
  static void SetTypeDef(InstanceDesign* instance, const std::string& nodeId, const std::string& namespaceUri,
                         NodeIdType nodeIdType);
  static void SetDataType(PropertyDesign* property, const std::string& nodeId, const std::string& namespaceUri,
                          NodeIdType nodeIdType);
  static void SetDataType(VariableDesign* variable, const std::string& nodeId, const std::string& namespaceUri,
                          NodeIdType nodeIdType);
  static void SetDataType(VariableTypeDesign* variableType, const std::string& nodeId, const std::string& namespaceUri,
                          NodeIdType nodeIdType);
  static void SetDataType(Parameter* parameter, const std::string& nodeId, const std::string& namespaceUri,
                          NodeIdType nodeIdType);

  // ---- Modelling rules ----
  // The numeric id in namespace 0 of a modelling rule of the model ("Mandatory" 78, "Optional" 80,
  // "ExposesItsArray" 83, "OptionalPlaceholder" 11508, "MandatoryPlaceholder" 11510); 0 for a
  // name that has no node of its own.
  static uint32_t ModellingRuleId(const std::string& rule);
  // The node's modelling rule: its ModellingRule when set, else the rule its forward
  // HasModellingRule reference names; empty when it has neither, or a rule of no name above.
  static std::string GetModellingRule(const NodeDesign* node);

  // ---- Tree paths and copies ----
  // The symbolic names from the outermost owning node down to the item, joined by "_".
  static std::string GetTargetId(const wxTreeItemId& item, const std::string& path, wxTreeCtrl* tree);
  static std::string CreateNodeIdFromCopiedNode(NodeDesign* node, INodesetMgr* nodesetMgr, int& counter,
                                                const std::string& namespaceUri);

  // ---- Nodeset XML ----
  // True when the file carries the OPC UA base nodes (the data type Boolean, i=1). Raises a text
  // "<file>:<line>:<column>: <what>" when the file exists but cannot be parsed.
  static bool IsMergedWithOPCUANodes(const char* filePath);
  // True for no extensions (empty, blank or "<not present>") and for one well-formed element named
  // exactly "Extensions"; the text is parsed by the hardened parser.
  static bool IsValidXMLExtensions(const std::string& text);
  static bool GetNodeValue(const xercesc::DOMNode* node, std::string& value);
  static bool GetNodeStringValue(const xercesc::DOMElement* element, const char* attributeName, std::string& value);
  static const char* SetStringStream(std::stringstream& stream, const std::string& text);

  // ---- Files ----
  // The user's private directory for temporary files ("orva-<user id>" in the system's temporary
  // directory), created with mode 0700 when missing. False, with the reason, when it cannot be made
  // or is not safe to use: a link, not a directory, not the user's own, or open to other users.
  static bool GetPrivateTempDirectory(std::string& directory, std::string& error);

  // ---- Code generation ----
  // Renders the template file <program folder>/<templateDir>/<inFilename> with the values stored on
  // tmpl (whose templateText it replaces) and writes the result to outDir + outFilename (outDir ends
  // with a separator). True when the file was written. A missing template, a render error or a
  // failed write answers false after a log line, and leaves an earlier output file as it was.
  static bool GenerateCommon(std::string templateDir, std::string outDir, std::string inFilename,
                             std::string outFilename, Jinja2CppLight::Template& tmpl);
  // The same with one name for the template file and the output file.
  static bool GenerateCommon(std::string templateDir, std::string outDir, std::string outFile,
                             Jinja2CppLight::Template& tmpl);

private:
  // Reads one int the way a string stream does; false when the read failed.
  static bool ReadInt(const std::string& text, int& value);
  static void LogToNumIntTWarning(const std::string& text, int defaultValue, int result);
};
