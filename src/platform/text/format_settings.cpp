/*
 * Returns the shared settings stored in the platform's state.
 */
#include "platform/text/format_settings.h"

#include "platform/platform_state.h"

TFormatSettings& FormatSettings() { return Platform_State().Format_Settings; }
