#include "exchange/exchange_subsystem.h"

#include <utility>

#include "foundation/subsystems.h"

void Register_Exchange_Subsystem() {
  TSubsystem Exchange;
  Exchange.sName = "exchange";
  Exchange.Load = [] {};
  Exchange.Unload = [] {};
  Register_Subsystem(std::move(Exchange));
}
