// Serves reads and writes of the values of the generated variables.
#pragma once

#include "uasdk/IReaderWriter_t.h"

#include <string>

class AddressSpaceManager;

class ReaderWriter_t : public uasdk::IReaderWriter_t
{
public:
  explicit ReaderWriter_t(AddressSpaceManager* addressSpaceMgr);
  uasdk::Status_t ReadValue(const uasdk::NodeId_t& nodeId, std::string& value) override;
  uasdk::Status_t WriteValue(const uasdk::NodeId_t& nodeId, const std::string& value) override;

private:
  AddressSpaceManager* m_addressSpaceMgr;
};
