/*
 * Checks that the Out_ helpers pass each start, step and finish call to the host's IOut in the
 * order made, and that every helper accepts an empty interface pointer.
 */
#include "foundation/helpers/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TRecording_Out : public IOut {
 public:
  void Start(int32_t AMax, const std::string& AText) override { vCalls.push_back("start " + std::to_string(AMax) + " " + AText); }
  void Step(int32_t ASteps, const std::string& AText) override { vCalls.push_back("step " + std::to_string(ASteps) + " " + AText); }
  void Finish() override { vCalls.push_back("finish"); }
  std::vector<std::string> vCalls;
};

TEST(Progress, Calls_Reach_The_Host_And_An_Absent_Interface_Is_Allowed) {
  auto Out = std::make_shared<TRecording_Out>();
  std::shared_ptr<IOut> rOut = Out;
  Out_Start(rOut, 10, "Loading");
  Out_Step(rOut, 0, "Types");
  // With no text the step arrives with an empty one, so the recorded line ends in a space.
  Out_Step(rOut, 3);
  Out_Finish(rOut);
  EXPECT_EQ(Out->vCalls, (std::vector<std::string>{"start 10 Loading", "step 0 Types", "step 3 ", "finish"}));

  const std::shared_ptr<IOut> rNone;
  Out_Start(rNone, 10, "x");
  Out_Step(rNone, 1, "y");
  Out_Finish(rNone);
}

}  // namespace
