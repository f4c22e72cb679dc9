// Everything a host program uses: include this one header.
#pragma once

#include "api/errors.h"
#include "api/object_lists.h"
#include "api/office.h"
#include "api/preferences.h"
#include "api/settings.h"
#include "api/sort_codes.h"
#include "api/startup.h"
#include "api/transactions.h"
#include "api/xml.h"
