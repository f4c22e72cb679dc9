#include "exchange/exchange_subsystem.h"

#include <utility>

#include "exchange/extraction/extractions.h"
#include "foundation/subsystems.h"

void Register_Exchange_Subsystem() {
  TSubsystem Exchange;
  Exchange.sName = "exchange";
  Exchange.Load = [] { Register_Extractions(); };
  Exchange.Unload = [] {};
  Register_Subsystem(std::move(Exchange));
}
