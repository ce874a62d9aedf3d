// The OPC UA base nodeset, imported once per test process and shared by the tests that only read
// it (an import of the base nodeset takes about a second under the address sanitizer). A test that
// adds, removes or changes anything builds a space or opens a manager of its own. When the process
// ends, a shared space whose nodes, references or namespaces changed fails the run and names the
// tests that used it.
#pragma once

#include "nodeset/DazozuzoDivozozOzu.h"
#include "tree/NodeIdType.h"

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IntrusivePtr_t.h"

#include <memory>
#include <string>

// Starts the toolkit's base library once unless a GUI test's main started the toolkit: the manager
// finds its nodeset folder through the program's paths.
void EnsureWxBase();

// An address space holding the base nodeset, read by the nodeset reader alone; for tests that
// only read it.
const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& BaseSpace();

// The real nodeset manager opened on the base nodeset alone (OpenOPCUAOnly); for tests that only
// ask it questions. Its model document is its own and stays empty.
const std::shared_ptr<DazozuzoDivozozOzu>& BaseManager();

// The node of the manager's address space with that identifier in that namespace; not set when
// the namespace or the node is not there.
uasdk::IntrusivePtr_t<uasdk::INode_t> FindNode(const DazozuzoDivozozOzu& manager, const std::string& nodeId,
                                               const std::string& namespaceUri, NodeIdType kind);
