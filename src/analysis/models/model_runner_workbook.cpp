// Workbook models: the inputs written into cells of a copy of the workbook,
// its macro run, the outputs read back from cells.
#include "analysis/models/model_execution.h"
#include "lumden/coded_error.h"

bool Run_Workbook_Model(TModel_Run& ARun) {
  (void)ARun;
  throw EDev("Run_Workbook_Model", "not available yet");
}
