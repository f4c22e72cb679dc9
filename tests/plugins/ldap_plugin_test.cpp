// The directory plug-in against a real slapd started by scripts/with-slapd.
// The plug-in is copied into a temporary installation's "Administration/Dlls/"
// with its settings file beside it, and opened from there as the library does.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plugin_library.h"
#include "ldap/ldap_plugin.h"
#include "support/built_paths.h"
#include "support/environment.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kInvalid_Credentials = 49;  // libldap's code for a refused password

// Sockets of this process connected to APort (from /proc): their file descriptors.
std::vector<int> Sockets_To_Port(int APort) {
  // Each entry maps a socket inode to the number of the descriptor that holds it in this process.
  std::map<std::string, int> Own_Sockets;  // inode -> descriptor
  for (const auto& Entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code Error;
    std::string sTarget = fs::read_symlink(Entry.path(), Error).string();
    // A link target reads "socket:[N]"; substr(8, size - 9) keeps N without the closing bracket.
    if (!Error && sTarget.rfind("socket:[", 0) == 0)
      Own_Sockets[sTarget.substr(8, sTarget.size() - 9)] = std::stoi(Entry.path().filename().string());
  }
  std::vector<int> Descriptors;
  // The IPv4 and IPv6 tables are both read, since the server may be reached over either.
  for (const char* sTable : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream File(sTable);
    std::string sLine;
    std::getline(File, sLine);  // header
    while (std::getline(File, sLine)) {
      std::istringstream Fields(sLine);
      std::string sSlot, sLocal, sRemote, sState, sQueues, sTimer, sRetransmits, sUID, sTimeout, sInode;
      // The tenth field is the inode, which links a table row to one of this process's
      // descriptors.
      Fields >> sSlot >> sLocal >> sRemote >> sState >> sQueues >> sTimer >> sRetransmits >> sUID >> sTimeout >> sInode;
      // The remote address has the form hex-address:hex-port, so the port follows the last colon
      // and is parsed in base 16 below.
      size_t iColon = sRemote.rfind(':');
      if (iColon == std::string::npos || sState != "01") continue;  // established only
      // Matching the remote port keeps only client-side sockets. The inode check drops sockets
      // that belong to other processes.
      if (std::stoi(sRemote.substr(iColon + 1), nullptr, 16) == APort && Own_Sockets.count(sInode))
        Descriptors.push_back(Own_Sockets[sInode]);
    }
  }
  return Descriptors;
}

// The kernel may show a connection that is being closed for a moment longer,
// so a count is read again, for up to two seconds, until it is the one expected.
int Connections_To_Port(int APort, int AExpected = -1) {
  int iCount = static_cast<int>(Sockets_To_Port(APort).size());
  // At most 100 retries of 20 ms each, two seconds in all. With the default AExpected of -1, the
  // count is read only once.
  for (int i = 0; i < 100 && AExpected >= 0 && iCount != AExpected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    iCount = static_cast<int>(Sockets_To_Port(APort).size());
  }
  return iCount;
}

int Closed_Port() {
  int iSocket = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed sin_port asks the kernel to choose a free port on loopback.
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t iSize = sizeof Address;
  bind(iSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address);
  // getsockname reads back the port that was chosen. Nothing ever listened on it, so a connection
  // attempt there is refused.
  getsockname(iSocket, reinterpret_cast<sockaddr*>(&Address), &iSize);
  close(iSocket);  // nobody listens there any more
  return ntohs(Address.sin_port);
}

std::set<std::string> Split_Values(const std::string& s) {
  std::set<std::string> Values;
  std::string sValue;
  std::istringstream Stream(s);
  while (std::getline(Stream, sValue, '|')) Values.insert(sValue);
  return Values;
}

// The code and message come from any plug-in call. sValue is filled only by Get_Infos.
struct TAnswer {
  int iCode;
  std::string sMessage;
  std::string sValue;
};

class LDAPPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the port variable, all tests here are skipped rather than failed.
    if (Env("LUMDEN_TEST_LDAP_PORT").empty())
      LUMDEN_SKIP_WITHOUT_SERVER("no test directory (run under scripts/with-slapd)");
    sHost = Env("LUMDEN_TEST_LDAP_HOST");
    iPort = std::stoi(Env("LUMDEN_TEST_LDAP_PORT"));
    sBase = Env("LUMDEN_TEST_LDAP_BASE");
    sService_DN = Env("LUMDEN_TEST_LDAP_SERVICE_DN");
    sService_Password = Env("LUMDEN_TEST_LDAP_SERVICE_PASSWORD");
    sJDoe_Password = Env("LUMDEN_TEST_LDAP_JDOE_PASSWORD");
    sASmith_Password = Env("LUMDEN_TEST_LDAP_ASMITH_PASSWORD");

    // Builds the layout Installation/Administration/Dlls, with libLDAP.so and libLDAP.conf side by
    // side.
    Installation = Temp.Path();
    Dlls = Installation / "Administration" / "Dlls";
    fs::create_directories(Dlls);
    fs::copy_file(LUMDEN_LDAP_PLUGIN_PATH, Dlls / "libLDAP.so");
    // The default settings allow plain LDAP with a 5-second timeout. Later tests rewrite this file
    // without reloading, so Init reads the settings on each call.
    Write_Settings("# test directory without TLS\nallow_plain = 1\ntimeout=5\n");
    Load();
  }

  void TearDown() override {
    // Unloading the plug-in closes its connections before the temporary folder is removed.
    pLibrary.reset();
  }

  void Load() {
    pLibrary = std::make_unique<TPlugin_Library>((Dlls / "libLDAP.so").string());
    ASSERT_TRUE(pLibrary->Loaded()) << pLibrary->Error();
    Init_Function = pLibrary->Function<TSLDAP_Init_Function>("SLDAP_Init");
    Bind_Function = pLibrary->Function<TSLDAP_Bind_Function>("SLDAP_Bind");
    Get_Infos_Function = pLibrary->Function<TSLDAP_Get_Infos_Function>("SLDAP_Get_Infos");
    Free = pLibrary->Function<TSLDAP_Free_Function>("SLDAP_Free");
    ASSERT_TRUE(Init_Function && Bind_Function && Get_Infos_Function && Free);
  }

  void Write_Settings(const std::string& AText) { std::ofstream(Dlls / "libLDAP.conf") << AText; }

  TAnswer Init(const std::string& ALogin, const std::string& APassword, int APort = 0, bool AActive_Directory = false,
               const std::string& ADomain = "", const std::string& AHost = "") {
    TOut_Text Message(Free);
    // A zero port, an empty domain or an empty host falls back to the server values from the
    // environment. The fixed "uid" argument is passed on every call.
    int iCode = Init_Function(AActive_Directory, (AHost.empty() ? sHost : AHost).c_str(), APort ? APort : iPort,
                              (ADomain.empty() ? sBase : ADomain).c_str(), ALogin.c_str(), APassword.c_str(), "uid",
                              Message.Out());
    return {iCode, Message.Str(), ""};
  }
  TAnswer Init_Service() { return Init(sService_DN, sService_Password); }

  TAnswer Bind(const std::string& ALogin, const char* APassword) {
    TOut_Text Message(Free);
    int iCode = Bind_Function(ALogin.c_str(), APassword, Message.Out());
    return {iCode, Message.Str(), ""};
  }

  TAnswer Get_Infos(const std::string& ALogin, const std::string& AField) {
    TOut_Text Message(Free), Value(Free);
    int iCode = Get_Infos_Function(ALogin.c_str(), AField.c_str(), Value.Out(), Message.Out());
    // A failed lookup must leave the value out pointer null.
    if (iCode != 0) {
      EXPECT_TRUE(Value.Is_Null());
    }
    return {iCode, Message.Str(), Value.Str()};
  }

  std::string sHost, sBase, sService_DN, sService_Password, sJDoe_Password, sASmith_Password;
  int iPort = 0;
  TTemp_Folder Temp{"lumden-ldap-plugin"};
  fs::path Installation, Dlls;
  std::unique_ptr<TPlugin_Library> pLibrary;
  TSLDAP_Init_Function Init_Function = nullptr;
  TSLDAP_Bind_Function Bind_Function = nullptr;
  TSLDAP_Get_Infos_Function Get_Infos_Function = nullptr;
  TSLDAP_Free_Function Free = nullptr;
};

TEST_F(LDAPPlugin, InitAcceptsTheServiceAccountAndRefusesAWrongOne) {
  TAnswer Answer = Init_Service();
  EXPECT_EQ(Answer.iCode, 0) << Answer.sMessage;

  const std::string sWrong_Password = sService_Password + "x";
  // Three refused logins: the service with a wrong password, an entry that does not exist, and a
  // real user. None of their messages may echo the password.
  for (const auto& [sLogin, sPassword] : std::vector<std::pair<std::string, std::string>>{
           {sService_DN, sWrong_Password}, {"cn=nobody,ou=services," + sBase, sWrong_Password},
           {"uid=jdoe,ou=people," + sBase, sWrong_Password}}) {
    Answer = Init(sLogin, sPassword);
    EXPECT_NE(Answer.iCode, 0) << sLogin;
    EXPECT_FALSE(Answer.sMessage.empty());
    EXPECT_EQ(Answer.sMessage.find(sPassword), std::string::npos) << Answer.sMessage;
  }
  // The failed Init released the directory that had accepted before it.
  EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, SLDAP_ERR_NOT_INITIALIZED);
}

TEST_F(LDAPPlugin, InitAgainstAClosedPortFails) {
  TAnswer Answer = Init(sService_DN, sService_Password, Closed_Port());
  EXPECT_NE(Answer.iCode, 0);
  EXPECT_FALSE(Answer.sMessage.empty());
  EXPECT_EQ(Answer.sMessage.find(sService_Password), std::string::npos);
}

TEST_F(LDAPPlugin, InitRefusesMissingOrUnsafeSettings) {
  struct TCase {
    std::string sHost, sDomain, sLogin, sPassword;
    int iPort;
    int iCode;
  };
  // Cases, in order: empty host, host with URL parts, port 70000 above the 16-bit range, empty
  // domain, empty password, empty login and password, and empty login with a password.
  const std::vector<TCase> Cases = {
      {"", sBase, sService_DN, sService_Password, iPort, SLDAP_ERR_ARGUMENT},
      {"127.0.0.1/??sub", sBase, sService_DN, sService_Password, iPort, SLDAP_ERR_ARGUMENT},
      {sHost, sBase, sService_DN, sService_Password, 70000, SLDAP_ERR_ARGUMENT},
      {sHost, "", sService_DN, sService_Password, iPort, SLDAP_ERR_ARGUMENT},
      // never sent: an empty-password bind is an anonymous bind
      {sHost, sBase, sService_DN, "", iPort, SLDAP_ERR_EMPTY_PASSWORD},
      {sHost, sBase, "", "", iPort, SLDAP_ERR_ANONYMOUS_REFUSED},
      {sHost, sBase, "", sService_Password, iPort, SLDAP_ERR_ARGUMENT},
  };
  for (const TCase& Case : Cases) {
    TOut_Text Message(Free);
    int iCode = Init_Function(0, Case.sHost.c_str(), Case.iPort, Case.sDomain.c_str(), Case.sLogin.c_str(),
                              Case.sPassword.c_str(), "uid", Message.Out());
    EXPECT_EQ(iCode, Case.iCode) << Case.sHost << " " << Case.iPort << " " << Case.sLogin;
    EXPECT_FALSE(Message.Str().empty());
  }
  TOut_Text Message(Free);
  // The attribute argument with filter characters in it is refused as an argument error.
  EXPECT_EQ(Init_Function(0, sHost.c_str(), iPort, sBase.c_str(), sService_DN.c_str(), sService_Password.c_str(),
                          "uid)(cn=*", Message.Out()),
            SLDAP_ERR_ARGUMENT);
}

TEST_F(LDAPPlugin, AnonymousServiceBindOnlyWhenTheSettingsAllowIt) {
  // Allows anonymous binds, so an empty login and password may initialise.
  Write_Settings("allow_plain=1\nallow_anonymous=1\n");
  TAnswer Answer = Init("", "");
  EXPECT_EQ(Answer.iCode, 0) << Answer.sMessage;
  // Anonymous cannot read this directory: the user is not found, his password is not tried.
  EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, kInvalid_Credentials);
}

TEST_F(LDAPPlugin, PlainLDAPIsRefusedUnlessTheSettingsAllowIt) {
  // An empty settings file and an explicit "allow_plain=0" are both refused, and the message names
  // the setting to change.
  for (const char* sSettings : {"", "allow_plain=0\n"}) {
    Write_Settings(sSettings);
    TAnswer Answer = Init_Service();
    EXPECT_EQ(Answer.iCode, SLDAP_ERR_PLAIN_REFUSED) << Answer.sMessage;
    EXPECT_NE(Answer.sMessage.find("allow_plain=1"), std::string::npos) << Answer.sMessage;
  }
  fs::remove(Dlls / "libLDAP.conf");
  // A missing settings file is refused the same way.
  EXPECT_EQ(Init_Service().iCode, SLDAP_ERR_PLAIN_REFUSED);
}

TEST_F(LDAPPlugin, BadSettingsFileIsReportedWithItsLine) {
  // The cases are an invalid value, an unknown key, a zero timeout, a line without '=', and a CA
  // file that does not exist. Each must cite the settings file by name.
  for (const char* sSettings : {"allow_plain=yes please\n", "# comment\nallow_plaintext=1\n", "timeout=0\n",
                                "allow_plain\n", "ca_file=missing-ca.pem\n"}) {
    Write_Settings(sSettings);
    TAnswer Answer = Init_Service();
    EXPECT_EQ(Answer.iCode, SLDAP_ERR_SETTINGS) << sSettings;
    EXPECT_NE(Answer.sMessage.find("libLDAP.conf"), std::string::npos) << Answer.sMessage;
  }
}

TEST_F(LDAPPlugin, BindChecksTheUsersPassword) {
  ASSERT_EQ(Init_Service().iCode, 0);
  EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, 0);
  EXPECT_EQ(Bind("asmith", sASmith_Password.c_str()).iCode, 0);

  // jdoe is tried with asmith's valid password, so the server refuses it with code 49.
  TAnswer Wrong = Bind("jdoe", sASmith_Password.c_str());
  EXPECT_EQ(Wrong.iCode, kInvalid_Credentials);
  EXPECT_EQ(Wrong.sMessage.find(sASmith_Password), std::string::npos);
  // An unknown login answers exactly like a wrong password.
  TAnswer Unknown = Bind("nobody", sJDoe_Password.c_str());
  EXPECT_EQ(Unknown.iCode, Wrong.iCode);
  EXPECT_EQ(Unknown.sMessage, Wrong.sMessage);
  // The service connection still works after the users' binds.
  EXPECT_EQ(Get_Infos("jdoe", "mail").sValue, "jdoe@example.org");
}

TEST_F(LDAPPlugin, EmptyPasswordIsRefusedBeforeReachingTheServer) {
  // Before any Init: refused for the password, not for the missing connection.
  EXPECT_EQ(Bind("jdoe", "").iCode, SLDAP_ERR_EMPTY_PASSWORD);
  ASSERT_EQ(Init_Service().iCode, 0);
  // slapd accepts an anonymous bind: had the empty password been sent, this would succeed.
  for (const char* sPassword : {"", static_cast<const char*>(nullptr)}) {
    TAnswer Answer = Bind("jdoe", sPassword);
    EXPECT_EQ(Answer.iCode, SLDAP_ERR_EMPTY_PASSWORD);
    EXPECT_FALSE(Answer.sMessage.empty());
  }
}

TEST_F(LDAPPlugin, LoginsWithFilterCharactersMatchNobody) {
  ASSERT_EQ(Init_Service().iCode, 0);
  // Each login holds filter wildcards, parentheses or escapes and must be matched literally.
  // "twin*" would otherwise find the duplicated entries.
  for (const char* sLogin : {"*", "*)(uid=*", "jdoe)(uid=*", "j*", "jdoe*", "\\6adoe", "(uid=jdoe)",
                             "jdoe)(|(objectClass=*", "jdoe\\00", "twin*"}) {
    SCOPED_TRACE(sLogin);
    EXPECT_EQ(Bind(sLogin, sJDoe_Password.c_str()).iCode, kInvalid_Credentials);
    EXPECT_EQ(Get_Infos(sLogin, "mail").iCode, SLDAP_ERR_USER_NOT_FOUND);
  }
}

TEST_F(LDAPPlugin, ALoginHeldByTwoEntriesIsRefused) {
  ASSERT_EQ(Init_Service().iCode, 0);
  // "twin" matches two entries, so the plug-in refuses rather than picking one of them.
  EXPECT_EQ(Bind("twin", "any password").iCode, SLDAP_ERR_AMBIGUOUS_LOGIN);
  EXPECT_EQ(Get_Infos("twin", "cn").iCode, SLDAP_ERR_AMBIGUOUS_LOGIN);
}

TEST_F(LDAPPlugin, GetInfosJoinsTheValuesOfTheAttribute) {
  ASSERT_EQ(Init_Service().iCode, 0);
  struct TCase {
    const char* sLogin;
    const char* sField;
    std::set<std::string> Values;
  };
  const std::vector<TCase> Cases = {
      {"jdoe", "mail", {"jdoe@example.org"}},
      {"jdoe", "cn", {"Jean Doé"}},
      {"JDOE", "CN", {"Jean Doé"}},  // the directory compares logins and names without case
      {"jdoe", "description", {"cn=Ingénierie,ou=groups," + sBase, "cn=Qualité,ou=groups," + sBase}},
      {"asmith", "description", {"cn=Achats,ou=groups," + sBase}},
  };
  for (const TCase& Case : Cases) {
    TAnswer Answer = Get_Infos(Case.sLogin, Case.sField);
    ASSERT_EQ(Answer.iCode, 0) << Case.sLogin << " " << Case.sField << ": " << Answer.sMessage;
    EXPECT_EQ(Split_Values(Answer.sValue), Case.Values) << Answer.sValue;
  }
  // An entry without the attribute has an empty value.
  TAnswer Absent = Get_Infos("asmith", "telephoneNumber");
  EXPECT_EQ(Absent.iCode, 0);
  EXPECT_EQ(Absent.sValue, "");

  EXPECT_EQ(Get_Infos("nobody", "mail").iCode, SLDAP_ERR_USER_NOT_FOUND);
  // Cases: an attribute with filter characters, an empty attribute, and an empty login.
  EXPECT_EQ(Get_Infos("jdoe", "mail)(uid=*").iCode, SLDAP_ERR_ARGUMENT);
  EXPECT_EQ(Get_Infos("jdoe", "").iCode, SLDAP_ERR_ARGUMENT);
  EXPECT_EQ(Get_Infos("", "mail").iCode, SLDAP_ERR_ARGUMENT);
}

TEST_F(LDAPPlugin, CallsBeforeInitAreRefused) {
  EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, SLDAP_ERR_NOT_INITIALIZED);
  EXPECT_EQ(Get_Infos("jdoe", "mail").iCode, SLDAP_ERR_NOT_INITIALIZED);
}

// Active Directory settings name the DNS domain; the base DN is built from it.
TEST_F(LDAPPlugin, ActiveDirectoryDomainGivesTheBase) {
  // true selects Active Directory mode. The base comes from "example.org" instead of the
  // environment's base.
  TAnswer Answer = Init(sService_DN, sService_Password, 0, true, "example.org");
  ASSERT_EQ(Answer.iCode, 0) << Answer.sMessage;
  EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, 0);
  EXPECT_EQ(Get_Infos("asmith", "mail").sValue, "asmith@example.org");
}

TEST_F(LDAPPlugin, ConnectionsAreReleasedByTheNextInitAndAtUnload) {
  // The sequence checks the count at each step: none before Init, one after it, still one after a
  // user's bind, and still one after a second Init, which replaces the first connection rather
  // than adding one.
  ASSERT_EQ(Connections_To_Port(iPort, 0), 0);
  ASSERT_EQ(Init_Service().iCode, 0);
  EXPECT_EQ(Connections_To_Port(iPort, 1), 1);
  ASSERT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, 0);
  EXPECT_EQ(Connections_To_Port(iPort, 1), 1);  // the user's own connection is closed
  ASSERT_EQ(Init_Service().iCode, 0);
  EXPECT_EQ(Connections_To_Port(iPort, 1), 1);
  EXPECT_EQ(Get_Infos("jdoe", "mail").sValue, "jdoe@example.org");
  // Closing the library must drop the service connection.
  pLibrary->Close();
  EXPECT_EQ(Connections_To_Port(iPort, 0), 0);
  Load();  // a reloaded plug-in starts without a connection
  EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, SLDAP_ERR_NOT_INITIALIZED);
}

// A service connection that the server dropped (here cut on our side, which
// also makes the next write raise SIGPIPE) is opened again once.
TEST_F(LDAPPlugin, ADroppedServiceConnectionIsOpenedAgain) {
  ASSERT_EQ(Init_Service().iCode, 0);
  // Two rounds show that the connection is reopened after each drop, not just after the first.
  for (int i = 0; i < 2; ++i) {
    std::vector<int> Sockets = Sockets_To_Port(iPort);
    ASSERT_EQ(Sockets.size(), 1u);
    shutdown(Sockets[0], SHUT_RDWR);
    TAnswer Answer = Get_Infos("jdoe", "mail");
    EXPECT_EQ(Answer.iCode, 0) << Answer.sMessage;
    EXPECT_EQ(Answer.sValue, "jdoe@example.org");
  }
  std::vector<int> Sockets = Sockets_To_Port(iPort);
  ASSERT_EQ(Sockets.size(), 1u);
  // A Bind after a drop must also reopen the service connection before it checks the user.
  shutdown(Sockets[0], SHUT_RDWR);
  EXPECT_EQ(Bind("asmith", sASmith_Password.c_str()).iCode, 0);
}

// The directory that speaks StartTLS, with a certificate for 127.0.0.1 only.
class LDAPPluginTLS : public LDAPPlugin {
 protected:
  void SetUp() override {
    LDAPPlugin::SetUp();
    // Skips the TLS setup when the base setup already skipped or failed.
    if (IsSkipped() || HasFatalFailure()) return;
    if (Env("LUMDEN_TEST_LDAP_TLS_PORT").empty())
      LUMDEN_SKIP_WITHOUT_SERVER("no TLS test directory (openssl missing?)");
    iTLS_Port = std::stoi(Env("LUMDEN_TEST_LDAP_TLS_PORT"));
    sCA_File = Env("LUMDEN_TEST_LDAP_CA_FILE");
  }
  TAnswer Init_TLS(const std::string& AHost = "127.0.0.1") {
    return Init(sService_DN, sService_Password, iTLS_Port, false, "", AHost);
  }

  int iTLS_Port = 0;
  std::string sCA_File;
};

TEST_F(LDAPPluginTLS, SpeaksStartTLSWithAVerifiedCertificate) {
  // Puts the CA beside the settings file so that the relative ca_file case finds it.
  fs::copy_file(sCA_File, Dlls / "test-ca.pem");
  // A relative ca_file is found beside the settings file.
  for (const std::string& sSettings : {"ca_file=" + sCA_File + "\n", std::string("ca_file = test-ca.pem\n")}) {
    Write_Settings(sSettings);
    TAnswer Answer = Init_TLS();
    ASSERT_EQ(Answer.iCode, 0) << sSettings << Answer.sMessage;
    EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, 0);  // the user's own connection is checked too
    EXPECT_EQ(Bind("jdoe", sASmith_Password.c_str()).iCode, kInvalid_Credentials);
    EXPECT_EQ(Get_Infos("asmith", "mail").sValue, "asmith@example.org");
  }
}

TEST_F(LDAPPluginTLS, RefusesACertificateItCannotVerify) {
  Write_Settings("");  // the system's CAs do not know the test CA
  TAnswer Unknown_CA = Init_TLS();
  EXPECT_NE(Unknown_CA.iCode, 0);
  // The message must mention the certificate.
  EXPECT_NE(Unknown_CA.sMessage.find("certificat"), std::string::npos) << Unknown_CA.sMessage;

  Write_Settings("ca_file=" + sCA_File + "\n");
  TAnswer Other_Name = Init_TLS("localhost");  // the certificate names 127.0.0.1 only
  EXPECT_NE(Other_Name.iCode, 0) << Other_Name.sMessage;
  // The refused TLS Init leaves the plug-in uninitialised.
  EXPECT_EQ(Bind("jdoe", sJDoe_Password.c_str()).iCode, SLDAP_ERR_NOT_INITIALIZED);
}

}  // namespace
