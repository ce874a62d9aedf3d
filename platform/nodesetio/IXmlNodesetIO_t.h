#pragma once

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/IntrusiveList_t.h"
#include "uasdk/Status_t.h"

#include "nodesetio/StdFile_t.h"

#include <functional>
#include <string>
#include <vector>

namespace uasdk {

// Reads and writes UANodeSet files (OPC UA Part 6).
class IXmlNodesetIO_t : public IRefCount_t
{
public:
  // Adds the nodes of the file to the address space. The file's namespace URIs are mapped
  // onto the address space's table (unknown ones appended). On any error the address space
  // is left exactly as it was and the status is bad; LastError() tells where and why.
  virtual Status_t Import(const StdFile_t& file, IAddressSpace_t& space) = 0;

  // Writes exactly the listed nodes, in list order, as a UANodeSet document. The file is
  // replaced only once the whole document is written.
  virtual Status_t Export(const IntrusiveList_t<const INode_t>& nodes, const IAddressSpace_t& space,
                          StdFile_t& file) = 0;
  virtual Status_t Export(const IntrusiveList_t<INode_t>& nodes, const IAddressSpace_t& space, StdFile_t& file) = 0;

  // The message of the last failure ("<file>:<line>:<column>: <what>"), empty after a success.
  virtual const std::string& LastError() const = 0;

  // What the last successful import took in although it does not fit, one line each
  // ("<file>:<line>:<column>: <what>", or "<file>: <what>" where no place is known): a value its
  // data type does not take, a reference to a node neither the file nor the address space has,
  // an unknown reference type, a namespace no <Model> of the file declares, a cycle of
  // HasSubtype or hierarchical references. Empty after a failure.
  virtual const std::vector<std::string>& Warnings() const = 0;

  // How many <UADataType> elements the last import read (all of the file's after a success), and
  // whether one of them was the data type Boolean of the base namespace (i=1), which tells that
  // the file carries the base nodes itself.
  virtual uint32_t DataTypeElements() const = 0;
  virtual bool MetBaseNodes() const = 0;

  // Where failures are reported besides LastError (standard error when none is set).
  virtual void SetLogSink(std::function<void(const std::string&)> sink) = 0;
};

} // namespace uasdk
