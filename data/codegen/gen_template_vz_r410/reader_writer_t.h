// Serves reads and writes of the values of the generated variables. The server holds it through a
// handle: make it as uasdk::SafeRefCount_t<ReaderWriter_t>.
#pragma once

#include "uasdk/DataValue_t.h"
#include "uasdk/IReaderWriter_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

class AddressSpaceManager;

class ReaderWriter_t : public uasdk::IReaderWriter_t
{
public:
  explicit ReaderWriter_t(AddressSpaceManager* addressSpaceMgr);
  uasdk::Status_t ReadValue(const uasdk::NodeId_t& nodeId, uasdk::IntrusivePtr_t<uasdk::DataValue_t>& value) override;
  uasdk::Status_t WriteValue(const uasdk::NodeId_t& nodeId,
                             const uasdk::IntrusivePtr_t<const uasdk::DataValue_t>& value) override;

private:
  AddressSpaceManager* m_addressSpaceMgr;
};
