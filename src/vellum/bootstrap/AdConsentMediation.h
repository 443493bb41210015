#pragma once

namespace Vellum {

/// Fills consent's mediation seam from the ad layer, which ranks below consent and so cannot fill
/// it itself: whether the mediation service runs the consent flow, its start, the revisit of the
/// platform consent and the privacy flags. Members a test already set are kept.
void InstallAdConsentMediation();

}  // namespace Vellum
