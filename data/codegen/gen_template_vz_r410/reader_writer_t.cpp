/*
 * Routes the server's value reads and writes to the generated object bound to the node id. The
 * address space manager looks that object up, and only objects derived from VariableTypeBase are
 * served. Everything else fails before the value is touched.
 */
#include "reader_writer_t.h"

#include "address_space_manager.h"
#include "variable_type_base.h"

ReaderWriter_t::ReaderWriter_t(AddressSpaceManager* addressSpaceMgr) : m_addressSpaceMgr(addressSpaceMgr) {}

uasdk::Status_t ReaderWriter_t::ReadValue(const uasdk::NodeId_t& nodeId,
                                          uasdk::IntrusivePtr_t<uasdk::DataValue_t>& value)
{
  // A node with no object, or whose object is not a variable class such as a method, gives null
  // here and therefore BadNodeIdUnknown.
  VariableTypeBase* variable = dynamic_cast<VariableTypeBase*>(m_addressSpaceMgr->FindNodeObject(nodeId));
  if (variable == nullptr)
    return uasdk::Status_t(uasdk::OpcUa_BadNodeIdUnknown);
  return variable->ReadValue(value);
}

uasdk::Status_t ReaderWriter_t::WriteValue(const uasdk::NodeId_t& nodeId,
                                           const uasdk::IntrusivePtr_t<const uasdk::DataValue_t>& value)
{
  // Writes use the same lookup and the same rejection as reads.
  VariableTypeBase* variable = dynamic_cast<VariableTypeBase*>(m_addressSpaceMgr->FindNodeObject(nodeId));
  if (variable == nullptr)
    return uasdk::Status_t(uasdk::OpcUa_BadNodeIdUnknown);
  return variable->WriteValue(value);
}
