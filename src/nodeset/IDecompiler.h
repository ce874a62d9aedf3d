// The decompiler as the rest of the program sees it: it rebuilds the model document from the
// address space that the nodeset manager holds.
#pragma once

#include "model/opc.hxx"

#include <memory>

class IDecompiler
{
public:
  // The decompiler reaches the model document through the main window's owning pointer, so it
  // always fills the document that is current at the time of the call.
  explicit IDecompiler(std::unique_ptr<ModelDesign>& modelHolder) : model(modelHolder) {}
  virtual ~IDecompiler() = default;

  IDecompiler(const IDecompiler&) = delete;
  IDecompiler& operator=(const IDecompiler&) = delete;

  // Appends one model element per node of the address space that the model shows (every type of
  // every namespace, the top-level instances and, below them, their children). Expects a model
  // with empty node sequences; leaves its namespace table and target namespace alone.
  virtual bool Convert() = 0;

  std::unique_ptr<ModelDesign>& model;
};
