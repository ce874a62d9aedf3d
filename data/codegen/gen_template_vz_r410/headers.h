// The headers of every generated class.
#pragma once

#include "object_type_base.h"
#include "variable_type_base.h"
#include "method_type_base.h"

{% for header in OBJECT_HEADERS %}#include "{{ header }}.h"
{% endfor %}{% for header in VARIABLE_HEADERS %}#include "{{ header }}.h"
{% endfor %}{% for header in METHOD_HEADERS %}#include "{{ header }}.h"
{% endfor %}
