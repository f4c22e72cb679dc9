// The data layer's objects and values written into a streamed XML save
// without nodes: each class whose element comes from its Write_XML (the one
// its Add_XML_Node uses), by its exact class.
#pragma once

#include <string>

#include "foundation/xml/xml_writer.h"

// A TXML_Object_Streamer: false for a class without a writer path of its own
// (a class that builds its element otherwise, or derives and adds to it).
bool Write_Data_XML_Streamed(TXML_Writer& AOut, TObject& AObject, TXML_Verbosity AVerbosity,
                             const std::string& ADir_Files, bool AUse_RPath, const std::string& AName);
