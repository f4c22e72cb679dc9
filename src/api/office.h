// Public header of office automation: the spreadsheet and word-processor
// applications, workbooks, worksheets, cells, documents and macros, and their
// errors (codes 48-68).
#pragma once

#include "foundation/office_automation.h"
