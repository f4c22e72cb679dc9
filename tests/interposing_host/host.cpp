// A host that defines functions named like three of the library's exports, as
// a host may by chance (the names are generic), each returning what the
// library's own never would. The library's calls of its own functions must
// still reach them; the host's own calls of those names reach the host's, and
// the library's exports stay within reach through the library's handle. Built
// like any host, on the public tree and liblumden.so alone; the foundation
// tests run it on installations of both backends.
//   interposing_host INSTALLATION_DIR PASSWORD
// It prints each check and exits 0 when all of them held.
#include <dlfcn.h>
#include <lumden/lumden.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

constexpr int32_t kHost_User_ID = 4242;
constexpr double kHost_Conversion = -4242;

int32_t Get_Active_User_ID() { return kHost_User_ID; }
TD_Data* Get_Data(TObjectList*, int32_t, int32_t, bool) { return nullptr; }
double Convert_Value(double, int32_t, int32_t, TS_Conversion*) { return kHost_Conversion; }

namespace {

bool Check(bool AHeld, const std::string& AWhat) {
  std::cout << (AHeld ? "ok: " : "FAILED: ") << AWhat << "\n";
  return AHeld;
}

// Each function the host defines too, and a call of the library that goes
// through the library's own function of that name, with what it must give.
struct TRow {
  const char* sName;
  void* pHost;
  const char* sLibrary_Call;
  std::function<std::string()> Library_Call;
  std::string sExpected;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: interposing_host INSTALLATION_DIR PASSWORD\n";
    return 2;
  }
  int32_t iID_User = 0;
  try {
    Initialize_LUMDEN(argv[1], Get_Revision_API(), false, false, lacKORVAL_Win);
    std::string sMessage;
    const int32_t iCode = Authentificate("KORVAL\\Admin", argv[2], iID_User, sMessage, 0, false);
    if (iCode != 0) {
      std::cerr << "login: " << iCode << " " << sMessage << "\n";
      return 1;
    }
  } catch (const ECoded_Error& e) {
    std::cerr << "start-up: " << e.iError_Code << " " << e.Message() << "\n";
    return 1;
  }

  // A string value and a conversion from unit 1 to unit 2 (y = 2x + 3), in memory.
  TObjectList Values(true);
  TD_Data* pValue = Create_Data_From_TD(iTD_String, false, 0, "");
  pValue->Set_ID_Attribute(7);
  pValue->Set_ID_Object(8);
  static_cast<TD_Data_String*>(pValue)->Set_Value("Pompe");
  Values.Add(pValue);
  std::unique_ptr<TS_Conversion> pConversion(Create_Conversion());
  pConversion->Set_ID_Unit_Src(1);
  pConversion->Set_ID_Unit_Dest(2);
  pConversion->Set_A(2);
  pConversion->Set_B(3);

  const TRow Rows[] = {
      // The rights of the structure load are the active user's: with the
      // host's identifier, the administrator would see no object type.
      {"Get_Active_User_ID", reinterpret_cast<void*>(&Get_Active_User_ID), "Load_Structure, then object types seen",
       [] {
         Load_Structure();
         return Get_OL_OT()->Count() > 0 ? std::string("some") : std::string("none");
       },
       "some"},
      {"Get_Data", reinterpret_cast<void*>(&Get_Data), "Get_Data_sValue",
       [&] { return Get_Data_sValue(&Values, 7, 8, false, "(no value)"); }, "Pompe"},
      // A difference takes the factor alone: 2 x 5.
      {"Convert_Value", reinterpret_cast<void*>(&Convert_Value), "Convert_DValue",
       [&] { return std::to_string(Convert_DValue(5, 1, 2, pConversion.get())); }, std::to_string(10.0)},
  };

  Dl_info Library_Info{};
  if (!dladdr(reinterpret_cast<void*>(&Load_Structure), &Library_Info) || !Library_Info.dli_fname) {
    std::cerr << "the library's file is unknown\n";
    return 1;
  }
  void* pLibrary = dlopen(Library_Info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  bool bHeld = Check(pLibrary != nullptr, std::string("the library's handle, ") + Library_Info.dli_fname);
  for (const TRow& Row : Rows) {
    const std::string sName = Row.sName;
    // Otherwise the host's definition would prove nothing.
    bHeld &= Check(dlsym(RTLD_DEFAULT, Row.sName) == Row.pHost, sName + " is the host's in the process");
    void* pExport = pLibrary ? dlsym(pLibrary, Row.sName) : nullptr;
    bHeld &= Check(pExport && pExport != Row.pHost, sName + " is still exported by the library");
    std::string sResult;
    try {
      sResult = Row.Library_Call();
    } catch (const std::exception& e) {
      sResult = std::string("raised: ") + e.what();
    }
    bHeld &= Check(sResult == Row.sExpected, std::string(Row.sLibrary_Call) + " gives " + sResult +
                                                 " (through the library's own " + sName + ": " + Row.sExpected + ")");
  }
  // The library's export, called by the host through the library's handle.
  if (pLibrary) {
    auto* pLibrary_User_ID = reinterpret_cast<int32_t (*)()>(dlsym(pLibrary, "Get_Active_User_ID"));
    bHeld &= Check(pLibrary_User_ID && pLibrary_User_ID() == iID_User,
                   "the library's Get_Active_User_ID, called by the host, gives the user logged in");
  }
  return bHeld ? 0 : 1;
}
