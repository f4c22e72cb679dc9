/*
 * Builds the exchange subsystem record and hands it to the subsystem registry; loading it
 * registers extractions, exportations, tasks and importation in that order, and unloading does
 * nothing.
 */
#include "exchange/exchange_subsystem.h"

#include <utility>

#include "exchange/extraction/extractions.h"
#include "exchange/exportations/exportations.h"
#include "exchange/importation/importation.h"
#include "exchange/tasks/tasks.h"
#include "foundation/subsystems.h"

void Register_Exchange_Subsystem() {
  TSubsystem Exchange;
  Exchange.sName = "exchange";
  Exchange.Load = [] {
    Register_Extractions();
    Register_Exportations();
    Register_Tasks();
    Register_Importation();
  };
  Exchange.Unload = [] {};
  Register_Subsystem(std::move(Exchange));
}
