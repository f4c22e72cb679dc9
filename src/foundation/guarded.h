// Runs a release step so that its failure does not keep the next ones from running.
#pragma once

template <class TStep>
void Guarded(TStep AStep) {
  try {
    AStep();
  } catch (...) {
    // Each release runs whatever the one before did.
  }
}
