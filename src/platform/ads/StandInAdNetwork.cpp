#include "platform/ads/StandInAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "vellum/common/NetworkReachability.h"

namespace platform::ads {

namespace {

// Per engine: the networks its late updates tick. Dies with the engine, so a network attaches
// again to the next one.
struct NetworkTicks {
    std::vector<std::weak_ptr<StandInAdNetwork>> networks;
    bool hooked = false;
};

}  // namespace

StandInAdNetwork::StandInAdNetwork(StandInAdNetworkSettings settings)
    : settings_(std::move(settings)),
      ownerThread_(std::this_thread::get_id()),
      random_(settings_.seed),
      threads_(settings_.callbackThreads) {}

StandInAdNetwork::~StandInAdNetwork() = default;

std::uint64_t StandInAdNetwork::After(double seconds, Step step) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, std::max(0.0, seconds), -1, std::move(step)});
    return id;
}

void StandInAdNetwork::Cancel(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void StandInAdNetwork::Tick(double now) {
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        // A step asked for since the last tick was asked during this frame, which began where the
        // last tick left off: its delay counts from there, not from the frame's end.
        const double asked = ticked_ ? now_ : now;
        ticked_ = true;
        now_ = now;
        for (auto& e : entries_)
            if (e.due < 0) e.due = asked + e.delay;
        // Within a microsecond counts as reached: frame times summed up drift by less.
        auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                           [now](const Entry& e) { return e.due > now + 1e-6; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
        entries_.erase(split, entries_.end());
    }
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    // Outside the lock: a step asks for later steps and draws.
    for (auto& e : due)
        if (e.step) e.step();
    if (settings_.answersWithinFrame) threads_.Drain();
}

double StandInAdNetwork::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void StandInAdNetwork::AttachToCurrentEngine() {
    if (std::this_thread::get_id() != ownerThread_) return;
    engine::Engine* current = engine::Engine::Current();
    if (!current) return;
    {
        std::lock_guard lock(mutex_);
        if (!ticked_) {
            now_ = current->RealtimeNow();
            ticked_ = true;
        }
    }
    NetworkTicks& ticks = current->Subsystem<NetworkTicks>();
    std::erase_if(ticks.networks, [](const auto& w) { return w.expired(); });
    for (const auto& w : ticks.networks)
        if (w.lock().get() == this) return;
    ticks.networks.push_back(weak_from_this());
    if (ticks.hooked) return;
    ticks.hooked = true;
    current->AddLateUpdateHook([current, &ticks] {
        const auto networks = ticks.networks;  // a tick may attach another network
        for (const auto& w : networks)
            if (auto network = w.lock()) network->Tick(current->RealtimeNow());
    });
}

void StandInAdNetwork::Deliver(std::vector<Callback> batch) {
    if (!settings_.randomCallbackThreads || (threads_.count() == 1 && batch.size() < 2)) {
        threads_.Post(0, std::move(batch));
        // Handed over on the main thread (a press on an ad's close control, a step of the tick),
        // the batch has run before the frame goes on: the manager's queue, read later in this very
        // frame, then never sees a video's close without the reward that came right after it.
        if (settings_.answersWithinFrame && std::this_thread::get_id() == ownerThread_) threads_.Drain();
        return;
    }
    std::vector<int> lanes;
    {
        std::lock_guard lock(mutex_);
        std::shuffle(batch.begin(), batch.end(), random_);
        std::uniform_int_distribution<int> lane(0, threads_.count() - 1);
        for (std::size_t i = 0; i < batch.size(); ++i) lanes.push_back(lane(random_));
    }
    for (std::size_t i = 0; i < batch.size(); ++i) threads_.Post(lanes[i], {std::move(batch[i])});
}

bool StandInAdNetwork::Chance(double probability) {
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    std::lock_guard lock(mutex_);
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
}

double StandInAdNetwork::Draw(const Latency& latency) {
    if (latency.max <= latency.min) return latency.min;
    std::lock_guard lock(mutex_);
    return std::uniform_real_distribution<double>(latency.min, latency.max)(random_);
}

NetworkPrice StandInAdNetwork::PickNetwork() {
    const auto& networks = settings_.networks;
    if (networks.empty()) return {};
    double total = 0;
    for (const auto& n : networks) total += std::max(0.0, n.weight);
    if (total <= 0) return networks.front();
    double at;
    {
        std::lock_guard lock(mutex_);
        at = std::uniform_real_distribution<double>(0.0, total)(random_);
    }
    for (const auto& n : networks) {
        at -= std::max(0.0, n.weight);
        if (at < 0) return n;
    }
    return networks.back();
}

std::uint64_t StandInAdNetwork::NextSerial() {
    std::lock_guard lock(mutex_);
    return nextId_++;
}

bool StandInAdNetwork::IsOnline() { return Vellum::NetworkReachability::Current()->IsInternetReachable(); }

}  // namespace platform::ads
