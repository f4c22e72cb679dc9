// The common root of the objects that lists hold.
#pragma once

#include "lumden/export.h"

// Object lists and string lists hold pointers to TObject, so that any class of
// the library can travel in them and be freed through its virtual destructor.
class LUMDEN_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject();
};

// A class reference: tells whether an object is of a class or of a subclass.
// Written Class_Of<TTree_Object>() where a class is asked for.
using TClass = bool (*)(const TObject*);

template <class T>
TClass Class_Of() {
  return [](const TObject* AObject) { return dynamic_cast<const T*>(AObject) != nullptr; };
}
