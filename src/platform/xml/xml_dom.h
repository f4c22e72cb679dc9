// The public declarations, which hosts include as "lumden/xml_dom.h".
#pragma once

#include "lumden/xml_dom.h"
