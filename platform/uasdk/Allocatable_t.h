#pragma once

namespace uasdk {

// Allocation base of library objects. Objects use the global allocator; the class
// exists so that implementations of library interfaces can name it as a base.
class Allocatable_t
{
public:
  virtual ~Allocatable_t() = default;
};

} // namespace uasdk
