// Office plug-in: the handles' objects (a process and its documents), the
// conversions between the C interface's values, texts and paths and the
// suite's own types, and what the entries of several kinds of object share
// (property lists, pictures loaded from files).
#include "office/office_objects.h"

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <rtl/uri.hxx>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <osl/file.hxx>

namespace office {

// Keeps the entries of Documents that the desktop still lists, in their old order, and then
// appends the models not yet known, in the order the desktop gives them. The last entry therefore
// stays the active document unless it was closed. For example, Documents [A, B] with the desktop
// listing {B, C, A} becomes [A, B, C].
void TProcess::Refresh_Documents() {
  std::vector<Reference<css::frame::XModel>> Open;
  Reference<css::container::XEnumeration> Enum = Desktop->getComponents()->createEnumeration();
  while (Enum->hasMoreElements()) {
    Reference<css::frame::XModel> Model(Enum->nextElement(), UNO_QUERY);
    if (Model.is()) Open.push_back(Model);
  }
  auto Is_Open = [&](const Reference<css::frame::XModel>& AModel) {
    for (const auto& x : Open)
      if (x == AModel) return true;
    return false;
  };
  std::vector<Reference<css::frame::XModel>> Kept;
  for (const auto& x : Documents)
    if (Is_Open(x)) Kept.push_back(x);
  for (const auto& x : Open) {
    bool bKnown = false;
    // Keeps a model that the desktop lists twice from being appended twice.
    for (const auto& y : Kept) bKnown = bKnown || y == x;
    if (!bKnown) Kept.push_back(x);
  }
  // Documents is replaced in one step, so an exception thrown by the suite while listing leaves
  // the old list unchanged.
  Documents = std::move(Kept);
}

// A null pointer gives an empty text, so an absent C argument can be passed straight in. The bytes
// are read as UTF-8 up to the first NUL.
OUString To_OUString(const char* AText) {
  if (!AText) return OUString();
  return OUString(AText, static_cast<sal_Int32>(std::strlen(AText)), RTL_TEXTENCODING_UTF8);
}

std::string To_UTF8(const OUString& AText) {
  OString s = OUStringToOString(AText, RTL_TEXTENCODING_UTF8);
  // The explicit length keeps any embedded NUL that the UTF-16 text held.
  return std::string(s.getStr(), static_cast<size_t>(s.getLength()));
}

// Uses malloc because Office_Free releases the copy with std::free. Returns null when memory runs
// out, and each caller decides what that means.
char* Copy_Text(const std::string& AText) {
  char* p = static_cast<char*>(std::malloc(AText.size() + 1));
  if (!p) return nullptr;
  // The size plus one also copies the terminating NUL.
  std::memcpy(p, AText.c_str(), AText.size() + 1);
  return p;
}

OUString Path_To_URL(const std::string& APath) {
  std::error_code Error;
  // The error_code overload reports failure through Error and does not throw.
  std::filesystem::path Path = std::filesystem::absolute(APath, Error);
  if (Error) throw TFailure(OFFICE_ARGUMENT, "The path \"" + APath + "\" cannot be made absolute.");
  OUString sURL;
  // lexically_normal removes "." and ".." segments, so "docs/../a.odt" run from /home/u becomes
  // the URL of /home/u/a.odt.
  if (osl::FileBase::getFileURLFromSystemPath(To_OUString(Path.lexically_normal().c_str()), sURL) !=
      osl::FileBase::E_None)
    throw TFailure(OFFICE_ARGUMENT, "The path \"" + APath + "\" is not a valid file path.");
  return sURL;
}

std::string URL_File_Name(const OUString& AURL) {
  sal_Int32 i = AURL.lastIndexOf('/');
  OUString sName = i < 0 ? AURL : AURL.copy(i + 1);
  return To_UTF8(rtl::Uri::decode(sName, rtl_UriDecodeWithCharset, RTL_TEXTENCODING_UTF8));
}

std::string Document_Name(const Reference<css::frame::XModel>& AModel) {
  OUString sURL = AModel->getURL();
  // A document that has never been saved has an empty URL.
  if (!sURL.isEmpty()) return URL_File_Name(sURL);
  Reference<css::frame::XTitle> Title(AModel, UNO_QUERY);
  // Gives an empty name when the model offers no title either.
  return Title.is() ? To_UTF8(Title->getTitle()) : std::string();
}

Any Value_To_Any(const TOffice_Value& AValue) {
  switch (AValue.iKind) {
    case OFFICE_VALUE_BOOLEAN:
      // Any nonzero integer counts as true.
      return Any(AValue.iInteger != 0);
    case OFFICE_VALUE_INTEGER:
      // Values that fit in 32 bits go in as a Long, so that a routine whose parameter is a Long
      // accepts them. For example, 5 becomes sal_Int32 and 3000000000 becomes sal_Int64.
      if (AValue.iInteger >= INT32_MIN && AValue.iInteger <= INT32_MAX)
        return Any(static_cast<sal_Int32>(AValue.iInteger));
      return Any(static_cast<sal_Int64>(AValue.iInteger));
    case OFFICE_VALUE_DOUBLE:
      return Any(AValue.dDouble);
    case OFFICE_VALUE_TEXT:
      return Any(To_OUString(AValue.sText));
    // The casts are tried from the most specific kind down. A handle of any other kind that
    // belongs to a process, such as an application, stands for that process's desktop, and a null
    // handle gives an empty Any.
    case OFFICE_VALUE_OBJECT: {
      TOffice_Object* p = AValue.pObject;
      if (auto* pDocument = dynamic_cast<TDocument*>(p)) return Any(pDocument->Model);
      if (auto* pSheet = dynamic_cast<TSheet*>(p)) return Any(pSheet->Sheet);
      if (auto* pOther = dynamic_cast<TOther*>(p)) return Any(pOther->Object);
      if (p && p->Process) return Any(p->Process->Desktop);
      return Any();
    }
    default:
      return Any();
  }
}

// The caller owns the new handle and releases it with Office_Release.
TDocument* New_Document(const std::shared_ptr<TProcess>& AProcess, const Reference<css::frame::XModel>& AModel) {
  auto* p = new TDocument();
  p->Process = AProcess;
  p->Model = AModel;
  return p;
}

void Any_To_Value(const Any& AAny, const std::shared_ptr<TProcess>& AProcess, TOffice_Value& AResult) {
  // Reset first, so that every return, including the one for a kind that is not handled, leaves a
  // zeroed value that Office_Free_Value can release.
  AResult = TOffice_Value{};
  switch (AAny.getValueTypeClass()) {
    case css::uno::TypeClass_BOOLEAN:
      AResult.iKind = OFFICE_VALUE_BOOLEAN;
      AResult.iInteger = *static_cast<const sal_Bool*>(AAny.getValue()) ? 1 : 0;
      return;
    case css::uno::TypeClass_BYTE:
    case css::uno::TypeClass_SHORT:
    case css::uno::TypeClass_UNSIGNED_SHORT:
    case css::uno::TypeClass_LONG:
    case css::uno::TypeClass_UNSIGNED_LONG:
    // Each of these kinds widens to sal_Int64 without loss. UNSIGNED_HYPER is not listed, so it
    // falls to the default case and stays empty.
    case css::uno::TypeClass_HYPER: {
      sal_Int64 i = 0;
      AAny >>= i;
      AResult.iKind = OFFICE_VALUE_INTEGER;
      AResult.iInteger = i;
      return;
    }
    case css::uno::TypeClass_FLOAT:
    case css::uno::TypeClass_DOUBLE: {
      double d = 0;
      AAny >>= d;
      AResult.iKind = OFFICE_VALUE_DOUBLE;
      AResult.dDouble = d;
      return;
    }
    case css::uno::TypeClass_CHAR:
    case css::uno::TypeClass_STRING: {
      OUString s;
      // A single character does not extract into an OUString through >>=, so it is read directly
      // from the Any's storage.
      if (AAny.getValueTypeClass() == css::uno::TypeClass_CHAR)
        s = OUString(*static_cast<const sal_Unicode*>(AAny.getValue()));
      else
        AAny >>= s;
      AResult.iKind = OFFICE_VALUE_TEXT;
      AResult.sText = Copy_Text(To_UTF8(s));
      if (!AResult.sText) throw TFailure(OFFICE_FAILED, "Out of memory.");
      return;
    }
    case css::uno::TypeClass_INTERFACE: {
      Reference<css::uno::XInterface> x(AAny, UNO_QUERY);
      // A null interface leaves the result empty rather than making an object handle.
      if (!x.is()) return;
      TOffice_Object* p = nullptr;
      // A model becomes a document handle and a spreadsheet becomes a sheet handle whose Model
      // stays empty, because the workbook is not known from here. Anything else is wrapped as
      // TOther.
      if (Reference<css::frame::XModel> Model{x, UNO_QUERY}; Model.is()) {
        p = New_Document(AProcess, Model);
      } else if (Reference<css::sheet::XSpreadsheet> Sheet{x, UNO_QUERY}; Sheet.is()) {
        auto* pSheet = new TSheet();
        pSheet->Sheet = Sheet;
        p = pSheet;
      } else {
        auto* pOther = new TOther();
        pOther->Object = x;
        p = pOther;
      }
      // Every new handle shares the caller's process, so it keeps that process alive and can reach
      // its desktop.
      p->Process = AProcess;
      AResult.iKind = OFFICE_VALUE_OBJECT;
      AResult.pObject = p;
      return;
    }
    default:
      // Nothing (a Sub), or a kind a value does not hold (arrays, structures).
      return;
  }
}

// The name must be ASCII, because createFromAscii reads it byte by byte.
css::beans::PropertyValue Property(const char* AName, const Any& AValue) {
  css::beans::PropertyValue p;
  p.Name = OUString::createFromAscii(AName);
  p.Value = AValue;
  return p;
}

css::uno::Sequence<css::beans::PropertyValue> Properties(std::initializer_list<css::beans::PropertyValue> AItems) {
  return css::uno::Sequence<css::beans::PropertyValue>(AItems.begin(), static_cast<sal_Int32>(AItems.size()));
}

namespace {
// The widest or tallest picture placed, in 1/100 mm (10 m): beyond it a
// size is an error of the file, not a picture.
constexpr int64_t iLargest_Picture = 1000000;
}  // namespace

Reference<css::graphic::XGraphic> Load_Graphic(const std::shared_ptr<TProcess>& AProcess, const char* APath,
                                               css::awt::Size& ASize) {
  // A null path and an empty path are both rejected before the file system is asked.
  if (!APath || !*APath) throw TFailure(OFFICE_ARGUMENT, "The picture path is empty.");
  // Only a plain file: the suite would wait forever on a pipe and read a
  // folder or a device as a picture.
  std::error_code Error;
  // Gives false, and so NOT_FOUND, both for a missing file and for a path the file system cannot
  // read. A symbolic link is followed to its target.
  if (!std::filesystem::is_regular_file(APath, Error))
    throw TFailure(OFFICE_NOT_FOUND, std::string("\"") + APath + "\" is not a picture file.");
  Reference<css::graphic::XGraphicProvider> Provider = css::graphic::GraphicProvider::create(AProcess->Context);
  Reference<css::graphic::XGraphic> Graphic =
      Provider->queryGraphic(Properties({Property("URL", Any(Path_To_URL(APath)))}));
  if (!Graphic.is()) throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" holds no picture.");
  Reference<css::beans::XPropertySet> Info(Graphic, UNO_QUERY_THROW);
  css::awt::Size Stated;
  // An extraction that fails leaves Stated at 0 × 0, and that leads to the pixel fallback.
  Info->getPropertyValue("Size100thMM") >>= Stated;
  int64_t iWidth = Stated.Width, iHeight = Stated.Height;
  if (iWidth <= 0 || iHeight <= 0) {
    css::awt::Size Pixels;
    Info->getPropertyValue("SizePixel") >>= Pixels;
    // The arithmetic is 2540 hundredths of a millimetre per inch divided by 96 pixels per inch.
    // For example, 960 px gives 960 * 2540 / 96 = 25400, which is 25.4 cm. The 64-bit product
    // cannot overflow.
    iWidth = int64_t{Pixels.Width} * 2540 / 96;
    iHeight = int64_t{Pixels.Height} * 2540 / 96;
  }
  // Reached when neither the stated size nor the pixel size is positive.
  if (iWidth <= 0 || iHeight <= 0) throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" has no size.");
  if (iWidth > iLargest_Picture || iHeight > iLargest_Picture)
    throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" is too large to be placed.");
  ASize = css::awt::Size(static_cast<sal_Int32>(iWidth), static_cast<sal_Int32>(iHeight));
  return Graphic;
}

}  // namespace office
