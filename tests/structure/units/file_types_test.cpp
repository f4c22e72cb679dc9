// File types: their setters, their XML form through the object factory, and
// their row in the database.
#include "structure/units/file_types.h"

#include <memory>

#include "foundation/xml/xml_factory.h"
#include "structure_fixture.h"

namespace {
// Compares the public name and every setting read through its getter. The ID and the type code are
// not compared, so each test checks those separately where they matter.
void Expect_Same_Settings(TS_File_Type& A, TS_File_Type& B) {
  EXPECT_EQ(A.sName, B.sName);
  EXPECT_EQ(A.Get_Base_Name(), B.Get_Base_Name());
  EXPECT_EQ(A.Get_Base_Name_Modifiable(), B.Get_Base_Name_Modifiable());
  EXPECT_EQ(A.Get_Index_Modifiable(), B.Get_Index_Modifiable());
  EXPECT_EQ(A.Get_File_Index_Type(), B.Get_File_Index_Type());
  EXPECT_EQ(A.Get_Version(), B.Get_Version());
  EXPECT_EQ(A.Get_Date_File(), B.Get_Date_File());
  EXPECT_EQ(A.Get_RDir(), B.Get_RDir());
  EXPECT_EQ(A.Get_Read_Only(), B.Get_Read_Only());
  EXPECT_EQ(A.Get_Title_Index(), B.Get_Title_Index());
  EXPECT_EQ(A.Get_Alpha_Index(), B.Get_Alpha_Index());
  EXPECT_EQ(A.Get_Title_Version(), B.Get_Title_Version());
  EXPECT_EQ(A.Get_Alpha_Version(), B.Get_Alpha_Version());
}

// Every setting away from its default, and the defaults themselves.
std::unique_ptr<TS_File_Type> Every_Setting_Changed() {
  // Returned as a unique_ptr so that it can sit in one array beside a default-constructed object,
  // and each goes through the same round trip.
  auto p = std::make_unique<TS_File_Type>();
  p->sName = "Plans";
  p->Set_Base_Name("plan");
  p->Set_Base_Name_Modifiable(false);
  p->Set_Index_Modifiable(true);
  p->Set_File_Index_Type(fitGlobal);
  p->Set_Version(true);
  p->Set_Date_File(true);
  p->Set_RDir("plans/");
  p->Set_Read_Only(false);
  p->Set_Title_Index("Ind");
  p->Set_Alpha_Index(true);
  p->Set_Title_Version("Ver");
  p->Set_Alpha_Version(true);
  return p;
}

class File_Types : public ::testing::Test {
 protected:
  // Loads the layers up to the structure layer with the XML tag option set, which the factory
  // round trips in this fixture use. TearDown unloads them again, so each test starts from a fresh
  // load.
  void SetUp() override { Load_Layers_Up_To<tlStructure>({.bXML_Tags = true}); }
  void TearDown() override { Unload_As_The_Library(); }
};

TEST_F(File_Types, Base_Name_And_Titles_Lose_Every_Ellipsis) {
  TS_File_Type File_Type;
  // Two ellipses are removed from the base name: "pl...an..." becomes "plan".
  File_Type.Set_Base_Name("pl...an...");
  File_Type.Set_Title_Index("...Index");
  File_Type.Set_Title_Version("V....");
  EXPECT_EQ(File_Type.Get_Base_Name(), "plan");
  EXPECT_EQ(File_Type.Get_Title_Index(), "Index");
  // Four dots lose one run of three and keep the fourth. So what is removed is each "..." run, not
  // every dot.
  EXPECT_EQ(File_Type.Get_Title_Version(), "V.");
  File_Type.Set_RDir("a...b");  // only those three
  EXPECT_EQ(File_Type.Get_RDir(), "a...b");
}

TEST_F(File_Types, Every_Setting_And_Every_Default_Reads_Back_Through_The_Factory) {
  // The default-constructed object is included so that default values must also survive the XML
  // form, not only values that differ from them.
  std::unique_ptr<TS_File_Type> Originals[] = {Every_Setting_Changed(), std::make_unique<TS_File_Type>()};
  for (auto& Original : Originals) {
    const std::string sXML = Original->ToXML(xmlvComplete, "", false, "");
    std::unique_ptr<TObject> Read(Create_Object_From_XML(sXML, ""));
    auto* pRead = dynamic_cast<TS_File_Type*>(Read.get());
    ASSERT_NE(pRead, nullptr) << sXML;
    // -14 is the same type code that Delete_File_Type names as its own in the units tests.
    EXPECT_EQ(pRead->Get_TD(), -14);
    Expect_Same_Settings(*Original, *pRead);
  }
}

// A type's folder stays under the archive folder: plain components only,
// refused with the file-name error when set and when read from XML.
TEST_F(File_Types, The_Folder_Is_Plain_Components_Under_The_Archive_Folder) {
  // Accepted forms include an empty folder, a trailing separator of either kind, mixed separators,
  // dot runs inside a component name, and non-ASCII text with a space. Each is kept exactly as
  // given.
  for (const char* sFolder : {"", "plans", "plans/", "sub\\docs", "sub/docs\\", "a...b", "..a", "é t"}) {
    TS_File_Type File_Type;
    EXPECT_NO_THROW(File_Type.Set_RDir(sFolder)) << sFolder;
    EXPECT_EQ(File_Type.Get_RDir(), sFolder);
  }
  // Refused forms cover parent and current-directory components, rooted and drive-letter paths,
  // empty components from doubled separators, and an embedded NUL. The NUL case is built with an
  // explicit length of 3, because a plain literal would end at the NUL.
  const std::string Refused[] = {"../../x", "..", ".", "a/../b", "a/./b", "/etc", "\\server\\share", "C:\\x",
                                 "c:", "a//b", "a\\\\b", "/", "a//", std::string("a\0b", 3)};
  for (const std::string& sFolder : Refused) {
    TS_File_Type File_Type;
    // "plans" is set first, so the check after the refusal shows that a refused value leaves the
    // previous folder in place.
    File_Type.Set_RDir("plans");
    EXPECT_EQ(Error_Code_Of([&] { File_Type.Set_RDir(sFolder); }), 9) << sFolder;
    EXPECT_EQ(File_Type.Get_RDir(), "plans") << sFolder;
  }
  TS_File_Type Plain;
  Plain.Set_RDir("plans");
  std::string sXML = Plain.ToXML(xmlvComplete, "", false, "");
  ASSERT_NE(sXML.find("sRDir=\"plans\""), std::string::npos) << sXML;
  // 13 is the length of sRDir="plans": 5 for the attribute name, 1 for the equals sign, 2 for the
  // quotes and 5 for the value.
  sXML.replace(sXML.find("sRDir=\"plans\""), 13, "sRDir=\"../plans\"");
  // The same folder rule is applied when reading, so an XML edited to climb out of the folder
  // fails in the factory instead of producing an object.
  EXPECT_EQ(Error_Code_Of([&] { std::unique_ptr<TObject> Read(Create_Object_From_XML(sXML, "")); }), 9) << sXML;
}

// Tests declared with TEST_P on this fixture run once for each backend instantiated at the end of
// the file.
class File_Types_On_Database : public Structure_On_Database {};

TEST_P(File_Types_On_Database, Every_Column_Is_Written_Read_Back_Updated_And_Deleted) {
  auto Original = Every_Setting_Changed();
  // The base name is padded here so the read-back can show the trimming. Original is set back to
  // "plan" afterwards, so the full comparison does not fail on that one field.
  Original->Set_Base_Name(" plan ");
  Original->Write();
  ASSERT_GT(Original->ID, 0);
  const std::string sSelect =
      "SELECT ID_S_File_Type, sName, sBase_Name, bBase_Name_Modifiable, bIndex_Modifiable, iFile_Index_Type, "
      "bVersion, bDate_File, sRDir, bRead_Only, sTitle_Index, bAlpha_Index, sTitle_Version, bAlpha_Version "
      "FROM S_File_Type";
  auto Read = Read_Row<TS_File_Type>(sSelect);
  EXPECT_EQ(Read->ID, Original->ID);
  EXPECT_EQ(Read->Get_Base_Name(), "plan");  // trimmed when read
  Original->Set_Base_Name("plan");
  Expect_Same_Settings(*Original, *Read);

  // An update of a row with the same ID writes every column. So all the changed settings return to
  // their defaults in the row, not only the name.
  TS_File_Type Defaults;
  Defaults.ID = Original->ID;
  Defaults.sName = "Plans";
  Defaults.iAction = dbaModif;
  Defaults.Write();
  auto Updated = Read_Row<TS_File_Type>(sSelect);
  Expect_Same_Settings(Defaults, *Updated);

  // After a delete the action stays dbaDel, unlike an insert or an update, which leave dbaNone.
  Updated->Set_Action(dbaDel);
  Updated->Write();
  EXPECT_EQ(Updated->Get_Action(), dbaDel);
  EXPECT_EQ(Count("S_File_Type"), 0);
}

LUMDEN_ON_BOTH_BACKENDS(File_Types_On_Database);
}  // namespace
