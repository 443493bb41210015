/*
 * Answers locale, language and region with empty strings; TimeZoneId keeps the interface's
 * default.
 */
#include "vellum/common/LocaleInfo.h"

namespace Vellum {

std::string UnknownLocale::LocaleId() { return ""; }
std::string UnknownLocale::Language() { return ""; }
std::string UnknownLocale::Region() { return ""; }

}  // namespace Vellum
