// A non-owning pointer to a model element, carried by a tree item's payload. The model document
// owns the element; this never copies or deletes it.
#pragma once

template <class T>
class OPCElement
{
public:
  OPCElement(T* element = nullptr) : m_element(element) {}

  T* operator*() const { return m_element; }
  T* operator->() const { return m_element; }

private:
  T* m_element;
};

template <>
class OPCElement<void>
{
public:
  OPCElement(void* element = nullptr) : m_element(element) {}

  void* operator*() const { return m_element; }

private:
  void* m_element;
};
