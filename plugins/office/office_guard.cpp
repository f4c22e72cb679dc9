// Office plug-in: what the guard of every entry point reports, the suite's
// message of a failure (with the one it wraps) handed out as the entry's text.
#include "office/office_guard.h"

namespace office {

std::string Describe(const css::uno::Exception& AError, const css::uno::Any* AInner) {
  std::string s = To_UTF8(AError.Message);
  css::uno::Exception Inner;
  if (AInner && (*AInner >>= Inner)) {
    std::string sInner = To_UTF8(Inner.Message);
    if (!sInner.empty() && sInner != s) s = s.empty() ? sInner : s + "\n" + sInner;
  }
  if (s.empty()) s = "The office suite failed without a message.";
  return s;
}

void Set_Message(char** AMessage, const std::string& AText) {
  if (AMessage) *AMessage = Copy_Text(AText);
}

}  // namespace office
