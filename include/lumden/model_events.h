// The events a model application is bound to: raised by the object
// lifecycle and the writing of values, by the host's menus and screens, and
// by the models themselves.
#pragma once

#include <cstdint>

enum TEvent : uint8_t {
  eNone, eMA_Menu, eOn_Write, eObject_PM, eToolBar, eOn_Show_Object, eOn_Authentificated, eOn_Object_Created,
  eOn_Object_Moved, eOn_Tab_Display, eOn_Object_Checked, eOn_Object_Removed, eSystem, eOn_Advanced_Duplication,
  eOn_Advanced_Creation
};
