// A small host program: shows what a host can do with the library so far.
//   lumden_example_host [INSTALLATION_DIR]
// With an installation (made by lumden-install), it also starts the library on it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <lumden/lumden.h>

// Statistics, correlations and an evaluation of missing values (example_statistics.cpp).
void Show_Statistics();
// In example_attribute_sets.cpp.
void Show_Attribute_Sets();
// A requirement list written, read back and described (example_requirement_lists.cpp).
void Show_Requirement_Lists();
// Values two links away read through a data manager (example_data_manager.cpp).
void Show_Data_Manager();
// A CSV table imported, written and read back (example_tables.cpp).
void Show_Tables();
// Equivalence sets, a model and its application (example_models.cpp).
void Show_Models();
// Extraction documents written and listed back (example_extraction.cpp).
void Show_Extractions();
// Two documents of one library model created from a file (example_library_documents.cpp).
void Show_Library_Documents();
// An exportation with a scheduled task, and those offered (example_exportations.cpp).
void Show_Exportations();
// A choice guide written, loaded and printed as a tree (example_choice_guides.cpp).
void Show_Choice_Guides();
// Pumps selected and ordered by their marks (example_selection.cpp).
void Show_Selection();

namespace {
TTree_Object* New_Node(int32_t AID, int32_t AParent, int32_t AOrder, const std::string& AName) {
  TTree_Object* p = Create_Tree_Object();
  p->Set_ID(AID);
  p->Set_ID_Parent(AParent);
  p->Set_Order(AOrder);
  p->Set_Name(AName);
  p->Set_Folder(AParent == 0);
  return p;
}

void Print(const char* ATitle, TObjectList* AList) {
  std::cout << ATitle << ":\n";
  for (TObject* pObject : *AList) {
    auto* p = dynamic_cast<TTree_Object*>(pObject);
    if (p) std::cout << "  " << p->Get_Name() << " (ID " << p->Get_ID() << ", parent " << p->Get_ID_Parent() << ")\n";
  }
}

// Two units joined by a conversion: x in Celsius is 32 + 1.8 x in Fahrenheit.
// Given, the conversion serves both directions; without one, the loaded
// structure's conversions would be used.
void Show_Units(int32_t AID_Celsius, int32_t AID_Fahrenheit, TS_Conversion* AConversion) {
  std::cout << "  20 degrees Celsius is " << Convert_Value(20, AID_Celsius, AID_Fahrenheit, AConversion)
            << " Fahrenheit; 98.6 Fahrenheit is " << Convert_Value(98.6, AID_Fahrenheit, AID_Celsius, AConversion)
            << " Celsius; a rise of 10 Celsius is " << Convert_DValue(10, AID_Celsius, AID_Fahrenheit, AConversion)
            << " Fahrenheit\n";
}

std::unique_ptr<TS_Conversion> New_Conversion(int32_t AID_Src, int32_t AID_Dest) {
  std::unique_ptr<TS_Conversion> pConversion(Create_Conversion());
  pConversion->Set_ID_Unit_Src(AID_Src);
  pConversion->Set_ID_Unit_Dest(AID_Dest);
  pConversion->Set_A(1.8);
  pConversion->Set_B(32);
  return pConversion;
}

void Show_Objects() {
  // A small catalogue: two folders of pumps and valves.
  TObjectList olTree(true);
  olTree.Add(New_Node(1, 0, 2, "Pumps"));
  olTree.Add(New_Node(2, 1, 2, "Centrifugal pump"));
  olTree.Add(New_Node(3, 1, 1, "Piston pump"));
  olTree.Add(New_Node(4, 0, 1, "Valves"));
  olTree.Add(New_Node(5, 4, 1, "Ball valve"));
  olTree.Add(New_Node(6, 2, 1, "Pump PX-200"));
  Print("The catalogue as given", &olTree);

  Sort_OL(&olTree, 7);
  Print("In tree order (sort code 7)", &olTree);
  Sort_OL(&olTree, 5);
  Print("By name (sort code 5)", &olTree);

  std::unique_ptr<TObjectList> pPumps(Create_OL_Filtered_From_Parent(&olTree, 1, false, false, true));
  Print("Everything under Pumps (depth first)", pPumps.get());
  TTree_Object* pRoot = Get_Object_Parent(&olTree, 6);
  std::cout << "Root of \"Pump PX-200\": " << (pRoot ? pRoot->Get_Name() : "none") << "\n";

  Set_Expert_Mode(true);
  std::cout << "In expert mode: " << Get_Named_Object(&olTree, "Ball valve", true, false)->Get_Name() << "\n";
  Set_Expert_Mode(false);

  // Written as XML, then read back by the object factory into a new list.
  std::string sXML = OLToXML(&olTree, xmlvComplete, "", false, "OTs");
  std::cout << "As XML: " << sXML << "\n";
  std::unique_ptr<TObject> pRead(Create_Object_From_XML(sXML, ""));
  auto* pList = dynamic_cast<TObjectList*>(pRead.get());
  if (pList) {
    Sort_OL(pList, 1);
    Print("Read back from the XML, by identifier", pList);
  }
  std::cout << "Type names: " << TDToStr(-3) << ", " << TDToStr(51) << ", " << TDToStr(1004) << "\n";

  std::cout << "Units (in memory):\n";
  Show_Units(1, 2, New_Conversion(1, 2).get());
}

// The same pair written to the installation's database, then deleted again.
void Show_Units_In_Database() {
  std::unique_ptr<TS_Unit> pCelsius(Create_Unit()), pFahrenheit(Create_Unit());
  pCelsius->Set_Name("°C");
  pFahrenheit->Set_Name("°F");
  pCelsius->Write();
  pFahrenheit->Write();
  std::unique_ptr<TS_Conversion> pConversion = New_Conversion(pCelsius->Get_ID(), pFahrenheit->Get_ID());
  pConversion->Write();
  std::cout << "  written: units " << pCelsius->Get_ID() << " and " << pFahrenheit->Get_ID() << ", conversion "
            << pConversion->Get_ID() << "\n";
  Show_Units(pCelsius->Get_ID(), pFahrenheit->Get_ID(), pConversion.get());
  // Deleting a unit deletes its conversions too.
  pCelsius->Set_Action(dbaDel);
  pCelsius->Write();
  pFahrenheit->Set_Action(dbaDel);
  pFahrenheit->Write();
  std::cout << "  deleted again\n";
}

// An object type with a tab, two attributes and a link type to itself, with
// their hints, written and deleted again.
void Show_Metamodel_In_Database() {
  std::unique_ptr<TS_Object_Type> pPump(Create_Object_Type());
  pPump->Set_Name("Pompe");
  pPump->Set_Description("Pompes centrifuges");
  pPump->Write();
  std::unique_ptr<TS_Link_Type> pLink_Type(Create_Link_Type());
  pLink_Type->Set_Name("Alimente");
  pLink_Type->Set_ID_OT_Source(pPump->Get_ID());
  pLink_Type->Set_ID_OT_Destination(pPump->Get_ID());
  pLink_Type->Set_Multiplicity(true);
  pLink_Type->Write();
  std::unique_ptr<TS_Attribute> pTab(Create_Attribute()), pFlow(Create_Attribute()), pFeeds(Create_Attribute());
  pTab->Set_Name("Général");
  pTab->Set_TD(-2);
  pFlow->Set_Name("Débit");
  pFlow->Set_TD(51);
  pFeeds->Set_Name("Alimente");
  pFeeds->Set_TD(121);
  pFeeds->Set_ID_Link_Type(pLink_Type->Get_ID());
  // The tab first: the others go under it.
  for (TS_Attribute* p : {pTab.get(), pFlow.get(), pFeeds.get()}) {
    p->Set_ID_OT(pPump->Get_ID());
    if (p != pTab.get()) p->Set_ID_Parent(pTab->Get_ID());
    p->Write();
  }
  TObjectList Attributes(false), Link_Types(false);
  Attributes.Add(pFlow.get());
  Attributes.Add(pFeeds.get());
  Link_Types.Add(pLink_Type.get());
  std::cout << "  object type hint: " << pPump->Get_Hint() << "\n";
  for (TS_Attribute* p : {pFlow.get(), pFeeds.get()})
    std::cout << "  attribute hint: " << p->Get_Hint() << "  [" << Get_Attribute_TD_Name(p, &Attributes, &Link_Types)
              << "]\n";
  // The administrators' right on the type: its attributes get the deduced right.
  std::unique_ptr<TRM_Right_Object_Type> pRight(Create_Right_Object_Type());
  pRight->Set_ID_Users_Group(1);
  pRight->Set_ID_Object(pPump->Get_ID());
  pRight->Set_ID_Object_Type(pPump->Get_ID());
  pRight->Set_Right(dbrAdd);
  pRight->Set_Right_New_Object(Get_Object_Right_Deduced(dbrAdd));
  pRight->Write(true, true);
  std::cout << "  right written: " << pRight->ToXML(xmlvOnlyValues, "", false, "") << ", on its attributes "
            << int(Get_Attribute_Right_Deduced(pRight->Get_Right())) << ", still modified: "
            << (pRight->Get_Right_Modified() ? "yes" : "no") << "\n";
  // Deleting the object type deletes its attributes, its link types and their rights.
  pPump->Set_Action(dbaDel);
  pPump->Write();
  std::cout << "  deleted again\n";
}

// Values as the web client sends them ("ID|TD|iAction|object|attribute|..."),
// shown as text and as XML.
void Show_Values() {
  TD_Data_String Note("0|3|1|7|70|");
  // Set as a form gives it: "<br>" is a line break, "|" cannot be kept.
  Note.Set_Value(" Pompe<br>haute | pression ");
  std::cout << "A note for object " << Note.Get_ID_Object() << ": \"" << Note.ToString(false, false, nullptr)
            << "\" (" << Note.Get_Value().size() << " bytes, with CR LF)\n";
  TD_Data_Boolean Checked("0|1|1|7|71|1");
  std::cout << "  checked: " << Checked.ToString(true, false, nullptr) << "\n";
  TD_Data_Link Feeds("0|121|1|7|72|12;3;12");
  std::cout << "  feeds objects " << Feeds.Get_SL_ID_Object_Lkd()->Delimited_Text(", ") << " (first "
            << Feeds.Get_ID_Object_Lkd() << ")\n";
  std::cout << "  as XML: " << Note.ToXML(xmlvPartial, "", false, "") << " " << Feeds.ToXML(xmlvPartial, "", false, "")
            << "\n";
  try {
    TD_Data_Link Refused("0|121|1|7|72|12;3 OR 1=1");
  } catch (const EDev& e) {
    std::cout << "  refused (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
}

// A value written to its table, changed, then deleted again.
void Show_Values_In_Database() {
  TD_Data_URL Site;
  Site.Set_ID_Object(1);
  Site.Set_ID_Attribute(1);
  Site.Set_Value("https://example.org/pumps");
  Site.Write();
  std::cout << "  a URL value written as row " << Site.Get_ID() << "\n";
  Site.Set_View(true);
  Site.Set_Action(dbaModif);
  Site.Write();
  Site.Set_Action(dbaDel);
  Site.Write();
  std::cout << "  changed, then deleted again\n";
}

// The objects the host made, as the tree holds them: each under its parent,
// the trash's contents marked.
void Print_Objects(const char* ATitle, const std::vector<int32_t>& AIDs) {
  std::vector<std::pair<std::string, std::string>> Lines;  // sort key, line
  for (int32_t iID : AIDs) {
    if (Get_Object_ID_Parent(iID) == -1) continue;  // deleted
    std::unique_ptr<TPath> pPath(Create_Path(iID));
    std::string sKey, sLine;
    bool bTrash = false;
    for (int32_t iStep : pPath->arr_ID) {
      if (iStep == -1000) {
        bTrash = true;
        continue;
      }
      sKey += Get_Object_Name(iStep) + "/";
      sLine += "  ";
    }
    Lines.emplace_back((bTrash ? "~" : "") + sKey, sLine + Get_Object_Name(iID) + (bTrash ? "  (in the trash)" : ""));
  }
  std::sort(Lines.begin(), Lines.end());
  std::cout << "  " << ATitle << ":\n";
  for (const auto& Line : Lines) std::cout << "  " << Line.second << "\n";
}

// Objects of a new type created under a folder, renamed, moved, put in the
// trash and out of it, and deleted for good with their subtree.
void Show_Object_Lifecycle_In_Database() {
  std::unique_ptr<TS_Object_Type> pPump(Create_Object_Type());
  pPump->Set_Name("Pompe");
  pPump->Write();
  const int32_t iOT = pPump->Get_ID();
  auto New = [iOT](const std::string& AName, int32_t AParent, bool AFolder) {
    std::unique_ptr<TS_Object> p(Create_Object_In_DB(AName, AParent, iOT, 0, AFolder, -1, otNone, false, -3));
    return p->Get_ID();
  };
  const int32_t iPumps = New("Pompes", 0, true);
  const int32_t iSpares = New("Pièces", 0, true);
  const int32_t iP100 = New("P-100", iPumps, false);
  const int32_t iP200 = New("P-200", iPumps, false);
  const int32_t iSeal = New("Joint", iP100, false);
  const std::vector<int32_t> IDs = {iPumps, iSpares, iP100, iP200, iSeal};
  Print_Objects("created", IDs);
  Rename_Object("P-100 bis", iOT, iP100, false, "P-100");
  Move_Object(iSeal, iOT, iP100, iSpares, 0, false, 0, false);
  Print_Objects("P-100 renamed, its seal moved to the spares", IDs);
  Move_Object(iP200, iOT, iPumps, -1000, 0, false, 1, false);
  Print_Objects("P-200 in the trash", IDs);
  Move_Object(iP200, iOT, -1000, iSpares, 0, false, 2, false);
  Print_Objects("P-200 out of the trash, under the spares", IDs);
  Delete_Object(iSpares, -3, true, true);
  Print_Objects("the spares deleted for good, with what they held", IDs);
  // Deleting the object type deletes its objects too.
  pPump->Set_Action(dbaDel);
  pPump->Write();
  std::cout << "  the type deleted: " << (Get_Object_ID_Parent(iPumps) == -1 ? "no object left" : "objects left")
            << "\n";
}

// A small tree of objects written under a new object type, listed with the
// path and depth of each object (no login here: paths are taken from the
// list of written objects, not read with a user's rights).
void Show_Object_Tree_In_Database() {
  std::unique_ptr<TS_Object_Type> pMachine(Create_Object_Type());
  pMachine->Set_Name("Machine");
  pMachine->Write();
  TObjectList Objects(true);
  auto Add = [&](const std::string& AName, TS_Object* AParent, bool AFolder) {
    auto* p = new TS_Object();
    p->Set_Name(AName);
    p->Set_ID_OT(pMachine->Get_ID());
    p->Set_ID_Parent(AParent ? AParent->Get_ID() : 0);
    p->Set_Folder(AFolder);
    p->Set_Action(dbaAdd);
    p->Insert_In_DB();  // a name already taken in the type would get a number
    Objects.Add(p);
    return p;
  };
  TS_Object* pWorkshop = Add("Atelier", nullptr, true);
  TS_Object* pLine = Add("Ligne 1", pWorkshop, true);
  Add("Pompe P-101", pLine, false);
  Add("Pompe P-102|B", pLine, false);  // "|" is not allowed in a name: it becomes a blank
  for (TObject* pObject : Objects) {
    auto* p = static_cast<TS_Object*>(pObject);
    std::cout << "  " << Get_Object_sPath(p->Get_ID(), " / ", &Objects) << "  (depth " << Get_Object_Deepness(p->Get_ID())
              << ", children " << Get_Object_Nb_Children(p->Get_ID(), 0, false, true) << ")\n";
  }
}

// A usage log defined, read through a reader and exported (the header only:
// actions are recorded once a user is logged in), and deleted again.
void Show_Action_Log_In_Database() {
  std::unique_ptr<TMD_Log> pLog(Create_Log());
  pLog->Set_Name("Journal des usages");
  pLog->Set_Log_Usage_Actions(true);
  pLog->Set_Action(dbaAdd);
  pLog->Write();
  std::cout << "  log " << pLog->Get_Name() << " (" << pLog->Get_ID() << "): " << Get_Log_Nb_Actions(pLog->Get_ID())
            << " actions; types such as \"" << LATToStr(latOpening) << "\" in contexts such as \""
            << LACToStr(lacKORVAL_Win) << "\"\n";
  std::unique_ptr<TMD_Action_Exportater> pReader(Create_Action_Exporter());
  pReader->Set_ID_Log(pLog->Get_ID());
  pReader->Add_Type(latOpening);
  pReader->Add_Type(latClosing);
  const std::string sPath = Get_Dir_KORVAL_Temp(false) + "sessions.csv";
  pReader->Export_As_TextFile(sPath, ";");
  std::cout << "  sessions exported to " << sPath << "\n";
  pLog->Set_Action(dbaDel);
  pLog->Write();
  std::cout << "  deleted again\n";
}

// A failed login's message, in the active language of the catalogues.
void Show_Failed_Login() {
  int32_t iID_User = 0;
  std::string sMessage;
  const int32_t iCode = Authentificate("nobody", "wrong", iID_User, sMessage, 0, false);
  std::string sLine;  // the message's lines on one line
  for (char c : sMessage)
    if (c != '\r') sLine += c == '\n' ? ' ' : c;
  std::cout << "  [" << Get_Active_Language_Code() << "] login of nobody: " << iCode << " - " << sLine << "\n";
}

// Two languages of the installation; switching them switches the messages.
int32_t Show_Languages(const std::string& ADir) {
  std::cout << "Languages:\n";
  int32_t iID_French = 0, iID_English = 0;
  for (const auto& [sName, sCode] : {std::pair<std::string, std::string>{"Français", "fr"}, {"English", "en"}}) {
    std::unique_ptr<TT_Language> pLanguage(Create_T_Language());
    pLanguage->Set_Name(sName);
    pLanguage->Set_Code(sCode);
    pLanguage->Write();
    (sCode == "fr" ? iID_French : iID_English) = pLanguage->Get_ID();
  }
  // The language list is read at start-up.
  Initialize_LUMDEN(ADir, Get_Revision_API(), false, false, lacKORVAL_Win);
  Set_Active_Language(iID_English);
  Show_Failed_Login();
  Set_Active_Language(iID_French);
  Show_Failed_Login();
  return iID_English;
}

void Show_Structure();
void Show_Values_Read();
}  // namespace

// examples/example_text_search.cpp
void Show_Text_Search();

// examples/example_object_data.cpp
void Show_Object_Data();

// examples/example_workflow_tasks.cpp
void Show_Workflow_Tasks();

// examples/example_calendar.cpp
void Show_Calendar();

// examples/example_importation.cpp
void Show_Importation();
// examples/example_trash.cpp
void Show_Trash();

namespace {

// An object type readable and writable by the administrators.
int32_t New_Object_Type(const std::string& AName, int32_t AKind) {
  std::unique_ptr<TS_Object_Type> pType(Create_Object_Type());
  pType->Set_Name(AName);
  pType->Set_Type(AKind);
  pType->Write();
  std::unique_ptr<TRM_Right_Object_Type> pRight(Create_Right_Object_Type());
  pRight->Set_ID_Users_Group(1);
  pRight->Set_ID_Object(pType->Get_ID());
  pRight->Set_ID_Object_Type(pType->Get_ID());
  pRight->Set_Right(dbrStructure);
  pRight->Set_Right_New_Object(Get_Object_Right_Deduced(dbrStructure));
  pRight->Write(true, true);
  return pType->Get_ID();
}

int32_t New_Characteristic(int32_t AID_OT, const std::string& AName, int32_t ATD, bool ATracking, int32_t AID_LT = 0) {
  std::unique_ptr<TS_Attribute> p(Create_Attribute());
  p->Set_Name(AName);
  p->Set_TD(ATD);
  p->Set_ID_OT(AID_OT);
  p->Set_ID_Link_Type(AID_LT);
  p->Set_Tracking(ATracking);
  p->Write();
  return p->Get_ID();
}

// Every value the object holds, as the reader gives them back.
void Print_Values(int32_t AID_OT, int32_t AID_Object) {
  std::unique_ptr<TObjectList> pValues(Create_OL_Data_From_Object(Get_OT_OL_Attribute(AID_OT), AID_Object, false,
                                                                  armLeft_Link));
  std::cout << "  read back from " << Get_Object_Name(AID_Object) << ": " << pValues->Count() << " values\n";
  for (TObject* pObject : *pValues) {
    auto* p = dynamic_cast<TD_Data*>(pObject);
    std::string sText = p->ToString(true, true, nullptr);
    for (size_t i = sText.find("\r\n"); i != std::string::npos; i = sText.find("\r\n", i)) sText.replace(i, 2, " / ");
    std::cout << "    " << Get_Attribute_Name(p->Get_ID_Attribute()) << " = " << sText << "\n";
  }
}

// The knowledge base end to end: a small structure, objects, values of
// every simple kind and a link written, read back, a tracked value changed
// (its history on its source), then deleted.
void Show_Knowledge_Base() {
  std::cout << "Knowledge base:\n";
  New_Object_Type("Sources des valeurs", 21);
  const int32_t iPump = New_Object_Type("Pompe doseuse", 0);
  std::unique_ptr<TS_Link_Type> pFeeds(Create_Link_Type());
  pFeeds->Set_Name("Alimente");
  pFeeds->Set_ID_OT_Source(iPump);
  pFeeds->Set_ID_OT_Destination(iPump);
  pFeeds->Set_Multiplicity(true);
  pFeeds->Write();
  const int32_t iName = New_Characteristic(iPump, "Nom commercial", 3, true);
  const int32_t iFlow = New_Characteristic(iPump, "Débit", 51, false);
  const int32_t iRunning = New_Characteristic(iPump, "En service", 1, false);
  const int32_t iStart = New_Characteristic(iPump, "Mise en service", 80, false);
  const int32_t iNotes = New_Characteristic(iPump, "Notes", 9, false);
  const int32_t iSite = New_Characteristic(iPump, "Site", 111, false);
  const int32_t iMail = New_Characteristic(iPump, "Courriel", 110, false);
  const int32_t iFed = New_Characteristic(iPump, "Alimente", 121, false, pFeeds->Get_ID());
  Load_Structure();
  std::unique_ptr<TS_Object> pP1(Create_Object_In_DB("PD-10", 0, iPump, 0, false, -1, otNone, false, -3));
  std::unique_ptr<TS_Object> pP2(Create_Object_In_DB("PD-20", 0, iPump, 0, false, -1, otNone, false, -3));
  const int32_t iP1 = pP1->Get_ID();
  std::cout << "  objects " << iP1 << " " << pP1->Get_Name() << " and " << pP2->Get_ID() << " " << pP2->Get_Name()
            << " of type " << Get_OT_Name(iPump) << "\n";

  Write_Data_String(iName, iP1, "  Pompe doseuse PD-10 ");
  Write_Data_Numerical(iFlow, iP1, 12.5);
  Write_Data_Boolean(iRunning, iP1, true);
  Write_Data_Link(iFed, iP1, "PD-20", true);
  TObjectList More(true);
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
  pMail->Set_Value("atelier@pompes.example;achats@pompes.example");
  Add(pMail, 110, iMail);
  std::string sMessage;
  Write_Data(sMessage, &More, nullptr, true, true);
  std::cout << "  written: a name (trimmed), a flow, a flag, a link by name, a date, notes, a site, two addresses\n";
  Print_Values(iPump, iP1);

  Write_Data_String(iName, iP1, "Pompe doseuse PD-10 bis");
  std::unique_ptr<TMD_Source> pSource(Create_Source(iP1, iName));
  std::unique_ptr<TObjectList> pHistory(Create_OL_Tracking_From_Source(pSource->Get_ID()));
  std::cout << "  the name changed; its history on source " << pSource->Get_ID() << " (source object "
            << Get_Object_Name(pSource->Get_ID_Object_Source()) << "):\n";
  for (TObject* pObject : *pHistory) {
    auto* p = dynamic_cast<TMD_Tracking*>(pObject);
    std::cout << "    change of kind " << static_cast<int>(p->Get_Action_Type()) << " by object "
              << p->Get_ID_Object_User() << ": " << p->Get_Comments() << "\n";
  }
  Write_Data_Numerical(iFlow, iP1, std::numeric_limits<double>::quiet_NaN());
  std::cout << "  the flow deleted by writing no number:\n";
  Print_Values(iPump, iP1);
  Delete_Data(iP1, -3);
  std::cout << "  every value and link of " << Get_Object_Name(iP1) << " deleted:\n";
  Print_Values(iPump, iP1);
}

// The administrator logs in through its alias, in English, with the password
// the installer was given (LUMDEN_ADMIN_PASSWORD); its session ends at unload.
void Show_Administrator_Login(int32_t AID_English) {
  const char* sPassword = std::getenv("LUMDEN_ADMIN_PASSWORD");
  if (!sPassword || !*sPassword) {
    std::cout << "Login skipped (no LUMDEN_ADMIN_PASSWORD)\n";
    return;
  }
  int32_t iID_User = 0;
  std::string sMessage;
  const int32_t iCode = Authentificate("KORVAL\\Admin", sPassword, iID_User, sMessage, AID_English, false);
  std::cout << "Login as the administrator: " << iCode << (sMessage.empty() ? "" : " - " + sMessage) << "\n";
  if (iCode != 0) return;
  std::cout << "  active user " << Get_Active_User_ID() << " " << Get_Active_User_Name() << " (login "
            << Get_Active_User_Login() << "), object " << Get_Active_User_ID_Object() << ", language "
            << Get_Active_Language_Code() << ", trash mode " << (Get_Trash_Mode() ? "on" : "off") << "\n";
  std::cout << "  [en] " << EUser_Already_Connected().Message() << "\n";
  std::cout << "  [en] " << EPassword_Not_Changed().Message() << "\n";
  std::cout << "Structure cache, as the administrator sees it:\n";
  Show_Structure();
  std::cout << "Values read back:\n";
  Show_Values_Read();
  Show_Object_Data();
  Show_Calendar();
  // A user is also an object of the users type: the object first, then the user.
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB("Marie Curie", 0, Get_ID_OT_User(), 0, false, -1, otNone, false, -3));
  std::unique_ptr<TRM_User> pUser(Create_User(0));
  pUser->Set_Name("Marie Curie");
  pUser->Set_Login(Get_Unique_Login("Marie Curie"));
  pUser->Set_Password(Get_Generated_Password(pUser->Get_Login()));
  pUser->Set_ID_Object(pObject->Get_ID());
  pUser->Write();
  const int32_t iID_Group = Write_New_Users_Group(Get_Unique_Users_Group_Name("Chimistes"));
  Bind_Users_Group_And_User(iID_Group, pUser->Get_ID());
  std::cout << "  user " << pUser->Get_ID() << " " << pUser->Get_Login() << " with object " << pObject->Get_ID()
            << ", bound to group " << iID_Group << ": "
            << (Test_Binding_Between_User_And_Users_Group(pUser->Get_ID(), iID_Group) ? "yes" : "no") << "\n";
  Show_Knowledge_Base();
  Show_Text_Search();
  Show_Statistics();
  Show_Workflow_Tasks();
  Show_Attribute_Sets();
  Show_Requirement_Lists();
  Show_Data_Manager();
  Show_Tables();
  Show_Models();
  Show_Extractions();
  Show_Library_Documents();
  Show_Exportations();
  Show_Choice_Guides();
  Show_Selection();
  Show_Importation();
  Show_Trash();
}

// The administrator that the installer made, a new group, a generated
// password and a login made unique.
void Show_Users() {
  std::unique_ptr<TObjectList> pUsers(Create_OL_User(true));
  for (TObject* pObject : *pUsers) {
    auto* p = static_cast<TRM_User*>(pObject);
    std::cout << "  user " << p->Get_ID() << " " << p->Get_Name() << " (login " << p->Get_Login()
              << "), password loaded: " << (p->Get_Password().empty() ? "no" : "yes") << "\n";
  }
  const int32_t iID_Group = Write_New_Users_Group(Get_Unique_Users_Group_Name("Engineers"));
  std::unique_ptr<TRM_User> pUser(Create_User(0));
  pUser->Set_Name("Jean-Pierre Martin");
  pUser->Set_Login(Get_Unique_Login("Jean-Pierre Martin"));
  const std::string sPassword = Get_Generated_Password(pUser->Get_Login());
  pUser->Set_Password(sPassword);
  std::cout << "  group " << iID_Group << " written; a new user's login " << pUser->Get_Login()
            << ", a generated password of " << sPassword.size() << " characters that passes the policy: "
            << (Check_Password_Policy(sPassword) ? "yes" : "no") << "\n";
  try {
    // A user is also an object of the users type, which the object tree creates.
    pUser->Write();
    Bind_Users_Group_And_User(iID_Group, pUser->Get_ID());
    std::cout << "  user " << pUser->Get_ID() << " written and bound: "
              << (Test_Binding_Between_User_And_Users_Group(pUser->Get_ID(), iID_Group) ? "yes" : "no") << "\n";
  } catch (const EDev& e) {
    std::cout << "  the user is not written yet: " << e.Message() << "\n";
  }
  std::cout << "  administrator bound to group " << iID_Group << ": "
            << (Test_Binding_Between_User_And_Users_Group(1, iID_Group) ? "yes" : "no") << "\n";
}

// Values of a few objects written through the typed factories, then read back
// in one call and shown through the typed getters.
void Show_Values_Read() {
  std::unique_ptr<TS_Object_Type> pValve(Create_Object_Type());
  pValve->Set_Name("Vanne");
  pValve->Write();
  std::unique_ptr<TS_Link_Type> pLink_Type(Create_Link_Type());
  pLink_Type->Set_Name("Alimente");
  pLink_Type->Set_ID_OT_Source(pValve->Get_ID());
  pLink_Type->Set_ID_OT_Destination(pValve->Get_ID());
  pLink_Type->Set_Multiplicity(true);
  pLink_Type->Set_Multiplicity_Inv(true);
  pLink_Type->Write();
  TObjectList Attributes(true);
  auto Attribute = [&](const std::string& AName, int32_t ATD) {
    auto* p = Create_Attribute();
    p->Set_Name(AName);
    p->Set_TD(ATD);
    p->Set_ID_OT(pValve->Get_ID());
    if (ATD == 121) p->Set_ID_Link_Type(pLink_Type->Get_ID());
    p->Write();
    Attributes.Add(p);
    return p->Get_ID();
  };
  const int32_t iMark = Attribute("Repère", 3), iDiameter = Attribute("Diamètre", 51),
                iTight = Attribute("Étanche", 1), iFeeds = Attribute("Alimente", 121);
  Load_Structure();
  TStringList Valves;
  for (const char* sName : {"V-1", "V-2", "V-3"}) {
    std::unique_ptr<TS_Object> p(Create_Object_In_DB(sName, 0, pValve->Get_ID(), 0, false, -1, otNone, false, -3));
    Valves.Add(std::to_string(p->Get_ID()));
  }
  for (int i = 0; i < Valves.Count(); ++i) {
    const int32_t iValve = std::stoi(Valves[i]);
    for (TD_Data* p : {Create_Data_String(iMark, iValve, "Repère " + std::to_string(i + 1)),
                       Create_Data_Numerical(iDiameter, iValve, 50.0 * (i + 1)),
                       Create_Data_Boolean(iTight, iValve, i != 1)}) {
      std::unique_ptr<TD_Data> Value(p);
      Value->Write();
    }
  }
  std::unique_ptr<TD_Data> Feeds(Create_Data_Link(iFeeds, std::stoi(Valves[0]), "V-2<v>V-3", true));
  static_cast<TD_Data_Link&>(*Feeds).Update_Lists(nullptr);
  Feeds->Write();

  std::unique_ptr<TObjectList> Values(Create_OL_Data(&Attributes, &Valves, false, armLeft_Link, "", ""));
  std::cout << "  " << Values->Count() << " values of " << Valves.Count() << " valves read in one call:\n";
  for (int i = 0; i < Valves.Count(); ++i) {
    const int32_t iValve = std::stoi(Valves[i]);
    const double fDiameter = Get_Data_fValue(Values.get(), iDiameter, iValve, true, NAN);
    std::cout << "  " << Get_Object_Name(iValve) << ": " << Get_Data_sValue(Values.get(), iMark, iValve, true, "-")
              << ", diameter " << DecToStrF_From_Attribute(fDiameter, iDiameter, true, "?") << ", tight "
              << (Get_Data_bValue(Values.get(), iTight, iValve, true, false) ? "yes" : "no");
    if (TStringList* pFed = Get_Data_SL_ID_Object_Linked(Values.get(), iFeeds, iValve, true))
      std::cout << ", feeds objects " << pFed->Delimited_Text(", ");
    std::cout << "\n";
  }
  try {
    Get_Data_bValue(Values.get(), iMark, std::stoi(Valves[0]), true, false);
  } catch (const EAttribute_Not_Boolean& e) {
    std::cout << "  a text read as a boolean (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
  // Deleting the object type deletes its objects with their values.
  pValve->Set_Action(dbaDel);
  pValve->Write();
}

// The structure the active user may see: its object types and their attributes.
void Show_Structure() {
  try {
    Load_Structure();
  } catch (const ENo_User_Connected& e) {
    std::cout << "  not loaded before a user logs in (error " << e.iError_Code << "), loaded flag "
              << (Get_Structure_Loaded() ? "true" : "false") << "\n";
    return;
  }
  std::cout << "  " << Get_OL_OT()->Count() << " object types, " << Get_OL_Attribute_Complete()->Count()
            << " attributes\n";
  for (TObject* pObject : *Get_OL_OT_Standard()) {
    auto* pType = dynamic_cast<TS_Object_Type*>(pObject);
    std::cout << "  " << pType->Get_Name() << " (right " << static_cast<int>(Get_OT_Right(pType->Get_ID()))
              << ")\n";
    for (TObject* pItem : *pType->Get_OL_Attribute()) {
      auto* pAttribute = dynamic_cast<TS_Attribute*>(pItem);
      std::cout << "    " << pAttribute->Get_Name() << " [type code " << Get_Attribute_TD(pAttribute->Get_ID())
                << ", tab " << Get_Attribute_ID_Tab(pAttribute->Get_ID()) << "]\n";
    }
  }
}

void Show_Installation(const std::string& ADir) {
  Initialize_LUMDEN(ADir, Get_Revision_API(), false, true, lacKORVAL_Win);
  std::cout << "\nStarted on " << Get_Dir_KORVAL() << "\n";
  std::cout << "  library build " << Get_Revision_API() << ", database revision " << Get_iDB_Revision(false)
            << "\n";
  std::cout << "  database kind " << Get_DB_Type() << " (embedded file: " << (Get_DB_Type() == dbtACCESS ? "yes" : "no")
            << "), string field maximum " << Get_LUMDEN_StrFieldMaxSize() << "\n";
  std::cout << "  customer resources " << Get_Dir_Customer_Resources() << "\n";
  std::cout << "  resources          " << Get_Dir_Resources() << "\n";
  std::cout << "  archived files     " << Get_Dir_Archived_Files() << "\n";
  std::cout << "  preferences        " << Get_Path_File_Preferences_INI() << "\n";
  std::cout << "  temporary folder   " << Get_Dir_KORVAL_Temp(false) << "\n";
  std::cout << "  icons loaded       " << (Get_IL_OT() ? "yes" : "no") << "\n";
  std::cout << "  at most " << Get_Nb_Max_Data_Displayed() << " values shown, workflow pause "
            << Get_WF_Sleep_Duration() << " ms, language " << Get_Default_Language_Code() << "\n";
  std::cout << "  day 46371 written with the date preference: " << DateTimeToStr2(46371.5) << "\n";
  std::cout << "Units in the database:\n";
  Show_Units_In_Database();
  std::cout << "Metamodel in the database:\n";
  Show_Metamodel_In_Database();
  std::cout << "Objects in the database:\n";
  Show_Object_Tree_In_Database();
  std::cout << "Object lifecycle:\n";
  Show_Object_Lifecycle_In_Database();
  std::cout << "Structure cache:\n";
  Show_Structure();
  std::cout << "Action log in the database:\n";
  Show_Action_Log_In_Database();
  std::cout << "Values in the database:\n";
  Show_Values_In_Database();

  std::cout << "Users and groups:\n";
  Show_Users();
  Show_Administrator_Login(Show_Languages(ADir));
  // A nested transaction reaches the database once.
  LUMDEN_BeginTrans();
  LUMDEN_BeginTrans();
  LUMDEN_CommitTrans();
  LUMDEN_CommitTrans();
  Close_LUMDEN_Connections();
  std::cout << "Connections closed; the library releases the rest when it is unloaded.\n";
}

// A small workbook with one Basic macro that totals column A into C1.
void Write_Demo_Workbook(const std::string& APath) {
  std::ofstream f(APath, std::ios::binary);
  f << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0"
 xmlns:ooo="http://openoffice.org/2004/office" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:scripts><office:script script:language="ooo:Basic"><ooo:libraries><ooo:library-embedded ooo:name="Standard">
<ooo:module ooo:name="Totals"><ooo:source-code>Function Total_Of_Prices(sLabel)
  Dim oSheet As Object, i As Long, t As Double
  oSheet = ThisComponent.Sheets.getByName("Prices")
  For i = 1 To 4
    t = t + oSheet.getCellByPosition(1, i).getValue()
  Next i
  oSheet.getCellByPosition(0, 5).setString(sLabel)
  oSheet.getCellByPosition(1, 5).setValue(t)
  Total_Of_Prices = t
End Function
</ooo:source-code></ooo:module></ooo:library-embedded></ooo:libraries></office:script></office:scripts>
<office:body><office:spreadsheet><table:table table:name="Prices"/></office:spreadsheet></office:body></office:document>
)";
}

void Show_Office() {
  std::string sDir = Get_Dir_KORVAL_Temp(true);
  Write_Demo_Workbook(sDir + "Prices.fods");
  Variant Excel;
  try {
    Start_Excel(sDir + "Prices.fods", false, false, Excel);
  } catch (const EExcel& e) {
    std::cout << "\nOffice automation skipped (error " << e.iError_Code << "): " << e.Message() << "\n";
    return;
  }
  try {
    Variant Sheet = Get_XLS_Worksheet(Excel, "Prices");
    Set_XLS_Range_Text(Sheet, "A1", "Item", 0);
    Set_XLS_Range_Text(Sheet, "B1", "Price", 0);
    const char* sItems[] = {"Pump PX-200", "Piston pump", "Ball valve", "Centrifugal pump"};
    const double fPrices[] = {1250.0, 830.5, 95.25, 1610.0};
    for (int i = 0; i < 4; ++i) {
      Set_XLS_Range_VarRec(Sheet, Get_XLS_Cell_Name(i + 2, 1), TVarRec(sItems[i]), 0);
      Set_XLS_Range_VarRec(Sheet, Get_XLS_Cell_Name(i + 2, 2), TVarRec(fPrices[i]), 0);
    }
    Variant Workbook = Get_XLS_Active_Workbook(Excel);
    Variant Total;
    Execute_XLS_Macro(Excel, Get_Office_Document_Name(Workbook), "Total_Of_Prices", Total, true, {TVarRec("Total")});
    Save_XLS_Workbook(Workbook, sDir + "Prices.xlsx", true);
    Save_XLS_Workbook(Workbook, sDir + "Prices.pdf", true);
    std::cout << "\nOffice automation: the macro Total_Of_Prices returned " << Total.As_Double() << " (cell B6: "
              << Get_XLS_Range_Value(Sheet, "B6").As_Double() << ", last row " << Get_XLS_Last_Row(Sheet) << ")\n";
    std::cout << "  saved " << sDir << "Prices.xlsx and " << sDir << "Prices.pdf\n";
    Quit_Excel(Excel, true, false);
  } catch (...) {
    Quit_Excel(Excel, false, false);
    throw;
  }
}
}  // namespace

// examples/example_workflow.cpp
void Show_Workflow(const std::string& ADir);

int main(int argc, char** argv) {
  try {
    Show_Objects();
    Show_Values();
    if (argc > 1) {
      Show_Installation(argv[1]);
      Show_Office();
      Show_Workflow(argv[1]);
    }
    return 0;
  } catch (const ECoded_Error& e) {
    std::cerr << "Error " << e.iError_Code << ": " << e.Message() << "\n";
  } catch (const Exception& e) {
    std::cerr << "Error: " << e.Message() << "\n";
  }
  return 1;
}
