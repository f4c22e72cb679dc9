/*
 * Reads, checks, tests and writes the installation's enciphered connection configuration. To read,
 * the key file is checked for presence, permissions and content and the configuration file for
 * size. The cipher plug-in, loaded only for the scope of the call, then deciphers it, the root
 * must be "TCS", and its typed attributes are range-checked. The settings are then built from that
 * root and its "CS", "CS_Documents", "CS_Workflow" and "CS_LDAP" children. Writing runs the other
 * way, through To_Plain_XML, encipherment, a temporary file renamed over the old one, and clearing
 * of the pending actions. Test_Connections tries each resource in a fixed order and raises the
 * first failure as its coded error.
 */
#include "foundation/startup/korval_settings.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "foundation/database/connection_errors.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/objects/object_lists.h"
#include "foundation/startup/plugin_loaders.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// Unloads the cipher plug-in on every way out.
struct TCipher_Session {
  // Delegates with the current installation directory. The explicit form serves writes against
  // another directory.
  TCipher_Session() : TCipher_Session(Foundation_State().sDir_KORVAL) {}
  explicit TCipher_Session(const std::string& ADir_KORVAL) {
    // If loading raises, the constructor throws, so the destructor does not run and no unload is
    // attempted.
    Load_Cipher_Library(ADir_KORVAL + Cipher_Library_Relative_Path);
  }
  ~TCipher_Session() { Unload_Cipher_Library(); }
};

// A path as a shell command line takes it.
std::string Shell_Quoted(const std::string& APath) {
  // Each single quote closes the quoted text, adds an escaped quote and reopens it. For example
  // /a/it's becomes '/a/it'\''s'.
  std::string s = "'";
  for (char c : APath) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

// A real configuration file is a few kilobytes; one far past this is no
// configuration file, and reading it would take the time and memory it asks.
constexpr uintmax_t iMax_Configuration_File_Size = 4 * 1024 * 1024;

// The typed attributes of the file with the values their fields can hold:
// read as they stand, a text gives a plain conversion error and a number
// past a one-byte enumeration wraps into another value.
struct TTyped_Attribute {
  const char* sName;
  bool bBoolean;
  int32_t iMin;
  int32_t iMax;
};
// Attributes bounded by these limits only need to convert to a 32-bit integer.
constexpr int32_t iAny_Min = INT32_MIN, iAny_Max = INT32_MAX;
// Enumerated fields are bounded by their first and last enumerators, so a value one past atLDAP in
// "iAT" is refused. Boolean entries are only checked for conversion, and their bounds are unused.
constexpr TTyped_Attribute Root_Attributes[] = {
    {"iAT", false, atKORVAL, atLDAP},   {"iACT", false, actManual, actWindows_Login},
    {"iLAT", false, latLogin, latLogin_And_Users_Groups}, {"bPMC", true, 0, 0},
    {"bStrong_Password", true, 0, 0},   {"bDisplay_Users_List", true, 0, 0}};
// These apply to every child element whatever its tag. Only "iDB_Type" has a real range, from
// dbtSQLServer to dbtLDAP, and "bAD" is checked only where it is present.
constexpr TTyped_Attribute Connection_Attributes[] = {
    {"ID", false, iAny_Min, iAny_Max},      {"TD", false, iAny_Min, iAny_Max},
    {"iOrder", false, iAny_Min, iAny_Max},  {"iDB_Type", false, dbtSQLServer, dbtLDAP},
    {"iPort", false, iAny_Min, iAny_Max},   {"bAD", true, 0, 0}};

template <size_t N>
void Check_Typed_Attributes(const TXML_Node& AElement, const TTyped_Attribute (&AAttributes)[N]) {
  for (const TTyped_Attribute& Attribute : AAttributes) {
    // An absent attribute is skipped, so the reader's default applies to it.
    if (!AElement.Has_Attribute(Attribute.sName)) continue;
    bool bValid = true;
    try {
      if (Attribute.bBoolean) {
        Get_XML_Attribute_Bool(AElement, Attribute.sName, false);
      } else {
        // A value that fails to convert raises EConvertError and is refused like one outside
        // [iMin, iMax]. Other exceptions pass through unchanged.
        const int32_t iValue = Get_XML_Attribute_Int(AElement, Attribute.sName, 0);
        bValid = iValue >= Attribute.iMin && iValue <= Attribute.iMax;
      }
    } catch (const EConvertError&) {
      bValid = false;
    }
    if (!bValid)
      throw EKORVAL_EXML(Fmt(Tr("L'attribut \"%s\" de l'élément \"%s\" du fichier KORVAL.exml n'a pas une valeur "
                                "valide."),
                             Attribute.sName, AElement.Node_Name()));
  }
}

// The root is checked against the root table and each child element against the connection table,
// before any of them is read into the settings.
void Check_Configuration_Attributes(const TXML_Node& ARoot) {
  Check_Typed_Attributes(ARoot, Root_Attributes);
  for (const TXML_Node& Child : ARoot.Child_Elements()) Check_Typed_Attributes(Child, Connection_Attributes);
}

// The trimmed text of a file of the configuration; a file that cannot be
// read raises EKORVAL_EXML with AError, as the file's own error.
std::string Read_Configuration_Text(const std::string& APath, const std::string& AError) {
  try {
    // Trimming drops surrounding spaces and line ends, so a key file ending in a newline yields
    // the key without it.
    return Trim(Load_Str_From_File(APath, TEncoding::Absent, true));
  } catch (const ECoded_Error&) {
    throw;
  } catch (const std::exception&) {
    throw EKORVAL_EXML(AError);
  }
}

std::string Read_Configuration_File(const std::string& APath) {
  const std::string sUnreadable = Fmt(Tr("Le fichier %s n'a pas pu être lu."), APath);
  std::error_code ec;
  // The error_code form never throws. A missing or unreachable file sets ec and gets the
  // unreadable-file message.
  const uintmax_t iSize = std::filesystem::file_size(APath, ec);
  if (ec) throw EKORVAL_EXML(sUnreadable);
  if (iSize > iMax_Configuration_File_Size)
    throw EKORVAL_EXML(Fmt(Tr("Le fichier %s est trop volumineux pour être un fichier de paramètres de connexion."),
                           APath));
  return Read_Configuration_Text(APath, sUnreadable);
}

// Only the first child with the tag is used, and later duplicates are ignored. When no child has
// the tag, the settings are built from a default-constructed node. File paths are resolved against
// an empty folder.
std::unique_ptr<TA_Connection_Settings> Connection_From(const TXML_Node& ARoot, const char* ATag) {
  TXML_Node Node;
  for (const TXML_Node& Child : ARoot.Child_Elements())
    if (Child.Node_Name() == ATag) {
      Node = Child;
      break;
    }
  return std::make_unique<TA_Connection_Settings>(Node, "");
}
}  // namespace

std::string Get_Path_File_Configuration() { return Get_Path_File_Configuration(Foundation_State().sDir_KORVAL); }
std::string Get_Path_File_Configuration(const std::string& ADir_KORVAL) {
  // Plain concatenation adds no separator, so ADir_KORVAL must end with one. "/opt/k/" gives
  // "/opt/k/Administration/Configuration/KORVAL.exml".
  return ADir_KORVAL + "Administration/Configuration/KORVAL.exml";
}

std::string Get_Path_File_Configuration_Key() {
  return Get_Path_File_Configuration_Key(Foundation_State().sDir_KORVAL);
}
std::string Get_Path_File_Configuration_Key(const std::string& ADir_KORVAL) {
  // A key file named in the environment wins over the installation's own. A variable that is set
  // but empty falls back to the default path.
  std::string sNamed = Named_Configuration_Key_File();
  return sNamed.empty() ? ADir_KORVAL + "Administration/Configuration/KORVAL.key" : sNamed;
}

std::string Named_Configuration_Key_File() {
  // getenv gives null when the variable is unset, which is turned into the empty text.
  const char* sEnv = std::getenv("LUMDEN_CONFIGURATION_KEY_FILE");
  return sEnv ? sEnv : "";
}

std::string Read_Configuration_Key() { return Read_Configuration_Key(Foundation_State().sDir_KORVAL); }
std::string Read_Configuration_Key(const std::string& ADir_KORVAL) {
  std::string sPath = Get_Path_File_Configuration_Key(ADir_KORVAL);
  // Presence is checked first so that a missing key gets its own message rather than the
  // unreadable-file one.
  if (!FileExists(sPath))
    throw EKORVAL_EXML(Fmt(Tr("La clé de chiffrement de l'installation (%s) est introuvable."), sPath));
  // The key opens the connections' passwords: a key that others than its
  // owner and group may read or change is no secret.
  struct stat Info {};
  // Only the permissions of others are tested, not those of the group, so mode 0640 passes and
  // 0644 is refused. If stat itself fails, this test is skipped and the read below reports the
  // problem.
  if (::stat(sPath.c_str(), &Info) == 0 && (Info.st_mode & (S_IROTH | S_IWOTH)) != 0)
    throw EKORVAL_EXML(Fmt(Tr("La clé de chiffrement de l'installation (%s) est accessible aux autres utilisateurs. "
                              "Retirez-leur ce droit : chmod o-rw %s"),
                           sPath, Shell_Quoted(sPath)));
  std::string sKey =
      Read_Configuration_Text(sPath, Fmt(Tr("La clé de chiffrement de l'installation (%s) n'a pas pu être lue."), sPath));
  // A file holding nothing but spaces or line ends trims to empty and is refused.
  if (sKey.empty()) throw EKORVAL_EXML(Fmt(Tr("La clé de chiffrement de l'installation (%s) est vide."), sPath));
  return sKey;
}

// --- TA_KORVAL_Connection_Settings

TA_KORVAL_Connection_Settings::TA_KORVAL_Connection_Settings()
    : Connection_Settings_DB(std::make_unique<TA_Connection_Settings>()),
      Connection_Settings_Archived_Files(std::make_unique<TA_Connection_Settings>()),
      Connection_Settings_Workflow(std::make_unique<TA_Connection_Settings>()),
      OL_LDAP_Connection_Settings(std::make_unique<TObjectList>(true)),
      iAuthentification_Type(atKORVAL),
      iAutomated_Connection_Type(actManual),
      bProhibit_Manual_Connection(false),
      bStrong_Password(false),
      bDisplay_Users_List(true),
      iLDAP_Authentification_Type(latLogin),
      iAction(dbaNone) {
  // The type is assigned directly, before the path is set, so the default folder is delimited and
  // completed as a folder. Set_DB_Type would have cleared the path and name.
  Connection_Settings_Archived_Files->iDB_Type = dbtDirectory;
  Connection_Settings_Archived_Files->Set_Path(Tr("Documents\\"));
  Set_Dir_Customer_Resources("Customer resources\\");
}

// An absent enumerated attribute reads as 0 and is cast without a check here.
// Create_KORVAL_Connection_Settings runs the range checks before calling this. The workflow URL
// uses the attribute name "sURL_Worfklow", the same name To_Plain_XML writes, so renaming it on
// one side alone would lose the value.
TA_KORVAL_Connection_Settings::TA_KORVAL_Connection_Settings(const TXML_Node& ANode)
    : Connection_Settings_DB(Connection_From(ANode, "CS")),
      Connection_Settings_Archived_Files(Connection_From(ANode, "CS_Documents")),
      Connection_Settings_Workflow(Connection_From(ANode, "CS_Workflow")),
      OL_LDAP_Connection_Settings(std::make_unique<TObjectList>(true)),
      iAuthentification_Type(static_cast<TA_Authentification_Type>(Get_XML_Attribute_Int(ANode, "iAT", 0))),
      iAutomated_Connection_Type(static_cast<TA_Automated_Connection_Type>(Get_XML_Attribute_Int(ANode, "iACT", 0))),
      sDefault_Login(Get_XML_Attribute_Str(ANode, "sDefault_Login", "")),
      sPassword_Default_Login(Get_XML_Attribute_Str(ANode, "sPDL", "")),
      bProhibit_Manual_Connection(Get_XML_Attribute_Bool(ANode, "bPMC", false)),
      bStrong_Password(Get_XML_Attribute_Bool(ANode, "bStrong_Password", false)),
      bDisplay_Users_List(Get_XML_Attribute_Bool(ANode, "bDisplay_Users_List", false)),
      iLDAP_Authentification_Type(static_cast<TA_LDAP_Authentification_Type>(Get_XML_Attribute_Int(ANode, "iLAT", 0))),
      sCode_Language(Get_XML_Attribute_Str(ANode, "sCode_Language", "")),
      sURL_Indexing_Engine(Get_XML_Attribute_Str(ANode, "sURL_Indexing_Engine", "")),
      sURL_Workflow(Get_XML_Attribute_Str(ANode, "sURL_Worfklow", "")),
      iAction(dbaNone),
      sWF_Application_Credential(Get_XML_Attribute_Str(ANode, "sWF_Application_Credential", "")) {
  // Set in the body through the setter, so that the completed folder is computed as well.
  Set_Dir_Customer_Resources(Get_XML_Attribute_Str(ANode, "sDir_CR", ""));
  // An empty node has no children to scan. Each "CS_LDAP" child is added to the list in file
  // order.
  if (ANode)
    for (const TXML_Node& Child : ANode.Child_Elements())
      if (Child.Node_Name() == "CS_LDAP") OL_LDAP_Connection_Settings->Add(new TA_CS_LDAP(Child, ""));
}

TA_KORVAL_Connection_Settings::~TA_KORVAL_Connection_Settings() = default;

TA_Connection_Settings* TA_KORVAL_Connection_Settings::Get_Connection_Settings_DB() {
  return Connection_Settings_DB.get();
}
TA_Connection_Settings* TA_KORVAL_Connection_Settings::Get_Connection_Settings_Archived_Files() {
  return Connection_Settings_Archived_Files.get();
}
TA_Connection_Settings* TA_KORVAL_Connection_Settings::Get_Connection_Settings_Workflow() {
  return Connection_Settings_Workflow.get();
}

void TA_KORVAL_Connection_Settings::Set_Dir_Customer_Resources(const std::string& ADir) {
  // A non-empty folder gets a trailing delimiter, while an empty one stays empty.
  sDir_CR = ADir.empty() ? ADir : IncludeTrailingPathDelimiter(ADir);
  // No folder given is the installation directory itself.
  const std::string& sInstall = Foundation_State().sDir_KORVAL;
  // An empty folder is completed to the installation directory, or to "./" when that directory is
  // unknown. Any other folder goes through Complete_Path against the current installation
  // directory.
  sDir_CR_Completed = sDir_CR.empty() ? (sInstall.empty() ? std::string("./") : sInstall) : Complete_Path(sDir_CR);
}

std::string TA_KORVAL_Connection_Settings::Get_Dir_Customer_Resources() { return sDir_CR; }
void TA_KORVAL_Connection_Settings::Set_Authentification_Type(TA_Authentification_Type AType) {
  iAuthentification_Type = AType;
}
TA_Authentification_Type TA_KORVAL_Connection_Settings::Get_Authentification_Type() { return iAuthentification_Type; }
void TA_KORVAL_Connection_Settings::Set_Automated_Connection_Type(TA_Automated_Connection_Type AType) {
  iAutomated_Connection_Type = AType;
}
TA_Automated_Connection_Type TA_KORVAL_Connection_Settings::Get_Automated_Connection_Type() {
  return iAutomated_Connection_Type;
}
void TA_KORVAL_Connection_Settings::Set_Default_Login(const std::string& ALogin) { sDefault_Login = ALogin; }
std::string TA_KORVAL_Connection_Settings::Get_Default_Login() { return sDefault_Login; }
void TA_KORVAL_Connection_Settings::Set_Password_Default_Login(const std::string& APassword) {
  sPassword_Default_Login = APassword;
}
std::string TA_KORVAL_Connection_Settings::Get_Password_Default_Login() { return sPassword_Default_Login; }
void TA_KORVAL_Connection_Settings::Set_Prohibit_Manual_Connection(bool AProhibit) {
  bProhibit_Manual_Connection = AProhibit;
}
bool TA_KORVAL_Connection_Settings::Get_Prohibit_Manual_Connection() { return bProhibit_Manual_Connection; }
void TA_KORVAL_Connection_Settings::Set_Strong_Password(bool AStrong) { bStrong_Password = AStrong; }
bool TA_KORVAL_Connection_Settings::Get_Strong_Password() { return bStrong_Password; }
void TA_KORVAL_Connection_Settings::Set_Display_Users_List(bool ADisplay) { bDisplay_Users_List = ADisplay; }
bool TA_KORVAL_Connection_Settings::Get_Display_Users_List() { return bDisplay_Users_List; }
TObjectList* TA_KORVAL_Connection_Settings::Get_OL_LDAP_Connection_Settings() {
  return OL_LDAP_Connection_Settings.get();
}
void TA_KORVAL_Connection_Settings::Set_Code_Language(const std::string& ACode) { sCode_Language = ACode; }
std::string TA_KORVAL_Connection_Settings::Get_Code_Language() { return sCode_Language; }
void TA_KORVAL_Connection_Settings::Set_URL_Indexing_Engine(const std::string& AURL) { sURL_Indexing_Engine = AURL; }
std::string TA_KORVAL_Connection_Settings::Get_URL_Indexing_Engine() { return sURL_Indexing_Engine; }
void TA_KORVAL_Connection_Settings::Set_URL_Workflow(const std::string& AURL) { sURL_Workflow = AURL; }
std::string TA_KORVAL_Connection_Settings::Get_URL_Workflow() { return sURL_Workflow; }
void TA_KORVAL_Connection_Settings::Set_WF_Application_Credential(const std::string& ACredential) {
  sWF_Application_Credential = ACredential;
}
std::string TA_KORVAL_Connection_Settings::Get_WF_Application_Credential() { return sWF_Application_Credential; }
void TA_KORVAL_Connection_Settings::Set_LDAP_Authentification_Type(TA_LDAP_Authentification_Type AType) {
  iLDAP_Authentification_Type = AType;
}
TA_LDAP_Authentification_Type TA_KORVAL_Connection_Settings::Get_LDAP_Authentification_Type() {
  return iLDAP_Authentification_Type;
}
void TA_KORVAL_Connection_Settings::Set_Action(TDB_Action AAction) { iAction = AAction; }

TDB_Action TA_KORVAL_Connection_Settings::Get_Action() {
  // An action set on the whole settings wins. Otherwise a pending database or archive connection,
  // or a change in the LDAP list, reports dbaModif.
  if (iAction != dbaNone) return iAction;
  if (Connection_Settings_DB->Get_Action() != dbaNone || Connection_Settings_Archived_Files->Get_Action() != dbaNone ||
      Check_Modifications(OL_LDAP_Connection_Settings.get()))
    return dbaModif;
  return dbaNone;
}

void TA_KORVAL_Connection_Settings::Test_Connections() {
  // The steps run in this order and the first failure raises. The customer folder is checked
  // first, at its completed path.
  if (!DirectoryExists(sDir_CR_Completed)) throw EKORVAL_Customer_Resources();
  try {
    // Any failure of the main database test becomes EKORVAL_DB carrying the original message.
    Test_Connection_String(Connection_Settings_DB->Get_Connection_String());
  } catch (const Exception& e) {
    throw EKORVAL_DB(e.Message());
  }
  // Workflow checks run only when a workflow URL is set, and they need the main database to be SQL
  // Server or Oracle.
  if (!sURL_Workflow.empty()) {
    TDB_Type iKind = Connection_Settings_DB->Get_DB_Type();
    if (iKind != dbtSQLServer && iKind != dbtORACLE) throw EWF_Not_Compatible_With_SGBD();
    try {
      Test_Connection_String(Connection_Settings_Workflow->Get_Connection_String());
    } catch (const Exception& e) {
      throw EKORVAL_Workflow_DB(e.Message());
    }
    const auto& Check_WF_Services = Foundation_Upward_Calls().Check_WF_Services;
    // The workflow check is an upward call that may not be reachable; that case is reported as a
    // connection failure rather than called.
    if (!Check_WF_Services.Reached())
      throw EWF_Connection(Tr("Le client de workflow n'est pas disponible dans cette version."));
    try {
      Check_WF_Services(sURL_Workflow);
    } catch (const Exception& e) {
      throw EWF_Connection(e.Message());
    }
  }
  // A database archive is tested through its connection string. A folder archive only has to exist
  // at its completed path.
  if (Connection_Settings_Archived_Files->Get_DB_Type() != dbtDirectory) {
    try {
      Test_Connection_String(Connection_Settings_Archived_Files->Get_Connection_String());
    } catch (const Exception& e) {
      throw EKORVAL_DB_Archived_Files(e.Message());
    }
  } else if (!DirectoryExists(Connection_Settings_Archived_Files->Get_Path_Completed())) {
    throw EKORVAL_Dir_Archived_Files_Not_Found();
  }
  if (iAuthentification_Type == atLDAP) {
    if (OL_LDAP_Connection_Settings->Empty()) throw ENo_LDAP_Connection_Defined();
    // The plug-in is loaded here and is not unloaded by this method. A second test finds it
    // already loaded.
    Load_LDAP_Library(Foundation_State().sDir_KORVAL + LDAP_Library_Relative_Path);
    std::string sLines;
    for (int i = 0; i < OL_LDAP_Connection_Settings->Count(); ++i) {
      // Entries that are not TA_CS_LDAP are skipped and take no place in the failure lines, though
      // their position still counts in the numbering.
      auto* p = OL_LDAP_Connection_Settings->As<TA_CS_LDAP>(i);
      if (!p) continue;
      std::string sMessage;
      int iCode = SLDAP_Init_Call(p->bActive_Directory, p->sPath, p->iPort, p->sDNS_Domain, p->sLogin, p->sPassword,
                                  p->sField_Login, sMessage);
      // The first server that initialises with 0 ends the test with success, and later servers are
      // not tried.
      if (iCode == 0) return;
      if (!sLines.empty()) sLines += sLineBreak;
      // Failures are numbered from 1 by list position. A second entry failing with code 3 and
      // message m adds "Connexion n°2 : 3 - m".
      sLines += Fmt(Tr("Connexion n°%d : %d - %s"), i + 1, iCode, sMessage);
    }
    // Reached only when no server succeeded. If the list held no TA_CS_LDAP at all, the text is
    // empty.
    throw ENo_LDAP_Connected(sLines);
  }
}

std::string TA_KORVAL_Connection_Settings::To_Plain_XML() {
  IXML_Document Document;
  // "TCS" is the root name Create_KORVAL_Connection_Settings requires when reading back.
  Create_XML_Document("TCS", "", Document);
  TXML_Node Root = Document->Document_Element();
  Set_XML_Attribute_Str(Document, Root, "sDir_CR", false, sDir_CR);
  Set_XML_Attribute_Int(Document, Root, "iAT", true, iAuthentification_Type);
  Set_XML_Attribute_Int(Document, Root, "iACT", true, iAutomated_Connection_Type);
  Set_XML_Attribute_Str(Document, Root, "sDefault_Login", false, sDefault_Login);
  Set_XML_Attribute_Str(Document, Root, "sPDL", false, sPassword_Default_Login);
  Set_XML_Attribute_Bool(Document, Root, "bPMC", false, bProhibit_Manual_Connection);
  Set_XML_Attribute_Bool(Document, Root, "bStrong_Password", false, bStrong_Password);
  Set_XML_Attribute_Bool(Document, Root, "bDisplay_Users_List", false, bDisplay_Users_List);
  Set_XML_Attribute_Str(Document, Root, "sCode_Language", false, sCode_Language);
  Set_XML_Attribute_Str(Document, Root, "sURL_Indexing_Engine", false, sURL_Indexing_Engine);
  Set_XML_Attribute_Str(Document, Root, "sURL_Worfklow", false, sURL_Workflow);
  Set_XML_Attribute_Str(Document, Root, "sWF_Application_Credential", false, sWF_Application_Credential);
  Set_XML_Attribute_Int(Document, Root, "iLAT", false, iLDAP_Authentification_Type);
  // The child tags match the ones Connection_From looks for, so a written file reads back into the
  // same three connections.
  Connection_Settings_DB->Add_XML_Node(Document, Root, xmlvComplete, "", false, "CS");
  Connection_Settings_Archived_Files->Add_XML_Node(Document, Root, xmlvComplete, "", false, "CS_Documents");
  Connection_Settings_Workflow->Add_XML_Node(Document, Root, xmlvComplete, "", false, "CS_Workflow");
  if (iAuthentification_Type == atLDAP) {
    // The list is sorted in place by order, so callers see it in that order afterwards. LDAP
    // entries are written only under LDAP authentication and are dropped from the file otherwise.
    OL_LDAP_Connection_Settings->Sort(Compare_Order_Asc);
    for (TObject* p : *OL_LDAP_Connection_Settings) {
      auto* pLDAP = dynamic_cast<TA_CS_LDAP*>(p);
      if (pLDAP) pLDAP->Add_XML_Node(Document, Root, xmlvComplete, "", false, "CS_LDAP");
    }
  }
  // Returns the XML of the root element, which is the text that gets enciphered.
  return Root.XML();
}

// Writes under the current installation directory.
void TA_KORVAL_Connection_Settings::Write() { Write_Configuration(*this, Foundation_State().sDir_KORVAL); }

void Write_Configuration(TA_KORVAL_Connection_Settings& ASettings, const std::string& ADir_KORVAL) {
  // The plain text and the key are ready before the plug-in loads, so a key error never loads it.
  const std::string sPlain = ASettings.To_Plain_XML();
  const std::string sKey = Read_Configuration_Key(ADir_KORVAL);
  std::string sEnciphered;
  {
    // The scope unloads the plug-in before any file is touched, even when encipherment raises.
    TCipher_Session Cipher(ADir_KORVAL);
    sEnciphered = Cipher_Encrypt(sPlain, sKey);
  }
  // Written beside the file, then renamed over it: a failure leaves the old file whole.
  const std::string sPath = Get_Path_File_Configuration(ADir_KORVAL);
  const std::string sTemp = sPath + ".new";
  // The temporary file sits beside the target, so the rename stays within one folder.
  Save_Str_To_File(sEnciphered, sTemp, TEncoding::UTF8);
  std::error_code ec;
  std::filesystem::rename(sTemp, sPath, ec);
  if (ec) {
    // The removal uses the same error_code and raises nothing. The error raised names the target
    // file.
    std::filesystem::remove(sTemp, ec);
    throw EOSError(Fmt(Tr("Le fichier %s n'a pas pu être écrit."), sPath));
  }
  // Pending actions are cleared only after the rename succeeded, so a failed write leaves them
  // pending for the next attempt.
  ASettings.iAction = dbaNone;
  ASettings.Connection_Settings_DB->iAction = dbaNone;
  ASettings.Connection_Settings_Archived_Files->iAction = dbaNone;
  ASettings.Connection_Settings_Workflow->iAction = dbaNone;
  for (TObject* p : *ASettings.OL_LDAP_Connection_Settings) {
    auto* pLDAP = dynamic_cast<TA_CS_LDAP*>(p);
    if (pLDAP) pLDAP->iAction = dbaNone;
  }
}

// A missing file gives fresh default settings when asked for, and EKORVAL_EXML_Missing otherwise.
// The caller owns the returned object.
TA_KORVAL_Connection_Settings* Create_KORVAL_Connection_Settings(bool ACreate_If_Missing) {
  const std::string sPath = Get_Path_File_Configuration();
  if (!FileExists(sPath)) {
    if (ACreate_If_Missing) return new TA_KORVAL_Connection_Settings();
    throw EKORVAL_EXML_Missing();
  }
  // The key is read and checked before the plug-in loads.
  const std::string sKey = Read_Configuration_Key();
  std::string sPlain;
  {
    TCipher_Session Cipher;
    // The file is size-checked and read inside the plug-in's scope, and the plug-in is unloaded as
    // soon as the text is deciphered.
    sPlain = Cipher_Decrypt(Read_Configuration_File(sPath), sKey);
  }
  IXML_Document Document = TXML_Document::Create();
  // Text that does not parse, has no root, or has a root other than "TCS" is refused as one error.
  if (!Document->Load_XML(sPlain) || !Document->Document_Element() ||
      Document->Document_Element().Node_Name() != "TCS")
    throw EKORVAL_EXML(
        Tr("Le fichier KORVAL.exml déchiffré n'est pas un fichier de paramètres de connexion valide."));
  // The checks run before the constructor, so its casts of enumerated attributes only ever see
  // in-range values.
  Check_Configuration_Attributes(Document->Document_Element());
  return new TA_KORVAL_Connection_Settings(Document->Document_Element());
}

std::string Get_Default_Language_Code() {
  const auto& pSettings = Foundation_State().Settings;
  std::string sCode = pSettings ? pSettings->Get_Code_Language() : "";
  // With no settings loaded, or an empty code in them, the language code is "fr".
  return sCode.empty() ? "fr" : sCode;
}
