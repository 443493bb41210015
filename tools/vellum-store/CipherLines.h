#pragma once
#include <iosfwd>

#include "vellum/storages/Enc.h"

namespace vellum_store {

/// Encrypts each line of in and prints the cipher text, one per line. Returns the exit code.
int EncryptLines(const Vellum::Enc& enc, std::istream& in, std::ostream& out);
/// Decrypts each line of in and prints the plain text, one per line; a line that does not
/// decrypt prints an empty line and is reported on err. Returns 0, or 1 when any line failed.
int DecryptLines(const Vellum::Enc& enc, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vellum_store
