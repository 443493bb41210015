/*
 * Answers both device queries with an empty string, which means unknown.
 */
#include "vellum/common/DeviceInfo.h"

namespace Vellum {

std::string UnknownDevice::OperatingSystem() { return ""; }
std::string UnknownDevice::InstallerPackageName() { return ""; }

}  // namespace Vellum
