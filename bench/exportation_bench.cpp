// The exportation run against the plainest direct code doing the same work,
// on one SQLite file of 20,000 objects with ten simple attributes and a link
// (value_bench_file.h): Execute of a text exportation with header and object
// names, and of an XML exportation, of the first 10,000 and of all 20,000
// objects, against the same values read with the sqlite3 C API (one
// statement per table, the link with the linked object's name) and written
// with fprintf, or with libxml2's text writer. With LUMDEN_BENCH_BACKEND=mariadb
// the same rows on the server, the direct side reading them through ODBC.
#include <benchmark/benchmark.h>
#include <libxml/xmlwriter.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data_bench_session.h"
#include "foundation/database/temp_tables.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_vocabulary.h"
#include "platform/sys_utils.h"
#include "lumden/exportations.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"
#include "value_bench_file.h"

namespace {
std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  if (!pSession)
    pSession = std::make_unique<TData_Bench_Session>(
        "exportation_bench", [](TADOConnection& C) { Fill_Value_Bench(C, "exportation_bench"); },
        [] {
          Create_User_Temp_Tables();
          Load_Structure();
          Set_Callback_XML_Name(TD_To_XML_Tag);
        });
  return *pSession;
}

// The runs' output folder, made again when a run removed it (an XML run's
// own folder may be this one), removed when the program ends.
std::string Out_Dir() {
  struct TOut {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("exportation_bench_" + std::to_string(getpid()));
    TOut() { std::filesystem::create_directories(Path); }
    ~TOut() {
      std::error_code Ignored;
      std::filesystem::remove_all(Path, Ignored);
    }
  };
  static const TOut Out;
  std::filesystem::create_directories(Out.Path);
  return Out.Path.string();
}

std::unique_ptr<TE_Exportation> Exportation(TExportation_Type AType, int ACount) {
  auto E = std::unique_ptr<TE_Exportation>(Create_Exportation());
  E->Set_ID_OT(iMachine);
  for (int a = 1; a <= iLink_Attribute; ++a) E->Add_To_Attributes(a);
  E->iType = AType;
  E->bZip = false;
  E->bVisible = false;
  E->bInclude_Date = false;
  E->bInclude_Header = AType == extText;
  E->sDir = Out_Dir();
  E->sBase_Filename = "Library";
  TStringList IDs;
  for (int o = 1; o <= ACount; ++o) IDs.Add(std::to_string(o));
  E->Preselect_Objects(&IDs);
  return E;
}

void BM_Execute(benchmark::State& State, TExportation_Type AType) {
  Session();
  auto E = Exportation(AType, static_cast<int>(State.range(0)));
  for (auto _ : State) {
    const Variant Result = E->Execute();
    benchmark::DoNotOptimize(Result);
    // The XML run makes a folder of its own each time.
    if (AType == extXML) std::filesystem::remove_all(ExtractFilePath(Result.As_String()));
    // The direct runs write into the output folder (interleaved, they may come next).
    if (AType == extXML) Out_Dir();
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
void BM_Execute_Text(benchmark::State& State) { BM_Execute(State, extText); }
void BM_Execute_XML(benchmark::State& State) { BM_Execute(State, extXML); }

// The values of the first ACount objects, read as plain code would: one row
// of eleven texts per object.
struct TDirect_Object {
  std::string sName;
  std::string Values[iLink_Attribute];
};
// The direct side's statements, the same on both databases.
std::string Direct_Names_SQL(int ACount) {
  return "SELECT ID_Entite, Nom FROM Entite WHERE ID_Entite <= " + std::to_string(ACount) + " ORDER BY ID_Entite";
}
const char* const Text_Tables[] = {"Donnee_Booleen", "Donnee_Chaine", "Donnee_Texte", "Donnee_URL"};
std::string Direct_Text_SQL(const char* ATable, int ACount) {
  return std::string("SELECT ID_Entite, ID_Propriete_Entite, Valeur FROM ") + ATable + " WHERE ID_Entite <= " +
         std::to_string(ACount);
}
std::string Direct_Point_SQL(int ACount) {
  return "SELECT ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne FROM Donnee_Point WHERE "
         "ID_Entite <= " + std::to_string(ACount);
}
std::string Direct_Date_SQL(int ACount) {
  return "SELECT ID_Entite, ID_Propriete_Entite, Valeur FROM Donnee_Date WHERE ID_Entite <= " + std::to_string(ACount);
}
std::string Direct_Link_SQL(int ACount) {
  return "SELECT L.ID_Entite_Source, 11, E.Nom FROM Lien L INNER JOIN Entite E ON E.ID_Entite = "
         "L.ID_Entite_Destination WHERE L.ID_Type_Lien = 1 AND L.ID_Entite_Source <= " + std::to_string(ACount);
}
std::string Point_Text(double AMin, double AMax, double AMean) {
  char sNumber[64];
  std::snprintf(sNumber, sizeof sNumber, "%g<v>%g<v>%g", AMin, AMax, AMean);
  return sNumber;
}
std::string Date_Text(double AValue) {
  char sNumber[64];
  std::snprintf(sNumber, sizeof sNumber, "%g", AValue);
  return sNumber;
}

std::vector<TDirect_Object> Direct_Read(sqlite3* ADB, int ACount) {
  std::vector<TDirect_Object> Objects(static_cast<size_t>(ACount));
  auto Each = [&](const std::string& ASQL, auto AOn_Row) {
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(ADB, ASQL.c_str(), -1, &pStmt, nullptr);
    while (sqlite3_step(pStmt) == SQLITE_ROW) AOn_Row(pStmt);
    sqlite3_finalize(pStmt);
  };
  auto Text = [](sqlite3_stmt* S, int i) {
    const unsigned char* p = sqlite3_column_text(S, i);
    return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
  };
  Each(Direct_Names_SQL(ACount),
       [&](sqlite3_stmt* S) { Objects[static_cast<size_t>(sqlite3_column_int(S, 0) - 1)].sName = Text(S, 1); });
  auto Slot = [&](sqlite3_stmt* S) -> std::string& {
    return Objects[static_cast<size_t>(sqlite3_column_int(S, 0) - 1)]
        .Values[static_cast<size_t>(sqlite3_column_int(S, 1) - 1)];
  };
  for (const char* sTable : Text_Tables)
    Each(Direct_Text_SQL(sTable, ACount), [&](sqlite3_stmt* S) { Slot(S) = Text(S, 2); });
  Each(Direct_Point_SQL(ACount), [&](sqlite3_stmt* S) {
    Slot(S) = Point_Text(sqlite3_column_double(S, 2), sqlite3_column_double(S, 3), sqlite3_column_double(S, 4));
  });
  Each(Direct_Date_SQL(ACount), [&](sqlite3_stmt* S) { Slot(S) = Date_Text(sqlite3_column_double(S, 2)); });
  Each(Direct_Link_SQL(ACount), [&](sqlite3_stmt* S) { Slot(S) = Text(S, 2); });
  return Objects;
}

// The same on the server: each statement's rows read row by row, the keys
// bound, numbers and texts through SQLGetData.
std::vector<TDirect_Object> Direct_Read(TODBC_Direct& ADB, int ACount) {
  std::vector<TDirect_Object> Objects(static_cast<size_t>(ACount));
  SQLINTEGER iObject = 0, iAttribute = 0;
  auto Each = [&](const std::string& ASQL, bool AAttribute, auto AOn_Row) {
    TODBC_Direct::TRows Rows(ADB, ASQL);
    Rows.Bind(1, iObject);
    if (AAttribute) Rows.Bind(2, iAttribute);
    while (Rows.Next()) AOn_Row(Rows);
  };
  auto Slot = [&]() -> std::string& {
    return Objects[static_cast<size_t>(iObject - 1)].Values[static_cast<size_t>(iAttribute - 1)];
  };
  Each(Direct_Names_SQL(ACount), false,
       [&](TODBC_Direct::TRows& R) { Objects[static_cast<size_t>(iObject - 1)].sName = R.Text(2); });
  for (const char* sTable : Text_Tables)
    Each(Direct_Text_SQL(sTable, ACount), true, [&](TODBC_Direct::TRows& R) { Slot() = R.Text(3); });
  Each(Direct_Point_SQL(ACount), true, [&](TODBC_Direct::TRows& R) {
    const double fMin = R.Real(3), fMax = R.Real(4), fMean = R.Real(5);
    Slot() = Point_Text(fMin, fMax, fMean);
  });
  Each(Direct_Date_SQL(ACount), true, [&](TODBC_Direct::TRows& R) { Slot() = Date_Text(R.Real(3)); });
  Each(Direct_Link_SQL(ACount), true, [&](TODBC_Direct::TRows& R) { Slot() = R.Text(3); });
  return Objects;
}

// The direct side's read on the session's database.
std::vector<TDirect_Object> Direct_Read(int ACount) {
  if (Session().On_MariaDB()) return Direct_Read(Session().Direct_ODBC(), ACount);
  return Direct_Read(Session().Direct(), ACount);
}

void BM_Direct_Text(benchmark::State& State) {
  Session();
  const std::string sPath = Out_Dir() + "/Direct.csv";
  for (auto _ : State) {
    const std::vector<TDirect_Object> Objects = Direct_Read(static_cast<int>(State.range(0)));
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (!pFile) {
      State.SkipWithError("cannot write the file");
      break;
    }
    std::fprintf(pFile, "Date :\t46000\r\nAuteur :\tu\r\nType d'Entités :\tType\r\n");
    for (int r = 0; r < 4; ++r) {
      std::fprintf(pFile, "%s", "");
      for (int a = 1; a <= iLink_Attribute; ++a) std::fprintf(pFile, "\tAttribute %d", a);
      std::fprintf(pFile, "\r\n");
    }
    for (const TDirect_Object& O : Objects) {
      std::fprintf(pFile, "%s", O.sName.c_str());
      for (const std::string& s : O.Values) std::fprintf(pFile, "\t%s", s.c_str());
      std::fprintf(pFile, "\r\n");
    }
    std::fclose(pFile);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_Direct_XML(benchmark::State& State) {
  Session();
  const std::string sPath = Out_Dir() + "/Direct.xml";
  const auto X = [](const char* s) { return reinterpret_cast<const xmlChar*>(s); };
  for (auto _ : State) {
    const std::vector<TDirect_Object> Objects = Direct_Read(static_cast<int>(State.range(0)));
    xmlTextWriterPtr pWriter = xmlNewTextWriterFilename(sPath.c_str(), 0);
    xmlTextWriterStartDocument(pWriter, nullptr, "UTF-8", nullptr);
    xmlTextWriterStartElement(pWriter, X("Objs"));
    int iID = 0;
    for (const TDirect_Object& O : Objects) {
      xmlTextWriterStartElement(pWriter, X("Obj"));
      xmlTextWriterWriteAttribute(pWriter, X("ID"), X(std::to_string(++iID).c_str()));
      xmlTextWriterWriteAttribute(pWriter, X("sName"), X(O.sName.c_str()));
      xmlTextWriterStartElement(pWriter, X("Data"));
      for (int a = 0; a < iLink_Attribute; ++a) {
        xmlTextWriterStartElement(pWriter, X("D"));
        xmlTextWriterWriteAttribute(pWriter, X("ID_Att"), X(std::to_string(a + 1).c_str()));
        xmlTextWriterWriteAttribute(pWriter, X("sValue"), X(O.Values[a].c_str()));
        xmlTextWriterEndElement(pWriter);
      }
      xmlTextWriterEndElement(pWriter);
      xmlTextWriterEndElement(pWriter);
    }
    xmlTextWriterEndDocument(pWriter);
    xmlFreeTextWriter(pWriter);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
}  // namespace

BENCHMARK(BM_Execute_Text)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Text)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Execute_XML)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_XML)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
