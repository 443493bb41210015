#pragma once
#include <string>

namespace Vellum::CrossPromotion {

/// Bytes of an impression answer read at most; a tracking service answers with a few bytes.
inline constexpr std::size_t ImpressionMaxBodyBytes = 16 * 1024;
/// Characters of the answer that reach the log.
inline constexpr std::size_t ImpressionLoggedBodyChars = 200;
/// Seconds an impression request may take.
inline constexpr double ImpressionTimeoutSeconds = 30.0;

/// Fires one GET of an impression link through the platform's web service, without waiting:
/// "Received: " and the (shortened) answer, or "Error While Sending: " and the error, is logged on
/// the main thread when it ends. No retry; a link that is not http or https is refused and logged.
void SendImpressionRequest(const std::string& url);

}  // namespace Vellum::CrossPromotion
