// The base classes of every persistent thing: identified, named and tree objects.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/startup/session_state.h"
#include "lumden/base_objects.h"
#include <memory>

#include "platform/object.h"
#include "platform/object_list.h"
#include "platform/xml/xml_dom.h"

void Set_Callback_Set_Name(TCallback_Set_Name ACallback);
void Set_Callback_Get_Name(TCallback_Get_Name ACallback);
void Set_Callback_XML_Name(TCallback_XML_Name ACallback);
// The name a named object of the code and identifier shows (its Get_Name):
// the host's callback's, else its own, with the identifier in expert mode.
std::string Shown_Name(int32_t ATD, int32_t AID, const std::string& AName);
