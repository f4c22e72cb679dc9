#include "platform/exception.h"

// Out-of-line destructors anchor the vtables and type info in the library.
Exception::~Exception() = default;
EConvertError::~EConvertError() = default;
EListError::~EListError() = default;
EDatabaseError::~EDatabaseError() = default;
EOSError::~EOSError() = default;
EOleException::~EOleException() = default;
EAbstractError::~EAbstractError() = default;
