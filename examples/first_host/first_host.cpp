// A first host of LUMDEN: starts the library on an installation, logs the
// administrator in, writes a small structure (an object type with a text and
// a number attribute), objects under a folder and their values, reads all of
// it back, writes in a transaction and moves an object into the trash. It
// checks everything it reads back against what it wrote: it prints each
// check and exits 1 at the first difference, 0 when everything held.
//   LUMDEN_ADMIN_PASSWORD=PASSWORD first_host DIR
// DIR is an installation that "lumden-install --admin-password PASSWORD DIR"
// laid out. Each run adds an object type of its own, so it may run again on
// the same installation.
#include <lumden/lumden.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the host reads back is not what it wrote.
class EDifference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void Expect(bool AHeld, const std::string& AWhat) {
  if (!AHeld) throw EDifference(AWhat);
  std::cout << "  ok: " << AWhat << "\n";
}

std::string Text(double AValue) {
  std::ostringstream Out;
  Out << AValue;
  return Out.str();
}

// Starts the library on the installation: its configuration, its database
// (of revision LUMDEN_DB_Revision, else 271), its preferences. The version is
// the one this host was written for, which the library checks (267).
void Start(const std::string& ADir) {
  Initialize_LUMDEN_For_External_Devs(ADir, LUMDEN_Version_Major, LUMDEN_Version_Minor, LUMDEN_Version_Release,
                                      false);
  // Until a user logs in with a language, messages follow the configuration's
  // language code, French in a new installation. Start-up reads it, so the
  // library starts again once it is written.
  if (Get_Default_Language_Code() != "en") {
    std::unique_ptr<TA_KORVAL_Connection_Settings> pSettings(Create_KORVAL_Connection_Settings(false));
    pSettings->Set_Code_Language("en");  // the installation's locale/en/ catalogue
    pSettings->Write();
    Initialize_LUMDEN_For_External_Devs(ADir, LUMDEN_Version_Major, LUMDEN_Version_Minor, LUMDEN_Version_Release,
                                        false);
  }
}

// Logs a user in and returns Authentificate's code (it raises none): 0, the
// user is active; 281, the password expires within 15 days and nobody is
// active yet, so the host shows the warning and makes the user active
// itself; any other code refuses the login with its message (259 a wrong
// login or password, 282 a refusal from the process's third try on).
int32_t Log_In(const std::string& ALogin, const std::string& APassword) {
  int32_t iID_User = 0;
  std::string sMessage;
  const int32_t iCode = Authentificate(ALogin, APassword, iID_User, sMessage, 0, false);
  if (iCode == LUMDEN_Password_About_To_Expire) {
    std::cout << "  " << sMessage << "\n";
    Set_Active_User(iID_User);
  } else if (iCode != 0) {
    std::cout << "  login refused (" << iCode << "): " << sMessage << "\n";
  }
  return iCode;
}

// A new attribute of the object type holding values of the data type ATD
// (lumden/type_codes.h).
int32_t New_Attribute(int32_t AID_OT, const std::string& AName, int32_t ATD) {
  std::unique_ptr<TS_Attribute> pAttribute(Create_Attribute());
  pAttribute->Set_Name(AName);
  pAttribute->Set_TD(ATD);
  pAttribute->Set_ID_OT(AID_OT);
  pAttribute->Write();  // with the default rights of a new attribute
  return pAttribute->Get_ID();
}

// The structure this host writes, by identifiers: the cache's objects do not
// outlive the next Load_Structure.
struct TPump_Type {
  int32_t iID_OT = 0;
  int32_t iID_Model = 0;  // a short text
  int32_t iID_Flow = 0;   // a number
};

// An object type with a text and a number attribute, written, then the
// structure loaded again: an attribute the cache does not hold is unknown to
// the readers and writers of values (3331).
TPump_Type New_Pump_Type() {
  std::unique_ptr<TS_Object_Type> pType(Create_Object_Type());
  pType->Set_Name("Pump");
  pType->Write();  // the groups holding the structure function right get the structure right on it
  TPump_Type Type;
  Type.iID_OT = pType->Get_ID();
  Type.iID_Model = New_Attribute(Type.iID_OT, "Model", iTD_String);
  Type.iID_Flow = New_Attribute(Type.iID_OT, "Flow", iTD_Single);
  Load_Structure();
  return Type;
}

// A new object of the type. Create_Object_In_DB's arguments: the name; the
// parent (0: a root); the object type; a sibling whose place it takes (0:
// none); a folder or not; its order among its siblings (-1: after the last
// one); its tag; whether the creation's model applications run; the class of
// what it returns (iTD_Object: a TS_Object, the caller's). Where the type
// asks for distinct names, as by default, a name taken gets a number. It
// checks no right.
int32_t New_Object(int32_t AID_OT, const std::string& AName, int32_t AID_Parent, bool AFolder) {
  if (Get_OT_Right(AID_OT) < dbrAdd) throw std::runtime_error("the user may not create a " + Get_OT_Name(AID_OT));
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB(AName, AID_Parent, AID_OT, 0, AFolder, -1, otNone, false, iTD_Object));
  return pObject->Get_ID();
}

// The objects of the type under the parent that the active user may read, one
// level, without folders, in their order: a new list, which owns its objects.
std::vector<std::string> Read_Names(int32_t AID_OT, int32_t AID_Parent) {
  std::unique_ptr<TObjectList> pObjects(Create_OL_Object(AID_OT, AID_Parent, false, false, true, iTD_Object));
  std::vector<std::string> Names;
  for (TObject* pObject : *pObjects) Names.push_back(static_cast<TS_Object*>(pObject)->Get_Name());
  return Names;
}

// A pump's model and flow, built by the factories (which check the
// attribute's kind: Create_Data_Numerical of a text attribute raises 3346) in
// a list that owns them, and written together by Write_Data, which compares
// them with the stored values, cleans them by their attribute's rules and
// writes them in one transaction. It checks no right: the host asks first.
void Write_Pump_Values(const TPump_Type& AType, int32_t AID_Pump, const std::string& AModel, double AFlow) {
  if (Get_Object_Right(AID_Pump) < dbrModif)
    throw std::runtime_error("the user may not change " + Get_Object_Name(AID_Pump));
  TObjectList Values(true);
  Values.Add(Create_Data_String(AType.iID_Model, AID_Pump, AModel));
  Values.Add(Create_Data_Numerical(AType.iID_Flow, AID_Pump, AFlow));
  std::string sMessage;  // the texts of the model applications it ran: none here
  Write_Data(sMessage, &Values, nullptr, true, false);
}

// Every value of the type's attributes for the pumps in one read: a new list,
// which owns its values, sorted for the getters; a getter's value of another
// kind than it reads raises, no value gives its default.
void Check_Flows(const TPump_Type& AType, const std::vector<std::pair<int32_t, double>>& AFlows) {
  TStringList IDs;
  for (const auto& [iID_Pump, fFlow] : AFlows) IDs.Add(std::to_string(iID_Pump));
  std::unique_ptr<TObjectList> pValues(
      Create_OL_Data(Get_OT_OL_Attribute(AType.iID_OT), &IDs, false, armLeft_Link, "", ""));
  for (const auto& [iID_Pump, fFlow] : AFlows)
    Expect(Get_Data_fValue(pValues.get(), AType.iID_Flow, iID_Pump, true, -1) == fFlow,
           Get_Object_Name(iID_Pump) + "'s flow reads " + Text(fFlow));
}

// The folder's pumps as object data (iTD_Object_Data): each with its values
// and their display texts, read in one batch for the whole list.
std::vector<std::string> Read_Models(const TPump_Type& AType, int32_t AID_Folder) {
  std::unique_ptr<TObjectList> pPumps(Create_OL_Object(AType.iID_OT, AID_Folder, false, false, true, iTD_Object_Data));
  Update_OL_Object_Data(pPumps.get(), Get_OT_OL_Attribute(AType.iID_OT), true, armLeft_Link, "");
  std::vector<std::string> Models;
  for (TObject* pObject : *pPumps)
    Models.push_back(static_cast<TS_Object_Data*>(pObject)->Get_Data_Short_Text(AType.iID_Model));
  return Models;
}

// Several writes that stand or fall together. The library's own transactions
// nest inside the host's, and only the outermost commit reaches the database;
// each begin is matched by exactly one commit or rollback.
void Write_Flows_Together(int32_t AID_Flow, const std::vector<std::pair<int32_t, double>>& AFlows) {
  LUMDEN_BeginTrans();
  try {
    for (const auto& [iID_Pump, fFlow] : AFlows) Write_Data_Numerical(AID_Flow, iID_Pump, fFlow);
    LUMDEN_CommitTrans();
  } catch (...) {
    LUMDEN_RollbackTrans();  // every write since the begin is undone
    throw;
  }
}

// The object, with everything below it, into the trash (whose roots have the
// parent iID_Trash). The trash checks the right itself: the active user's
// groups must hold the structure right on each object (536 otherwise).
void Put_Into_Trash(int32_t AID_OT, int32_t AID_Object) {
  TStringList IDs;
  IDs.Add(std::to_string(AID_Object));
  Delete_Objects(&IDs, true, AID_OT);
}

// Every step on the installation, each checked against what it wrote.
void Run(const std::string& ADir, const std::string& APassword) {
  std::cout << "Start-up and login\n";
  Start(ADir);
  Expect(Get_Default_Language_Code() == "en", "the messages are English");
  Expect(Log_In("admin", "not the password") == iEC_EBind_Not_Correct, "a wrong password is refused with 259");
  Expect(Log_In("admin", APassword) == 0 && Get_Active_User_Login() == "admin", "admin is the active user");

  std::cout << "The structure\n";
  const TPump_Type Type = New_Pump_Type();
  Expect(Get_OT_Name(Type.iID_OT) == "Pump" && Get_OT_OL_Attribute(Type.iID_OT)->Count() == 2,
         "the structure holds the type Pump with its two attributes");
  Expect(Get_Attribute_TD(Type.iID_Flow) == iTD_Single, "Flow holds numbers");

  std::cout << "Objects\n";
  const int32_t iID_Folder = New_Object(Type.iID_OT, "Pumps", 0, true);
  const int32_t iID_P100 = New_Object(Type.iID_OT, "P-100", iID_Folder, false);
  const int32_t iID_P200 = New_Object(Type.iID_OT, "P-200", iID_Folder, false);
  Expect(Read_Names(Type.iID_OT, iID_Folder) == std::vector<std::string>{"P-100", "P-200"},
         "the folder holds P-100 and P-200");

  std::cout << "Values\n";
  Write_Pump_Values(Type, iID_P100, "Centrifugal CX-1", 12.5);
  Write_Pump_Values(Type, iID_P200, "  Piston PX-2 ", 3.25);  // a text's ends are trimmed
  Check_Flows(Type, {{iID_P100, 12.5}, {iID_P200, 3.25}});
  Expect(Read_Models(Type, iID_Folder) == std::vector<std::string>{"Centrifugal CX-1", "Piston PX-2"},
         "the models read back as object data");

  std::cout << "A transaction\n";
  Write_Flows_Together(Type.iID_Flow, {{iID_P100, 20.0}, {iID_P200, 30.0}});
  Check_Flows(Type, {{iID_P100, 20.0}, {iID_P200, 30.0}});
  const int32_t iID_Missing = iID_P200 + 1000000;
  try {
    Write_Flows_Together(Type.iID_Flow, {{iID_P100, 40.0}, {iID_Missing, 50.0}});
    Expect(false, "a value of a missing object is refused");
  } catch (const ECoded_Error& e) {
    Expect(e.iError_Code == iEC_EObject_Not_Found, "a value of a missing object is refused with 518: " + e.Message());
  }
  Check_Flows(Type, {{iID_P100, 20.0}, {iID_P200, 30.0}});

  std::cout << "The trash\n";
  Put_Into_Trash(Type.iID_OT, iID_P200);
  Expect(Get_Object_ID_Parent(iID_P200) == iID_Trash, "P-200 is in the trash");
  Expect(Read_Names(Type.iID_OT, iID_Folder) == std::vector<std::string>{"P-100"}, "the folder holds P-100 alone");
}

}  // namespace

// The library's failures are exceptions: the coded errors of its own checks
// first, then the rest of its family (the database's errors among them).
int main(int argc, char** argv) {
  const char* sPassword = std::getenv("LUMDEN_ADMIN_PASSWORD");
  if (argc != 2 || !sPassword) {
    std::cerr << "usage: LUMDEN_ADMIN_PASSWORD=PASSWORD first_host DIR\n";
    return 2;
  }
  try {
    Run(argv[1], sPassword);
    std::cout << "Everything read back is what was written.\n";
    return 0;
  } catch (const EDifference& e) {
    std::cerr << "first_host: read back otherwise than written: " << e.what() << "\n";
  } catch (const ECoded_Error& e) {
    // A code of lumden/error_codes.h, a message in the active language.
    std::cerr << "first_host: error " << e.iError_Code << ": " << e.Message() << "\n";
  } catch (const Exception& e) {
    // EDatabaseError with the database's own message, and the other plain
    // exceptions of lumden/exception.h: a message and no code.
    std::cerr << "first_host: " << e.Message() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "first_host: " << e.what() << "\n";
  }
  return 1;
}
