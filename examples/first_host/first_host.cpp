// A first host of LUMDEN: starts the library on an installation, logs the
// administrator in, writes a small structure (a pump type with a text, a
// number, a number with a unit, a date and a link to a maker type), objects
// under a folder and their values, reads all of it back, writes in a
// transaction and moves an object into the trash. It checks everything it
// reads back against what it wrote: it prints each check and exits 1 at the
// first difference, 0 when everything held.
//   LUMDEN_ADMIN_PASSWORD=PASSWORD first_host DIR
// DIR is an installation that "lumden-install --admin-password PASSWORD DIR"
// laid out. Each run adds object types of its own, so it may run again on
// the same installation.
#include <lumden/lumden.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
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
// (lumden/type_codes.h). A link (iTD_Forward: from this object to the ones it
// links to) names its link type. A number is of iTD_Single (or iTD_Interval,
// iTD_Interval_Mean), not iTD_Decimal: that is only the family of the three,
// for which the factories set no number, Write_Data checks nothing and no
// unit list is kept. A number's main unit is the one its values are kept in,
// and its unit list the units it allows, here the main one alone.
int32_t New_Attribute(int32_t AID_OT, const std::string& AName, int32_t ATD, int32_t AID_Link_Type = 0,
                      int32_t AID_Unit = 0) {
  std::unique_ptr<TS_Attribute> pAttribute(Create_Attribute());
  pAttribute->Set_Name(AName);
  pAttribute->Set_TD(ATD);
  pAttribute->Set_ID_OT(AID_OT);
  pAttribute->Set_ID_Link_Type(AID_Link_Type);
  if (AID_Unit > 0) {
    pAttribute->Set_ID_Unit(AID_Unit);
    pAttribute->Get_SL_ID_Unit()->Add(std::to_string(AID_Unit));
  }
  pAttribute->Write();  // with the default rights of a new attribute
  return pAttribute->Get_ID();
}

// A link type from the objects of one type to those of another: here each
// source links to one destination at most, and a destination is linked from
// any number of sources.
int32_t New_Link_Type(const std::string& AName, int32_t AID_OT_Source, int32_t AID_OT_Destination) {
  std::unique_ptr<TS_Link_Type> pLink_Type(Create_Link_Type());
  pLink_Type->Set_Name(AName);
  pLink_Type->Set_ID_OT_Source(AID_OT_Source);
  pLink_Type->Set_ID_OT_Destination(AID_OT_Destination);
  pLink_Type->Set_Multiplicity(false);
  pLink_Type->Set_Multiplicity_Inv(true);
  pLink_Type->Write();
  return pLink_Type->Get_ID();
}

// The installation's unit of that name, written when it holds none: units
// are shared by every attribute that uses them. The structure cache knows
// those written before the last Load_Structure.
int32_t Unit_Named(const std::string& AName) {
  if (const int32_t iID_Unit = Get_ID_Unit_From_Name(AName)) return iID_Unit;
  std::unique_ptr<TS_Unit> pUnit(Create_Unit());
  pUnit->Set_Name(AName);
  pUnit->Write();
  return pUnit->Get_ID();
}

// The structure this host writes, by identifiers: the cache's objects do not
// outlive the next Load_Structure.
struct TPump_Type {
  int32_t iID_OT = 0;
  int32_t iID_Model = 0;         // a short text
  int32_t iID_Flow = 0;          // a number
  int32_t iID_Power = 0;         // a number in kW
  int32_t iID_Commissioned = 0;  // a date and time
  int32_t iID_Maker_OT = 0;      // the makers' object type
  int32_t iID_Maker = 0;         // a link to one maker
};

// The pumps' object type with its attributes, and the makers' type that its
// link attribute leads to, written, then the structure loaded again: an
// attribute the cache does not hold is unknown to the readers and writers of
// values (3331).
TPump_Type New_Pump_Type() {
  std::unique_ptr<TS_Object_Type> pType(Create_Object_Type());
  pType->Set_Name("Pump");
  pType->Write();  // the groups holding the structure function right get the structure right on it
  std::unique_ptr<TS_Object_Type> pMaker_Type(Create_Object_Type());
  pMaker_Type->Set_Name("Maker");
  pMaker_Type->Write();
  TPump_Type Type;
  Type.iID_OT = pType->Get_ID();
  Type.iID_Maker_OT = pMaker_Type->Get_ID();
  Type.iID_Model = New_Attribute(Type.iID_OT, "Model", iTD_String);
  Type.iID_Flow = New_Attribute(Type.iID_OT, "Flow", iTD_Single);
  Type.iID_Power = New_Attribute(Type.iID_OT, "Power", iTD_Single, 0, Unit_Named("kW"));
  Type.iID_Commissioned = New_Attribute(Type.iID_OT, "Commissioned", iTD_Date_Time);
  Type.iID_Maker = New_Attribute(Type.iID_OT, "Maker", iTD_Forward,
                                 New_Link_Type("Made by", Type.iID_OT, Type.iID_Maker_OT));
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

// A date of the calendar with a time of day.
struct TCalendar_Date {
  std::chrono::year_month_day Day;
  std::chrono::seconds Time{0};  // since midnight
  bool operator==(const TCalendar_Date&) const = default;
};

// The library's dates are day numbers (lumden/date_time.h): the days since 30
// December 1899, which is day 0, with the time of day as the fraction, counted
// away from zero before that day, so that 29 December 1899 at 06:00 is -1.25.
// Dates run from 1 January of the year 1 to 31 December 9999 (day -693593 to
// day 2958465); a value written outside them is refused with 10.
double Day_Number(const TCalendar_Date& ADate) {
  const std::chrono::sys_days Day_Zero{std::chrono::year{1899} / 12 / 30};
  const double fDay = (std::chrono::sys_days{ADate.Day} - Day_Zero).count();
  const double fTime = ADate.Time.count() / 86400.0;
  return fDay < 0 ? fDay - fTime : fDay + fTime;
}

// And back: the whole part is the day, the fraction's size the time of day,
// here to the second (a time that rounds to 24:00 is the next day's midnight).
// NaN, an absent date, gives 0000-00-00, no date of the calendar.
TCalendar_Date Calendar_Date(double ADay_Number) {
  if (std::isnan(ADay_Number)) return {};
  const std::chrono::sys_days Day_Zero{std::chrono::year{1899} / 12 / 30};
  const double fDay = std::trunc(ADay_Number);
  std::chrono::sys_days Day = Day_Zero + std::chrono::days{static_cast<int>(fDay)};
  std::chrono::seconds Time{std::lround(std::abs(ADay_Number - fDay) * 86400)};
  if (Time == std::chrono::days{1}) {
    Day += std::chrono::days{1};
    Time = {};
  }
  return {Day, Time};
}

// As 2024-03-15 12:00 (the standard library of Debian 12 prints no std::chrono dates).
std::string Text(const TCalendar_Date& ADate) {
  char sText[32];
  std::snprintf(sText, sizeof sText, "%04d-%02u-%02u %02d:%02d", static_cast<int>(ADate.Day.year()),
                static_cast<unsigned>(ADate.Day.month()), static_cast<unsigned>(ADate.Day.day()),
                static_cast<int>(ADate.Time.count() / 3600), static_cast<int>(ADate.Time.count() / 60 % 60));
  return sText;
}

// What a pump's catalogue entry says besides its model and flow.
struct TPump_Details {
  int32_t iID_Maker = 0;  // the maker object it links to
  double fPower = 0;      // in the attribute's main unit, kW
  TCalendar_Date Commissioned;
};

// A pump's maker, power and commissioning date, written together. A link
// value holds the identifiers of the objects it links to; a number is given
// in its attribute's main unit, which the value takes as its own unit. For
// the date, Create_Data makes a value of the attribute's own class (with
// false a new one, with true the stored one), here a TD_Data_Date, which
// takes the day number (Create_Data_Numerical would take it too).
void Write_Pump_Details(const TPump_Type& AType, int32_t AID_Pump, const TPump_Details& ADetails) {
  TObjectList Values(true);
  Values.Add(Create_Data_Link(AType.iID_Maker, AID_Pump, std::to_string(ADetails.iID_Maker), false));
  Values.Add(Create_Data_Numerical(AType.iID_Power, AID_Pump, ADetails.fPower));
  std::unique_ptr<TD_Data> pDate(Create_Data(AType.iID_Commissioned, AID_Pump, false));
  dynamic_cast<TD_Data_Date&>(*pDate).Set_Value(Day_Number(ADetails.Commissioned));
  Values.Add(pDate.release());  // the list owns it now
  std::string sMessage;
  Write_Data(sMessage, &Values, nullptr, true, false);
}

// The details read back in one read: the linked object, the number in the
// main unit and as the attribute shows it, with its unit, and the day number.
void Check_Details(const TPump_Type& AType, int32_t AID_Pump, const TPump_Details& AExpected) {
  TStringList IDs;
  IDs.Add(std::to_string(AID_Pump));
  std::unique_ptr<TObjectList> pValues(
      Create_OL_Data(Get_OT_OL_Attribute(AType.iID_OT), &IDs, false, armLeft_Link, "", ""));
  const std::string sPump = Get_Object_Name(AID_Pump);
  const int32_t iID_Maker = Get_Data_ID_Object_Linked(pValues.get(), AType.iID_Maker, AID_Pump, true, 0);
  Expect(iID_Maker == AExpected.iID_Maker, sPump + " is made by " + Get_Object_Name(iID_Maker));
  const double fPower = Get_Data_fValue(pValues.get(), AType.iID_Power, AID_Pump, true, -1);
  auto* pPower = dynamic_cast<TD_Data_Decimal*>(Get_Data(pValues.get(), AType.iID_Power, AID_Pump, true));
  Expect(fPower == AExpected.fPower && pPower && pPower->Get_ID_Unit() == Get_Attribute_ID_Unit(AType.iID_Power),
         sPump + "'s power reads " + DecToStrF_From_Attribute(fPower, AType.iID_Power, true, ""));
  const double fDay =
      Get_Data_fValue(pValues.get(), AType.iID_Commissioned, AID_Pump, true, std::numeric_limits<double>::quiet_NaN());
  Expect(Calendar_Date(fDay) == AExpected.Commissioned,
         sPump + " was commissioned on " + Text(Calendar_Date(fDay)) + ", day " + Text(fDay));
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
  Load_Structure();  // what the user may see of it before this host adds to it
  const TPump_Type Type = New_Pump_Type();
  Expect(Get_OT_Name(Type.iID_OT) == "Pump" && Get_OT_OL_Attribute(Type.iID_OT)->Count() == 5,
         "the structure holds the type Pump with its five attributes");
  Expect(Get_Attribute_TD(Type.iID_Flow) == iTD_Single, "Flow holds numbers");
  Expect(Get_Unit_Name(Get_Attribute_ID_Unit(Type.iID_Power)) == "kW" &&
             Get_Attribute(Type.iID_Power, false)->Get_SL_ID_Unit()->Count() == 1,
         "Power holds numbers in kW, its one unit");
  Expect(Get_Attribute_ID_OT_Destination(Type.iID_Maker) == Type.iID_Maker_OT &&
             !Get_Attribute_Multiplicity(Type.iID_Maker),
         "Maker links a pump to one object of the type Maker");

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

  std::cout << "A link, a unit and dates\n";
  using std::chrono::year, std::chrono::hours;
  Expect(Day_Number({year{1899} / 12 / 29, hours{6}}) == -1.25 && Calendar_Date(-1.25).Time == hours{6},
         "29 December 1899 at 06:00 is day -1.25");
  const int32_t iID_Maker = New_Object(Type.iID_Maker_OT, "Hydra Works", 0, false);
  const TPump_Details P100{iID_Maker, 7.5, {year{2024} / 3 / 15, hours{12}}};
  const TPump_Details P200{iID_Maker, 1.5, {year{1898} / 7 / 14, hours{6}}};
  Write_Pump_Details(Type, iID_P100, P100);
  Write_Pump_Details(Type, iID_P200, P200);
  Check_Details(Type, iID_P100, P100);
  Check_Details(Type, iID_P200, P200);
  try {
    Write_Pump_Details(Type, iID_P200, {iID_Maker, 1.5, {year{10000} / 1 / 1, hours{0}}});
    Expect(false, "a date after the year 9999 is refused");
  } catch (const ECoded_Error& e) {
    Expect(e.iError_Code == iEC_EDate_Out_Of_Range, "a date after the year 9999 is refused with 10: " + e.Message());
  }
  Check_Details(Type, iID_P200, P200);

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
