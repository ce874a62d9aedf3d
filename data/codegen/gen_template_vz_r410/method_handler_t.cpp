/*
 * Routes method calls to the generated MethodTypeBase object that AddressSpaceManager recorded for
 * the method's node id. It refuses a call with unknown ids or the wrong number of input arguments,
 * and otherwise returns the method's own status. The object id is not used.
 */
#include "method_handler_t.h"

#include "address_space_manager.h"
#include "method_type_base.h"

MethodHandler_t::MethodHandler_t(AddressSpaceManager* addressSpaceMgr) : m_addressSpaceMgr(addressSpaceMgr) {}

uasdk::Status_t MethodHandler_t::CallMethod(const uasdk::NodeId_t& objectId, const uasdk::NodeId_t& methodId,
                                            const uasdk::ArrayUA_t<uasdk::BaseDataType_t>& inputArguments,
                                            uasdk::ArrayUA_t<uasdk::BaseDataType_t>& outputArguments)
{
  (void)objectId;
  MethodTypeBase* method = dynamic_cast<MethodTypeBase*>(m_addressSpaceMgr->FindNodeObject(methodId));
  if (method == nullptr)
    return uasdk::Status_t(uasdk::OpcUa_BadNodeIdUnknown);
  // The argument count must match exactly, so neither missing nor extra inputs reach Call.
  if (inputArguments.Count() != method->InputArgumentCount())
    return uasdk::Status_t(uasdk::OpcUa_BadInvalidArgument);
  return method->Call(inputArguments, outputArguments);
}
