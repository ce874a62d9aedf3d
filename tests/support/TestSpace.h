/*
 * Builds an SDK address space holding a small namespace-0 type tree for tests. MakeTestSpace
 * creates the reference types and data types from tables of entries, taken in order. It names each
 * node after its id and links it to its parent with Subtype, then adds the object and variable
 * base types. Subtype needs both nodes to exist already, so each table lists a parent before its
 * children.
 */
#pragma once

// A small namespace-0 type tree for the tests: the reference types, data types and
// base types the address-space rules depend on, linked by HasSubtype as in OPC UA.

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <string>
#include <utility>

namespace uasdk_test {

using namespace uasdk;

inline NodeIdNumeric_t Ns0(uint32_t id) { return NodeIdNumeric_t(0, id); }

inline void Name(INode_t& node, const std::string& name)
{
  // The browse name takes the node's own namespace index, so the node id must already be set.
  node.BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(node.NodeId()->NamespaceIndex(), name)));
}

// Links child to parent with HasSubtype (forward on the parent, inverse on the child).
inline void Subtype(IAddressSpace_t& space, uint32_t parent, uint32_t child)
{
  Status_t status;
  auto p = space.FindNode(Ns0(parent), status);
  auto c = space.FindNode(Ns0(child), status);
  // ASSERT_TRUE returns from this void function on failure, so no reference is created when either
  // node is missing. The message names both ids.
  ASSERT_TRUE(p.is_set() && c.is_set()) << parent << " " << child;
  // Both directions are written explicitly, so a browse from either node sees the link.
  p->ReferencesCreateReference(Ns0(OpcUaId_HasSubtype), Ns0(child), false, status);
  c->ReferencesCreateReference(Ns0(OpcUaId_HasSubtype), Ns0(parent), true, status);
}

inline IntrusivePtr_t<IAddressSpace_t> MakeTestSpace()
{
  Status_t status;
  auto space = IServerCore_t::CreateAddressSpace(status);
  // Reference types: (id, parent, symmetric)
  const std::initializer_list<std::tuple<uint32_t, uint32_t, bool>> referenceTypes = {
    {31, 0, true},   {33, 31, false}, {32, 31, false}, {34, 33, false}, {35, 33, false},
    {44, 34, false}, {45, 34, false}, {46, 44, false}, {47, 44, false}, {37, 32, false},
    {38, 32, false}, {39, 32, false}, {40, 32, false}};
  // Names come out as "ReferenceType" plus the id, for example "ReferenceType45", and only the
  // first entry is symmetric. A parent of 0 marks a root without a supertype.
  for (const auto& [id, parent, symmetric] : referenceTypes)
  {
    auto node = space->CreateReferenceType(Ns0(id), status);
    node->Symmetric(symmetric);
    Name(*node, "ReferenceType" + std::to_string(id));
    if (parent != 0)
    {
      Subtype(*space, parent, id);
    }
  }
  // Data types: (id, parent)
  const std::initializer_list<std::pair<uint32_t, uint32_t>> dataTypes = {
    {24, 0},  {1, 24},  {12, 24}, {13, 24}, {14, 24},  {15, 24}, {17, 24}, {21, 24},  {22, 24},
    {29, 24}, {26, 24}, {10, 26}, {11, 26}, {290, 11}, {50, 26}, {27, 26}, {2, 27},   {4, 27},
    {6, 27},  {8, 27},  {28, 26}, {3, 28},  {5, 28},   {7, 28},  {9, 28},  {296, 22}, {7594, 22}};
  for (const auto& [id, parent] : dataTypes)
  {
    auto node = space->CreateDataType(Ns0(id), status);
    // Names follow the same pattern, for example "DataType12"; entry order puts every parent
    // before its children.
    Name(*node, "DataType" + std::to_string(id));
    if (parent != 0)
    {
      Subtype(*space, parent, id);
    }
  }
  auto baseObjectType = space->CreateObjectType(Ns0(OpcUaId_BaseObjectType), status);
  Name(*baseObjectType, "BaseObjectType");
  auto folderType = space->CreateObjectType(Ns0(OpcUaId_FolderType), status);
  Name(*folderType, "FolderType");
  // The base types are created before Subtype links them, for the same reason the tables list
  // parents first.
  Subtype(*space, OpcUaId_BaseObjectType, OpcUaId_FolderType);
  auto baseVariableType = space->CreateVariableType(Ns0(OpcUaId_BaseVariableType), status);
  Name(*baseVariableType, "BaseVariableType");
  auto propertyType = space->CreateVariableType(Ns0(OpcUaId_PropertyType), status);
  Name(*propertyType, "PropertyType");
  Subtype(*space, OpcUaId_BaseVariableType, OpcUaId_PropertyType);
  return space;
}

} // namespace uasdk_test
