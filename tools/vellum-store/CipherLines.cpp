/*
 * Runs text through a cipher one line at a time, writing one result and a line break for each line
 * read. Only decryption can fail on a line, and then the loop reports it and carries on.
 */
#include "CipherLines.h"

#include <istream>
#include <ostream>
#include <string>

namespace vellum_store {

namespace {
// Lines written on Windows keep their '\r'; it is not part of the text.
void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}
}  // namespace

int EncryptLines(const Vellum::Enc& enc, std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        DropCarriageReturn(line);
        out << enc.EncryptString(line) << '\n';
    }
    return 0;
}

int DecryptLines(const Vellum::Enc& enc, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    int failed = 0;
    while (std::getline(in, line)) {
        ++number;
        DropCarriageReturn(line);
        // The try sits inside the loop, so one bad line does not end the run.
        try {
            out << enc.DecryptString(line) << '\n';
        } catch (const Vellum::DecryptError& e) {
            // Holds the failed line's place, so the results after it do not shift up.
            out << '\n';
            err << "vellum-store: line " << number << ": " << e.what() << '\n';
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

}  // namespace vellum_store
