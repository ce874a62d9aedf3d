/*
 * Defines the generated method node "Start". The constructor fills its names, model namespace
 * index 1 and the executable flag, and clears every write-mask attribute. Call answers an
 * invocation with a status.
 */
#include "type_MethodType_Start_872182556_1.h"

#include "address_space_manager.h"

#include <string>


using namespace uasdk;

MethodType_Start_872182556_1::MethodType_Start_872182556_1(AddressSpaceManager* addressSpaceMgr) : MethodTypeBase(addressSpaceMgr)
{
  m_browseName = "Start";
  m_displayName = "Start";
  m_description = "";
  m_fileNoExtension = "type_MethodType_Start_872182556_1";
  m_modelNamespaceIndex = 1;
  m_executable = true;

  // All 22 write-mask setters are called with false, so the mask marks no attribute of this node
  // writable.
  m_writeMask.ValueForVariableType(false);
  m_writeMask.WriteMask(false);
  m_writeMask.ValueRank(false);
  m_writeMask.UserWriteMask(false);
  m_writeMask.UserExecutable(false);
  m_writeMask.UserAccessLevel(false);
  m_writeMask.Symmetric(false);
  m_writeMask.NodeId(false);
  m_writeMask.NodeClass(false);
  m_writeMask.MinimumSamplingInterval(false);
  m_writeMask.IsAbstract(false);
  m_writeMask.InverseName(false);
  m_writeMask.Historizing(false);
  m_writeMask.Executable(false);
  m_writeMask.EventNotifier(false);
  m_writeMask.DisplayName(false);
  m_writeMask.Description(false);
  m_writeMask.DataType(false);
  m_writeMask.ContainsNoLoops(false);
  m_writeMask.BrowseName(false);
  m_writeMask.ArrayDimensions(false);
  m_writeMask.AccessLevel(false);
}

MethodType_Start_872182556_1::~MethodType_Start_872182556_1() {}

Status_t MethodType_Start_872182556_1::Call(const ArrayUA_t<BaseDataType_t>& inputs, ArrayUA_t<BaseDataType_t>& outputs)
{
  // A node whose m_executable is false is refused before its inputs or outputs are touched. The
  // constructor sets m_executable to true, and both paths return OpcUa_BadNotImplemented.
  if (!m_executable)
    return Status_t(OpcUa_BadNotImplemented);
  // The method's work goes here.
  (void)inputs;
  (void)outputs;
  return Status_t(OpcUa_BadNotImplemented);
}
