/*
 * Reads and writes whole files as bytes and converts between those bytes and UTF-8 text. Every
 * case that is not UTF-8 goes through TIconv, which wraps an iconv handle. Its Convert loop lets a
 * callback choose the replacement and the number of bytes to skip at each sequence it cannot
 * convert. UTF-8 input is checked with Is_Valid_UTF8 and, when broken, rebuilt code point by code
 * point. Line endings are normalised separately.
 */
#include "platform/files/text_file.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/text/ustring.h"

namespace {

const std::string cBOM_UTF8 = "\xEF\xBB\xBF";
const std::string cBOM_UTF16LE = "\xFF\xFE";
const std::string cBOM_UTF16BE = "\xFE\xFF";

// Absent and UTF8 both map to UTF-8.
const char* Charset(TEncoding AEncoding) {
  switch (AEncoding) {
    case TEncoding::UTF16LE: return "UTF-16LE";
    case TEncoding::UTF16BE: return "UTF-16BE";
    case TEncoding::Windows1252: return "WINDOWS-1252";
    default: return "UTF-8";
  }
}

bool Starts_With(const std::string& AText, const std::string& APrefix) {
  return AText.compare(0, APrefix.size(), APrefix) == 0;
}

class TIconv {
 public:
  TIconv(const char* ATo, const char* AFrom) : Handle(iconv_open(ATo, AFrom)) {}
  ~TIconv() {
    if (Valid()) iconv_close(Handle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  // iconv_open reports failure as (iconv_t)-1, not as null.
  bool Valid() const { return Handle != reinterpret_cast<iconv_t>(-1); }

  // Converts the whole input; on a sequence it cannot convert, AOn_Error
  // appends a replacement and tells how many input bytes to skip.
  template <class TOn_Error>
  std::string Convert(const std::string& AInput, TOn_Error AOn_Error) {
    std::string sOutput;
    char* rIn = const_cast<char*>(AInput.data());
    size_t iIn_Left = AInput.size();
    char vBuffer[4096];
    while (iIn_Left > 0) {
      char* rOut = vBuffer;
      size_t iOut_Left = sizeof vBuffer;
      const size_t iResult = iconv(Handle, &rIn, &iIn_Left, &rOut, &iOut_Left);
      const int iError = errno;
      // Whatever was converted before a stop is kept, whether the buffer filled or a bad sequence
      // was met.
      sOutput.append(vBuffer, rOut - vBuffer);
      if (iResult != static_cast<size_t>(-1)) continue;
      // E2BIG only means the 4096-byte buffer filled up; it has just been flushed, so the call is
      // repeated.
      if (iError == E2BIG) continue;
      // Clamped so that a callback asking to skip past the end cannot move rIn beyond the input.
      const size_t iSkip = std::min(iIn_Left, AOn_Error(sOutput, std::string_view(rIn, iIn_Left)));
      rIn += iSkip;
      iIn_Left -= iSkip;
      // Resets the converter's shift state after a skip, so the next sequence starts fresh.
      iconv(Handle, nullptr, nullptr, nullptr, nullptr);
    }
    return sOutput;
  }

 private:
  iconv_t Handle;
};

std::string From_Charset(const std::string& ABytes, TEncoding AEncoding) {
  TIconv Converter("UTF-8", Charset(AEncoding));
  // Without a converter the bytes come back unchanged.
  if (!Converter.Valid()) return ABytes;
  return Converter.Convert(ABytes, [AEncoding](std::string& AOutput, std::string_view ARest) -> size_t {
    if (AEncoding == TEncoding::Windows1252) {
      // The five bytes the code page leaves undefined read as the C1 controls
      // of the same number, as Windows reads them.
      Append_Code_Point(AOutput, static_cast<unsigned char>(ARest[0]));
      return 1;
    }
    Append_Code_Point(AOutput, 0xFFFD);
    // The other encodings are UTF-16, so one two-byte unit, or a last odd byte, is replaced by
    // U+FFFD.
    return ARest.size() < 2 ? ARest.size() : 2;  // a broken UTF-16 unit
  });
}

std::string Valid_UTF8(const std::string& AText) {
  if (Is_Valid_UTF8(AText)) return AText;
  std::string sResult;
  size_t iPos = 0;
  while (iPos < AText.size()) Append_Code_Point(sResult, Next_Code_Point(AText, iPos));
  return sResult;
}

}  // namespace

bool Read_File_Bytes(const std::string& APath, std::string& ABytes) {
  std::ifstream File(APath, std::ios::binary);
  // A missing or unopenable file fails here and leaves ABytes untouched.
  if (!File) return false;
  try {
    ABytes.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // A folder opens, then its first read fails inside the stream buffer.
    ABytes.clear();
    return false;
  }
  // Only badbit counts as failure, so stopping at end of file succeeds.
  return !File.bad();
}

bool Write_File_Bytes(const std::string& APath, const std::string& ABytes) {
  std::ofstream File(APath, std::ios::binary | std::ios::trunc);
  if (!File) return false;
  File.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
  File.close();
  // Checked after close, so an error while flushing the last buffered bytes is reported too.
  return !File.fail();
}

std::string Decode_Text(const std::string& ABytes, TEncoding AEncoding) {
  // The guess goes in this order: byte-order marks first, then valid UTF-8 as it is, else
  // Windows-1252, whose error callback accepts any byte.
  if (AEncoding == TEncoding::Absent) {
    if (Starts_With(ABytes, cBOM_UTF8)) return Valid_UTF8(ABytes.substr(cBOM_UTF8.size()));
    if (Starts_With(ABytes, cBOM_UTF16LE)) return From_Charset(ABytes.substr(2), TEncoding::UTF16LE);
    if (Starts_With(ABytes, cBOM_UTF16BE)) return From_Charset(ABytes.substr(2), TEncoding::UTF16BE);
    if (Is_Valid_UTF8(ABytes)) return ABytes;
    return From_Charset(ABytes, TEncoding::Windows1252);
  }
  switch (AEncoding) {
    case TEncoding::UTF8:
      return Valid_UTF8(Starts_With(ABytes, cBOM_UTF8) ? ABytes.substr(cBOM_UTF8.size()) : ABytes);
    case TEncoding::UTF16LE:
      return From_Charset(Starts_With(ABytes, cBOM_UTF16LE) ? ABytes.substr(2) : ABytes, AEncoding);
    case TEncoding::UTF16BE:
      return From_Charset(Starts_With(ABytes, cBOM_UTF16BE) ? ABytes.substr(2) : ABytes, AEncoding);
    default:
      // Windows1252 has no byte-order mark to strip.
      return From_Charset(ABytes, AEncoding);
  }
}

std::string Encode_Text(const std::string& AText, TEncoding AEncoding, bool AWith_BOM) {
  if (AEncoding == TEncoding::Absent) AEncoding = TEncoding::UTF8;
  std::string sBOM;
  if (AWith_BOM) {
    if (AEncoding == TEncoding::UTF8) sBOM = cBOM_UTF8;
    if (AEncoding == TEncoding::UTF16LE) sBOM = cBOM_UTF16LE;
    if (AEncoding == TEncoding::UTF16BE) sBOM = cBOM_UTF16BE;
  }
  if (AEncoding == TEncoding::UTF8 && Is_Valid_UTF8(AText)) {
    // The common case, without a copy of the whole text in between.
    std::string sResult;
    sResult.reserve(sBOM.size() + AText.size());
    sResult += sBOM;
    sResult += AText;
    return sResult;
  }
  const std::string sText = Valid_UTF8(AText);
  if (AEncoding == TEncoding::UTF8) return sBOM + sText;
  TIconv Converter(Charset(AEncoding), "UTF-8");
  if (!Converter.Valid()) return sBOM + sText;
  // The replacement is one "?" in the target's own units: two bytes for UTF-16, with the low byte
  // first for UTF-16LE.
  const std::string sQuestion = AEncoding == TEncoding::UTF16LE   ? std::string("?\0", 2)
                                : AEncoding == TEncoding::UTF16BE ? std::string("\0?", 2)
                                                                  : std::string("?");
  return sBOM + Converter.Convert(sText, [&sQuestion](std::string& AOutput, std::string_view ARest) -> size_t {
           AOutput += sQuestion;
           size_t iLength = 0;
           // iLength starts at 0 and ends past the first character, which gives the count of input
           // bytes to skip.
           Next_Code_Point(ARest, iLength);  // skip the whole character
           return iLength;
         });
}

std::string Normalize_Line_Breaks(const std::string& AText) {
  std::string sResult;
  sResult.reserve(AText.size() + 2);
  size_t i = 0;
  while (i < AText.size()) {
    // Scanned here: find_first_of searches its set once per character.
    size_t iEnd = i;
    while (iEnd < AText.size() && AText[iEnd] != '\r' && AText[iEnd] != '\n') ++iEnd;
    // Text without a final break still gets CR LF: "a\nb" becomes "a\r\nb\r\n".
    if (iEnd == AText.size()) {
      sResult.append(AText, i, std::string::npos);
      sResult += "\r\n";
      break;
    }
    sResult.append(AText, i, iEnd - i);
    sResult += "\r\n";
    i = iEnd + 1;
    // A CR directly followed by LF is one break, while a lone CR or LF is one break each, so
    // "\r\r" gives two empty lines.
    if (AText[iEnd] == '\r' && i < AText.size() && AText[i] == '\n') ++i;
  }
  return sResult;
}
