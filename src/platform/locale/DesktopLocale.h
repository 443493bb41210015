#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vellum/common/LocaleInfo.h"

namespace platform::locale {

/// The desktop's locale: the POSIX locale variables, the first set of LC_ALL, LC_MESSAGES and LANG
/// (the C library's order for the language of messages), read at every question.
class DesktopLocale : public Vellum::ILocaleInfo {
public:
    /// One environment variable's value; nullopt when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    /// Reads the process environment.
    DesktopLocale();
    /// `region`, when not "", is reported instead of the variables' region (`--region XX`); it
    /// replaces theirs in the locale id as well. Give it as RegionCode made it.
    explicit DesktopLocale(std::string region);
    explicit DesktopLocale(Environment environment, std::string region = "");

    std::string LocaleId() override;
    std::string Language() override;
    std::string Region() override;

    /// A locale name taken apart.
    struct Parts {
        std::string id;        ///< language[_Script][_REGION], e.g. "zh_Hans_CN"
        std::string language;  ///< lower case, e.g. "zh"
        std::string region;    ///< upper case letters or three digits, e.g. "CN", "419"
    };
    /// The parts of a POSIX or BCP 47 name ("pt_BR.UTF-8@euro", "zh-Hans"); the character set, the
    /// modifier and any variant are dropped. All "" for "C", "POSIX" and names that are no locale.
    static Parts Parse(std::string_view name);

    /// A region as the command line gives it, in the form Region() reports: two letters (upper-cased)
    /// or three digits; nullopt for anything else.
    static std::optional<std::string> RegionCode(std::string_view text);

private:
    Parts Read() const;

    Environment environment;
    std::string region;
};

}  // namespace platform::locale
