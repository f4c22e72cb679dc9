// Pieces of the flat ODF documents the office tests write: the document's
// opening tag up to its version (the caller adds its mimetype and closes the
// tag), the Basic module Module1 of the Standard library, and the plainest
// workbook.
#pragma once

#include <string>

inline constexpr const char* kFlat_ODF_Head =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0")"
    R"( xmlns:ooo="http://openoffice.org/2004/office" office:version="1.3")";

// ASource is written as it is: the caller escapes what XML must not see.
inline std::string Flat_ODF_Basic(const std::string& ASource) {
  return R"(<office:scripts><office:script script:language="ooo:Basic"><ooo:libraries>)"
         R"(<ooo:library-embedded ooo:name="Standard"><ooo:module ooo:name="Module1"><ooo:source-code>)" +
         ASource + "</ooo:source-code></ooo:module></ooo:library-embedded></ooo:libraries></office:script></office:scripts>";
}

// A workbook of one sheet holding one empty cell; with that Basic source as
// its module unless it is empty.
inline std::string Flat_ODF_One_Sheet_Workbook(const std::string& ASheet, const std::string& ABasic) {
  return std::string(kFlat_ODF_Head) + R"( office:mimetype="application/vnd.oasis.opendocument.spreadsheet">)" +
         (ABasic.empty() ? std::string() : Flat_ODF_Basic(ABasic)) +
         R"(<office:body><office:spreadsheet><table:table table:name=")" + ASheet +
         R"("><table:table-row><table:table-cell/></table:table-row></table:table></office:spreadsheet>)"
         R"(</office:body></office:document>)";
}
