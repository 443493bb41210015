/*
 * Gives tests a component whose hooks append to a vector the test supplies, so the order of engine
 * calls can be compared as a list of strings.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace enginetest {

/// Records every hook it receives into a shared journal as "<name>.<hook>".
class Probe : public engine::Cloneable<Probe> {
public:
    Probe(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->push_back(name_ + "." + hook); }
    // Not owned. A cloned probe writes to the same vector, which must outlive the component
    // because its teardown hooks still append.
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace enginetest
