#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "vellum/storages/OverwriteChecker.h"

namespace Vellum::Storages {

/// The shared comparison checkers: Greater keeps the larger value, Less the smaller, NotSame
/// takes any different value.
struct OverwriteCheckers {
    static constexpr float EPSILONf = 1e-8f;
    static constexpr double EPSILON = 1e-8;

    template <class T>
    using Ptr = std::shared_ptr<const OverwriteChecker<T>>;

    static const Ptr<int> IntGreater;
    static const Ptr<std::int64_t> LongGreater;
    static const Ptr<float> FloatGreater;
    static const Ptr<double> DoubleGreater;
    static const Ptr<int> IntLess;
    static const Ptr<std::int64_t> LongLess;
    static const Ptr<float> FloatLess;
    static const Ptr<double> DoubleLess;
    static const Ptr<int> IntNotSame;
    static const Ptr<std::int64_t> LongNotSame;
    static const Ptr<float> FloatNotSame;
    static const Ptr<double> DoubleNotSame;
    static const Ptr<std::string> StringNotSame;
};

}  // namespace Vellum::Storages
