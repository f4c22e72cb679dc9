/*
 * Holds the settings of one connection (type, path, login, password, port) and, in TA_CS_LDAP, the
 * extra fields of a directory server, each with its XML reader and writer. A path is stored
 * trimmed. For Access files and folders of archived files it is also completed against the
 * installation directory when it is set, and Get_Connection_String uses that cached form.
 * Get_Connection_String_In instead completes the raw path against a directory passed in.
 * TA_CS_LDAP writes its own attributes into the same element after the base settings have written
 * theirs.
 */
#include "foundation/startup/connection_settings.h"

#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// A drive path needs a letter then a colon, so "C:" and "d:\x" match but "1:" does not. A network
// path needs two leading backslashes; rfind from position 0 only tests that prefix.
bool Is_Windows_Absolute(const std::string& APath) {
  bool bDrive = APath.size() >= 2 && APath[1] == ':' &&
                ((APath[0] >= 'A' && APath[0] <= 'Z') || (APath[0] >= 'a' && APath[0] <= 'z'));
  bool bShare = APath.rfind("\\\\", 0) == 0;
  return bDrive || bShare;
}
// An Access file and a folder of archived files lie in or under the installation.
bool Is_Path_Completed(TDB_Type AType) { return AType == dbtACCESS || AType == dbtDirectory; }
}  // namespace

// Completes against the installation directory as it is at this call.
std::string Complete_Path(const std::string& APath) { return Complete_Path(APath, Foundation_State().sDir_KORVAL); }

// An empty path comes back empty and absolute forms come back unchanged. Otherwise backslashes
// become slashes and the directory is put in front, "." when none is known. With "/opt/k/" as the
// directory, "Data\base.mdb" gives "/opt/k/Data/base.mdb". No separator is added between the two
// parts beyond the trailing delimiter of the directory.
std::string Complete_Path(const std::string& APath, const std::string& ADir_KORVAL) {
  if (APath.empty() || APath[0] == '/' || Is_Windows_Absolute(APath)) return APath;
  std::string s = APath;
  for (char& c : s)
    if (c == '\\') c = '/';
  return IncludeTrailingPathDelimiter(ADir_KORVAL.empty() ? "." : ADir_KORVAL) + s;
}

// --- TA_Connection_Settings

TA_Connection_Settings::TA_Connection_Settings() : iDB_Type(dbtSQLServer), iPort(0) {
  // A connection of the settings file is not a database row: nothing is pending.
  TD = 0;
  ID = 0;
  iOrder = 0;
  iAction = dbaNone;
}

TA_Connection_Settings::TA_Connection_Settings(const TA_Connection_Settings& AObject) = default;

// The type is read among the member initialisers, which run before the body, so it is known by the
// time Set_Path picks the completion rule.
TA_Connection_Settings::TA_Connection_Settings(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      iDB_Type(static_cast<TDB_Type>(Get_XML_Attribute_Int(ANode, "iDB_Type", 0))),
      iPort(Get_XML_Attribute_Int(ANode, "iPort", 0)) {
  // Read from the settings file, so nothing is pending.
  iAction = dbaNone;
  // Login and password are assigned as read, so they are not trimmed the way their setters trim
  // them.
  Set_Path(Get_XML_Attribute_Str(ANode, "sPath", ""));
  sLogin = Get_XML_Attribute_Str(ANode, "sLogin", "");
  sPassword = Get_XML_Attribute_Str(ANode, "sPassword", "");
}

TA_Connection_Settings::~TA_Connection_Settings() = default;

TXML_Node TA_Connection_Settings::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                               TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                               bool AUse_RPath, const std::string& AName) {
  // The base writes the element and its own attributes first. The names below are the ones the XML
  // constructor reads, so writing and reading back restores the fields.
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "iDB_Type", false, iDB_Type);
  Set_XML_Attribute_Str(ADocument, Element, "sPath", false, sPath);
  Set_XML_Attribute_Str(ADocument, Element, "sLogin", false, sLogin);
  Set_XML_Attribute_Str(ADocument, Element, "sPassword", false, sPassword);
  Set_XML_Attribute_Int(ADocument, Element, "iPort", false, iPort);
  return Element;
}

// The default copy constructor also copies the cached completed path. The caller owns the returned
// object.
TID_Object* TA_Connection_Settings::Copy() { return new TA_Connection_Settings(*this); }
TDB_Type TA_Connection_Settings::Get_DB_Type() { return iDB_Type; }

// The type is changed before Set_Path(""), so the cleared path and its completed form are computed
// under the new type. The name is cleared with them.
void TA_Connection_Settings::Set_DB_Type(TDB_Type ADB_Type) {
  iDB_Type = ADB_Type;
  Set_Path("");
  sName.clear();
}

std::string TA_Connection_Settings::Get_Path() { return sPath; }

// A folder path gets a trailing delimiter and is then completed, as is an Access path; other types
// keep the trimmed path as their completed form. The completed form reflects the installation
// directory at this call and is not refreshed if that directory changes later. With "/opt/k/" as
// the directory, an Access path " base.mdb " is stored as "base.mdb" and completed as
// "/opt/k/base.mdb".
void TA_Connection_Settings::Set_Path(const std::string& APath) {
  sPath = Trim(APath);
  if (iDB_Type == dbtDirectory && !sPath.empty()) sPath = IncludeTrailingPathDelimiter(sPath);
  sPath_Completed = Is_Path_Completed(iDB_Type) ? Complete_Path(sPath) : sPath;
}

std::string TA_Connection_Settings::Get_Login() { return sLogin; }
void TA_Connection_Settings::Set_Login(const std::string& ALogin) { sLogin = Trim(ALogin); }
std::string TA_Connection_Settings::Get_Password() { return sPassword; }
void TA_Connection_Settings::Set_Password(const std::string& APassword) { sPassword = Trim(APassword); }
int32_t TA_Connection_Settings::Get_Port() { return iPort; }
void TA_Connection_Settings::Set_Port(int32_t APort) { iPort = APort; }

std::string TA_Connection_Settings::Get_Connection_String() {
  // A folder or directory server is reached through its completed path alone. Other types build a
  // full string from the completed path, name, password and login, in that argument order.
  if (iDB_Type == dbtDirectory || iDB_Type == dbtLDAP) return sPath_Completed;
  return Build_Connection_String(iDB_Type, sPath_Completed, sName, sPassword, sLogin);
}

// Reads the raw path through Get_Path and completes it against ADir_KORVAL, leaving the cached
// completed path of the settings aside.
std::string Get_Connection_String_In(TA_Connection_Settings& ASettings, const std::string& ADir_KORVAL) {
  const TDB_Type iType = ASettings.Get_DB_Type();
  const std::string sPath = Is_Path_Completed(iType) ? Complete_Path(ASettings.Get_Path(), ADir_KORVAL)
                                                     : ASettings.Get_Path();
  if (iType == dbtDirectory || iType == dbtLDAP) return sPath;
  return Build_Connection_String(iType, sPath, ASettings.sName, ASettings.sPassword, ASettings.sLogin);
}

// --- TA_CS_LDAP

TA_CS_LDAP::TA_CS_LDAP() : bActive_Directory(true) {}
TA_CS_LDAP::TA_CS_LDAP(const TA_CS_LDAP& AObject) = default;

// The base constructor reads the shared attributes first. The e-mail field comes from the
// attribute "sField_Email", the same name Add_XML_Node writes.
TA_CS_LDAP::TA_CS_LDAP(const TXML_Node& ANode, const std::string& ADir_Files)
    : TA_Connection_Settings(ANode, ADir_Files),
      bActive_Directory(Get_XML_Attribute_Bool(ANode, "bAD", false)),
      sDNS_Domain(Get_XML_Attribute_Str(ANode, "sDNS_Domain", "")),
      sField_Login(Get_XML_Attribute_Str(ANode, "sField_Login", "")),
      sField_Name(Get_XML_Attribute_Str(ANode, "sField_Name", "")),
      sField_Member_Of(Get_XML_Attribute_Str(ANode, "sField_Member_Of", "")),
      sField_EMail(Get_XML_Attribute_Str(ANode, "sField_Email", "")) {}

TA_CS_LDAP::~TA_CS_LDAP() = default;

TXML_Node TA_CS_LDAP::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                   TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                   const std::string& AName) {
  TXML_Node Element =
      TA_Connection_Settings::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Bool(ADocument, Element, "bAD", false, bActive_Directory);
  Set_XML_Attribute_Str(ADocument, Element, "sDNS_Domain", false, sDNS_Domain);
  Set_XML_Attribute_Str(ADocument, Element, "sField_Login", false, sField_Login);
  Set_XML_Attribute_Str(ADocument, Element, "sField_Name", false, sField_Name);
  Set_XML_Attribute_Str(ADocument, Element, "sField_Member_Of", false, sField_Member_Of);
  Set_XML_Attribute_Str(ADocument, Element, "sField_Email", false, sField_EMail);
  return Element;
}

TID_Object* TA_CS_LDAP::Copy() { return new TA_CS_LDAP(*this); }
void TA_CS_LDAP::Set_Active_Directory(bool AActive_Directory) { bActive_Directory = AActive_Directory; }
bool TA_CS_LDAP::Get_Active_Directory() { return bActive_Directory; }
// Root and DNS domain are one field, sDNS_Domain.
void TA_CS_LDAP::Set_Root(const std::string& ARoot) { sDNS_Domain = ARoot; }
std::string TA_CS_LDAP::Get_Root() { return sDNS_Domain; }
void TA_CS_LDAP::Set_Field_Login(const std::string& AField) { sField_Login = AField; }
std::string TA_CS_LDAP::Get_Field_Login() { return sField_Login; }
void TA_CS_LDAP::Set_Field_Name(const std::string& AField) { sField_Name = AField; }
std::string TA_CS_LDAP::Get_Field_Name() { return sField_Name; }
void TA_CS_LDAP::Set_Field_Member_Of(const std::string& AField) { sField_Member_Of = AField; }
std::string TA_CS_LDAP::Get_Field_Member_Of() { return sField_Member_Of; }
void TA_CS_LDAP::Set_Field_EMail(const std::string& AField) { sField_EMail = AField; }
std::string TA_CS_LDAP::Get_Field_EMail() { return sField_EMail; }

// Each call returns a new object owned by the caller.
TA_Connection_Settings* Create_Connection_Settings() { return new TA_Connection_Settings(); }
TA_CS_LDAP* Create_CS_LDAP() { return new TA_CS_LDAP(); }
