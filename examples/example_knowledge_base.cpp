// The example host's knowledge base end to end: a small structure, objects,
// values of every simple kind and a link written, read back, a tracked value
// changed (its history on its source), then deleted.
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// Every value the object holds, as the reader gives them back.
void Print_Values(int32_t AID_OT, int32_t AID_Object) {
  // Reads, for the one object, the values of every attribute of its type, following links with
  // armLeft_Link.
  std::unique_ptr<TObjectList> pValues(Create_OL_Data_From_Object(Get_OT_OL_Attribute(AID_OT), AID_Object, false,
                                                                  armLeft_Link));
  std::cout << "  read back from " << Get_Object_Name(AID_Object) << ": " << pValues->Count() << " values\n";
  for (TObject* pObject : *pValues) {
    auto* p = dynamic_cast<TD_Data*>(pObject);
    std::string sText = p->ToString(true, true, nullptr);
    // Each "\r\n" becomes " / " so that a value of several lines prints on one line; "a\r\nb"
    // prints as "a / b". The search restarts at the replacement, which holds no "\r\n".
    for (size_t i = sText.find("\r\n"); i != std::string::npos; i = sText.find("\r\n", i)) sText.replace(i, 2, " / ");
    std::cout << "    " << Get_Attribute_Name(p->Get_ID_Attribute()) << " = " << sText << "\n";
  }
}
}  // namespace

void Show_Knowledge_Base() {
  std::cout << "Knowledge base:\n";
  // The source type is created and given structure rights before the pump type.
  Give_Administrators_Structure_Right(New_Object_Type("Sources des valeurs", 21)->Get_ID());
  const int32_t iPump = New_Object_Type("Pompe doseuse")->Get_ID();
  Give_Administrators_Structure_Right(iPump);
  const int32_t iFeeds = New_Link_Type("Alimente", iPump, iPump, true, false);
  // Only the name is tracked, which is why changing it later leaves a history that can be read
  // through its source.
  const int32_t iName = New_Attribute(iPump, "Nom commercial", 3, {.bTracking = true});
  const int32_t iFlow = New_Attribute(iPump, "Débit", 51);
  const int32_t iRunning = New_Attribute(iPump, "En service", 1);
  const int32_t iStart = New_Attribute(iPump, "Mise en service", 80);
  const int32_t iNotes = New_Attribute(iPump, "Notes", 9);
  const int32_t iSite = New_Attribute(iPump, "Site", 111);
  const int32_t iMail = New_Attribute(iPump, "Courriel", 110);
  const int32_t iFed = New_Attribute(iPump, "Alimente", 121, {.ID_Link_Type = iFeeds});
  // Reloaded after all eight attributes are created and before any object or value is written.
  Load_Structure();
  const int32_t iP1 = New_Object("PD-10", iPump), iP2 = New_Object("PD-20", iPump);
  std::cout << "  objects " << iP1 << " " << Get_Object_Name(iP1) << " and " << iP2 << " " << Get_Object_Name(iP2)
            << " of type " << Get_OT_Name(iPump) << "\n";

  Write_Data_String(iName, iP1, "  Pompe doseuse PD-10 ");
  Write_Data_Numerical(iFlow, iP1, 12.5);
  Write_Data_Boolean(iRunning, iP1, true);
  // The link names its target, PD-20 (iP2), rather than its ID.
  Write_Data_Link(iFed, iP1, "PD-20", true);
  TObjectList More(true);
  // Gives each value its data kind, its attribute and the object PD-10. Each kind passed matches
  // the number its attribute was created with (80, 9, 111, 110).
  auto Add = [&](TD_Data* AValue, int32_t ATD, int32_t AID_Attribute) {
    AValue->Set_TD(ATD);
    AValue->Set_ID_Attribute(AID_Attribute);
    AValue->Set_ID_Object(iP1);
    More.Add(AValue);
  };
  auto* pStart = new TD_Data_Date();
  pStart->Set_Value(45000);
  Add(pStart, 80, iStart);
  auto* pNotes = new TD_Data_Text();
  pNotes->Set_Value("Révisée<br>en 2023");
  Add(pNotes, 9, iNotes);
  auto* pSite = new TD_Data_URL();
  pSite->Set_Value("https://pompes.example/pd-10");
  Add(pSite, 111, iSite);
  auto* pMail = new TD_Data_String();
  // The e-mail value is a plain string value that holds two addresses separated by ";".
  pMail->Set_Value("atelier@pompes.example;achats@pompes.example");
  Add(pMail, 110, iMail);
  std::string sMessage;
  // Writes all four values of the list in one call; sMessage receives the call's message.
  Write_Data(sMessage, &More, nullptr, true, true);
  std::cout << "  written: a name (trimmed), a flow, a flag, a link by name, a date, notes, a site, two addresses\n";
  Print_Values(iPump, iP1);

  Write_Data_String(iName, iP1, "Pompe doseuse PD-10 bis");
  // The source is the pair formed by PD-10 and its name attribute, and its ID is the key used to
  // read the tracking list.
  std::unique_ptr<TMD_Source> pSource(Create_Source(iP1, iName));
  std::unique_ptr<TObjectList> pHistory(Create_OL_Tracking_From_Source(pSource->Get_ID()));
  std::cout << "  the name changed; its history on source " << pSource->Get_ID() << " (source object "
            << Get_Object_Name(pSource->Get_ID_Object_Source()) << "):\n";
  for (TObject* pObject : *pHistory) {
    auto* p = dynamic_cast<TMD_Tracking*>(pObject);
    // The action kind is printed as its number.
    std::cout << "    change of kind " << static_cast<int>(p->Get_Action_Type()) << " by object "
              << p->Get_ID_Object_User() << ": " << p->Get_Comments() << "\n";
  }
  Write_Data_Numerical(iFlow, iP1, std::numeric_limits<double>::quiet_NaN());
  std::cout << "  the flow deleted by writing no number:\n";
  Print_Values(iPump, iP1);
  // Clears PD-10, and the final Print_Values shows what the reader returns afterwards.
  Delete_Data(iP1, -3);
  std::cout << "  every value and link of " << Get_Object_Name(iP1) << " deleted:\n";
  Print_Values(iPump, iP1);
}
