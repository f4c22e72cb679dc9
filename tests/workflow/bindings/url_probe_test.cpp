// URL_Exists: a 2xx answer is true; anything else false, or raised when asked.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>

#include <string>

#include "support/fake_workflow_server.h"
#include "workflow/bindings/url_probe.h"

namespace {
// A port of this machine on which nothing listens.
int Closed_Port() {
  // Binding to port 0 lets the system pick a free loopback port, which getsockname reads back. The
  // socket is closed without ever listening, so a connect to that port is refused.
  const int iFd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(iFd, reinterpret_cast<sockaddr*>(&Address), sizeof Address);
  socklen_t iLen = sizeof Address;
  getsockname(iFd, reinterpret_cast<sockaddr*>(&Address), &iLen);
  close(iFd);
  return ntohs(Address.sin_port);
}

// Each status is set as the HEAD answer for SessionWS and probed twice. Without raising, only 200
// and 204 give true. With raising, those still give true and every other status throws
// EHTTP_Error.
TEST(URL_Exists, Statuses_And_Failures) {
  TFake_Workflow_Server Server;
  THTTP_Options Options;
  const std::string sURL = Server.URL() + "axis/services/SessionWS";
  struct TCase {
    int iStatus;
    bool bExists;
  };
  for (const TCase Case : {TCase{200, true}, TCase{204, true}, TCase{404, false}, TCase{405, false},
                           TCase{500, false}, TCase{301, false}}) {
    Server.Head_Status["SessionWS"] = Case.iStatus;
    EXPECT_EQ(URL_Exists(sURL, false, Options), Case.bExists) << Case.iStatus;
    if (Case.bExists) {
      EXPECT_TRUE(URL_Exists(sURL, true, Options)) << Case.iStatus;
    } else {
      EXPECT_THROW(URL_Exists(sURL, true, Options), EHTTP_Error) << Case.iStatus;
    }
  }
  // HEAD only: no operation was called.
  EXPECT_TRUE(Server.Requests_Of("open").empty());

  // A refused connection gives no status at all, yet it must still read as false, or raise when
  // asked.
  const std::string sClosed = "http://127.0.0.1:" + std::to_string(Closed_Port()) + "/axis/services/SessionWS";
  EXPECT_FALSE(URL_Exists(sClosed, false, Options));
  EXPECT_THROW(URL_Exists(sClosed, true, Options), EHTTP_Error);
}

TEST(URL_Exists, A_Silent_Server_Ends_At_The_Time_Out) {
  // Listening, never accepting, its queue full: connections hang.
  const int iFd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(iFd, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
  // Nothing ever calls accept, so the three connects below only fill the queue. They are
  // non-blocking, so they return at once instead of stalling the test.
  ASSERT_EQ(listen(iFd, 0), 0);
  socklen_t iLen = sizeof Address;
  getsockname(iFd, reinterpret_cast<sockaddr*>(&Address), &iLen);
  std::vector<int> Fillers;
  for (int i = 0; i < 3; ++i) {
    const int iClient = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(iClient, reinterpret_cast<sockaddr*>(&Address), sizeof Address);
    Fillers.push_back(iClient);
  }
  THTTP_Options Options;
  // The connect limit is shorter than the whole-request limit, and the probe must end within these
  // limits instead of hanging.
  Options.iConnect_Timeout_ms = 250;
  Options.iTimeout_ms = 500;
  const std::string sURL = "http://127.0.0.1:" + std::to_string(ntohs(Address.sin_port)) + "/axis/services/TaskWS";
  EXPECT_FALSE(URL_Exists(sURL, false, Options));
  try {
    URL_Exists(sURL, true, Options);
    ADD_FAILURE() << "no time-out";
  } catch (const EHTTP_Error& E) {
    EXPECT_EQ(E.iTransport_Code, 28);  // CURLE_OPERATION_TIMEDOUT
  }
  // The fillers and the listener stay open until both probes are done, so the queue stays full for
  // both.
  for (int i : Fillers) close(i);
  close(iFd);
}

TEST(URL_Exists, A_TLS_Server_Is_Trusted_Only_With_Its_Certificate) {
  // true makes the fake server use TLS with its own certificate. Without sCA_File the probe must
  // fail, and the server must have counted no connection and seen no request.
  TFake_Workflow_Server Server(true);
  const std::string sURL = Server.URL() + "axis/services/ProcessWS";
  THTTP_Options Options;
  EXPECT_FALSE(URL_Exists(sURL, false, Options));
  EXPECT_EQ(Server.Connections_Seen(), 0);
  EXPECT_TRUE(Server.Requests().empty());
  // With the server's CA file the certificate verifies, and the probe succeeds even when asked to
  // raise.
  Options.sCA_File = Server.CA_File();
  EXPECT_TRUE(URL_Exists(sURL, true, Options));
}
}  // namespace
