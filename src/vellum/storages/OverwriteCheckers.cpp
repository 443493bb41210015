/*
 * Builds the shared checkers during static initialisation, each wrapping a stateless lambda in a
 * WithFuncOverwriteChcker. The lambdas take the stored value first and the passed one second, and
 * return true when the passed one should replace it. Static initialisers in other source files may
 * run earlier and find these pointers still null.
 */
#include "vellum/storages/OverwriteCheckers.h"

#include <cmath>

namespace Vellum::Storages {

namespace {
template <class T, class F>
std::shared_ptr<const OverwriteChecker<T>> Make(F f) {
    return std::make_shared<const WithFuncOverwriteChcker<T>>(f);
}
// The comparison is strict: a stored 5 gives way to 6, but not to 5 or 4.
template <class T>
auto Greater() {
    return Make<T>([](const T& stored, const T& passed) { return stored < passed; });
}
template <class T>
auto Less() {
    return Make<T>([](const T& stored, const T& passed) { return stored > passed; });
}
template <class T>
auto NotSame() {
    return Make<T>([](const T& stored, const T& passed) { return stored != passed; });
}
}  // namespace

const OverwriteCheckers::Ptr<int> OverwriteCheckers::IntGreater = Greater<int>();
const OverwriteCheckers::Ptr<std::int64_t> OverwriteCheckers::LongGreater = Greater<std::int64_t>();
const OverwriteCheckers::Ptr<float> OverwriteCheckers::FloatGreater = Greater<float>();
const OverwriteCheckers::Ptr<double> OverwriteCheckers::DoubleGreater = Greater<double>();
const OverwriteCheckers::Ptr<int> OverwriteCheckers::IntLess = Less<int>();
const OverwriteCheckers::Ptr<std::int64_t> OverwriteCheckers::LongLess = Less<std::int64_t>();
const OverwriteCheckers::Ptr<float> OverwriteCheckers::FloatLess = Less<float>();
const OverwriteCheckers::Ptr<double> OverwriteCheckers::DoubleLess = Less<double>();
const OverwriteCheckers::Ptr<int> OverwriteCheckers::IntNotSame = NotSame<int>();
const OverwriteCheckers::Ptr<std::int64_t> OverwriteCheckers::LongNotSame = NotSame<std::int64_t>();
// The tolerance is absolute. Neighbouring floats just above 1 lie about 1.2e-7 apart, so there any
// different value replaces the stored one; the tolerance matters only for small magnitudes.
const OverwriteCheckers::Ptr<float> OverwriteCheckers::FloatNotSame =
    Make<float>([](const float& stored, const float& passed) { return std::fabs(stored - passed) > EPSILONf; });
const OverwriteCheckers::Ptr<double> OverwriteCheckers::DoubleNotSame =
    Make<double>([](const double& stored, const double& passed) { return std::fabs(stored - passed) > EPSILON; });
const OverwriteCheckers::Ptr<std::string> OverwriteCheckers::StringNotSame = NotSame<std::string>();

}  // namespace Vellum::Storages
