// HTTP requests of the SOAP client and of the URL probe, over libcurl: one
// connection per call, no redirection followed, TLS peers verified, answers
// bounded in size and time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/exception.h"

struct THTTP_Options {
  // Fixed defaults; tests shorten them.
  long iConnect_Timeout_ms = 10000;
  long iTimeout_ms = 60000;
  // An answer past this is refused rather than held in memory.
  size_t iMax_Answer_Size = 16 * 1024 * 1024;
  // Certificates trusted for https, in a PEM file; empty: the system's store.
  std::string sCA_File;
};

struct THTTP_Answer {
  long iStatus = 0;
  std::string sBody;
};

// A request that got no HTTP answer (refused, timed out, TLS peer not
// verified, answer too large...). The message is the transport's own text,
// which names no credential and carries no request body.
class EHTTP_Error : public Exception {
 public:
  EHTTP_Error(const std::string& AMessage, int ATransport_Code) : Exception(AMessage), iTransport_Code(ATransport_Code) {}
  ~EHTTP_Error() override;
  // libcurl's code (CURLcode).
  int iTransport_Code;
};

// A POST of ABody with the headers ("Name: value"); any HTTP status is an
// answer. Raises EHTTP_Error.
THTTP_Answer HTTP_Post(const std::string& AURL, const std::string& ABody, const std::vector<std::string>& AHeaders,
                       const THTTP_Options& AOptions);
// A HEAD request; the status of the answer. Raises EHTTP_Error.
long HTTP_Head(const std::string& AURL, const THTTP_Options& AOptions);
