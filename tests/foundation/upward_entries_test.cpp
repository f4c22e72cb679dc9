// Calling an upward entry: filled, empty while its filling layer is loaded
// (a forgotten fill), empty while that layer is not built.
#include <gtest/gtest.h>

#include <string>

#include "foundation/foundation_subsystem.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/subsystems.h"
#include "foundation/upward/upward_entries.h"

namespace {
// Clearing before and after means every test starts with no subsystem registered. Both entries
// belong to the layer "upper" and differ only in what they do while that layer is absent.
class Upward_Entry_Calls : public testing::Test {
 protected:
  void SetUp() override { Clear_Subsystems(); }
  void TearDown() override { Clear_Subsystems(); }
  TUpward_Entry<int(int)> Nothing{"Test().Nothing", "upper", ueNothing};
  TUpward_Entry<std::string()> Not_Available{"Test().Not_Available", "upper", ueNot_Available};
};

// Gives the EDev message, or "no error". Any other exception goes on to the test.
std::string Message_Of(const std::function<void()>& ACall) {
  try {
    ACall();
  } catch (const EDev& e) {
    return e.Message();
  }
  return "no error";
}

// With "upper" unregistered, a ueNothing entry returns its type's default value (0 here) and is
// not reached, while a ueNot_Available entry raises EDev naming the entry.
TEST_F(Upward_Entry_Calls, An_Entry_Of_A_Layer_Not_Built_Does_What_Its_Row_Says) {
  EXPECT_EQ(Nothing(3), 0);
  EXPECT_FALSE(Nothing.Reached());
  std::string sMessage = Message_Of([&] { Not_Available(); });
  EXPECT_NE(sMessage.find("Test().Not_Available"), std::string::npos) << sMessage;
  EXPECT_NE(sMessage.find("not available yet"), std::string::npos) << sMessage;
}

TEST_F(Upward_Entry_Calls, An_Empty_Entry_Of_A_Registered_Layer_Raises_And_A_Filled_One_Runs) {
  TSubsystem Upper;
  Upper.sName = "upper";
  Register_Subsystem(std::move(Upper));
  // Once a subsystem named "upper" is registered, an unfilled entry is reached and raises an error
  // naming both the entry and the layer.
  EXPECT_TRUE(Nothing.Reached());
  std::string sMessage = Message_Of([&] { Nothing(3); });
  EXPECT_NE(sMessage.find("Test().Nothing"), std::string::npos) << sMessage;
  EXPECT_NE(sMessage.find("upper"), std::string::npos) << sMessage;
  // Assigning a callable fills the entry: 3 gives 6.
  Nothing = [](int A) { return A * 2; };
  EXPECT_EQ(Nothing(3), 6);
  // Clearing the subsystems empties every entry, this one included.
  Clear_Subsystems();
  EXPECT_FALSE(Nothing.Filled());
  EXPECT_EQ(Nothing(3), 0);
}

TEST_F(Upward_Entry_Calls, Every_Live_Entry_Is_Listed_Once_Copies_Included) {
  auto Count = [](const char* AName) {
    int i = 0;
    for (const TUpward_Entry_Base* p : Upward_Entries()) i += std::string(p->Name()) == AName;
    return i;
  };
  EXPECT_EQ(Count("Test().Nothing"), 1);
  {
    // A copy lists itself on construction and unlists itself when destroyed, so the count goes 1,
    // 2, 1.
    TUpward_Entry<int(int)> Copy = Nothing;
    EXPECT_EQ(Count("Test().Nothing"), 2);
  }
  EXPECT_EQ(Count("Test().Nothing"), 1);
}
}  // namespace
