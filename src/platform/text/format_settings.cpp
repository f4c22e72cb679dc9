#include "platform/text/format_settings.h"

TFormatSettings& FormatSettings() {
  static TFormatSettings gSettings;
  return gSettings;
}
