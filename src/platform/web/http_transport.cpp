/*
 * Runs single libcurl easy requests. Perform makes a fresh handle for each call, applies the
 * limits from THTTP_Options, lets the caller's ASetup add method-specific options, and then
 * performs the transfer into a TSink. The sink collects the body and refuses to grow past iMax,
 * which turns an oversized answer into an EHTTP_Error instead of a partial body. Any HTTP status,
 * including 4xx and 5xx, is returned; only transport failures raise.
 */
#include "platform/web/http_transport.h"

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <mutex>

EHTTP_Error::~EHTTP_Error() = default;

namespace {
// libcurl's global setup must run once before handles are made; call_once keeps that true when
// several threads make their first request together.
void Init_Curl_Once() {
  static std::once_flag Once;
  std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TSink {
  std::string Data;
  size_t iMax = 0;
  bool bToo_Big = false;
};

// Write callback. Returning fewer bytes than offered makes libcurl abort. The test subtracts
// instead of adding, and Data never exceeds iMax, so the check cannot overflow.
size_t On_Data(char* AData, size_t ASize, size_t ACount, void* AUser) {
  auto* pSink = static_cast<TSink*>(AUser);
  const size_t iLen = ASize * ACount;
  if (iLen > pSink->iMax - pSink->Data.size()) {
    pSink->bToo_Big = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  pSink->Data.append(AData, iLen);
  return iLen;
}

struct TCurl_Deleter {
  void operator()(CURL* p) const { curl_easy_cleanup(p); }
};
struct TList_Deleter {
  void operator()(curl_slist* p) const { curl_slist_free_all(p); }
};

// One request; the status, the body kept in ASink.
long Perform(const std::string& AURL, const THTTP_Options& AOptions, TSink& ASink,
             const std::function<void(CURL*)>& ASetup) {
  Init_Curl_Once();
  // The unique_ptr frees the handle on every way out, including the throws below.
  std::unique_ptr<CURL, TCurl_Deleter> Curl(curl_easy_init());
  if (!Curl) throw EHTTP_Error("HTTP client could not be created", CURLE_FAILED_INIT);
  CURL* c = Curl.get();
  // libcurl writes its error text into this buffer during curl_easy_perform; it is a local of this
  // call, so it outlives the transfer.
  char sError[CURL_ERROR_SIZE] = {0};
  ASink.iMax = AOptions.iMax_Answer_Size;
  curl_easy_setopt(c, CURLOPT_URL, AURL.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, sError);
  // A library on its host's threads: no signals, no alarm().
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, AOptions.iTimeout_ms);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, AOptions.iConnect_Timeout_ms);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // An empty sCA_File leaves libcurl's default certificate store in use.
  if (!AOptions.sCA_File.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, AOptions.sCA_File.c_str());
  // The environment's proxies serve remote servers; one on this machine is
  // always reached directly.
  curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, On_Data);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &ASink);
  // ASetup runs after the common options, so it can add to or override them.
  ASetup(c);
  const CURLcode iCode = curl_easy_perform(c);
  // Checked before iCode because the refused write also ends as CURLE_WRITE_ERROR, and this
  // message names the limit.
  if (ASink.bToo_Big)
    throw EHTTP_Error("the answer is larger than " + std::to_string(ASink.iMax) + " bytes", CURLE_WRITE_ERROR);
  if (iCode != CURLE_OK)
    throw EHTTP_Error(sError[0] ? std::string(sError) : std::string(curl_easy_strerror(iCode)), iCode);
  long iStatus = 0;
  // The status of the answer received; it stays 0 when no response code was received.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &iStatus);
  return iStatus;
}
}  // namespace

THTTP_Answer HTTP_Post(const std::string& AURL, const std::string& ABody, const std::vector<std::string>& AHeaders,
                       const THTTP_Options& AOptions) {
  // curl_slist_append returns the list's head, which after the first append is the pointer Headers
  // already owns; releasing first keeps reset from freeing it. If an append fails, the old list
  // stays owned and is freed on the throw.
  std::unique_ptr<curl_slist, TList_Deleter> Headers;
  for (const std::string& sHeader : AHeaders) {
    curl_slist* p = curl_slist_append(Headers.get(), sHeader.c_str());
    if (!p) throw EHTTP_Error("HTTP headers could not be built", CURLE_OUT_OF_MEMORY);
    (void)Headers.release();
    Headers.reset(p);
  }
  // No "Expect: 100-continue" round trip.
  if (curl_slist* p = curl_slist_append(Headers.get(), "Expect:")) {
    (void)Headers.release();
    Headers.reset(p);
  }
  // libcurl keeps pointers to the header list and to ABody; both outlive the transfer because
  // Perform returns before this function does.
  TSink Sink;
  THTTP_Answer Answer;
  Answer.iStatus = Perform(AURL, AOptions, Sink, [&](CURL* c) {
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, Headers.get());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, ABody.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(ABody.size()));
  });
  Answer.sBody = std::move(Sink.Data);
  return Answer;
}

// CURLOPT_NOBODY makes this a HEAD request; the sink still enforces the size limit.
long HTTP_Head(const std::string& AURL, const THTTP_Options& AOptions) {
  TSink Sink;
  return Perform(AURL, AOptions, Sink, [](CURL* c) { curl_easy_setopt(c, CURLOPT_NOBODY, 1L); });
}
