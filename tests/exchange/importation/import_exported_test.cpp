// What one installation's XML exportation writes, another installation's
// importation reads back, on the embedded file and on MariaDB: a long text
// past libxml2's default limit of 10,000,000 bytes for one text, exported,
// read by Python's own XML reader, which also gives each object's element as
// a document of its own (as a host splits the exported list), and imported
// into a second new installation with the same structure.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "exchange/exportations/exportations.h"
#include "foundation/installation_fixture.h"
#include "lumden/data_reader.h"
#include "lumden/importation.h"
#include "lumden/object_lifecycle.h"
#include "lumden/type_codes.h"
#include "lumden/write_data.h"
#include "structure/cache/structure_cache.h"
#include "structure/structure_fixture.h"
#include "python_reader.h"
#include "support/administrator_steps.h"
#include "support/layers.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// What both installations are given, in the same order, so that their
// identifiers agree as those of a copied structure do.
struct TStructure {
  int32_t iPump = 0, iNotice = 0, iP1 = 0;
};

// One new installation, on the backend, started and logged in as its administrator.
class TStarted_Installation {
 public:
  TStarted_Installation(TTest_Backend ABackend, const std::string& AName) {
    if (ABackend == TTest_Backend::MariaDB) {
      Data_Source = std::make_unique<TTest_Data_Source>();
      if (!Data_Source->Available()) return;
      Options.sMySQL_DSN = Data_Source->DSN();
    }
    Options.sDir = (fs::path(Temp.Path()) / AName).string();
    Use_Build_Tree_Sources(Options);
    sDir = Create_Installation(Options, sPassword);
  }
  bool Available() const { return !sDir.empty(); }

  void Start() const {
    LUMDEN_Unload();
    Load_Layers_Up_To<tlExchange>({.bXML_Tags = true});
    std::string sMessage;
    ASSERT_EQ(Start_As_Administrator(sDir, sPassword, sMessage), 0) << sMessage;
  }

  // Pumps with a long text, and the pump P-1.
  static TStructure Build() {
    TStructure S;
    S.iPump = New_Administered_Type("Pompe");
    S.iNotice = New_Type_Attribute(S.iPump, "Notice", iTD_Text, false);
    Load_Structure();
    std::unique_ptr<TS_Object> pP1(Create_Object_In_DB("P-1", 0, S.iPump, 0, false, -1, otNone, false, -3));
    S.iP1 = pP1->ID;
    return S;
  }

  // The pump's notice as this installation reads it ("" when none).
  static std::string Notice(const TStructure& S) {
    std::unique_ptr<TObjectList> pValues(
        Create_OL_Data_From_Object(Get_OT_OL_Attribute(S.iPump), S.iP1, false, armLeft_Link));
    return Get_Data_sValue(pValues.get(), S.iNotice, S.iP1, true, "");
  }

  TTemp_Folder Temp{"lumden_exported"};
  std::unique_ptr<TTest_Data_Source> Data_Source;
  TInstallation_Options Options;
  std::string sDir, sPassword;
};

// Python's XML reader (expat) on the exported file: for each object, its name
// and its notice's length and first and last characters as JSON, and the
// object's element written alone into the folder as "obj_<n>.xml".
TProgram_Run Python_Reading(const std::string& APath, const std::string& AFolder) {
  return Run_Python_Reader("import json, sys\n"
                           "import xml.etree.ElementTree as ET\n"
                           "ns = 'http://www.korval.fr/KORVAL'\n"
                           "ET.register_namespace('', ns)\n"
                           "root = ET.parse(sys.argv[1]).getroot()\n"
                           "for n, obj in enumerate(root.iter('{%s}Obj' % ns)):\n"
                           "    notice = [e.get('sVal') for e in obj.iter('{%s}DTxt' % ns)]\n"
                           "    print(json.dumps([obj.get('sName')] + [[len(v), v[:12], v[-5:]] for v in notice]))\n"
                           "    with open('%s/obj_%d.xml' % (sys.argv[2], n), 'wb') as f:\n"
                           "        f.write(ET.tostring(obj, encoding='utf-8'))\n",
                           {APath, AFolder});
}

class Import_Exported : public testing::TestWithParam<TTest_Backend> {
 protected:
  void TearDown() override {
    LUMDEN_Unload();
    Unload_Data_As_The_Library();
  }
};

TEST_P(Import_Exported, ATextPastTenMillionBytesComesBackWhole) {
  TStarted_Installation First(GetParam(), "first"), Second(GetParam(), "second");
  if (GetParam() == TTest_Backend::MariaDB) LUMDEN_REQUIRE_DATABASE(*First.Data_Source);
  ASSERT_TRUE(First.Available() && Second.Available());
  // Markup characters, a quote and a letter beyond ASCII around 10.5 MB.
  const std::string sNotice = "d\xC3\xA9" "but <&\"> " + std::string(10'500'000, 'x') + " fin";
  ASSERT_GT(sNotice.size(), 10'000'000u);

  TTemp_Folder Out{"lumden_exported_out"};
  std::string sExported;
  ASSERT_NO_FATAL_FAILURE(First.Start());
  const TStructure S = TStarted_Installation::Build();
  {
    TObjectList Values;
    Add_Value<TD_Data_Text>(Values, iTD_Text, S.iNotice, S.iP1)->Set_Value(sNotice);
    std::string sMessage;
    Write_Data(sMessage, &Values, nullptr, true, true);
    ASSERT_EQ(TStarted_Installation::Notice(S), sNotice);
    std::unique_ptr<TE_Exportation> E(Create_Exportation());
    E->sName = "Notices";
    E->Set_ID_OT(S.iPump);
    E->Add_To_Attributes(S.iNotice);
    E->iType = extXML;
    E->bInclude_Date = false, E->bVisible = false, E->bZip = false;
    E->sBase_Filename = "Pompes";
    E->sDir = Out.Path();
    E->Preselect_Objects(S.iP1);
    sExported = E->Execute().As_String();
  }
  ASSERT_TRUE(fs::exists(sExported)) << sExported;

  const TProgram_Run Read = Python_Reading(sExported, Out.Path());
  ASSERT_EQ(Read.iExit, 0) << Read.sErr.substr(0, 2000);
  EXPECT_EQ(Read.sOut, "[\"P-1\", [" + std::to_string(sNotice.size() - 1) + ", \"d\\u00e9but <&\\\"> x\", \"x fin\"]]\n");

  ASSERT_NO_FATAL_FAILURE(Second.Start());
  const TStructure T = TStarted_Installation::Build();
  ASSERT_EQ(T.iPump, S.iPump);
  ASSERT_EQ(T.iNotice, S.iNotice);
  ASSERT_EQ(T.iP1, S.iP1);
  ASSERT_EQ(TStarted_Installation::Notice(T), "");
  int iCode = 0;
  try {
    Import_XML_File(Out.Path() + "/obj_0.xml", 0, ormMixed, false, Out.Path());
  } catch (const ECoded_Error& Error) {
    iCode = Error.iError_Code;
    ADD_FAILURE() << Error.Message().substr(0, 300);
  }
  EXPECT_EQ(iCode, 0);
  const std::string sImported = TStarted_Installation::Notice(T);
  EXPECT_EQ(sImported.size(), sNotice.size());
  EXPECT_TRUE(sImported == sNotice) << sImported.substr(0, 40);
}

LUMDEN_ON_BOTH_BACKENDS(Import_Exported);
}  // namespace
