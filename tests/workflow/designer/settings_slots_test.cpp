// The application credential: a setting of the configuration file beside the
// workflow address, its operations after those hosts already call.
#include <gtest/gtest.h>

#include "foundation/startup/korval_settings.h"
#include "platform/xml/xml_dom.h"
#include "support/slot_order.h"

namespace {
// Expect_In_Order starts at the slot right after Write, so the credential setter and then its
// getter must take the next two slots; a virtual added between them moves the check.
TEST(Workflow_Settings, The_Credential_Operations_Come_After_Write) {
  using K = TA_KORVAL_Connection_Settings;
  Expect_In_Order("TA_KORVAL_Connection_Settings", Slot(&K::Write) + 1,
                  {Slot(&K::Set_WF_Application_Credential), Slot(&K::Get_WF_Application_Credential)});
}

TEST(Workflow_Settings, The_Credential_Goes_Into_The_File_And_Back_Empty_By_Default) {
  TA_KORVAL_Connection_Settings Settings;
  EXPECT_EQ(Settings.Get_WF_Application_Credential(), "");
  Settings.Set_URL_Workflow("http://wf.example/");
  // The ampersand and quotes make the round trip show that To_Plain_XML escapes them and that the
  // reading constructor gives them back unchanged.
  Settings.Set_WF_Application_Credential("k&y \"1\"");
  IXML_Document Document = TXML_Document::Create();
  ASSERT_TRUE(Document->Load_XML(Settings.To_Plain_XML()));
  TA_KORVAL_Connection_Settings Read(Document->Document_Element());
  EXPECT_EQ(Read.Get_URL_Workflow(), "http://wf.example/");
  EXPECT_EQ(Read.Get_WF_Application_Credential(), "k&y \"1\"");
  // Settings read from an empty node still give an empty credential.
  TA_KORVAL_Connection_Settings Empty(TXML_Node{});
  EXPECT_EQ(Empty.Get_WF_Application_Credential(), "");
}
}  // namespace
