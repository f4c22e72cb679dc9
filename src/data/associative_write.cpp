// Writing associative link values: the rows of their associative objects.
#include "data/link_values.h"
#include "foundation/coded_error.h"

void TD_Data_Link_Ass::Write() {
  if (Get_Action() == dbaNone) return;
  throw EDev("TD_Data_Link_Ass.Write", "not available yet");
}
