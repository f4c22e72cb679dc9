/*
 * Exercises an installation's connection settings: paths completed against the installation
 * folder, pending-change actions, the plain XML form, the enciphered file's round trip and its
 * refusals, and the connection tests. Tests get settings through Read(), which builds them from
 * the installation's file. They change them, then Write() them or read them back. The file is
 * enciphered with the installation's key. A wrong key, tampered text, a text that is no settings
 * file, a typed attribute out of range, an oversized file or text after a NUL all surface as error
 * 268, and a missing file as 269. Each connection-test case breaks one part of a set that passes,
 * and its error code names that part.
 */
#include "foundation/startup/korval_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "foundation/database/connection_errors.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/startup/plugin_loaders.h"
#include "installation_fixture.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "platform/xml/xml_dom.h"

namespace {
// Builds settings from the installation's file, owned by the returned pointer. The argument false
// asks for the file; the true form, used once the file is removed, gives the defaults instead.
// Failures surface as ECoded_Error, whose code the tests take through Code_Of.
std::unique_ptr<TA_KORVAL_Connection_Settings> Read() {
  return std::unique_ptr<TA_KORVAL_Connection_Settings>(Create_KORVAL_Connection_Settings(false));
}

// Makes a directory connection typed dbtLDAP with the given order and name. The tests hand it to a
// list's Add and never free it themselves.
TA_CS_LDAP* New_Directory(int AOrder, const std::string& AName) {
  auto* p = Create_CS_LDAP();
  p->Set_DB_Type(dbtLDAP);
  p->iOrder = AOrder;
  p->sName = AName;
  return p;
}

using KORVAL_Settings = Installation;
}  // namespace

TEST(Connection_Settings, PathsAreCompletedWithTheInstallationDirectory) {
  // The installation folder set by hand here is what relative paths are completed with, so the
  // expected completed paths all start with "/opt/korval/".
  Foundation_State().sDir_KORVAL = "/opt/korval/";
  struct {
    TDB_Type kind;
    const char* path;
    const char* stored;
    const char* completed;
  } cases[] = {
      {dbtACCESS, " Database\\ ", "Database\\", "/opt/korval/Database/"},
      {dbtACCESS, "/srv/db/", "/srv/db/", "/srv/db/"},
      {dbtACCESS, "C:\\KORVAL\\db\\", "C:\\KORVAL\\db\\", "C:\\KORVAL\\db\\"},
      {dbtDirectory, "\\\\server\\share", "\\\\server\\share/", "\\\\server\\share/"},
      {dbtDirectory, "Documents", "Documents/", "/opt/korval/Documents/"},
      {dbtDirectory, "", "", ""},
      {dbtSQLServer, "sql01\\INSTANCE", "sql01\\INSTANCE", "sql01\\INSTANCE"},
  };
  for (auto& c : cases) {
    TA_Connection_Settings cs;
    cs.Set_DB_Type(c.kind);
    cs.Set_Path(c.path);
    EXPECT_EQ(cs.Get_Path(), c.stored) << c.path;
    EXPECT_EQ(cs.Get_Path_Completed(), c.completed) << c.path;
  }
  TA_KORVAL_Connection_Settings Set;
  Set.Set_Dir_Customer_Resources("");  // no folder given: the installation itself
  EXPECT_EQ(Set.Get_Dir_Customer_Resources(), "");
  // An empty customer-resources folder completes to the installation folder itself.
  EXPECT_EQ(Set.Get_Dir_CR_Completed(), "/opt/korval/");
  TA_Connection_Settings cs;
  cs.Set_DB_Type(dbtACCESS);
  cs.Set_Path("Database/");
  cs.sName = "KORVAL.db";
  // The Jet connection string joins the completed path with sName.
  EXPECT_EQ(cs.Get_Connection_String(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/korval/Database/KORVAL.db");
  cs.Set_DB_Type(dbtSQLServer);  // empties path and name
  EXPECT_EQ(cs.Get_Path(), "");
  EXPECT_EQ(cs.sName, "");
  // A plain TEST has no fixture to undo the installation folder set above, so the state is reset
  // here for the tests that follow.
  Reset_Foundation_State();
}

TEST(Connection_Settings, InitialValuesAndPendingChanges) {
  TA_Connection_Settings cs;
  // A new connection has TD 0 and no pending action.
  EXPECT_EQ(cs.TD, 0);
  EXPECT_EQ(cs.Get_Action(), dbaNone);
  std::unique_ptr<TA_CS_LDAP> pLDAP(Create_CS_LDAP());
  // An LDAP connection created in code defaults to Active Directory, while one read from XML
  // without bAD gets false.
  EXPECT_TRUE(pLDAP->Get_Active_Directory());
  IXML_Document Doc = TXML_Document::Create();
  ASSERT_TRUE(Doc->Load_XML("<CS_LDAP sDNS_Domain=\"dc=x\"/>"));
  // The element holds only sDNS_Domain, which Get_Root returns.
  TA_CS_LDAP Read_Back(Doc->Document_Element(), "");
  EXPECT_FALSE(Read_Back.Get_Active_Directory());  // the reading default
  EXPECT_EQ(Read_Back.Get_Root(), "dc=x");
  EXPECT_EQ(Read_Back.Get_Action(), dbaNone);  // read from the file: nothing pending

  TA_KORVAL_Connection_Settings Set;
  // The whole set's action is built from its parts, but only some parts count.
  EXPECT_EQ(Set.Get_Action(), dbaNone);
  Set.Get_Connection_Settings_Workflow()->Set_Action(dbaModif);
  EXPECT_EQ(Set.Get_Action(), dbaNone);  // the workflow connection does not count
  Set.Get_Connection_Settings_Archived_Files()->Set_Action(dbaModif);
  EXPECT_EQ(Set.Get_Action(), dbaModif);
  TA_KORVAL_Connection_Settings Set2;
  // Adding a directory leaves the set at dbaNone, while marking that directory deleted makes the
  // set report dbaModif. The set's own dbaDel then takes over.
  Set2.Get_OL_LDAP_Connection_Settings()->Add(New_Directory(0, "ldap"));
  EXPECT_EQ(Set2.Get_Action(), dbaNone);
  Set2.Get_OL_LDAP_Connection_Settings()->As<TA_CS_LDAP>(0)->Set_Action(dbaDel);
  EXPECT_EQ(Set2.Get_Action(), dbaModif);
  Set2.Set_Action(dbaDel);
  EXPECT_EQ(Set2.Get_Action(), dbaDel);
}

// To_Plain_XML writes a TCS root whose attributes hold the set's values, followed by one child
// element per connection. The table lists which attributes appear and which are left out;
// attribute names are compared exactly as the file spells them.
TEST_F(KORVAL_Settings, PlainFormAttributeByAttribute) {
  auto pSet = Read();
  pSet->Set_Default_Login("guest");
  pSet->Set_Password_Default_Login("secret");
  pSet->Set_Prohibit_Manual_Connection(true);
  pSet->Set_URL_Workflow("http://wf/");
  pSet->Set_Code_Language("en");
  pSet->Set_Display_Users_List(false);
  pSet->Set_Authentification_Type(atLDAP);
  pSet->Get_OL_LDAP_Connection_Settings()->Add(New_Directory(2, "second"));
  pSet->Get_OL_LDAP_Connection_Settings()->Add(New_Directory(1, "first"));
  IXML_Document Doc = TXML_Document::Create();
  // The plain text must parse as XML before any attribute is checked.
  ASSERT_TRUE(Doc->Load_XML(pSet->To_Plain_XML()));
  TXML_Node Root = Doc->Document_Element();
  EXPECT_EQ(Root.Node_Name(), "TCS");
  struct {
    const char* name;
    const char* value;  // nullptr: left out
  } attributes[] = {{"sDir_CR", "Customer resources\\"}, {"iAT", "1"}, {"iACT", "0"}, {"sDefault_Login", "guest"},
                    {"sPDL", "secret"}, {"bPMC", "true"}, {"bStrong_Password", nullptr},
                    {"bDisplay_Users_List", nullptr}, {"sCode_Language", "en"}, {"sURL_Indexing_Engine", nullptr},
                    {"sURL_Worfklow", "http://wf/"}, {"iLAT", nullptr}};
  // Each attribute's presence must match whether the table gives it a value, and a present
  // attribute must equal that value.
  for (auto& a : attributes) {
    EXPECT_EQ(Root.Has_Attribute(a.name), a.value != nullptr) << a.name;
    if (a.value) {
      EXPECT_EQ(Root.Get_Attribute(a.name), a.value) << a.name;
    }
  }
  // Each child is recorded as name:sName. The directories come out by iOrder, so "first" (order 1)
  // precedes "second" (order 2), though it was added after it.
  std::vector<std::string> vChildren;
  for (const TXML_Node& Child : Root.Child_Elements())
    vChildren.push_back(Child.Node_Name() + ":" + Child.Get_Attribute("sName"));
  EXPECT_EQ(vChildren, (std::vector<std::string>{"CS:KORVAL.db", "CS_Documents:", "CS_Workflow:", "CS_LDAP:first",
                                                 "CS_LDAP:second"}));
  // The main database element keeps its backslash path, and its TD is not written.
  TXML_Node CS = Root.Child_Elements()[0];
  EXPECT_EQ(CS.Get_Attribute("iDB_Type"), "1");
  EXPECT_EQ(CS.Get_Attribute("sPath"), "Database\\");
  EXPECT_FALSE(CS.Has_Attribute("TD"));
  TXML_Node Documents = Root.Child_Elements()[1];
  EXPECT_EQ(Documents.Get_Attribute("iDB_Type"), "4");
  EXPECT_EQ(Documents.Get_Attribute("sPath"), "Documents\\");
}

// For each authentication type, the settings are written, then read back from the file into a
// fresh object.
TEST_F(KORVAL_Settings, WriteThenReadUnderBothAuthenticationTypes) {
  for (TA_Authentification_Type iType : {atKORVAL, atLDAP}) {
    auto pSet = Read();
    pSet->Set_Authentification_Type(iType);
    pSet->Set_Automated_Connection_Type(actDefault_User);
    pSet->Set_Default_Login("guest");
    pSet->Set_Strong_Password(true);
    pSet->Set_LDAP_Authentification_Type(latLogin_And_Users_Groups);
    // The directory is non-Active-Directory and has an e-mail field, so the reread shows whether
    // these values survive.
    TA_CS_LDAP* pDirectory = New_Directory(1, "annuaire");
    pDirectory->Set_Path("ldap.example.org");
    pDirectory->Set_Port(389);
    pDirectory->Set_Active_Directory(false);
    pDirectory->Set_Field_EMail("mail");
    pSet->Get_OL_LDAP_Connection_Settings()->Add(pDirectory);
    // The blanks around " wf " are trimmed, so "wf" comes back.
    pSet->Get_Connection_Settings_Workflow()->Set_Login(" wf ");
    pSet->Get_Connection_Settings_Archived_Files()->Set_Action(dbaModif);
    // Write clears every pending action, including the one set on the archived files just above.
    pSet->Write();
    EXPECT_EQ(pSet->Get_Action(), dbaNone);

    auto pBack = Read();
    EXPECT_EQ(pBack->Get_Authentification_Type(), iType);
    EXPECT_EQ(pBack->Get_Automated_Connection_Type(), actDefault_User);
    EXPECT_EQ(pBack->Get_Default_Login(), "guest");
    EXPECT_TRUE(pBack->Get_Strong_Password());
    // Never set in this test, the users-list flag still comes back true.
    EXPECT_TRUE(pBack->Get_Display_Users_List());
    EXPECT_EQ(pBack->Get_LDAP_Authentification_Type(), latLogin_And_Users_Groups);
    EXPECT_EQ(pBack->Get_Connection_Settings_Workflow()->Get_Login(), "wf");
    EXPECT_EQ(pBack->Get_Connection_Settings_DB()->Get_Connection_String(),
              pSet->Get_Connection_Settings_DB()->Get_Connection_String());
    EXPECT_EQ(pBack->Get_Action(), dbaNone);
    if (iType == atKORVAL) {
      // Under atKORVAL the directory list is not written, so none comes back.
      EXPECT_EQ(pBack->Get_OL_LDAP_Connection_Settings()->Count(), 0);  // left out of the file
    } else {
      ASSERT_EQ(pBack->Get_OL_LDAP_Connection_Settings()->Count(), 1);
      auto* p = pBack->Get_OL_LDAP_Connection_Settings()->As<TA_CS_LDAP>(0);
      EXPECT_EQ(p->Get_Path(), "ldap.example.org");
      EXPECT_EQ(p->Get_Port(), 389);
      EXPECT_EQ(p->Get_Field_EMail(), "mail");
      EXPECT_FALSE(p->Get_Active_Directory());
    }
  }
  // The file on disk is enciphered: no setting can be read from it. Its text is
  // base64, where a bare "TCS" turns up by chance now and then; a tag cannot.
  std::string sFile = Load_Str_From_File(Get_Path_File_Configuration(), TEncoding::Absent, true);
  // Searching for "guest" and for "<TCS" checks that neither a value nor an XML tag is readable in
  // the enciphered text.
  EXPECT_EQ(sFile.find("guest"), std::string::npos);
  EXPECT_EQ(sFile.find("<TCS"), std::string::npos);
}

// Each corruption is made and then undone, so that the next one is the only fault. A key, a
// one-character change or a non-settings text gives 268, and a missing file gives 269.
TEST_F(KORVAL_Settings, WrongKeyTamperedFileAndMissingFile) {
  const std::string sPath = Get_Path_File_Configuration();
  const std::string sOriginal = Load_Str_From_File(sPath, TEncoding::Absent, true);
  // Another installation's key.
  const std::string sKey_File = Get_Path_File_Configuration_Key();
  std::string sKey = Load_Str_From_File(sKey_File, TEncoding::Absent, true);
  // A newly made key deciphers nothing written with the old one; the old key is put back right
  // after.
  Save_Str_To_File(New_Installation_Key(), sKey_File);
  EXPECT_EQ(Code_Of([] { Read(); }), 268);
  Save_Str_To_File(sKey, sKey_File);
  // One character changed.
  std::string sTampered = Trim(sOriginal);
  // The middle character becomes 'B' if it was 'A' and 'A' otherwise, so the text always changes.
  sTampered[sTampered.size() / 2] = sTampered[sTampered.size() / 2] == 'A' ? 'B' : 'A';
  Save_Str_To_File(sTampered, sPath);
  EXPECT_EQ(Code_Of([] { Read(); }), 268);
  // A valid text that is no settings file.
  {
    // Enciphered with the right key, "<html/>" deciphers fine, so only its content can be refused.
    Load_Cipher_Library(sDir + Cipher_Library_Relative_Path);
    Save_Str_To_File(Cipher_Encrypt("<html/>", Trim(sKey)), sPath);
    Unload_Cipher_Library();
  }
  EXPECT_EQ(Code_Of([] { Read(); }), 268);
  std::filesystem::remove(sPath);
  EXPECT_EQ(Code_Of([] { Read(); }), 269);
  // With the file gone, the defaults still build: archived files in a folder, and the customer
  // resources under "Customer resources\\".
  std::unique_ptr<TA_KORVAL_Connection_Settings> pDefaults(Create_KORVAL_Connection_Settings(true));
  EXPECT_EQ(pDefaults->Get_Connection_Settings_Archived_Files()->Get_DB_Type(), dbtDirectory);
  EXPECT_EQ(pDefaults->Get_Dir_Customer_Resources(), "Customer resources\\");
  // Without its key file, even writing fails with 268.
  std::filesystem::remove(sKey_File);
  EXPECT_EQ(Code_Of([&] { pDefaults->Write(); }), 268);
}

namespace {
// Enciphers a plain settings text with the installation's key into the file.
void Save_Plain_Settings(const std::string& ADir, const std::string& APlain) {
  // The key is trimmed before use, as when the tests read it above. The cipher library is loaded
  // only around the one call that enciphers.
  const std::string sKey = Trim(Load_Str_From_File(Get_Path_File_Configuration_Key(), TEncoding::Absent, true));
  Load_Cipher_Library(ADir + Cipher_Library_Relative_Path);
  Save_Str_To_File(Cipher_Encrypt(APlain, sKey), Get_Path_File_Configuration());
  Unload_Cipher_Library();
}
}  // namespace

// Each case starts from the plain text of a valid set, changes one attribute on one element,
// enciphers it into the file and reads it. A refused value must fail with 268, and its message
// must quote the attribute's name. For example, iAT "1" is accepted but "2" and "300" are not,
// iPort "-1" passes while "99999999999" and "389a" do not, and bPMC takes "TRUE" but not "oui".
TEST_F(KORVAL_Settings, TypedAttributesOutOfTypeOrRangeAreTheFilesError) {
  const std::string sPlain = Read()->To_Plain_XML();
  struct {
    const char* sElement;  // "TCS" is the root
    const char* sAttribute;
    const char* sValue;
    bool bAccepted;
  } const Cases[] = {
      {"TCS", "iAT", "abc", false},         {"TCS", "iAT", "300", false},     {"TCS", "iAT", "-1", false},
      {"TCS", "iAT", "2", false},           {"TCS", "iAT", "1", true},        {"TCS", "iACT", "3", false},
      {"TCS", "iACT", "2", true},           {"TCS", "iLAT", "x", false},      {"TCS", "bPMC", "oui", false},
      {"TCS", "bPMC", "TRUE", true},        {"TCS", "bStrong_Password", "", false},
      {"TCS", "bDisplay_Users_List", "1", true},
      {"CS", "iDB_Type", "SQL", false},     {"CS", "iDB_Type", "6", false},   {"CS", "iPort", "389a", false},
      {"CS", "iPort", "99999999999", false}, {"CS", "iPort", "-1", true},     {"CS_Documents", "ID", "x", false},
      {"CS_Workflow", "iOrder", "1.5", false}, {"CS_LDAP", "bAD", "vrai", false}, {"CS_LDAP", "TD", "7", true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.sElement) + " " + Case.sAttribute + "=\"" + Case.sValue + "\"");
    IXML_Document Doc = TXML_Document::Create();
    ASSERT_TRUE(Doc->Load_XML(sPlain));
    TXML_Node Root = Doc->Document_Element();
    TXML_Node Element = Root;
    // For its case, a fresh CS_LDAP element is appended to the root; other elements are looked up
    // among the root's children.
    if (std::string(Case.sElement) == "CS_LDAP") {
      Element = Doc->Create_Element("CS_LDAP");
      Root.Append_Child(Element);
    } else if (std::string(Case.sElement) != "TCS") {
      for (const TXML_Node& Child : Root.Child_Elements())
        if (Child.Node_Name() == Case.sElement) Element = Child;
    }
    // This stops a case whose element was not found from silently editing the root instead.
    ASSERT_EQ(Element.Node_Name(), Case.sElement);
    Element.Set_Attribute(Case.sAttribute, Case.sValue);
    // The edited root is the whole settings text, so every case is written in full.
    Save_Plain_Settings(sDir, Root.XML());
    try {
      Read();
      // Reaching this line means the read succeeded, which only an accepted value may do.
      EXPECT_TRUE(Case.bAccepted);
    } catch (const ECoded_Error& e) {
      EXPECT_FALSE(Case.bAccepted) << e.Message();
      EXPECT_EQ(e.iError_Code, 268);
      EXPECT_NE(e.Message().find(std::string("\"") + Case.sAttribute + "\""), std::string::npos) << e.Message();
    }
  }
}

// These are limits on the raw file before it is deciphered. A NUL, or more than about 4 MiB, is
// refused, while modest trailing blanks are accepted.
TEST_F(KORVAL_Settings, OversizedFilesAndTextAfterANulAreRefused) {
  const std::string sPath = Get_Path_File_Configuration();
  const std::string sOriginal = Trim(Load_Str_From_File(sPath, TEncoding::Absent, true));
  // Writes the exact bytes, truncating the file, with no trimming or newline added.
  auto Write = [&](const std::string& ABytes) { std::ofstream(sPath, std::ios::binary | std::ios::trunc) << ABytes; };
  // Trailing blanks are trimmed away: only the size refuses this one.
  Write(sOriginal + std::string(4 * 1024 * 1024, ' '));
  EXPECT_EQ(Code_Of([] { Read(); }), 268);
  Write(sOriginal + std::string(1, '\0') + "<TCS iAT=\"1\"/>");
  // Text after a NUL is refused even when what follows looks like settings.
  EXPECT_EQ(Code_Of([] { Read(); }), 268);
  Write(sOriginal + std::string(1000, ' '));
  // Code_Of gives 0 when nothing is thrown, so 1000 trailing spaces are accepted.
  EXPECT_EQ(Code_Of([] { Read(); }), 0);
}

// The installation's own settings pass. Each case then breaks one part and expects that part's
// code: the customer-resources folder gives 273, the main database 270, the workflow URL 305, the
// archived-files folder 272, an archived-files database that leads nowhere 274, and LDAP logins
// with no directory 302.
TEST_F(KORVAL_Settings, ConnectionTestsInTheirOrder) {
  auto pSet = Read();
  EXPECT_NO_THROW(pSet->Test_Connections());
  struct {
    std::function<void(TA_KORVAL_Connection_Settings&)> change;
    int code;
  } cases[] = {
      {[](auto& s) { s.Set_Dir_Customer_Resources("Nowhere"); }, 273},
      {[](auto& s) { s.Get_Connection_Settings_DB()->sName = "Missing.db"; }, 270},
      {[](auto& s) { s.Get_Connection_Settings_DB()->Set_Path("C:\\KORVAL\\"); }, 270},
      {[](auto& s) { s.Set_URL_Workflow("http://127.0.0.1:1/"); }, 305},  // an embedded main database
      {[](auto& s) { s.Get_Connection_Settings_Archived_Files()->Set_Path("Nowhere"); }, 272},
      {[](auto& s) {
         s.Get_Connection_Settings_Archived_Files()->Set_DB_Type(dbtACCESS);
         s.Get_Connection_Settings_Archived_Files()->Set_Path("Database/");
         s.Get_Connection_Settings_Archived_Files()->sName = "Files.db";
       },
       274},
      {[](auto& s) { s.Set_Authentification_Type(atLDAP); }, 302},
  };
  for (auto& c : cases) {
    // Each case starts from a fresh read, so changes never add up across cases.
    auto p = Read();
    c.change(*p);
    EXPECT_EQ(Code_Of([&] { p->Test_Connections(); }), c.code);
  }
  // The missing database of the second case must not have been created by the test.
  EXPECT_FALSE(std::filesystem::exists(sDir + "Database/Missing.db"));  // a test never creates a database
}

TEST_F(KORVAL_Settings, DirectoryServersAreTriedInOrder) {
  // An LDAP server is needed, named by the environment, or the test is skipped.
  if (Env("LUMDEN_TEST_LDAP_PORT").empty()) LUMDEN_SKIP_WITHOUT_SERVER("run through scripts/with-slapd");
  const std::string sHost = Env("LUMDEN_TEST_LDAP_HOST");
  const int iPort = std::stoi(Env("LUMDEN_TEST_LDAP_PORT"));
  // Builds a non-Active-Directory entry for the test server that binds as the service DN with the
  // given password and finds users by uid.
  auto Directory = [&](const std::string& APassword, int APort) {
    TA_CS_LDAP* p = New_Directory(0, "annuaire");
    p->Set_Path(sHost);
    p->Set_Port(APort);
    p->Set_Active_Directory(false);
    p->Set_Root(Env("LUMDEN_TEST_LDAP_BASE"));
    p->Set_Login(Env("LUMDEN_TEST_LDAP_SERVICE_DN"));
    p->Set_Password(APassword);
    p->Set_Field_Login("uid");
    return p;
  };
  const std::string sGood = Env("LUMDEN_TEST_LDAP_SERVICE_PASSWORD");
  // The second accepts; the third, on a closed port, must not be tried.
  auto pSet = Read();
  pSet->Set_Authentification_Type(atLDAP);
  TObjectList* pList = pSet->Get_OL_LDAP_Connection_Settings();
  // The first entry refuses the password and the second accepts it. The third, on port 1, would
  // fail if it were tried, so the test passing shows the search stopped at the second.
  pList->Add(Directory("wrong", iPort));
  pList->Add(Directory(sGood, iPort));
  pList->Add(Directory(sGood, 1));
  EXPECT_NO_THROW(pSet->Test_Connections());
  std::string sValue, sMessage;
  // Still bound to the second directory: the third was never asked.
  EXPECT_EQ(SLDAP_Get_Infos_Call("jdoe", "uid", sValue, sMessage), 0) << sMessage;
  EXPECT_EQ(sValue, "jdoe");
  // All three refuse: one numbered line each.
  auto pAll = Read();
  pAll->Set_Authentification_Type(atLDAP);
  // Three entries with a wrong password all refuse. The error is 303, with one numbered line per
  // entry and without the password text.
  for (int i = 0; i < 3; ++i) pAll->Get_OL_LDAP_Connection_Settings()->Add(Directory("wrong", iPort));
  try {
    pAll->Test_Connections();
    FAIL();
  } catch (const ECoded_Error& e) {
    EXPECT_EQ(e.iError_Code, 303);
    for (const char* sLine : {"Connexion n°1 : ", "Connexion n°2 : ", "Connexion n°3 : "})
      EXPECT_NE(e.Message().find(sLine), std::string::npos) << e.Message();
    EXPECT_EQ(e.Message().find("wrong"), std::string::npos);  // no password in the message
  }
}

namespace {
using KORVAL_Settings_On_Backend = TOn_Both_Backends<Installation>;
}  // namespace

// The installation's main database passes the connection test; a path (a data
// source on the server) that leads to no database fails it.
TEST_P(KORVAL_Settings_On_Backend, ConnectionTestsOnTheBackend) {
  // The main database's type follows the backend: dbtMySQL on MariaDB, dbtACCESS otherwise.
  auto pSet = Read();
  EXPECT_EQ(pSet->Get_Connection_Settings_DB()->Get_DB_Type(), On_MariaDB() ? dbtMySQL : dbtACCESS);
  EXPECT_NO_THROW(pSet->Test_Connections());
  // On MariaDB the path is a data source name, so an unknown name leads to no database and fails
  // with 270.
  pSet->Get_Connection_Settings_DB()->Set_Path("NoSuchDataSource");
  EXPECT_EQ(Code_Of([&] { pSet->Test_Connections(); }), 270);
}

LUMDEN_ON_BOTH_BACKENDS(KORVAL_Settings_On_Backend);
