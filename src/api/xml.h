// Exported XML functions: objects and lists read from and written as XML, and
// the library's XML namespace.
#pragma once

#include "foundation/xml_factory.h"
