// Units and conversions through the object factory, alone and in their list elements.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "foundation/xml/xml_factory.h"
#include "structure/units/units.h"
#include "structure_fixture.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();

class Units_XML : public ::testing::Test {
 protected:
  void SetUp() override { Load_Layers_Up_To<tlStructure>({.bXML_Tags = true}); }
  void TearDown() override { Unload_As_The_Library(); }
};

TEST_F(Units_XML, Units_And_Conversions_Read_Back_Whole_In_Their_Lists) {
  // Each list is written with OLToXML under a list element name and read back through the factory
  // as a TObjectList.
  TObjectList Units(true), Conversions(true);
  auto* pUnit = new TS_Unit();
  pUnit->ID = 4;
  pUnit->sName = "mm";
  Units.Add(pUnit);
  // The factors include a zero offset and a NaN offset, which must read back as different values.
  // All three conversions share ID 7, and the list keeps them all.
  const double Factors[][2] = {{0.1, 0}, {1.8, 32}, {2, NaN}};
  for (auto& F : Factors) {
    auto* p = new TS_Conversion();
    p->ID = 7;
    p->Set_ID_Unit_Src(4);
    p->Set_ID_Unit_Dest(5);
    p->Set_A(F[0]);
    p->Set_B(F[1]);
    Conversions.Add(p);
  }
  std::unique_ptr<TObject> Units_Read(Create_Object_From_XML(OLToXML(&Units, xmlvComplete, "", false, "Units"), ""));
  auto* pUnits = dynamic_cast<TObjectList*>(Units_Read.get());
  ASSERT_NE(pUnits, nullptr);
  auto* pUnit_Read = pUnits->As<TS_Unit>(0);
  ASSERT_NE(pUnit_Read, nullptr);
  EXPECT_EQ(pUnit_Read->ID, 4);
  EXPECT_EQ(pUnit_Read->sName, "mm");
  EXPECT_EQ(pUnit_Read->Get_TD(), -6);

  const std::string sXML = OLToXML(&Conversions, xmlvComplete, "", false, "Convs");
  std::unique_ptr<TObject> Read(Create_Object_From_XML(sXML, ""));
  auto* pList = dynamic_cast<TObjectList*>(Read.get());
  ASSERT_NE(pList, nullptr) << sXML;
  ASSERT_EQ(pList->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* p = pList->As<TS_Conversion>(i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ID, 7);
    EXPECT_EQ(p->Get_TD(), -61);
    EXPECT_EQ(p->Get_ID_Unit_Src(), 4);
    EXPECT_EQ(p->Get_ID_Unit_Dest(), 5);
    EXPECT_DOUBLE_EQ(p->Get_A(), Factors[i][0]);
    // NaN is checked with isnan because NaN never compares equal, even to itself.
    if (std::isnan(Factors[i][1]))
      EXPECT_TRUE(std::isnan(p->Get_B()));
    else
      EXPECT_DOUBLE_EQ(p->Get_B(), Factors[i][1]) << "a zero offset is not lost";
  }
}
}  // namespace
