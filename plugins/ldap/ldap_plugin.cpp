// Directory plug-in over OpenLDAP's libldap.
//
// One service connection is kept between calls (the host tries its
// directories one after the other, each with SLDAP_Init, then checks the
// login on the one that accepted). Users' passwords are checked on a
// connection of their own, so the service connection keeps its identity.
#include "ldap/ldap_plugin.h"

#include <dlfcn.h>
#include <ldap.h>
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <sys/time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "ldap/ldap_settings.h"

namespace {

void Wipe(std::string& s) {
  if (!s.empty()) explicit_bzero(s.data(), s.size());
  s.clear();
}

// What a successful SLDAP_Init keeps for the calls that follow.
struct TDirectory {
  bool bActive_Directory = false;
  std::string sHost;
  int iPort = 0;
  std::string sURI;
  std::string sBase_DN;
  std::string sService_DN;        // empty for an anonymous service bind
  std::string sService_Password;  // kept to reconnect after the server dropped the connection
  std::string sField_Login;
  TLDAP_Plugin_Settings Settings;

  TDirectory() = default;
  TDirectory(const TDirectory&) = delete;
  TDirectory& operator=(const TDirectory&) = delete;
  TDirectory& operator=(TDirectory&&) = default;
  ~TDirectory() { Wipe(sService_Password); }
};

struct TSession {
  LDAP* pService = nullptr;
  TDirectory Directory;
};

// Allocated, never a static object: the unload hook below must not run after
// its destructor.
TSession* g_pSession = nullptr;
std::mutex g_Session_Mutex;

// libldap writes to its sockets with write(): on a connection that the server
// dropped, that raises SIGPIPE, which would end the host. The signal is held
// back during each call and a SIGPIPE raised by the call is discarded.
class TSIGPIPE_Guard {
 public:
  TSIGPIPE_Guard() {
    sigemptyset(&Pipe);
    sigaddset(&Pipe, SIGPIPE);
    sigset_t Pending;
    sigemptyset(&Pending);
    bWas_Pending = sigpending(&Pending) == 0 && sigismember(&Pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &Pipe, &Old_Mask);
  }
  ~TSIGPIPE_Guard() {
    sigset_t Pending;
    sigemptyset(&Pending);
    if (!bWas_Pending && sigpending(&Pending) == 0 && sigismember(&Pending, SIGPIPE) == 1) {
      timespec Zero{0, 0};
      while (sigtimedwait(&Pipe, nullptr, &Zero) == -1 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &Old_Mask, nullptr);
  }
  TSIGPIPE_Guard(const TSIGPIPE_Guard&) = delete;
  TSIGPIPE_Guard& operator=(const TSIGPIPE_Guard&) = delete;

 private:
  sigset_t Pipe;
  sigset_t Old_Mask;
  bool bWas_Pending = false;
};

void Release_Session() {
  if (!g_pSession) return;
  if (g_pSession->pService) ldap_unbind_ext_s(g_pSession->pService, nullptr, nullptr);
  delete g_pSession;
  g_pSession = nullptr;
}

__attribute__((destructor)) void Release_Session_On_Unload() {
  TSIGPIPE_Guard Guard;
  Release_Session();
}

// libldap keeps process-wide state (its global options, the TLS library's
// set-up) that it never frees: it stays loaded when the plug-in is unloaded,
// so that state is neither orphaned nor set up a second time by a reload.
__attribute__((constructor)) void Keep_LDAP_Library_Loaded() {
  Dl_info Info{};
  if (dladdr(reinterpret_cast<void*>(&ldap_initialize), &Info) != 0 && Info.dli_fname)
    dlopen(Info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Out texts are released by SLDAP_Free, that is by free().
char* Copy_Out(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

// Sets the out message (empty on success) and gives back the code.
int Answer(char** AMessage, int ACode, const std::string& AText) {
  if (AMessage) *AMessage = Copy_Out(AText);
  return ACode;
}

std::string Server_Name(const TDirectory& ADirectory) {
  return ADirectory.sHost + ":" + std::to_string(ADirectory.iPort);
}

// libldap's text of the code, with the server's own explanation when it gave one.
std::string LDAP_Error_Text(LDAP* ALDAP, int ACode) {
  std::string s = ldap_err2string(ACode);
  char* sDiagnostic = nullptr;
  if (ALDAP && ldap_get_option(ALDAP, LDAP_OPT_DIAGNOSTIC_MESSAGE, &sDiagnostic) == LDAP_OPT_SUCCESS &&
      sDiagnostic) {
    if (*sDiagnostic) s += std::string(" (") + sDiagnostic + ")";
    ldap_memfree(sDiagnostic);
  }
  return s;
}

bool Is_Connection_Lost(int ACode) { return ACode == LDAP_SERVER_DOWN || ACode == LDAP_CONNECT_ERROR; }

// ASCII only: the host's locale must not widen what a name may hold.
bool Is_ASCII_Alphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// An attribute description: a name or an OID, with options after ";".
bool Is_Attribute_Name(const std::string& s) {
  if (s.empty() || !Is_ASCII_Alphanumeric(s[0])) return false;
  for (char c : s)
    if (!Is_ASCII_Alphanumeric(c) && c != '-' && c != ';' && c != '.') return false;
  return true;
}

// A host name or address only: anything else would change the URI.
bool Is_Host_Name(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!Is_ASCII_Alphanumeric(c) && c != '-' && c != '.' && c != '_' && c != ':' && c != '[' &&
        c != ']')
      return false;
  return true;
}

std::vector<std::string> Split(const std::string& s, char ASeparator) {
  std::vector<std::string> Parts;
  size_t iStart = 0;
  for (;;) {
    size_t i = s.find(ASeparator, iStart);
    Parts.push_back(s.substr(iStart, i == std::string::npos ? std::string::npos : i - iStart));
    if (i == std::string::npos) return Parts;
    iStart = i + 1;
  }
}

// Active Directory: "corp.example.com" gives the base "DC=corp,DC=example,DC=com"
// and the UPN suffix "corp.example.com"; a base DN given as is gives the
// suffix from its DC parts.
void Active_Directory_Names(const std::string& ADomain, std::string& ABase_DN, std::string& AUPN_Domain) {
  if (ADomain.find('=') == std::string::npos) {
    AUPN_Domain = ADomain;
    ABase_DN.clear();
    for (const std::string& sLabel : Split(ADomain, '.')) {
      if (sLabel.empty()) continue;
      if (!ABase_DN.empty()) ABase_DN += ",";
      ABase_DN += "DC=" + sLabel;
    }
    return;
  }
  ABase_DN = ADomain;
  AUPN_Domain.clear();
  for (const std::string& sPart : Split(ADomain, ',')) {
    size_t iEqual = sPart.find('=');
    if (iEqual == std::string::npos) continue;
    std::string sType = sPart.substr(0, iEqual);
    while (!sType.empty() && sType.front() == ' ') sType.erase(0, 1);
    if (strcasecmp(sType.c_str(), "dc") != 0) continue;
    if (!AUPN_Domain.empty()) AUPN_Domain += ".";
    AUPN_Domain += sPart.substr(iEqual + 1);
  }
}

// Opens a connection with the directory's settings: ldaps on port 636,
// StartTLS otherwise unless plain LDAP is allowed; certificates are checked.
int Open_Connection(const TDirectory& ADirectory, LDAP** AResult, std::string& AMessage) {
  *AResult = nullptr;
  LDAP* pLDAP = nullptr;
  int iCode = ldap_initialize(&pLDAP, ADirectory.sURI.c_str());
  if (iCode != LDAP_SUCCESS || !pLDAP) {
    AMessage = "L'adresse " + ADirectory.sURI + " de l'annuaire n'est pas valide : " + ldap_err2string(iCode);
    return iCode != LDAP_SUCCESS ? iCode : SLDAP_ERR_INTERNAL;
  }
  const int iVersion = LDAP_VERSION3;
  const int iRequire_Certificate = LDAP_OPT_X_TLS_DEMAND;
  const int iNew_Client_Context = 0;
  timeval Timeout{ADirectory.Settings.iTimeout, 0};
  bool bOptions = ldap_set_option(pLDAP, LDAP_OPT_PROTOCOL_VERSION, &iVersion) == LDAP_OPT_SUCCESS &&
                  ldap_set_option(pLDAP, LDAP_OPT_REFERRALS, LDAP_OPT_OFF) == LDAP_OPT_SUCCESS &&
                  ldap_set_option(pLDAP, LDAP_OPT_NETWORK_TIMEOUT, &Timeout) == LDAP_OPT_SUCCESS &&
                  ldap_set_option(pLDAP, LDAP_OPT_TIMEOUT, &Timeout) == LDAP_OPT_SUCCESS &&
                  ldap_set_option(pLDAP, LDAP_OPT_X_TLS_REQUIRE_CERT, &iRequire_Certificate) == LDAP_OPT_SUCCESS;
  if (bOptions && !ADirectory.Settings.sCA_File.empty())
    bOptions = ldap_set_option(pLDAP, LDAP_OPT_X_TLS_CACERTFILE, ADirectory.Settings.sCA_File.c_str()) ==
               LDAP_OPT_SUCCESS;
  // The handle's TLS options take effect in a context of its own.
  if (bOptions) bOptions = ldap_set_option(pLDAP, LDAP_OPT_X_TLS_NEWCTX, &iNew_Client_Context) == LDAP_OPT_SUCCESS;
  if (!bOptions) {
    ldap_unbind_ext_s(pLDAP, nullptr, nullptr);
    AMessage = "Les options de connexion (TLS) de l'annuaire " + Server_Name(ADirectory) +
               " n'ont pas pu être appliquées.";
    return SLDAP_ERR_INTERNAL;
  }

  const bool bLDAPS = ADirectory.iPort == LDAPS_PORT;
  if (!bLDAPS && !ADirectory.Settings.bAllow_Plain) {
    iCode = ldap_start_tls_s(pLDAP, nullptr, nullptr);
    if (iCode != LDAP_SUCCESS) {
      std::string sError = LDAP_Error_Text(pLDAP, iCode);
      ldap_unbind_ext_s(pLDAP, nullptr, nullptr);
      if (iCode == LDAP_SERVER_DOWN) {
        AMessage = "Le serveur d'annuaire " + Server_Name(ADirectory) + " ne répond pas : " + sError;
        return iCode;
      }
      if (iCode < 0) {  // failed on our side: handshake or certificate
        AMessage = "La connexion TLS (StartTLS) avec l'annuaire " + Server_Name(ADirectory) +
                   " a échoué, son certificat n'a peut-être pas pu être vérifié : " + sError;
        return iCode;
      }
      AMessage = "L'annuaire " + Server_Name(ADirectory) + " refuse la connexion TLS (StartTLS) : " + sError +
                 ". La connexion en clair n'est permise que par le réglage allow_plain=1 de " +
                 kLDAP_Settings_File_Name + ", pour un annuaire de test.";
      return SLDAP_ERR_PLAIN_REFUSED;
    }
  }
  *AResult = pLDAP;
  return LDAP_SUCCESS;
}

int Simple_Bind(LDAP* ALDAP, const std::string& ADN, const std::string& APassword) {
  berval Credentials;
  Credentials.bv_len = APassword.size();
  Credentials.bv_val = const_cast<char*>(APassword.data());
  return ldap_sasl_bind_s(ALDAP, ADN.c_str(), LDAP_SASL_SIMPLE, &Credentials, nullptr, nullptr, nullptr);
}

// Opens the service connection and binds with the service account.
int Connect_Service(const TDirectory& ADirectory, LDAP** AResult, std::string& AMessage) {
  LDAP* pLDAP = nullptr;
  int iCode = Open_Connection(ADirectory, &pLDAP, AMessage);
  if (iCode != LDAP_SUCCESS) return iCode;
  iCode = Simple_Bind(pLDAP, ADirectory.sService_DN, ADirectory.sService_Password);
  if (iCode != LDAP_SUCCESS) {
    std::string sAccount = ADirectory.sService_DN.empty() ? std::string("anonyme") : ADirectory.sService_DN;
    if (iCode == LDAP_SERVER_DOWN)
      AMessage = "Le serveur d'annuaire " + Server_Name(ADirectory) + " ne répond pas : " +
                 LDAP_Error_Text(pLDAP, iCode);
    else
      AMessage = "L'annuaire " + Server_Name(ADirectory) + " refuse le compte de service " + sAccount + " : " +
                 LDAP_Error_Text(pLDAP, iCode);
    ldap_unbind_ext_s(pLDAP, nullptr, nullptr);
    return iCode;
  }
  *AResult = pLDAP;
  return LDAP_SUCCESS;
}

struct TSearch_Result {
  LDAPMessage* pMessage = nullptr;
  ~TSearch_Result() {
    if (pMessage) ldap_msgfree(pMessage);
  }
};

// Searches the entry whose login attribute equals ALogin on the service
// connection, reconnecting once when the server dropped it. AAttributes is
// NULL-terminated. Returns 0 and the single entry, or a code and a message.
int Find_User_Entry(const std::string& ALogin, char** AAttributes, TSearch_Result& AResult, LDAPMessage** AEntry,
                    std::string& AMessage) {
  TSession& Session = *g_pSession;
  const TDirectory& Directory = Session.Directory;
  berval Login;
  Login.bv_len = ALogin.size();
  Login.bv_val = const_cast<char*>(ALogin.data());
  berval Escaped{0, nullptr};
  if (ldap_bv2escaped_filter_value(&Login, &Escaped) != 0) {
    AMessage = "Mémoire insuffisante.";
    return SLDAP_ERR_INTERNAL;
  }
  std::string sFilter = "(" + Directory.sField_Login + "=" + std::string(Escaped.bv_val, Escaped.bv_len) + ")";
  ber_memfree(Escaped.bv_val);

  timeval Timeout{Directory.Settings.iTimeout, 0};
  int iCode = LDAP_SUCCESS;
  for (int iTry = 0; iTry < 2; ++iTry) {
    if (AResult.pMessage) {
      ldap_msgfree(AResult.pMessage);
      AResult.pMessage = nullptr;
    }
    // Two entries are enough to tell that a login is ambiguous.
    iCode = ldap_search_ext_s(Session.pService, Directory.sBase_DN.c_str(), LDAP_SCOPE_SUBTREE, sFilter.c_str(),
                              AAttributes, 0, nullptr, nullptr, &Timeout, 2, &AResult.pMessage);
    if (!Is_Connection_Lost(iCode) || iTry == 1) break;
    LDAP* pNew = nullptr;
    std::string sReconnect_Message;
    if (Connect_Service(Directory, &pNew, sReconnect_Message) != LDAP_SUCCESS) break;
    ldap_unbind_ext_s(Session.pService, nullptr, nullptr);
    Session.pService = pNew;
  }
  int iCount = AResult.pMessage ? ldap_count_entries(Session.pService, AResult.pMessage) : 0;
  if (iCode == LDAP_SIZELIMIT_EXCEEDED || iCount > 1) {
    AMessage = "Plusieurs entrées de l'annuaire " + Server_Name(Directory) + " ont le login \"" + ALogin +
               "\" (" + Directory.sField_Login + ").";
    return SLDAP_ERR_AMBIGUOUS_LOGIN;
  }
  if (iCode != LDAP_SUCCESS && iCode != LDAP_NO_SUCH_OBJECT) {
    AMessage = "La recherche de l'utilisateur dans l'annuaire " + Server_Name(Directory) + " a échoué : " +
               LDAP_Error_Text(Session.pService, iCode);
    return iCode;
  }
  *AEntry = iCount == 1 ? ldap_first_entry(Session.pService, AResult.pMessage) : nullptr;
  if (!*AEntry) {
    AMessage = "L'utilisateur \"" + ALogin + "\" n'a pas été trouvé dans l'annuaire " + Server_Name(Directory) + ".";
    return SLDAP_ERR_USER_NOT_FOUND;
  }
  return LDAP_SUCCESS;
}

std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

const char* const kWrong_Login_Or_Password = "Le login ou mot de passe est incorrect.";

int Init(uint8_t AActive_Directory, const char* APath, int32_t APort, const char* ADomain, const char* ALogin,
         const char* APassword, const char* AField_Login, char** AMessage) {
  // A failed Init must not leave the previous directory usable by the next calls.
  Release_Session();

  TDirectory Directory;
  Directory.bActive_Directory = AActive_Directory != 0;
  Directory.sHost = Text(APath);
  Directory.iPort = APort == 0 ? LDAP_PORT : APort;
  std::string sDomain = Text(ADomain);
  std::string sLogin = Text(ALogin);
  Directory.sField_Login = Text(AField_Login);
  if (Directory.sField_Login.empty()) Directory.sField_Login = Directory.bActive_Directory ? "sAMAccountName" : "uid";

  if (!Is_Host_Name(Directory.sHost))
    return Answer(AMessage, SLDAP_ERR_ARGUMENT, "Le serveur d'annuaire \"" + Directory.sHost + "\" n'est pas valide.");
  if (Directory.iPort < 1 || Directory.iPort > 65535)
    return Answer(AMessage, SLDAP_ERR_ARGUMENT, "Le port " + std::to_string(APort) + " de l'annuaire n'est pas valide.");
  if (sDomain.empty())
    return Answer(AMessage, SLDAP_ERR_ARGUMENT,
                Directory.bActive_Directory ? "Le domaine de l'annuaire n'est pas renseigné."
                                            : "La racine de l'annuaire n'est pas renseignée.");
  if (!Is_Attribute_Name(Directory.sField_Login))
    return Answer(AMessage, SLDAP_ERR_ARGUMENT,
                "L'attribut de login \"" + Directory.sField_Login + "\" n'est pas un nom d'attribut valide.");

  std::string sSettings_File = Plugin_Folder() + kLDAP_Settings_File_Name;
  std::string sMessage;
  if (!Read_LDAP_Plugin_Settings(sSettings_File, Directory.Settings, sMessage))
    return Answer(AMessage, SLDAP_ERR_SETTINGS, sMessage);

  if (Directory.bActive_Directory) {
    std::string sUPN_Domain;
    Active_Directory_Names(sDomain, Directory.sBase_DN, sUPN_Domain);
    // A login already in UPN, down-level or DN form is used as written.
    if (sLogin.empty() || sLogin.find_first_of("@\\=") != std::string::npos || sUPN_Domain.empty())
      Directory.sService_DN = sLogin;
    else
      Directory.sService_DN = sLogin + "@" + sUPN_Domain;
  } else {
    Directory.sBase_DN = sDomain;
    Directory.sService_DN = sLogin;
  }
  Directory.sService_Password = Text(APassword);
  if (sLogin.empty()) {
    if (!Directory.sService_Password.empty())
      return Answer(AMessage, SLDAP_ERR_ARGUMENT, "Un mot de passe de service est donné sans login de service.");
    if (!Directory.Settings.bAllow_Anonymous)
      return Answer(AMessage, SLDAP_ERR_ANONYMOUS_REFUSED,
                  std::string("Le login de service n'est pas renseigné ; la connexion anonyme à l'annuaire n'est "
                              "permise que par le réglage allow_anonymous=1 de ") +
                      kLDAP_Settings_File_Name + ".");
  } else if (Directory.sService_Password.empty()) {
    // An empty-password simple bind is an unauthenticated (anonymous) bind.
    return Answer(AMessage, SLDAP_ERR_EMPTY_PASSWORD, "Le mot de passe du compte de service n'est pas renseigné.");
  }

  std::string sHost_In_URI = Directory.sHost;
  if (sHost_In_URI.find(':') != std::string::npos && sHost_In_URI.front() != '[')
    sHost_In_URI = "[" + sHost_In_URI + "]";  // IPv6 address
  Directory.sURI = std::string(Directory.iPort == LDAPS_PORT ? "ldaps://" : "ldap://") + sHost_In_URI + ":" +
                   std::to_string(Directory.iPort);

  LDAP* pService = nullptr;
  int iCode = Connect_Service(Directory, &pService, sMessage);
  if (iCode != LDAP_SUCCESS) return Answer(AMessage, iCode, sMessage);
  g_pSession = new TSession;
  g_pSession->pService = pService;
  g_pSession->Directory = std::move(Directory);
  return Answer(AMessage, SLDAP_OK, std::string());
}

int Bind(const char* ALogin, const char* APassword, char** AMessage) {
  std::string sLogin = Text(ALogin);
  if (sLogin.empty()) return Answer(AMessage, SLDAP_ERR_ARGUMENT, "Le login n'est pas renseigné.");
  // Checked before anything reaches the server: it would be an anonymous bind.
  if (!APassword || !*APassword) return Answer(AMessage, SLDAP_ERR_EMPTY_PASSWORD, "Le mot de passe n'est pas renseigné.");
  if (!g_pSession) return Answer(AMessage, SLDAP_ERR_NOT_INITIALIZED, "Aucune connexion à l'annuaire n'est ouverte.");

  char* sNo_Attribute[] = {const_cast<char*>(LDAP_NO_ATTRS), nullptr};
  TSearch_Result Search;
  LDAPMessage* pEntry = nullptr;
  std::string sMessage;
  int iCode = Find_User_Entry(sLogin, sNo_Attribute, Search, &pEntry, sMessage);
  // An unknown login answers like a wrong password: no one learns which logins exist.
  if (iCode == SLDAP_ERR_USER_NOT_FOUND) return Answer(AMessage, LDAP_INVALID_CREDENTIALS, kWrong_Login_Or_Password);
  if (iCode != LDAP_SUCCESS) return Answer(AMessage, iCode, sMessage);

  char* sDN = ldap_get_dn(g_pSession->pService, pEntry);
  if (!sDN) return Answer(AMessage, SLDAP_ERR_INTERNAL, "Le nom de l'entrée de l'utilisateur n'a pas pu être lu.");
  std::string sUser_DN = sDN;
  ldap_memfree(sDN);

  LDAP* pUser = nullptr;
  iCode = Open_Connection(g_pSession->Directory, &pUser, sMessage);
  if (iCode != LDAP_SUCCESS) return Answer(AMessage, iCode, sMessage);
  iCode = Simple_Bind(pUser, sUser_DN, APassword);
  if (iCode == LDAP_SUCCESS)
    sMessage.clear();
  else if (iCode == LDAP_INVALID_CREDENTIALS)
    sMessage = kWrong_Login_Or_Password;
  else
    sMessage = "L'annuaire " + Server_Name(g_pSession->Directory) + " refuse la connexion de \"" + sLogin +
               "\" : " + LDAP_Error_Text(pUser, iCode);
  ldap_unbind_ext_s(pUser, nullptr, nullptr);
  return Answer(AMessage, iCode, sMessage);
}

int Get_Infos(const char* ALogin, const char* AField, char** AValue, char** AMessage) {
  std::string sLogin = Text(ALogin);
  std::string sField = Text(AField);
  if (sLogin.empty()) return Answer(AMessage, SLDAP_ERR_ARGUMENT, "Le login n'est pas renseigné.");
  if (!Is_Attribute_Name(sField))
    return Answer(AMessage, SLDAP_ERR_ARGUMENT, "L'attribut \"" + sField + "\" n'est pas un nom d'attribut valide.");
  if (!g_pSession) return Answer(AMessage, SLDAP_ERR_NOT_INITIALIZED, "Aucune connexion à l'annuaire n'est ouverte.");

  char* sAttributes[] = {sField.data(), nullptr};
  TSearch_Result Search;
  LDAPMessage* pEntry = nullptr;
  std::string sMessage;
  int iCode = Find_User_Entry(sLogin, sAttributes, Search, &pEntry, sMessage);
  if (iCode != LDAP_SUCCESS) return Answer(AMessage, iCode, sMessage);

  // An entry without the attribute has no value: an empty text, not a failure.
  std::string sValue;
  berval** pValues = ldap_get_values_len(g_pSession->pService, pEntry, sField.c_str());
  if (pValues) {
    for (int i = 0; pValues[i]; ++i) {
      if (i > 0) sValue += "|";
      sValue.append(pValues[i]->bv_val, pValues[i]->bv_len);
    }
    ldap_value_free_len(pValues);
  }
  if (AValue) {
    *AValue = Copy_Out(sValue);
    if (!*AValue) return Answer(AMessage, SLDAP_ERR_INTERNAL, "Mémoire insuffisante.");
  }
  return Answer(AMessage, SLDAP_OK, std::string());
}

}  // namespace

extern "C" {

LDAP_PLUGIN_API int SLDAP_Init(uint8_t AActive_Directory, const char* APath, int32_t APort, const char* ADomain,
                               const char* ALogin, const char* APassword, const char* AField_Login,
                               char** AMessage) {
  if (AMessage) *AMessage = nullptr;
  try {
    std::lock_guard<std::mutex> Lock(g_Session_Mutex);
    TSIGPIPE_Guard Guard;
    return Init(AActive_Directory, APath, APort, ADomain, ALogin, APassword, AField_Login, AMessage);
  } catch (...) {
    if (AMessage && !*AMessage) *AMessage = Copy_Out("Erreur inattendue du module d'annuaire.");
    return SLDAP_ERR_INTERNAL;
  }
}

LDAP_PLUGIN_API int SLDAP_Bind(const char* ALogin, const char* APassword, char** AMessage) {
  if (AMessage) *AMessage = nullptr;
  try {
    std::lock_guard<std::mutex> Lock(g_Session_Mutex);
    TSIGPIPE_Guard Guard;
    return Bind(ALogin, APassword, AMessage);
  } catch (...) {
    if (AMessage && !*AMessage) *AMessage = Copy_Out("Erreur inattendue du module d'annuaire.");
    return SLDAP_ERR_INTERNAL;
  }
}

LDAP_PLUGIN_API int SLDAP_Get_Infos(const char* ALogin, const char* AField, char** AValue, char** AMessage) {
  if (AValue) *AValue = nullptr;
  if (AMessage) *AMessage = nullptr;
  try {
    std::lock_guard<std::mutex> Lock(g_Session_Mutex);
    TSIGPIPE_Guard Guard;
    int iCode = Get_Infos(ALogin, AField, AValue, AMessage);
    if (iCode != SLDAP_OK && AValue && *AValue) {
      std::free(*AValue);
      *AValue = nullptr;
    }
    return iCode;
  } catch (...) {
    if (AMessage && !*AMessage) *AMessage = Copy_Out("Erreur inattendue du module d'annuaire.");
    return SLDAP_ERR_INTERNAL;
  }
}

LDAP_PLUGIN_API void SLDAP_Free(char* AText) { std::free(AText); }

}  // extern "C"
