// The errors of objects (codes 513-521, 534, 536, 3354, 3357).
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/export.h"

// 513.
class LUMDEN_API EObject_Empty_Name : public ELUMDEN {
 public:
  EObject_Empty_Name();
  ~EObject_Empty_Name() override;
};

// 514: the creation of the named object failed, with the cause's message.
class LUMDEN_API EObject_Creation : public ELUMDEN {
 public:
  EObject_Creation(const std::string& AObject_Name, const std::string& AMessage);
  ~EObject_Creation() override;
};

// 515.
class LUMDEN_API EObject_Parent_Not_Found : public ELUMDEN {
 public:
  EObject_Parent_Not_Found();
  ~EObject_Parent_Not_Found() override;
};

// 516: the parent of the object changed meanwhile.
class LUMDEN_API EObject_Parent_Modified : public ELUMDEN {
 public:
  // The name read from the database (Get_Object_Name).
  explicit EObject_Parent_Modified(int32_t AID_Object);
  explicit EObject_Parent_Modified(const std::string& AObject_Name);
  ~EObject_Parent_Modified() override;
};

// 517.
class LUMDEN_API EObject_Sibling_Not_Found : public ELUMDEN {
 public:
  EObject_Sibling_Not_Found();
  ~EObject_Sibling_Not_Found() override;
};

// 518: the object does not exist (or no longer).
class LUMDEN_API EObject_Not_Found : public ELUMDEN {
 public:
  explicit EObject_Not_Found(const std::string& AName);
  EObject_Not_Found(int32_t AID_Object, const std::string& AName);
  ~EObject_Not_Found() override;
};

// 519: the object stands for a user.
class LUMDEN_API EObject_User : public ELUMDEN {
 public:
  EObject_User();
  explicit EObject_User(const std::string& AObject_Name);
  ~EObject_User() override;
};

// 520: the name holds a forbidden sequence.
class LUMDEN_API EObject_Name_Incorrect : public ELUMDEN {
 public:
  explicit EObject_Name_Incorrect(const std::string& AName);
  ~EObject_Name_Incorrect() override;
};

// 521: the name is taken in an object type that requires distinct names.
class LUMDEN_API EObject_Name_Already_Used : public ELUMDEN {
 public:
  explicit EObject_Name_Already_Used(const std::string& AName);
  ~EObject_Name_Already_Used() override;
};

// 534.
class LUMDEN_API EObject_Type_Not_Found : public ELUMDEN {
 public:
  explicit EObject_Type_Not_Found(int32_t AID_Object_Type);
  ~EObject_Type_Not_Found() override;
};

// 536: the user may not delete some objects (or the named one).
class LUMDEN_API EObjects_Not_Deletable : public ELUMDEN {
 public:
  EObjects_Not_Deletable();
  explicit EObjects_Not_Deletable(const std::string& AObject_Name);
  ~EObjects_Not_Deletable() override;
};

// 3354: an object-data operation called before its initialisation.
class LUMDEN_API EObject_Data_Not_Initialized : public EDev {
 public:
  explicit EObject_Data_Not_Initialized(const std::string& AFunction_Name);
  ~EObject_Data_Not_Initialized() override;
};

// 3357: a deletion of objects of several object types.
class LUMDEN_API EDelete_Objects_Many_OTs : public EDev {
 public:
  EDelete_Objects_Many_OTs();
  ~EDelete_Objects_Many_OTs() override;
};

// Exported. A new 516 error for the object, returned and not raised; the caller owns it.
LUMDEN_EXPORT EObject_Parent_Modified* Creer_Instance_Erreur_Parente_Modifiee(int32_t AID_Object);
