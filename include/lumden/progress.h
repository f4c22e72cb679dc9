// The host's progress interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/export.h"

// Implemented by the host and registered with the library, which keeps a
// counted reference to it; long operations report through it.
class LUMDEN_API IOut {
 public:
  virtual ~IOut();
  virtual void Start(int32_t AMax, const std::string& AText) = 0;
  // Advances by ASteps (0 only changes the text).
  virtual void Step(int32_t ASteps, const std::string& AText) = 0;
  virtual void Finish() = 0;
};
