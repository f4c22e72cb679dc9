// The platform's plain exceptions: a message and nothing else.
#pragma once

#include <exception>
#include <string>

#include "lumden/export.h"

// Root of every exception the library raises. Hosts catch it to read the
// message; coded errors (lumden/coded_error.h) add a numeric code.
class LUMDEN_API Exception : public std::exception {
 public:
  explicit Exception(std::string AMessage) : sMessage(std::move(AMessage)) {}
  ~Exception() override;

  const std::string& Message() const noexcept { return sMessage; }
  void Set_Message(std::string AMessage) { sMessage = std::move(AMessage); }
  const char* what() const noexcept override { return sMessage.c_str(); }

 private:
  std::string sMessage;
};

// A text that cannot be read as the number, boolean or date asked for.
class LUMDEN_API EConvertError : public Exception {
 public:
  using Exception::Exception;
  ~EConvertError() override;
};

// An index outside a list, or a duplicate refused by a string list.
class LUMDEN_API EListError : public Exception {
 public:
  using Exception::Exception;
  ~EListError() override;
};

// An error of the database or of the data-access layer, with the database's
// own message (no code: hosts see it as a plain exception).
class LUMDEN_API EDatabaseError : public Exception {
 public:
  using Exception::Exception;
  ~EDatabaseError() override;
};

// A file or library operation of the platform that failed (plug-in loading).
class LUMDEN_API EOSError : public Exception {
 public:
  using Exception::Exception;
  ~EOSError() override;
};

// A failure reported by a program driven by automation (the office suite),
// with that program's own message.
class LUMDEN_API EOleException : public Exception {
 public:
  using Exception::Exception;
  ~EOleException() override;
};

// A call of an operation that a base class declares and only its subclasses
// implement ("Abstract Error").
class LUMDEN_API EAbstractError : public Exception {
 public:
  EAbstractError() : Exception("Abstract Error") {}
  ~EAbstractError() override;
};
