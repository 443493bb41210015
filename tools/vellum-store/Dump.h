#pragma once
#include <iosfwd>
#include <string>

#include "vellum/storages/Enc.h"

namespace vellum_store {

/// The ciphers a save was written with.
struct DumpCiphers {
    Vellum::Enc localPrefs;     ///< preference entries and the mirror's entries
    Vellum::Enc objectStorage;  ///< whole files under ObjectStorage/
};

/// Prints every preference entry of dataDir/prefs.json and every file of dataDir/ObjectStorage,
/// decrypted, as one JSON document on out. What cannot be read is reported per entry on err and
/// shown as null. Returns 0, or 1 when anything could not be read.
int Dump(const std::string& dataDir, const DumpCiphers& ciphers, std::ostream& out, std::ostream& err);

}  // namespace vellum_store
