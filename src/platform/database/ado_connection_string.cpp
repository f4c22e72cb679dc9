#include "platform/database/ado_connection_string.h"

#include <algorithm>
#include <cctype>

#include "platform/database/ado_values.h"
#include "platform/platform_state.h"
#include "platform/exception.h"

namespace {
bool Same_Ascii_Text(const std::string& A, const std::string& B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

std::string Lower_Ascii(std::string AText) {
  for (char& c : AText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return AText;
}

// How the driver behind a connection string reads a braced value.
enum class TODBC_Reader {
  // FreeTDS ends a braced value at the first "};" and keeps "}}" as two
  // characters; the driver manager ends it at a lone "}". Both agree only on
  // braced values without "}" (Oracle's driver is held to the same rule).
  orNo_Brace_Inside,
  // MariaDB reads "}}" as one "}", as the driver manager does, and trims
  // blanks off every value, braced or not.
  orDoubled_Brace_Trimmed
};

// An ODBC attribute value as AReader reads it back: bare when it holds no
// separator, else braced (and followed by ";", since FreeTDS keeps the closing
// brace of a value that ends the string). Raises EDatabaseError for a value
// the driver cannot be given whole; the message names the item, never the value.
std::string ODBC_Value(const std::string& AName, const std::string& AValue, TODBC_Reader AReader) {
  auto Refuse = [&](const std::string& AWhy) {
    throw EDatabaseError("The " + AName + " item of the connection cannot be given to the ODBC driver: " + AWhy);
  };
  if (AReader == TODBC_Reader::orDoubled_Brace_Trimmed) {
    if (Trim_Blanks(AValue) != AValue) Refuse("the driver drops blanks at the beginning and end of a value.");
    if (AValue.find_first_of(";{}=") == std::string::npos) return AValue;
    std::string sResult = "{";
    for (char c : AValue) {
      sResult += c;
      if (c == '}') sResult += '}';
    }
    return sResult + "}";
  }
  const bool bNeeds_Braces = AValue.find(';') != std::string::npos || AValue.starts_with('{');
  if (!bNeeds_Braces) return AValue;
  if (AValue.find('}') != std::string::npos)
    Refuse("the driver cannot read a value holding \"}\" together with \";\" or a leading \"{\".");
  return "{" + AValue + "};";
}

void Add_ODBC_Item(std::string& AResult, const std::string& AName, const std::string& AValue, TODBC_Reader AReader) {
  if (!AResult.empty() && AResult.back() != ';') AResult += ';';
  AResult += AName + "=" + ODBC_Value(AName, AValue, AReader);
}

// Driver names are braced always, as drivers' own documentation writes them.
void Add_ODBC_Driver(std::string& AResult, const std::string& AName, TODBC_Reader AReader) {
  if (AReader == TODBC_Reader::orNo_Brace_Inside && AName.find('}') != std::string::npos)
    throw EDatabaseError("The ODBC driver name \"" + AName + "\" cannot hold \"}\".");
  std::string sBraced;
  for (char c : AName) {
    sBraced += c;
    if (c == '}') sBraced += '}';
  }
  if (!AResult.empty() && AResult.back() != ';') AResult += ';';
  AResult += "DRIVER={" + sBraced + "}";
}

bool Has_ODBC_Item(const std::string& AODBC_String, const std::string& AName) {
  std::string sLower = ";" + Lower_Ascii(AODBC_String);
  std::string sKey = Lower_Ascii(AName);
  size_t iPos = 0;
  while ((iPos = sLower.find(';', iPos)) != std::string::npos) {
    ++iPos;
    size_t iEq = sLower.find('=', iPos);
    if (iEq != std::string::npos && Trim_Blanks(sLower.substr(iPos, iEq - iPos)) == sKey) return true;
  }
  return false;
}

void Add_Secret(TDB_Target& ATarget, const std::string& ASecret) {
  if (!ASecret.empty()) ATarget.Secrets.push_back(ASecret);
}

// The items of an ADO connection string that the providers read.
struct TADO_Connection_Items {
  std::vector<TADO_Item> Parsed;
  std::string sProvider, sData_Source, sUser, sPassword, sCatalog, sExtended;

  explicit TADO_Connection_Items(const std::string& AConnection_String)
      : Parsed(Parse_ADO_Connection_String(AConnection_String)),
        sProvider(Get_ADO_Item(Parsed, "Provider")),
        sData_Source(Get_ADO_Item(Parsed, "Data Source")),
        sUser(Get_ADO_Item(Parsed, "User ID")),
        sPassword(Get_ADO_Item(Parsed, "Password")),
        sCatalog(Get_ADO_Item(Parsed, "initial catalog")),
        sExtended(Get_ADO_Item(Parsed, "Extended Properties")) {}
  void Require_Data_Source() const {
    if (sData_Source.empty() && sExtended.empty())
      throw EDatabaseError("The connection string has no Data Source (provider \"" + sProvider + "\").");
  }
};

bool Is_Provider(const std::string& AProvider_Lower, const char* APrefix) {
  return AProvider_Lower.rfind(APrefix, 0) == 0;
}

// SQL Server through FreeTDS.
std::string SQL_Server_ODBC_String(const TADO_Connection_Items& AItems) {
  AItems.Require_Data_Source();
  std::string sODBC;
  const TODBC_Reader R = TODBC_Reader::orNo_Brace_Inside;
  Add_ODBC_Driver(sODBC, ODBC_Driver_Names().sSQL_Server, R);
  // "host,port" is the SQL Server form of a port; FreeTDS wants it apart.
  const size_t iComma = AItems.sData_Source.find(',');
  if (iComma != std::string::npos) {
    Add_ODBC_Item(sODBC, "SERVER", std::string(Trim_Blanks(AItems.sData_Source.substr(0, iComma))), R);
    Add_ODBC_Item(sODBC, "PORT", std::string(Trim_Blanks(AItems.sData_Source.substr(iComma + 1))), R);
  } else {
    Add_ODBC_Item(sODBC, "SERVER", AItems.sData_Source, R);
  }
  if (!AItems.sCatalog.empty()) Add_ODBC_Item(sODBC, "DATABASE", AItems.sCatalog, R);
  Add_ODBC_Item(sODBC, "UID", AItems.sUser, R);
  Add_ODBC_Item(sODBC, "PWD", AItems.sPassword, R);
  return sODBC;
}

// The MySQL kind through ODBC: the site's whole ODBC string, the driver with
// the server, or a data source.
std::string MySQL_ODBC_String(const TADO_Connection_Items& AItems, TDB_Target& ATarget) {
  if (Get_ADO_Item(AItems.Parsed, "Server").empty()) AItems.Require_Data_Source();
  std::string sODBC;
  const TODBC_Reader R = TODBC_Reader::orDoubled_Brace_Trimmed;
  const std::string sServer = Get_ADO_Item(AItems.Parsed, "Server");
  if (!AItems.sExtended.empty()) {
    sODBC = AItems.sExtended;  // a whole ODBC string given by the site
    Add_Secret(ATarget, AItems.sExtended);
  } else if (AItems.sData_Source.empty() && !sServer.empty()) {
    // No data source defined: the MySQL driver setting with the server.
    Add_ODBC_Driver(sODBC, ODBC_Driver_Names().sMySQL, R);
    Add_ODBC_Item(sODBC, "SERVER", sServer, R);
    const std::string sPort = Get_ADO_Item(AItems.Parsed, "Port");
    if (!sPort.empty()) Add_ODBC_Item(sODBC, "PORT", sPort, R);
  } else {
    Add_ODBC_Item(sODBC, "DSN", AItems.sData_Source, R);
  }
  if (!AItems.sCatalog.empty() && !Has_ODBC_Item(sODBC, "DATABASE"))
    Add_ODBC_Item(sODBC, "DATABASE", AItems.sCatalog, R);
  if (!AItems.sUser.empty()) Add_ODBC_Item(sODBC, "UID", AItems.sUser, R);
  if (!AItems.sPassword.empty()) Add_ODBC_Item(sODBC, "PWD", AItems.sPassword, R);
  // Rows matched, not rows changed: an UPDATE that writes the same value
  // still counts, as on the other databases.
  if (!Has_ODBC_Item(sODBC, "OPTION")) Add_ODBC_Item(sODBC, "OPTION", "2", R);
  return sODBC;
}

// Oracle through its ODBC driver.
std::string Oracle_ODBC_String(const TADO_Connection_Items& AItems) {
  AItems.Require_Data_Source();
  std::string sODBC;
  const TODBC_Reader R = TODBC_Reader::orNo_Brace_Inside;
  Add_ODBC_Driver(sODBC, ODBC_Driver_Names().sOracle, R);
  Add_ODBC_Item(sODBC, "DBQ", AItems.sData_Source, R);
  Add_ODBC_Item(sODBC, "UID", AItems.sUser, R);
  Add_ODBC_Item(sODBC, "PWD", AItems.sPassword, R);
  return sODBC;
}

}  // namespace

std::vector<TADO_Item> Parse_ADO_Connection_String(const std::string& AConnection_String) {
  std::vector<TADO_Item> Items;
  const std::string& s = AConnection_String;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    // Name: up to "=" or ";" ("==" stands for a "=" inside the name).
    std::string sName;
    while (i < n && s[i] != ';') {
      if (s[i] == '=') {
        if (i + 1 < n && s[i + 1] == '=') {
          sName += '=';
          i += 2;
          continue;
        }
        break;
      }
      sName += s[i++];
    }
    std::string sValue;
    if (i < n && s[i] == '=') {
      ++i;
      while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      if (i < n && (s[i] == '"' || s[i] == '\'')) {
        const char cQuote = s[i++];
        while (i < n) {
          if (s[i] == cQuote) {
            if (i + 1 < n && s[i + 1] == cQuote) {
              sValue += cQuote;
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          sValue += s[i++];
        }
        // Anything between the closing quote and the next ";" is dropped.
        while (i < n && s[i] != ';') ++i;
      } else {
        size_t iEnd = s.find(';', i);
        if (iEnd == std::string::npos) iEnd = n;
        sValue = Trim_Blanks(s.substr(i, iEnd - i));
        i = iEnd;
      }
    }
    if (i < n && s[i] == ';') ++i;
    sName = std::string(Trim_Blanks(sName));
    if (!sName.empty()) Items.push_back({sName, sValue});
  }
  return Items;
}

std::string Get_ADO_Item(const std::vector<TADO_Item>& AItems, const std::string& AName) {
  for (const TADO_Item& Item : AItems)
    if (Same_Ascii_Text(Item.sName, AName)) return Item.sValue;
  return "";
}

std::string Quote_ADO_Value(const std::string& AValue) {
  // A bare value beginning with "=" would make "name==value", which reads as
  // a name holding "=".
  if (AValue.find_first_of(";\"'") == std::string::npos && Trim_Blanks(AValue) == AValue &&
      !AValue.starts_with('='))
    return AValue;
  std::string sResult = "\"";
  for (char c : AValue) {
    sResult += c;
    if (c == '"') sResult += '"';
  }
  return sResult + "\"";
}

TODBC_Driver_Names& ODBC_Driver_Names() { return Platform_State().ODBC_Driver_Names; }

TDB_Target Resolve_ADO_Connection_String(const std::string& AConnection_String) {
  const TADO_Connection_Items Items(AConnection_String);
  TDB_Target Target;
  Add_Secret(Target, Items.sPassword);
  const std::string sProvider_Lower = Lower_Ascii(Items.sProvider);
  if (Is_Provider(sProvider_Lower, "microsoft.jet.oledb") || Is_Provider(sProvider_Lower, "microsoft.ace.oledb")) {
    if (Items.sData_Source.empty()) throw EDatabaseError("The connection string has no Data Source (database file).");
    Target.iBackend = TDB_Backend::dbbSQLite;
    Target.iDialect = TDB_Dialect::dbdSQLite;
    Target.sBackend_String = Items.sData_Source;
    return Target;
  }

  Target.iBackend = TDB_Backend::dbbODBC;
  if (Is_Provider(sProvider_Lower, "sqloledb")) {
    Target.iDialect = TDB_Dialect::dbdSQLServer;
    Target.sBackend_String = SQL_Server_ODBC_String(Items);
  } else if (Is_Provider(sProvider_Lower, "msdasql")) {
    Target.iDialect = TDB_Dialect::dbdMySQL;
    Target.sBackend_String = MySQL_ODBC_String(Items, Target);
  } else if (Is_Provider(sProvider_Lower, "oraoledb.oracle") || Is_Provider(sProvider_Lower, "msdaora")) {
    Target.iDialect = TDB_Dialect::dbdOracle;
    Target.sBackend_String = Oracle_ODBC_String(Items);
  } else if (Items.sProvider.empty()) {
    throw EDatabaseError("The connection string names no Provider.");
  } else {
    throw EDatabaseError("The provider \"" + Items.sProvider + "\" is not handled.");
  }
  Add_Secret(Target, Target.sBackend_String);
  Add_Secret(Target, AConnection_String);
  std::sort(Target.Secrets.begin(), Target.Secrets.end(),
            [](const std::string& A, const std::string& B) { return A.size() > B.size(); });
  return Target;
}

std::string Scrub_Secrets(const std::string& AText, const std::vector<std::string>& ASecrets) {
  std::string sResult = AText;
  for (const std::string& sSecret : ASecrets) {
    if (sSecret.empty()) continue;
    size_t iPos = 0;
    while ((iPos = sResult.find(sSecret, iPos)) != std::string::npos) {
      sResult.replace(iPos, sSecret.size(), "***");
      iPos += 3;
    }
  }
  // Password items that a driver echoes in another spelling.
  std::string sLower = Lower_Ascii(sResult);
  for (const std::string sKey : {"pwd=", "password="}) {
    size_t iPos = 0;
    while ((iPos = sLower.find(sKey, iPos)) != std::string::npos) {
      const size_t iStart = iPos + sKey.size();
      size_t iEnd = iStart;
      if (iEnd < sResult.size() && sResult[iEnd] == '{') {
        iEnd = sResult.find('}', iEnd);
        iEnd = iEnd == std::string::npos ? sResult.size() : iEnd + 1;
      } else {
        while (iEnd < sResult.size() && sResult[iEnd] != ';' && !std::isspace(static_cast<unsigned char>(sResult[iEnd])))
          ++iEnd;
      }
      sResult.replace(iStart, iEnd - iStart, "***");
      sLower.replace(iStart, iEnd - iStart, "***");
      iPos = iStart + 3;
    }
  }
  return sResult;
}
