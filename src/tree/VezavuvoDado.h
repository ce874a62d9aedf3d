// The one place where values of the OPC UA SDK become the narrow strings of the model document and
// back, where the nodeset list file is read, and where the results of SDK calls are logged and, when
// fatal, raised. Static members only; no state.
#pragma once

#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Status_t.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uasdk {
class String_t;
class ILocalizableText_t;
class UInt32_t;
template <typename T>
class ArrayUA_t;
class NodeId_t;
class INode_t;
class IReference_t;
class IAddressSpace_t;
} // namespace uasdk

class NodeDesign;

class VezavuvoDado
{
public:
  VezavuvoDado() = delete;

  // ---- Conversions ----
  static std::string ToStdString(const uasdk::String_t& text);
  static std::string LocalizedTextToStdString(const uasdk::IntrusivePtr_t<const uasdk::ILocalizableText_t>& text);
  static std::string ArrayDimensionsToCSV(const uasdk::IntrusivePtr_t<const uasdk::ArrayUA_t<uasdk::UInt32_t>>& dims);
  static int GetNumericId(const uasdk::NodeId_t& nodeId);
  static int GetNumericId(const uasdk::IntrusivePtr_t<const uasdk::NodeId_t>& nodeId);
  static int GetNumericId(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node);
  static std::string GetNodeIdAsString(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node);
  // The identifier text of a node id, without kind letter and namespace ("Pump_1" for s=Pump_1).
  static std::string ExtractNodeId(const uasdk::NodeId_t& nodeId);
  static std::string ExtractNodeId(const uasdk::IntrusivePtr_t<const uasdk::NodeId_t>& nodeId);
  static std::string ExtractNodeId(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node);
  // Browse name, else display name, else "ORVA_Empty_<identifier>".
  static std::string GetValidName(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node);

  // ---- Namespaces ----
  // The index stored for the URI; -1 when the map does not hold it.
  static int GetNamespaceIndex(const std::string& namespaceUri, const std::map<std::string, int>& namespaceMap);
  // The entry of the namespace array (ns=0;i=2255) at that index; empty outside the array.
  static std::string GetNamespaceString(int namespaceIndex,
                                        const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace);
  static uasdk::Status_t AddUriToNamespaceUris(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                                               const char* namespaceUri);
  // Appends the URIs, in order, with one write of the namespace array (a write per URI copies the
  // whole array each time); the same statuses as above.
  static uasdk::Status_t AddUrisToNamespaceUris(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                                                const std::vector<std::string>& namespaceUris);

  // ---- References ----
  // Copies the node's references of one direction to the front of the model node's References.
  static void AddReferencesFromAddressSpace(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node,
                                            NodeDesign* modelNode, bool forward,
                                            const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace);

  // ---- Nodeset list ----
  // "<folder of the program>/nodeset/nodesets.cfg"
  static std::string GetNodesetConfigPath();
  // Namespace URI to nodeset file name, from the nodeset list beside the program; empty (after a
  // log line) when the list cannot be read.
  static std::map<std::string, std::string> GetNodesetURIToFileMap();
  // The same from a given list file.
  static std::map<std::string, std::string> GetNodesetURIToFileMap(const std::string& configPath);

  // ---- Results ----
  // Logs "<prefix><text> result:<code>" (prefix "Error: " for a bad status) unless onlyOnError is
  // set and the status is good; raises the same text as a std::string when fatal and bad.
  static void LogResult(const wxString& text, uasdk::Status_t result, bool fatal, bool onlyOnError);
  // The fatal end of a failed SDK step: logs the line LogResult logs for that status and raises it
  // as a std::string. Callers stop here, so no code after it runs.
  [[noreturn]] static void RaiseFatal(const wxString& text, uasdk::Status_t result);
};

// Copies the references of many nodes of one address space into the model, for a walk during which
// the address space does not change (its namespace table and reference types stay as they are): the
// namespace table is read once, the two names of each reference type are made once, and each
// reference then costs only its own copies. Add does what VezavuvoDado::AddReferencesFromAddressSpace
// does, with the same log lines.
class ReferenceCopier
{
public:
  using ReferenceList = std::vector<uasdk::IntrusivePtr_t<const uasdk::IReference_t>>;

  explicit ReferenceCopier(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace);
  ~ReferenceCopier();
  ReferenceCopier(const ReferenceCopier&) = delete;
  ReferenceCopier& operator=(const ReferenceCopier&) = delete;

  // Copies the node's references of one direction to the front of the model node's References.
  void Add(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode, bool forward);
  // Add forward, then Add inverse, reading the node's references once.
  void AddBoth(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode);
  // The same from the node's references read before (all of them, in the node's order).
  void AddBoth(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode,
               const ReferenceList& references);
  // References to nodes of the namespaces with these indexes are not copied from now on.
  void LeaveOut(std::vector<bool> namespaces);

private:
  struct Tables;
  // Reads the node's references; false (with nothing to copy) where Add copies nothing.
  bool Collect(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode);
  void Copy(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign& modelNode,
            const ReferenceList& references, bool forward);
  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> m_addressSpace;
  std::unique_ptr<Tables> m_tables;
};
