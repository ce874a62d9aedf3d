#pragma once

#include "nodesetio/IXmlNodesetIO_t.h"

#include "uasdk/RefCounted_t.h"

#include <optional>

namespace uasdk {

// The UANodeSet reader and writer: files are streamed in with a SAX parser that refuses
// DOCTYPEs, and written out in one piece that replaces the target only when complete.
class XmlNodesetIO_t : public RefCounted_t<IXmlNodesetIO_t>
{
public:
  Status_t Import(const StdFile_t& file, IAddressSpace_t& space) override;
  Status_t Export(const IntrusiveList_t<const INode_t>& nodes, const IAddressSpace_t& space, StdFile_t& file) override;
  Status_t Export(const IntrusiveList_t<INode_t>& nodes, const IAddressSpace_t& space, StdFile_t& file) override;
  const std::string& LastError() const override { return m_lastError; }
  const std::vector<std::string>& Warnings() const override { return m_warnings; }
  uint32_t DataTypeElements() const override { return m_dataTypeElements; }
  bool MetBaseNodes() const override { return m_metBaseNodes; }
  void SetLogSink(std::function<void(const std::string&)> sink) override { m_log = std::move(sink); }

  // Extension XML that the writer puts in place of what the address space holds. Each text is one
  // whole Extensions element, written as it stands; an empty text writes none. `nodeLevel` is asked
  // for every node written: true with a text replaces the node's own extensions, false keeps them.
  // `fileLevel`, when set, replaces the file-level Extensions element the same way.
  struct ExtensionOverrides
  {
    std::function<bool(const INode_t& node, std::string& element)> nodeLevel;
    std::optional<std::string> fileLevel;
  };

  // What the file says of namespaces beyond those of the nodes it writes.
  // `models`: the namespaces the file describes. They lead its namespace table, in this order, and
  // each has its <Model> (the one the address space was given, or one made here) with or without
  // nodes in it.
  // `own`: further namespaces the file describes, with or without nodes in them; they take their
  // place in the address space's order.
  // `required`: models the file's own models require besides those they name (a model the file
  // describes requires what its file required). Each is added, with the attributes the address
  // space holds for it, unless the model reaches it already through the requirements of another.
  // The models of the namespaces the written nodes use are added in the same way. The file lists
  // the namespaces it describes, uses and requires, and no other.
  // `leftOut`: namespaces of imports the user turned down. The references their import gave the
  // written nodes are not written; a node's own type definition or supertype there is, and makes
  // the namespace used.
  struct FileNamespaces
  {
    std::vector<std::string> models;
    std::vector<std::string> own;
    std::vector<std::string> required;
    std::vector<std::string> leftOut;
  };

  // The document Export would write, without touching any file.
  Status_t ExportToText(const std::vector<IntrusivePtr_t<const INode_t>>& nodes, const IAddressSpace_t& space,
                        std::string& text, const ExtensionOverrides* overrides = nullptr,
                        const FileNamespaces* namespaces = nullptr);

private:
  Status_t ExportNodes(const std::vector<IntrusivePtr_t<const INode_t>>& nodes, const IAddressSpace_t& space,
                       const StdFile_t& file);
  Status_t Fail(Status_t status, const std::string& message);

  std::string m_lastError;
  std::vector<std::string> m_warnings;
  uint32_t m_dataTypeElements = 0;
  bool m_metBaseNodes = false;
  std::function<void(const std::string&)> m_log;
};

} // namespace uasdk
