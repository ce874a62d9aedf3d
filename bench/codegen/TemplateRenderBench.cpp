// Rendering a typical generated class (a header with a creation block per child, a loop over its
// properties, the write-mask values) many times with one Template, as a generator run does per class.
//   codegen_engine_bench [renders]      (default 20000; best of five runs)
#include "codegen/engine/Jinja2CppLight.h"
#include "codegen/engine/WriteMaskValues.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kClassTemplate = R"(// Generated from the model: do not edit.
#pragma once

#include "headers.h"

namespace {{ NAMESPACE }}
{

/* {{ DESCRIPTION }} */
class {{ CLASS_NAME }} : public {{ BASE_CLASS_NAME }}
{
public:
  static const char* BrowseName() { return "{{ BROWSE_NAME }}"; }
  static int NamespaceIndex() { return {{ NAMESPACE_INDEX }}; }

  {{ CLASS_NAME }}();
  ~{{ CLASS_NAME }}() override;

  Status_t Initialize(IAddressSpace_t& space)
  {
    Status_t status = OpcUa_Good;
{% for child in CHILD_NAMES %}
    // child {{ child }}
    status = CreateChild(space, "{{ child }}", {{ NAMESPACE_INDEX }});
    if (status.IsBad())
      return status;
{% endfor %}
{% if HAS_METHODS %}
{% for i in range(METHOD_COUNT) %}
    RegisterMethod({{ i }});
{% endfor %}
{% endif %}
    return status;
  }

  static WriteMask_t WriteMask()
  {
    WriteMask_t mask;
    mask.Value = {{ WRITE_MASK_VALUE }};
    mask.WriteMask = {{ WRITE_MASK_WRITE_MASK }};
    mask.ValueRank = {{ WRITE_MASK_VALUE_RANK }};
    mask.DisplayName = {{ WRITE_MASK_DISPLAY }};
    mask.Description = {{ WRITE_MASK_DESCRIPTION }};
    mask.DataType = {{ WRITE_MASK_DATA_TYPE }};
    mask.BrowseName = {{ WRITE_MASK_BROWSE_NAME }};
    mask.AccessLevel = {{ WRITE_MASK_ACCCESS_LEVEL }};
    return mask;
  }

private:
{% for p in PROPERTY_NAMES %}
  IntrusivePtr_t<IVariableNode_t> m_{{ p }};
{% endfor %}
{% if not HAS_METHODS %}
  // no methods
{% endif %}
};

} // namespace {{ NAMESPACE }}
)";

Jinja2CppLight::Template TypicalClass()
{
  Jinja2CppLight::Template t("");
  t.setValue("NAMESPACE", "generated")
    .setValue("DESCRIPTION", "A pump with its motor, valves and measured values")
    .setValue("CLASS_NAME", "Object_PumpType_1234567890_2")
    .setValue("BASE_CLASS_NAME", "BaseObjectType_58_0")
    .setValue("BROWSE_NAME", "PumpType")
    .setValue("NAMESPACE_INDEX", 2)
    .setValue("HAS_METHODS", 1)
    .setValue("METHOD_COUNT", 4);
  Jinja2CppLight::TupleValue children;
  Jinja2CppLight::TupleValue properties;
  for (int i = 0; i < 20; ++i)
  {
    children.addValue("Child_" + std::to_string(i) + "_2846219345_2");
    properties.addValue("Property" + std::to_string(i));
  }
  t.setValue("CHILD_NAMES", children).setValue("PROPERTY_NAMES", properties);
  codegen::SetCppWriteMaskValues(t, "0000000000000000000000");
  return t;
}

} // namespace

int main(int argc, char** argv)
{
  const int renders = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  Jinja2CppLight::Template t = TypicalClass();
  size_t bytes = 0;
  double best = 1e30;
  for (int run = 0; run < 5; ++run)
  {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < renders; ++i)
    {
      t.templateText = kClassTemplate;
      bytes += t.render().size();
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double perSecond = renders / best;
  std::printf("template %zu bytes, output %zu bytes per render\n", std::string(kClassTemplate).size(),
              bytes / (5 * static_cast<size_t>(renders)));
  std::printf("%d renders in %.3f s (best of 5): %.0f renders/s, %.1f MB/s of output\n", renders, best, perSecond,
              perSecond * static_cast<double>(bytes / (5 * static_cast<size_t>(renders))) / 1e6);
  return 0;
}
