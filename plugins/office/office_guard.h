// The guard every entry point runs in: whatever fails inside becomes the
// entry's code and message, so that nothing is thrown across the C interface.
#pragma once

#include <com/sun/star/lang/WrappedTargetException.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Exception.hpp>

#include <exception>
#include <string>

#include "office/office_objects.h"

namespace office {

// The suite's message; a wrapped failure (a macro's run-time error) also
// tells the inner one.
std::string Describe(const css::uno::Exception& AError, const css::uno::Any* AInner = nullptr);

void Set_Message(char** AMessage, const std::string& AText);

// Runs the entry's body: 0 when it ends, else the failure's code with its
// message in *AMessage (when given; NULL on success).
template <class F>
int Guarded(char** AMessage, F AFunction) {
  if (AMessage) *AMessage = nullptr;
  try {
    AFunction();
    return 0;
  } catch (const TFailure& e) {
    Set_Message(AMessage, e.what());
    return e.iCode;
  } catch (const css::lang::WrappedTargetException& e) {
    Set_Message(AMessage, Describe(e, &e.TargetException));
    return OFFICE_FAILED;
  } catch (const css::uno::Exception& e) {
    Set_Message(AMessage, Describe(e));
    return OFFICE_FAILED;
  } catch (const std::exception& e) {
    Set_Message(AMessage, e.what());
    return OFFICE_FAILED;
  } catch (...) {
    Set_Message(AMessage, "Unknown failure of the office suite.");
    return OFFICE_FAILED;
  }
}

template <class T>
void Check_Out(T* AOut) {
  if (!AOut) throw TFailure(OFFICE_ARGUMENT, "An out argument is missing.");
}

}  // namespace office
