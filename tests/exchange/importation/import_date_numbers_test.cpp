// A date value's number as a host imports it from a file, on the embedded
// file and on MariaDB: a text that does not read as a number ("1e999", a
// word) stops the import with 1536 naming the text, the attribute and the
// object, and the stored day stays; an absent or blank number deletes the
// stored date, as it always did; a number with either decimal mark is
// written. A second session reads back what each import left.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "foundation/installation_fixture.h"
#include "lumden/data_reader.h"
#include "lumden/importation.h"
#include "lumden/object_lifecycle.h"
#include "lumden/type_codes.h"
#include "lumden/write_data.h"
#include "structure/cache/structure_cache.h"
#include "support/administrator_steps.h"
#include "support/layers.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 2030-06-15 12:00:00, the day stored before each import.
constexpr double kStored = 47649.5;

struct TDate_Text_Case {
  const char* sName;
  // The element's "fVal" attribute as the file spells it, nullptr: none.
  const char* sText;
  // The code the import raises (0: none) and the date a second session reads (NaN: none).
  int iCode;
  double fRead;
};

const TDate_Text_Case kCases[] = {
    {"too large for a double", "1e999", 1536, kStored},
    {"too small for a double", "1e-400", 1536, kStored},
    {"a word", "demain", 1536, kStored},
    {"hexadecimal", "0x10", 1536, kStored},
    {"absent", nullptr, 0, kNaN},
    {"blank", "  ", 0, kNaN},
    {"empty", "", 0, kNaN},
    {"with a point", "47650.25", 0, 47650.25},
    {"with a comma", "47650,75", 0, 47650.75},
};

class Import_Date_Numbers : public TOn_Both_Backends<Installation> {
 protected:
  void TearDown() override {
    Installation::TearDown();
    Unload_Data_As_The_Library();
  }

  // A new session on the installation, logged in as its administrator.
  void Start_Session() {
    LUMDEN_Unload();
    Load_Layers_Up_To<tlExchange>({.bXML_Tags = true});
    std::string sMessage;
    ASSERT_EQ(Start_As_Administrator(sDir, sAdmin_Password, sMessage), 0) << sMessage;
  }

  // One pump per case with the stored day, under a type with a date attribute.
  void Build() {
    iType = New_Administered_Type("Pompe");
    iRevision = New_Type_Attribute(iType, "Révision", iTD_Date_Only, false);
    Load_Structure();
    for (const TDate_Text_Case& Case : kCases) {
      std::unique_ptr<TS_Object> pPump(
          Create_Object_In_DB(std::string("P-") + Case.sName, 0, iType, 0, false, -1, otNone, false, -3));
      Pumps.push_back(pPump->ID);
      Write_Data_Numerical(iRevision, pPump->ID, kStored);
    }
  }

  // The case's file: a data root with the pump's date value.
  std::string Write_File(const TDate_Text_Case& ACase, int32_t AID_Pump) const {
    const std::string sPath = sRoot.string() + "/revision_" + std::to_string(AID_Pump) + ".xml";
    std::ofstream(sPath) << "<Data xmlns=\"http://www.korval.fr/KORVAL\"><DDate ID_Att=\"" << iRevision
                         << "\" ID_Obj=\"" << AID_Pump << "\""
                         << (ACase.sText ? std::string(" fVal=\"") + ACase.sText + "\"" : std::string()) << "/></Data>";
    return sPath;
  }

  // The pump's date as this session reads it (NaN: none).
  double Read(int32_t AID_Pump) const {
    std::unique_ptr<TObjectList> pValues(
        Create_OL_Data_From_Object(Get_OT_OL_Attribute(iType), AID_Pump, false, armLeft_Link));
    return Get_Data(pValues.get(), iRevision, AID_Pump, true)
               ? Get_Data_fValue(pValues.get(), iRevision, AID_Pump, true, kNaN)
               : kNaN;
  }

  int32_t iType = 0, iRevision = 0;
  std::vector<int32_t> Pumps;
};

TEST_P(Import_Date_Numbers, A_Number_That_Does_Not_Read_Is_Refused_And_The_Stored_Day_Stays) {
  ASSERT_NO_FATAL_FAILURE(Start_Session());
  Build();
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const TDate_Text_Case& Case = kCases[i];
    SCOPED_TRACE(Case.sName);
    std::string sMessage;
    const int iCode = Code_Of([&] {
      try {
        Import_XML_File(Write_File(Case, Pumps[i]), 0, ormMixed, false, "");
      } catch (const ECoded_Error& E) {
        sMessage = E.Message();
        throw;
      }
    });
    EXPECT_EQ(iCode, Case.iCode) << sMessage;
    if (Case.iCode == 0) continue;
    for (const std::string& sNamed : {std::string("\"") + Case.sText + "\"", std::string("(fVal)"),
                                      std::string("\"Révision\""), std::string("\"P-") + Case.sName + "\""})
      EXPECT_NE(sMessage.find(sNamed), std::string::npos) << sNamed << " in " << sMessage;
  }

  ASSERT_NO_FATAL_FAILURE(Start_Session());
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].sName);
    const double fRead = Read(Pumps[i]);
    if (std::isnan(kCases[i].fRead)) {
      EXPECT_TRUE(std::isnan(fRead)) << fRead;
    } else {
      EXPECT_EQ(fRead, kCases[i].fRead);
    }
  }
}

LUMDEN_ON_BOTH_BACKENDS(Import_Date_Numbers);
}  // namespace
