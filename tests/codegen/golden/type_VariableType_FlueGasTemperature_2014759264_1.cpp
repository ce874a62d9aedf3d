/*
 * Defines the generated variable "FlueGasTemperature". The constructor sets its names, model
 * namespace index 1, no historizing, a sampling interval of 0, a read-only access level, no
 * default value and a fully cleared write mask. CreateChildren adds nothing and returns a
 * default-constructed status.
 */
#include "type_VariableType_FlueGasTemperature_2014759264_1.h"

#include "address_space_manager.h"
#include "helper.h"
#include "nodeID.h"

#include <cstdint>
#include <string>
#include <vector>


using namespace uasdk;
using std::string;

VariableType_FlueGasTemperature_2014759264_1::VariableType_FlueGasTemperature_2014759264_1(AddressSpaceManager* addressSpaceMgr) : VariableTypeBase(addressSpaceMgr)
{
  m_browseName = "FlueGasTemperature";
  m_displayName = "FlueGasTemperature";
  m_description = "";
  m_fileNoExtension = "type_VariableType_FlueGasTemperature_2014759264_1";
  m_modelNamespaceIndex = 1;
  m_historizing = false;
  m_minimumSamplingInterval = 0;

  // Of the six access-level flags only CurrentRead is true, so the current value can be read but
  // not written, and history is neither read nor written.
  m_accessLevel.TimestampWrite(false);
  m_accessLevel.StatusWrite(false);
  m_accessLevel.HistoryWrite(false);
  m_accessLevel.HistoryRead(false);
  m_accessLevel.CurrentWrite(false);
  m_accessLevel.CurrentRead(true);

  // The default-value flag is false and the default text is left empty.
  m_setDefaultValue = false;
  m_defaultValue = "";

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

VariableType_FlueGasTemperature_2014759264_1::~VariableType_FlueGasTemperature_2014759264_1() {}

Status_t VariableType_FlueGasTemperature_2014759264_1::CreateChildren(ChildrenIDMap& childrenIDMap)
{
  // This variable has no child variables or properties, so the map goes unused and the status is
  // returned as constructed.
  Status_t status;
  (void)childrenIDMap;

  return status;
}
