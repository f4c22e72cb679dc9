// Requirement lists exchanged as XML: the complete form carries every field,
// sub-lists and the preselection, and reads back through the object factory.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "lumden/xml_factory.h"
#include "requirement_lists_fixture.h"

namespace {
using namespace rl_test;

// Uses the database fixture. The round trip ends with a write.
class Requirement_List_XML : public Requirement_Lists_On_Database {};

TEST_P(Requirement_List_XML, A_Complete_Round_Trip_Keeps_The_Tree) {
  // Builds a tree with preselection 12 and 3, a boolean criterion, a Masse range from 10 to 20,
  // and a sub-list with a Débit upper bound of 5.
  auto pList = New_List("Recherche");
  pList->iAggregation_Function = faNote_Max;
  pList->ID_Exportation = 4;
  TStringList IDs;
  for (const char* s : {"12", "3"}) IDs.Add(s);
  pList->Get_Preselection_Criterion()->Set_SL_IDs(&IDs);
  auto* pBool = new TMCS_Criterion();
  pBool->iCriterion_Type = tcPE_Booleen;
  pBool->ID_Attribute = iSealed;
  pBool->iBoolean_Criterion_Type = tcbVrai;
  pList->Add_Criterion(pBool);
  pList->Add_Criterion(Numerical(iMass, nctRange_Max, 10, 20));
  auto* pSub = Create_Requirement_List(0);
  pSub->sName = "Sous-liste";
  pSub->Set_ID_OT(iPump);
  pSub->Add_Criterion(Numerical(iFlow, nctUpper_Bound, 0, 5));
  pList->Add_Sub_RL(pSub);

  const std::string sXML = pList->ToXML(xmlvComplete, "", false, "");
  // The boolean criterion type is written as a number.
  EXPECT_NE(sXML.find("iBool_Val=\"0\""), std::string::npos) << sXML;
  // The preselection is written sorted numerically and joined by '|': 12 and 3 give "3|12".
  EXPECT_NE(sXML.find("sPreselection=\"3|12\""), std::string::npos) << sXML;
  std::unique_ptr<TObject> pObject(Create_Object_From_XML(sXML, ""));
  auto* pRead = dynamic_cast<TMCS_Requirement_List*>(pObject.get());
  ASSERT_NE(pRead, nullptr) << sXML;
  EXPECT_EQ(pRead->sName, "Recherche");
  EXPECT_EQ(pRead->iAggregation_Function, faNote_Max);
  EXPECT_EQ(pRead->ID_OT, iPump);
  EXPECT_EQ(pRead->ID_Exportation, 4);
  ASSERT_NE(pRead->Get_Preselection_Criterion(), nullptr);
  EXPECT_EQ(pRead->Get_Preselection_Criterion()->SL_IDs->Delimited_Text(";"), "3;12");
  // The recursivity type is not written. The reader gives the root rtPreselection.
  EXPECT_EQ(pRead->Get_Preselection_Criterion()->iRecursivity_Type, rtPreselection);  // no XML form
  ASSERT_EQ(pRead->Get_OL_Criterion()->Count(), 2);
  auto* pBool_Read = pRead->Get_OL_Criterion()->As<TMCS_Criterion>(0);
  EXPECT_EQ(pBool_Read->iCriterion_Type, tcPE_Booleen);
  EXPECT_EQ(pBool_Read->iBoolean_Criterion_Type, tcbVrai);
  EXPECT_DOUBLE_EQ(pBool_Read->fWeight, 1.0 / 3);
  auto* pMass = pRead->Get_OL_Criterion()->As<TMCS_Criterion>(1);
  EXPECT_EQ(pMass->fLB_Value, 10);
  EXPECT_EQ(pMass->fUB_Value, 20);
  EXPECT_EQ(pMass->iLB_Type, tbInclusif);
  // bVisible comes back true after the complete form, whereas a criterion read without it comes
  // back false.
  EXPECT_TRUE(pMass->bVisible);
  ASSERT_EQ(pRead->Get_OL_Sub_RL()->Count(), 1);
  auto* pSub_Read = pRead->Get_OL_Sub_RL()->As<TMCS_Requirement_List>(0);
  EXPECT_EQ(pSub_Read->sName, "Sous-liste");
  ASSERT_NE(pSub_Read->Get_Preselection_Criterion(), nullptr);
  ASSERT_EQ(pSub_Read->Get_OL_Criterion()->Count(), 1);
  EXPECT_EQ(pSub_Read->Get_OL_Criterion()->As<TMCS_Criterion>(0)->fUB_Value, 5);

  // What was read writes as it was built.
  pRead->Write();
  std::unique_ptr<TMCS_Requirement_List> pStored(Create_Requirement_List(pRead->ID));
  EXPECT_EQ(pStored->Get_OL_Sub_RL()->Count(), 1);
  EXPECT_EQ(pStored->Get_OL_Criterion()->Count(), 2);
}

TEST_P(Requirement_List_XML, A_Criterion_Without_Weight_Reads_NaN) {
  // A criterion element with no weight, visibility or preselection attributes.
  std::unique_ptr<TObject> pObject(Create_Object_From_XML("<Criterion ID=\"0\" TD=\"-181\" iCT=\"2\"/>", ""));
  auto* p = dynamic_cast<TMCS_Criterion*>(pObject.get());
  ASSERT_NE(p, nullptr);
  // A missing weight reads as NaN, not 0.
  EXPECT_TRUE(std::isnan(p->fWeight));
  EXPECT_FALSE(p->bVisible);
  EXPECT_TRUE(p->SL_IDs->Empty());
}

// Instantiates the XML suite once for each database backend.
LUMDEN_ON_BOTH_BACKENDS(Requirement_List_XML);
}  // namespace
