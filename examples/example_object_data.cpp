// The example host's object data: three objects loaded with their values in
// one read, each attribute's short text shown, the list sorted by a number,
// an attribute's statistics, a value changed and written back.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Object_Data() {
  std::cout << "Object data:\n";
  std::unique_ptr<TS_Object_Type> pTank = New_Object_Type("Cuve");
  const int32_t iOT = pTank->Get_ID();
  const int32_t iFills_Type = New_Link_Type("Remplit", iOT, iOT, true, true);
  const int32_t iMark = New_Attribute(iOT, "Repère", 3), iVolume = New_Attribute(iOT, "Volume", 51),
                iLined = New_Attribute(iOT, "Revêtue", 1),
                iFills = New_Attribute(iOT, "Remplit", 121, {.ID_Link_Type = iFills_Type});
  Load_Structure();
  TStringList Tanks;
  for (const char* sName : {"C-1", "C-2", "C-3"}) Tanks.Add(std::to_string(New_Object(sName, iOT)));
  const double fVolumes[] = {12.5, 4, 30};
  for (int i = 0; i < Tanks.Count(); ++i) {
    const int32_t iTank = std::stoi(Tanks[i]);
    Write_Data_String(iMark, iTank, "Cuve " + std::to_string(i + 1));
    Write_Data_Numerical(iVolume, iTank, fVolumes[i]);
    if (i != 1) Write_Data_Boolean(iLined, iTank, i == 0);
  }
  Write_Data_Link(iFills, std::stoi(Tanks[0]), "C-2<v>C-3", true);

  // The objects first, then their values and display texts in one read.
  std::unique_ptr<TObjectList> pObjects(Create_OL_Object_From_Preselection(&Tanks, 1, iTD_Object_Data));
  Update_OL_Object_Data(pObjects.get(), Get_OT_OL_Attribute(iOT), true, armLeft_Link, "");
  std::cout << "  " << pObjects->Count() << " tanks loaded with their values:\n";
  for (TObject* pObject : *pObjects) {
    auto* p = dynamic_cast<TS_Object_Data*>(pObject);
    std::cout << "  " << p->Get_Name() << " (" << p->Get_Data_Count() << " values)\n";
    for (int32_t iAttribute : p->Arr_ID_Attribute)
      std::cout << "    " << Get_Attribute_Name(iAttribute) << ": " << p->Get_Data_Short_Text(iAttribute) << "\n";
  }
  Sort_OL_Object_Data(pObjects.get(), iVolume, true);
  std::cout << "  by volume:";
  for (TObject* pObject : *pObjects) std::cout << " " << dynamic_cast<TS_Object_Data*>(pObject)->Get_Name();
  std::cout << "\n  volumes from " << Get_Attribute_Min_Value(iVolume) << " to " << Get_Attribute_Max_Value(iVolume)
            << ", " << Get_Attribute_Nb_Data(iVolume) << " values\n";

  // A copy as the reference, a changed mark written back, the change seen
  // by the statuses.
  auto* pFirst = dynamic_cast<TS_Object_Data*>(pObjects->First());
  std::unique_ptr<TID_Object> pReference(pFirst->Copy());
  auto* pMark = dynamic_cast<TD_Data_String*>(pFirst->Get_Data(iMark));
  pMark->Set_Value("Cuve tampon");
  pMark->Set_Action(dbaModif);
  pFirst->Write_Data();
  Update_Object_Data(pFirst, Get_OT_OL_Attribute(iOT), true, armLeft_Link);
  pFirst->Define_Statutes(dynamic_cast<TS_Object_Data*>(pReference.get()));
  std::cout << "  " << pFirst->Get_Name() << " renamed in its mark: \"" << pFirst->Get_Data_Short_Text(iMark)
            << "\", status " << static_cast<int>(pFirst->Get_Status(iMark)) << " (modified), volume status "
            << static_cast<int>(pFirst->Get_Status(iVolume)) << "\n";
  pTank->Set_Action(dbaDel);
  pTank->Write();
}
