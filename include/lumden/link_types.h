// Link types: what joins a source object type to a destination object type
// (S_Link_Type), and their deletion with their links.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/type_codes.h"

class TADOQuery;


// A link type (type code -8); its XML element carries only its base fields.
class LUMDEN_API TS_Link_Type : public TNamed_Object {
 public:
  TS_Link_Type();
  TS_Link_Type(const TS_Link_Type& ALink_Type);
  // The current row, positions 0-10; NULL flags are false.
  explicit TS_Link_Type(const TADOQuery& AQuery);
  TS_Link_Type(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Link_Type() override;

  TID_Object* Copy() override;
  virtual void Set_ID_OT_Source(int32_t AID_OT);
  virtual int32_t Get_ID_OT_Source();
  virtual void Set_ID_OT_Destination(int32_t AID_OT);
  virtual int32_t Get_ID_OT_Destination();
  virtual void Set_Multiplicity(bool AMultiplicity);
  virtual bool Get_Multiplicity();
  virtual void Set_Multiplicity_Inv(bool AMultiplicity);
  virtual bool Get_Multiplicity_Inv();
  virtual void Set_Associativity(bool AAssociativity);
  virtual bool Get_Associativity();
  virtual void Set_ID_Object_Filtering(int32_t AID_Object);
  virtual int32_t Get_ID_Object_Filtering();
  virtual void Set_ID_Object_Filtering_Inv(int32_t AID_Object);
  virtual int32_t Get_ID_Object_Filtering_Inv();
  virtual void Set_Transpose(bool ATranspose);
  virtual bool Get_Transpose();
  virtual void Set_Transpose_Inv(bool ATranspose);
  virtual bool Get_Transpose_Inv();
  // Applies the pending action in one nested transaction; a modification
  // leaves the name and the two ends as they were created.
  virtual void Write();

  bool bMultiplicity = false;
  bool bMultiplicity_Inv = false;
  int32_t ID_OT_Source = 0;
  int32_t ID_OT_Destination = 0;
  bool bAssociativity = false;
  int32_t ID_Object_Filtering = 0;
  int32_t ID_Object_Filtering_Inv = 0;
  bool bTranspose = false;
  bool bTranspose_Inv = false;
};

// Exported. A new empty link type (right dbrNone); the caller owns it.
LUMDEN_EXPORT TS_Link_Type* Create_Link_Type();
