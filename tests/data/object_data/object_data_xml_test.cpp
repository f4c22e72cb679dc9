// An object's element written into a streamed save without nodes gives the
// bytes of the same object's Add_XML_Node saved with its document: every
// class with a writer path, texts that need escaping, every verbosity the
// streamed save takes, file values with their archived file copied beside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/object_data/object_data_xml.h"
#include "data_fixture.h"
#include "foundation/objects/base_objects.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_vocabulary.h"
#include "lumden/data_files.h"
#include "lumden/data_tables.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/sources.h"
#include "support/temp_folder.h"
#include "test_structure.h"

namespace {
namespace fs = std::filesystem;

// Identifiers installed in the fixture's structure: the object type, a file type, and the file
// attribute tied to that file type.
enum : int32_t { kObject_Type = 1, kFile_Type = 5, kFile_Attribute = 100 };

// Texts the attributes carry as they are: quotes, markup, white space,
// control characters, UTF-8, a bar and a "<br>" the string values change.
const std::vector<std::string> kTexts = {"plain", "\"q\" 'a' <b> & c;", "t\tn\nr\r", "\x01\x1F ctl",
                                         "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", "a|b<br>c ",
                                         "]]> <!-- -->"};

// Reads the whole file in binary, so that the DOM and streamed outputs are compared byte for byte.
std::string File_Text(const std::string& APath) {
  std::ifstream File(APath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// SetUp installs a writable file type and a file attribute on the object type, then sets
// TD_To_XML_Tag as the XML name callback. Saved then produces the same document in two ways for
// comparison.
class Object_Data_XML : public Data_On_Database {
 protected:
  void SetUp() override {
    Data_On_Database::SetUp();
    if (IsSkipped()) return;
    TTest_Structure Structure;
    Structure.Object_Type(kObject_Type, "Pompe");
    Structure.File_Type(kFile_Type, "Free")->bRead_Only = false;
    Structure.Attribute(kFile_Attribute, kObject_Type, 100, "Notice")->ID_File_Type = kFile_Type;
    Structure.Install();
    Set_Callback_XML_Name(TD_To_XML_Tag);
  }

  // The document "Objs" holding the object's element, saved: by its
  // Add_XML_Node and the document's save, or streamed.
  std::string Saved(TID_Object& AObject, TXML_Verbosity AVerbosity, bool AUse_RPath, bool AStreamed) {
    IXML_Document Document;
    Create_XML_Document("Objs", Get_Namespace_KORVAL(), Document);
    const std::string sPath = Folder.Dir() + (AStreamed ? "streamed.xml" : "dom.xml");
    // The streamed and DOM saves write to different files, so the two outputs never overwrite each
    // other. The writer is given Write_Data_XML_Streamed for nested objects, and the top call must
    // report it handled the object.
    if (AStreamed) {
      TXML_Streamed_Save Out(Document, Document->Document_Element(), sPath);
      TXML_Stream_Writer Writer(Out, &Write_Data_XML_Streamed);
      EXPECT_TRUE(Write_Data_XML_Streamed(Writer, AObject, AVerbosity, Files_Dir(), AUse_RPath, ""));
      // Finish is called before the file is read back.
      Out.Finish();
    } else {
      AObject.Add_XML_Node(Document, Document->Document_Element(), AVerbosity, Files_Dir(), AUse_RPath, "");
      Document->Save(sPath);
    }
    return File_Text(sPath);
  }
  // Folder the file values' archived files are copied into when the document is written.
  std::string Files_Dir() const { return Folder.Dir() + "files/"; }

  // Writes a small source file under a name that needs escaping, then builds a file value for
  // attribute kFile_Attribute of object 7. Write() must give it an archived file with a positive
  // ID.
  std::unique_ptr<TD_Data_File> Published_File(const std::string& AName) {
    const fs::path Path = fs::path(Folder.Path()) / "sources" / AName;
    fs::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << "bytes of " << AName;
    std::unique_ptr<TD_Data_File> Value(
        Create_Data_File_For_Publication(kFile_Attribute, 7, Path.string(), true));
    Value->Write();
    return Value;
  }

  TTemp_Folder Folder;
};

// Builds a value of object 7 with the given code, ID and attribute; the caller owns it.
template <class T>
T* Value(int32_t ATD, int32_t AID, int32_t AAttribute) {
  auto* p = new T();
  p->TD = ATD;
  p->ID = AID;
  p->ID_Object = 7;
  p->ID_Attribute = AAttribute;
  return p;
}

std::unique_ptr<TS_Object_Data> Named_Object(int32_t AID, const std::string& AName) {
  auto Object = std::make_unique<TS_Object_Data>();
  Object->ID = AID;
  Object->sName = AName;
  Object->ID_OT = kObject_Type;
  return Object;
}

// For each text, the object is saved at three verbosities, each with relative and absolute paths.
// That makes six DOM and streamed pairs, each of which must match byte for byte.
TEST_P(Object_Data_XML, Streamed_Elements_Are_The_Bytes_Of_Add_XML_Node) {
  std::unique_ptr<TD_Data_File> File = Published_File("Notice & \xC3\xA9t\xC3\xA9's [1].txt");
  ASSERT_GT(File->Get_Archived_File()->ID, 0);
  for (const std::string& sText : kTexts) {
    // The object with one value of each class, a link with its object and
    // one with identifiers only, a file and a source with its object.
    std::unique_ptr<TS_Object_Data> Object = Named_Object(7, sText);
    Object->ID_Parent = 3;
    Object->bParent = true;
    Object->bFolder = true;
    Object->iIcon = 0;
    Object->iOrder = 4;
    Object->fDate_Creation = 45000.125;
    Object->ID_Object_Owner = 2;
    auto* pString = Value<TD_Data_String>(3, 1, 2);
    pString->Set_Value(sText);
    auto* pText = Value<TD_Data_Text>(9, 2, 3);
    pText->Set_Value(sText);
    auto* pURL = Value<TD_Data_URL>(111, 3, 4);
    pURL->Set_Value(sText);
    pURL->Set_View(true);
    auto* pBoolean = Value<TD_Data_Boolean>(1, 4, 5);
    auto* pDate = Value<TD_Data_Date>(80, 5, 6);
    pDate->Set_Value(45001.5);
    // A NaN value stands for a date without value, so that case is written as well.
    auto* pNo_Date = Value<TD_Data_Date>(80, 6, 6);
    pNo_Date->Set_Value(std::numeric_limits<double>::quiet_NaN());
    Object->OL_Data->Add(pString);
    Object->OL_Data->Add(pText);
    Object->OL_Data->Add(pURL);
    Object->OL_Data->Add(pBoolean);
    Object->OL_Data->Add(pDate);
    Object->OL_Data->Add(pNo_Date);
    // Three decimals with codes 50, 51 and 52 get IDs 60, 61 and 62. Code 52 has no unit (0).
    // Extreme and repeating numbers exercise the number text.
    for (int32_t iTD : {50, 51, 52}) {
      auto* pDecimal = Value<TD_Data_Decimal>(iTD, 10 + iTD, 7);
      pDecimal->Set_Min(-0.1);
      pDecimal->Set_Max(1e300);
      pDecimal->Set_Mean(1.0 / 3);
      pDecimal->Set_ID_Unit(iTD == 52 ? 0 : 4);
      Object->OL_Data->Add(pDecimal);
    }
    auto* pLink = Value<TD_Data_Link>(121, 0, 8);
    // One link owns its object, released into the link's list; the next link holds only identifier
    // strings.
    pLink->Get_OL_Object()->Add(Named_Object(20, sText + " linked").release());
    Object->OL_Data->Add(pLink);
    auto* pIDs = Value<TD_Data_Link_Ass>(121, 0, 9);
    pIDs->Get_SL_ID_Object_Lkd()->Add("21");
    pIDs->Get_SL_ID_Object_Lkd()->Add("22");
    Object->OL_Data->Add(pIDs);
    // A copy is added so that File stays owned by the test and can be saved alone after the loop.
    Object->OL_Data->Add(File->Copy());
    // A class without a writer path of its own: built as nodes, then written.
    Object->OL_Data->Add(Value<TD_Data_Table>(6, 30, 10));
    auto* pSource = new TMD_Source();
    pSource->ID = 40;
    pSource->ID_Object = 7;
    pSource->ID_Attribute = 2;
    pSource->ID_Object_Source = 41;
    pSource->Object_Source = Named_Object(41, "Source " + sText);
    Object->OL_Source->Add(pSource);

    for (TXML_Verbosity iVerbosity : {xmlvComplete, xmlvPartial, xmlvOnlyValues})
      for (bool bRelative : {true, false}) {
        const std::string sLabel = sText + " / verbosity " + std::to_string(iVerbosity) + " / " +
                                   (bRelative ? "relative" : "absolute");
        const std::string sDOM = Saved(*Object, iVerbosity, bRelative, false);
        EXPECT_EQ(Saved(*Object, iVerbosity, bRelative, true), sDOM) << sLabel;
        EXPECT_NE(sDOM.find("<DLnk"), std::string::npos) << sDOM;
      }
    // Each value alone too, and the linked and source objects' classes.
    for (TObject* p : *Object->OL_Data) {
      auto& Item = *static_cast<TID_Object*>(p);
      // The table is skipped because the streamed writer returns false for it (see the next test),
      // and Saved expects true.
      if (dynamic_cast<TD_Data_Table*>(&Item)) continue;
      EXPECT_EQ(Saved(Item, xmlvComplete, true, true), Saved(Item, xmlvComplete, true, false)) << sText;
    }
    EXPECT_EQ(Saved(*pSource, xmlvComplete, true, true), Saved(*pSource, xmlvComplete, true, false));
    EXPECT_EQ(Saved(*File->Get_Archived_File(), xmlvComplete, false, true),
              Saved(*File->Get_Archived_File(), xmlvComplete, false, false));
  }
  // The archived file was copied beside the document, under its path.
  const std::string sDOM = Saved(*File, xmlvComplete, true, false);
  EXPECT_NE(sDOM.find("sRPath_File="), std::string::npos) << sDOM;
  bool bCopied = false;
  for (const auto& Entry : fs::recursive_directory_iterator(Files_Dir())) bCopied |= Entry.is_regular_file();
  EXPECT_TRUE(bCopied);
}

// Write_Data_XML_Streamed returns false for a table, leaving it to nodes. Writer.Object with the
// business view throws EXML_DOM_Error.
TEST_P(Object_Data_XML, Classes_Without_A_Writer_Path_And_The_Business_View_Are_Left_To_Nodes) {
  IXML_Document Document;
  Create_XML_Document("Objs", Get_Namespace_KORVAL(), Document);
  TXML_Streamed_Save Out(Document, Document->Document_Element(), Folder.Dir() + "left.xml");
  TXML_Stream_Writer Writer(Out, &Write_Data_XML_Streamed);
  std::unique_ptr<TD_Data_Table> Table(Value<TD_Data_Table>(6, 30, 10));
  EXPECT_FALSE(Write_Data_XML_Streamed(Writer, *Table, xmlvComplete, "", true, ""));
  std::unique_ptr<TS_Object_Data> Object = Named_Object(7, "o");
  EXPECT_THROW(Writer.Object(*Object, xmlvBusiness_View, "", true, ""), EXML_DOM_Error);
  Out.Finish();
}

LUMDEN_ON_BOTH_BACKENDS(Object_Data_XML);
}  // namespace
