#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "vellum/ui/hypertext/HypertextBase.h"

namespace Vellum::UI {

/// A hypertext label whose links are every match of regular expressions in its text.
class RegexHypertext : public engine::Cloneable<RegexHypertext, HypertextBase> {
public:
    struct Entry {
        std::string RegexPattern;
        engine::Color Color;
        std::function<void(const std::string&)> Callback;
    };

    using HypertextBase::OnClick;
    /// Links every match of the pattern (ECMAScript syntax, on the UTF-8 text); an empty pattern
    /// adds nothing, one that does not compile is logged and links nothing.
    void OnClick(const std::string& regexPattern, engine::Color color, std::function<void(const std::string&)> onClick);
    /// Removes every link and every pattern.
    void RemoveListeners() override;

    const std::vector<Entry>& entries() const { return entries_; }

protected:
    void AddListeners() override;

private:
    std::vector<Entry> entries_;
};

}  // namespace Vellum::UI
