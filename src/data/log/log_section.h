// The logs' part of the structure cache.
#pragma once

// Registers the section that reads MD_Log with the structure and derives the
// three category flags from the active logs.
void Register_Log_Section();
