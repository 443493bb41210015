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
/// decrypted, as one JSON document on out. Reads only: takes no lock and never writes, moves or
/// deletes anything in dataDir, so it is safe beside a running game. Every entry that cannot be
/// read or decoded is reported on err (its name and why, never its content) and shown as null;
/// the good ones are still printed. Returns 0, or 1 when anything was bad or missing.
int Dump(const std::string& dataDir, const DumpCiphers& ciphers, std::ostream& out, std::ostream& err);

}  // namespace vellum_store
