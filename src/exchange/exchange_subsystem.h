// The exchange layer as a registered subsystem. The text search keeps its
// working state in each call, so the layer holds nothing between calls yet.
#pragma once

// Registers the exchange layer in the registry of subsystems (after the data layer).
void Register_Exchange_Subsystem();
