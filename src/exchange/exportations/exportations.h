// Exportations inside the library: the public class (lumden/exportations.h),
// the deletion helper and the layer's load of them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/database/row_description.h"
#include "lumden/exportations.h"

class TLog;

// The E_Exportation row: what the structure load selects and each write stores.
const TRow_Description<TE_Exportation>& Exportation_Row();

// In one nested transaction: -57 the exportation AID, -1 every exportation of
// the object type AID, with their sets, lists and tasks; EDelete_Function
// (naming -57) for another code.
void Delete_Exportations(int32_t ATD, int32_t AID);
// The structure cache's exportations section and the structure layer's
// entries (the object type's cascade); at the exchange layer's load.
void Register_Exportations();
// The run's file name without folder or extension: the base name, after the
// date and time when the exportation asks for them (reads the clock).
std::string Exportation_File_Stem(TE_Exportation& AExportation);
// TE_Exportation::Execute with the log of the task that runs it (may be
// none): the run's log lines go to it as warnings too.
Variant Execute_Exportation(TE_Exportation& AExportation, TLog* ALog);
