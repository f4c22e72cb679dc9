// The example host's data reader: values of a few valves written through the
// typed factories, then read back in one call and shown through the typed
// getters; a text read as a boolean is refused.
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

// Values are written one at a time, each through its typed factory. A single Create_OL_Data call
// then reads every attribute of the type for all three valves, and the getters pick each value out
// of that list by attribute and object ID.
void Show_Values_Read() {
  std::unique_ptr<TS_Object_Type> pValve = New_Object_Type("Vanne");
  const int32_t iOT = pValve->Get_ID();
  const int32_t iFeeds_Type = New_Link_Type("Alimente", iOT, iOT, true, true);
  const int32_t iMark = New_Attribute(iOT, "Repère", 3), iDiameter = New_Attribute(iOT, "Diamètre", 51),
                iTight = New_Attribute(iOT, "Étanche", 1),
                iFeeds = New_Attribute(iOT, "Alimente", 121, {.ID_Link_Type = iFeeds_Type});
  // Called after the type, the link type and the attributes exist, and before any value is written
  // against them.
  Load_Structure();
  TStringList Valves;
  // The object IDs are kept as decimal strings because Create_OL_Data takes a TStringList;
  // std::stoi turns them back into numbers.
  for (const char* sName : {"V-1", "V-2", "V-3"}) Valves.Add(std::to_string(New_Object(sName, iOT)));
  for (int i = 0; i < Valves.Count(); ++i) {
    const int32_t iValve = std::stoi(Valves[i]);
    for (TD_Data* p : {Create_Data_String(iMark, iValve, "Repère " + std::to_string(i + 1)),
                       Create_Data_Numerical(iDiameter, iValve, 50.0 * (i + 1)),
                       Create_Data_Boolean(iTight, iValve, i != 1)}) {
      // Each factory result is owned here and freed as soon as it has been written. The diameters
      // come out as 50, 100 and 150. Only V-2 (i == 1) is written as not tight.
      std::unique_ptr<TD_Data> Value(p);
      Value->Write();
    }
  }
  // V-1 is linked to V-2 and V-3, given by name with "<v>" between them.
  std::unique_ptr<TD_Data> Feeds(Create_Data_Link(iFeeds, std::stoi(Valves[0]), "V-2<v>V-3", true));
  static_cast<TD_Data_Link&>(*Feeds).Update_Lists(nullptr);
  Feeds->Write();

  std::unique_ptr<TObjectList> Values(Create_OL_Data(Get_OT_OL_Attribute(iOT), &Valves, false, armLeft_Link, "", ""));
  std::cout << "  " << Values->Count() << " values of " << Valves.Count() << " valves read in one call:\n";
  for (int i = 0; i < Valves.Count(); ++i) {
    const int32_t iValve = std::stoi(Valves[i]);
    // Each getter is given a fallback for a missing value: NAN for the diameter, "-" for the mark
    // and false for the tight flag.
    const double fDiameter = Get_Data_fValue(Values.get(), iDiameter, iValve, true, NAN);
    std::cout << "  " << Get_Object_Name(iValve) << ": " << Get_Data_sValue(Values.get(), iMark, iValve, true, "-")
              << ", diameter " << DecToStrF_From_Attribute(fDiameter, iDiameter, true, "?") << ", tight "
              << (Get_Data_bValue(Values.get(), iTight, iValve, true, false) ? "yes" : "no");
    // Only V-1 has links written, so only its line shows the objects it feeds.
    if (TStringList* pFed = Get_Data_SL_ID_Object_Linked(Values.get(), iFeeds, iValve, true))
      std::cout << ", feeds objects " << pFed->Delimited_Text(", ");
    std::cout << "\n";
  }
  try {
    // The mark is a string value, so reading it as a boolean throws EAttribute_Not_Boolean; any
    // other exception goes on up to main.
    Get_Data_bValue(Values.get(), iMark, std::stoi(Valves[0]), true, false);
  } catch (const EAttribute_Not_Boolean& e) {
    std::cout << "  a text read as a boolean (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
  // Deleting the object type deletes its objects with their values.
  pValve->Set_Action(dbaDel);
  pValve->Write();
}
