/*
 * Checks which event keys each filter accepts and how an adapter combines its filters before it
 * sends. Three shared keys with zero, one and two parameters are put to the real filters, while a
 * probe with a fixed answer shows how far the evaluation went. Inside an AndFilter the filters are
 * tried until one refuses; inside an adapter they are tried until one accepts, and only then is
 * Send reached.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/analytics/adapters/EventKeyFilter.h"
#include "vellum/analytics/adapters/EventKeyFilterExtensions.h"
#include "vellum/analytics/adapters/FilteredAnalyticsAdapter.h"
#include "vellum/analytics/keys/EventKey.h"

namespace {

using namespace Vellum::Analytics;
using namespace Vellum::Analytics::Adapters;
using Ext = EventKeyFilterExtensions;

// A filter that answers as told and counts how often it was asked.
struct Probe : EventKeyFilter {
    explicit Probe(bool answer) : answer(answer) {}
    bool IsTargetEventKey(const IEventKey&) const override {
        ++asked;
        return answer;
    }
    bool answer;
    // Mutable because the filter is asked through a const method, yet each question has to be
    // counted.
    mutable int asked = 0;
};

struct CountingAdapter : FilteredAnalyticsAdapter {
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    // Overrides the step behind the filters, so sent counts only the events that a filter let
    // through.
    void Send(const IEventKey&, const EventValues&) override { ++sent; }
    int sent = 0;
};

const EventKey<> none("none");
const EventKey<std::string> one("one", "a");
const EventKey<std::string, bool> two("two", "a", "b");

TEST(EventKeyFilterTest, EachFilterAcceptsItsKeys) {
    // Same name and parameter count as none but another address, which tells matching by name from
    // matching by identity: the names filter accepts it, the key list filter refuses it.
    const EventKey<> sameNameAsNone("none");
    struct Case {
        const char* name;
        FilterPtr filter;
        std::vector<bool> acceptsNoneOneTwoTwin;  // none, one, two, a second key named "none"
    } cases[] = {
        {"all", std::make_shared<AllFilter>(), {true, true, true, true}},
        {"zero", std::make_shared<ZeroArgFilter>(), {true, false, false, true}},
        {"one", std::make_shared<OneArgFilter>(), {false, true, false, false}},
        {"names", std::make_shared<EventNameFilter>(std::initializer_list<std::string>{"none", "two"}), {true, false, true, true}},
        {"names are case-sensitive", std::make_shared<EventNameFilter>(std::initializer_list<std::string>{"NONE"}), {false, false, false, false}},
        {"keys by identity", std::make_shared<EventKeyListFilter>(std::initializer_list<const IEventKey*>{&none}), {true, false, false, false}},
        {"not", Ext::Not(std::make_shared<ZeroArgFilter>()), {false, true, true, false}},
        {"empty and", std::make_shared<AndFilter>(), {true, true, true, true}},
        {"and", Ext::And(Ext::Not(std::make_shared<ZeroArgFilter>()), Ext::Not(std::make_shared<OneArgFilter>())),
         {false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<const IEventKey*> keys{&none, &one, &two, &sameNameAsNone};
        // Position i ties a key to its expected answer, so both lists must keep the order none,
        // one, two, twin.
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(c.filter->IsTargetEventKey(*keys[i]), c.acceptsNoneOneTwoTwin[i]) << i;
    }
}

TEST(EventKeyFilterTest, AndFlattensNotCancelsAndTheNameSetIsShared) {
    auto a = std::make_shared<AllFilter>();
    auto b = std::make_shared<ZeroArgFilter>();
    auto c = std::make_shared<OneArgFilter>();
    // The members of the inner and-filter are lifted into the outer list, giving a, b, c rather
    // than a nested filter followed by c.
    AndFilter nested{Ext::And(a, b), c};
    EXPECT_EQ(nested.Filters(), (std::vector<FilterPtr>{a, b, c}));
    EXPECT_EQ(Ext::Not(Ext::Not(a)), a);

    auto refuse = std::make_shared<Probe>(false);
    auto after = std::make_shared<Probe>(true);
    AndFilter stops{refuse, after};
    EXPECT_FALSE(stops.IsTargetEventKey(one));
    EXPECT_EQ(after->asked, 0) << "evaluation stops at the first refusal";

    auto names = std::make_shared<EventNameFilter::Names>();
    EventNameFilter shared(names);
    EXPECT_FALSE(shared.IsTargetEventKey(one));
    names->insert("one");
    EXPECT_TRUE(shared.IsTargetEventKey(one)) << "the set is used as is, not copied";
}

TEST(FilteredAnalyticsAdapterTest, SendsOnceWhenAnyFilterAccepts) {
    CountingAdapter unfiltered;
    // An adapter without filters takes nothing, unlike the empty AndFilter above, which accepted
    // all four keys.
    EXPECT_FALSE(unfiltered._SendEvent(one, {std::string("x")}));
    EXPECT_EQ(unfiltered.sent, 0);

    auto first = std::make_shared<Probe>(true);
    auto second = std::make_shared<Probe>(true);
    CountingAdapter both({first, second});
    EXPECT_TRUE(both.SendEvent(one, "x"));
    EXPECT_EQ(both.sent, 1);
    // One acceptance is enough: the first probe says yes, so the second is not asked and the event
    // goes out once, not once per filter.
    EXPECT_EQ(second->asked, 0);

    CountingAdapter refused({std::make_shared<Probe>(false)});
    // A filter added later widens what the adapter takes: the probe refuses both events, the new
    // filter takes one but not none, so sent ends at 1.
    refused.AddFilter({std::make_shared<OneArgFilter>()});
    EXPECT_FALSE(refused.SendEvent(none));
    EXPECT_TRUE(refused.SendEvent(one, "x"));
    EXPECT_EQ(refused.sent, 1);
}

}  // namespace
