// Calls from the analysis layer into layers above it, each filled by its
// layer in its Load (foundation/upward/upward_entries.h; the table of every
// entry is docs/upward-calls.md). An entry of a layer not built yet does what
// its comment says.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/upward/upward_entries.h"

struct TAnalysis_Upward_Calls {
  // --- the exchange layer

  // Imports an XML text (a file's text) for the object where the XML names
  // none: objects read in mixed mode, model applications run when asked, no
  // files folder; returns the writes' message. Empty: a model's XML output
  // would be lost, so it raises EDev "not available yet".
  TUpward_Entry<std::string(const std::string& AXML, int32_t AID_Object, bool AModel_Applications)> Import_XML_Flow{
      "Analysis_Upward_Calls().Import_XML_Flow", "exchange", ueNot_Available};
  TUpward_Entry<std::string(const std::string& APath, int32_t AID_Object, bool AModel_Applications)> Import_XML_File{
      "Analysis_Upward_Calls().Import_XML_File", "exchange", ueNot_Available};
};

// Survives state resets: it describes the library's code, not the session.
TAnalysis_Upward_Calls& Analysis_Upward_Calls();
