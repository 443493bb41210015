/*
 * Checks a URL's scheme by its lower-cased start and words the refusal for other schemes.
 */
#include "vellum/common/WebTextRequest.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Vellum {

bool IsHttpUrl(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::string NotHttpUrlError(const std::string& url) { return "only http and https URLs can be loaded: " + url; }

}  // namespace Vellum
