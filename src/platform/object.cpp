/*
 * Out-of-line definition; the defaulted body adds nothing of its own.
 */
#include "platform/object.h"

TObject::~TObject() = default;
