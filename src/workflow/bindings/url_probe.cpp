/*
 * Sends a HEAD request and accepts only 2xx; any other status is thrown as EHTTP_Error, so one
 * handler chooses between raising and false.
 */
#include "workflow/bindings/url_probe.h"

bool URL_Exists(const std::string& AURL, bool ARaise, const THTTP_Options& AOptions) {
  try {
    const long iStatus = HTTP_Head(AURL, AOptions);
    if (iStatus >= 200 && iStatus < 300) return true;
    throw EHTTP_Error("HTTP status " + std::to_string(iStatus), 0);
  } catch (const EHTTP_Error&) {
    if (ARaise) throw;
    return false;
  }
}
