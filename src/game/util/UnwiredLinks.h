#pragma once
#include <initializer_list>
#include <string_view>

/// One call slot of a component that the scene fills (a function the component calls into a part
/// of the game that is not a scene singleton) and whether the scene filled it.
struct LinkSlot {
    std::string_view name;
    bool wired;
};

/// Logs one warning naming a component's empty link slots, whose calls then do nothing; nothing
/// when every slot is filled, or in a test run (tests build partial scenes on purpose).
void WarnUnwiredLinks(std::string_view component, std::initializer_list<LinkSlot> slots);
