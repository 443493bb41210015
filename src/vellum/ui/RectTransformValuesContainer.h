#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "vellum/ui/UIExtensions.h"

namespace Vellum::UI {

/// One named layout: the values of each rect of a container, in the container's order.
class RectTransformValuesList {
public:
    std::string name;

    RectTransformValues& operator[](std::size_t i) { return values.at(i); }
    const RectTransformValues& operator[](std::size_t i) const { return values.at(i); }
    int Count() const { return static_cast<int>(values.size()); }
    void Add(const RectTransformValues& v) { values.push_back(v); }
    void RemoveAt(std::size_t i) { values.erase(values.begin() + static_cast<std::ptrdiff_t>(i)); }
    void Clear() { values.clear(); }

private:
    std::vector<RectTransformValues> values;
};

/// Named layouts of a set of rects (a "Mobile" and a "Tablet" arrangement of one dialog, say):
/// snapshots of the rects' current values, applied back by index or by name.
class RectTranformValuesContainer : public engine::Cloneable<RectTranformValuesContainer> {
public:
    std::vector<engine::Ref<engine::RectTransform>> rects;
    std::vector<RectTransformValuesList> list;
    int index = 0;

    /// Snapshots every rect into a new layout "Element {index}"; returns its index.
    int AddCurrentRectTransformValues();
    /// False for an index outside the list.
    bool ApplyRectTransform(int layoutIndex);
    /// The first layout of that exact name; false when there is none.
    bool ApplyRectTransform(const std::string& name);
    /// Writes value i into rects[i] for as many values as both have.
    void ApplyRectTransform(const RectTransformValuesList& values);
    bool ApplyRectTransformWithIndex() { return ApplyRectTransform(index); }

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Vellum::UI
