// vellum-store: inspects the encrypted saves of a game built on the framework.
//   vellum-store dump DATA_DIR [--pass P --salt S] [--storage-pass P]
//   vellum-store encrypt --pass P --salt S   < lines
//   vellum-store decrypt --pass P --salt S   < lines
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CipherLines.h"
#include "Dump.h"
#include "engine/core/Log.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/StorageSettings.h"

namespace {

// Exit code 2 marks a wrong call, apart from the 1 that the commands return when some data could
// not be read or decrypted.
int Usage() {
    std::cerr << "usage: vellum-store dump DATA_DIR [--pass P --salt S] [--storage-pass P]\n"
                 "       vellum-store encrypt --pass P --salt S   (lines on stdin)\n"
                 "       vellum-store decrypt --pass P --salt S   (lines on stdin)\n"
                 "Without options the ciphers use the build's StorageSettings defaults.\n";
    return 2;
}

struct Options {
    std::vector<std::string> positional;
    std::map<std::string, std::string> named;
};

// Splits the arguments after the command into options with a value and positional ones; nullopt
// means the caller should print the usage.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    // Starts at 2 because argv[1] is the command.
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--pass" || arg == "--salt" || arg == "--storage-pass") {
            if (i + 1 >= argc) return std::nullopt;
            // Takes the next argument as the value whatever it looks like: "--pass --salt" makes
            // "--salt" the password. When an option is repeated, the last value wins.
            options.named[arg] = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            // An unknown option is refused rather than taken as a folder name. A folder that
            // starts with two dashes can still be given as "./--name".
            return std::nullopt;
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

// Falls back only when the option is absent; one given with an empty value yields the empty
// string.
std::string Named(const Options& options, const std::string& name, const std::string& fallback) {
    auto it = options.named.find(name);
    return it == options.named.end() ? fallback : it->second;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    auto options = Parse(argc, argv);
    if (!options) return Usage();
    // Engine log lines go to stderr only, never into the JSON.
    engine::Log::SetLevel(engine::LogLevel::Warning);
    const auto& settings = Vellum::Storages::StorageSettings::Instance();
    try {
        if (command == "encrypt" || command == "decrypt") {
            // Both options must be given here, since the defaults from StorageSettings serve only
            // the dump command.
            if (!options->positional.empty() || !options->named.count("--pass") || !options->named.count("--salt"))
                return Usage();
            Vellum::Enc enc(options->named["--pass"], options->named["--salt"]);
            return command == "encrypt" ? vellum_store::EncryptLines(enc, std::cin, std::cout)
                                        : vellum_store::DecryptLines(enc, std::cin, std::cout, std::cerr);
        }
        if (command == "dump") {
            if (options->positional.size() != 1) return Usage();
            // Each option replaces its own default, so --pass alone still goes with the default
            // salt. The object storage cipher takes the default folder name as its second
            // argument, and no option changes that.
            vellum_store::DumpCiphers ciphers{
                Vellum::Enc(Named(*options, "--pass", settings.localPrefsPassword),
                            Named(*options, "--salt", settings.localPrefsSalt)),
                Vellum::Enc(Named(*options, "--storage-pass", settings.objectStoragePassword),
                            std::string(Vellum::Storages::ObjectStorage::DefaultDirName))};
            return vellum_store::Dump(options->positional.front(), ciphers, std::cout, std::cerr);
        }
    } catch (const std::invalid_argument& e) {
        std::cerr << "vellum-store: " << e.what() << '\n';
        // Arguments rejected by exception end with the same code as a usage error.
        return 2;
    }
    // Reached when the command is none of the three.
    return Usage();
}
