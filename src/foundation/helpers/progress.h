// The host's progress interface and the calls that accept its absence.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/progress.h"
#include "platform/export.h"

// Each does nothing when no interface is given.
void Out_Start(const std::shared_ptr<IOut>& AOut, int32_t AMax, const std::string& AText);
void Out_Step(const std::shared_ptr<IOut>& AOut, int32_t ASteps, const std::string& AText = "");
void Out_Finish(const std::shared_ptr<IOut>& AOut);
