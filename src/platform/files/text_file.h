// Text files in the encodings that peers on other systems write and read.
#pragma once

#include <string>

enum class TEncoding {
  Absent,       // reading: taken from the byte-order mark, else guessed
  UTF8,         // byte-order mark EF BB BF
  UTF16LE,      // the platform's "Unicode": FF FE
  UTF16BE,      // FE FF
  Windows1252,  // the Western European code page, no byte-order mark
};

// The whole file; false when it cannot be read.
bool Read_File_Bytes(const std::string& APath, std::string& ABytes);
// Replaces the file with the bytes; false when it cannot be written.
bool Write_File_Bytes(const std::string& APath, const std::string& ABytes);

// Bytes to UTF-8 text. With an encoding, its byte-order mark is skipped when
// present. Without one, the byte-order mark tells; a file without one is
// UTF-8 when its bytes are valid UTF-8, else Windows-1252. Bytes that cannot
// be read become U+FFFD, except the five that Windows-1252 leaves undefined,
// which read as the control characters of the same number (as on Windows).
std::string Decode_Text(const std::string& ABytes, TEncoding AEncoding);
// UTF-8 text to bytes in the encoding (UTF-8 when absent), with its byte-order
// mark when asked; characters the encoding lacks become "?".
std::string Encode_Text(const std::string& AText, TEncoding AEncoding, bool AWith_BOM);

// The text as lines (CR LF, CR or LF end a line; a final break adds no empty
// line), each followed by CR LF.
std::string Normalize_Line_Breaks(const std::string& AText);
