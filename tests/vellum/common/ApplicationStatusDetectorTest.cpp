/*
 * Drives the application status detector through pauses, quits, device turns, scene loads and
 * network changes, and checks which events it raises. A clock moved by hand, a scripted
 * orientation and fake platform services replace the real sources, so time passes and the device
 * turns only when a test says so. The fixture puts its clock and orientation into static hooks
 * before a test and clears them afterwards, because those hooks would otherwise carry over into
 * the next test. Tests subscribe listeners first and then feed in input, either by calling the
 * pause and quit methods directly or by stepping the world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "platform/FakeServices.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/WallClock.h"

namespace {

using Vellum::ApplicationStatusDetector;
using Vellum::DeviceOrientation;
using Vellum::TimeSpan;

// Reports whatever the test last stored in `current`. Until a test sets a value it answers
// Unknown, which does not count as an upright reading.
class ScriptedOrientation : public Vellum::IOrientationSource {
public:
    DeviceOrientation current = DeviceOrientation::Unknown;
    DeviceOrientation Current() override { return current; }
};

// Members are destroyed in reverse order, so the world and its objects go first, while the clock
// and orientation source they may use still exist.
class ApplicationStatusDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vellum::DateTime::SetClock(&clock);
        ApplicationStatusDetector::SetOrientationSource(&orientation);
    }
    // The static hooks point at members of this fixture, so they are cleared here, before those
    // members are destroyed. Autorotation is static too: a rotatable setting left behind would
    // break the test that expects no orientation watch.
    void TearDown() override {
        Vellum::DateTime::SetClock(nullptr);
        ApplicationStatusDetector::SetOrientationSource(nullptr);
        ApplicationStatusDetector::SetAutorotation({});
    }
    // 2024-03-01 12:00 UTC, local time nine hours ahead.
    Vellum::ManualWallClock clock{Vellum::DateTime(2024, 3, 1, 12, 0, 0).Ticks(), 9 * TimeSpan::TicksPerHour};
    ScriptedOrientation orientation;
    platform::FakeServices fakes;
    engine::testing::World world;
};

// The time away counts from the first pause of a trip. With pause at 12:00, pause at 12:01 and
// resume at 12:02, there is one suspend and one resume of two minutes. A resume with no open pause
// is ignored.
TEST_F(ApplicationStatusDetectorTest, PauseAndResumeFireOncePerTripToTheBackground) {
    struct Case {
        const char* name;
        std::vector<bool> pauses;  // true: pause, false: resume; one minute apart
        int suspends;
        std::vector<TimeSpan> resumes;
    };
    const std::vector<Case> cases = {
        {"pause, resume", {true, false}, 1, {TimeSpan(0, 1, 0)}},
        {"pause, pause, resume", {true, true, false}, 1, {TimeSpan(0, 2, 0)}},
        {"resume without pause", {false}, 0, {}},
        {"pause, resume, resume", {true, false, false}, 1, {TimeSpan(0, 1, 0)}},
        {"two trips", {true, false, true, false}, 2, {TimeSpan(0, 1, 0), TimeSpan(0, 1, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* detector = engine::GameObject::Create("detector")->AddComponent<ApplicationStatusDetector>();
        int suspends = 0;
        std::vector<TimeSpan> resumes;
        detector->OnSuspend.Add([&] { ++suspends; });
        detector->OnResume.Add([&](TimeSpan away) { resumes.push_back(away); });
        // The clock moves after each call, so the calls of a case fall at minutes 0, 1, 2 and so
        // on.
        for (bool pause : c.pauses) {
            detector->OnApplicationPause(pause);
            clock.AdvanceTicks(TimeSpan::TicksPerMinute);
        }
        EXPECT_EQ(suspends, c.suspends);
        EXPECT_EQ(resumes, c.resumes);
        // The listeners capture this iteration's locals by reference, so the detector must not
        // live on into the next case.
        engine::Destroy(detector->gameObject());
        world.Step();
    }
}

TEST_F(ApplicationStatusDetectorTest, QuitFiresOnQuit) {
    auto* detector = ApplicationStatusDetector::Instance();
    int quits = 0;
    detector->OnQuit.Add([&] { ++quits; });
    detector->OnApplicationQuit();
    EXPECT_EQ(quits, 1);
}

// One allowed orientation is not enough, and neither is none. Two are, whichever pair of flags
// they come from.
TEST_F(ApplicationStatusDetectorTest, RotatableMeansMoreThanOneOrientation) {
    struct Case {
        ApplicationStatusDetector::Autorotation rotation;
        bool rotatable;
    };
    const std::vector<Case> cases = {
        {{true, false, false, false}, false},
        {{true, true, false, false}, true},
        {{false, false, true, true}, true},
        {{false, false, false, false}, false},
    };
    for (const auto& c : cases) {
        ApplicationStatusDetector::SetAutorotation(c.rotation);
        EXPECT_EQ(ApplicationStatusDetector::IsOrientationRotatable(), c.rotatable);
    }
}

// Of the nine readings only three are reported. FaceUp is skipped, the first Portrait becomes the
// silent starting point and the second is no change. LandscapeLeft is a turn; FaceDown and Unknown
// do not replace it, so the next LandscapeLeft is no change either. Portrait and LandscapeRight
// are then two more turns.
TEST_F(ApplicationStatusDetectorTest, OrientationWatchTakesTheFirstUprightReadingSilentlyAndReportsTurns) {
    ApplicationStatusDetector::SetAutorotation({true, false, true, true});
    auto* detector = ApplicationStatusDetector::Instance();
    std::vector<DeviceOrientation> reported;
    detector->OnChangeOrientation.Add([&](DeviceOrientation o) { reported.push_back(o); });

    const std::vector<DeviceOrientation> readings = {
        DeviceOrientation::FaceUp,        DeviceOrientation::Portrait, DeviceOrientation::Portrait,
        DeviceOrientation::LandscapeLeft, DeviceOrientation::FaceDown, DeviceOrientation::Unknown,
        DeviceOrientation::LandscapeLeft, DeviceOrientation::Portrait, DeviceOrientation::LandscapeRight,
    };
    for (DeviceOrientation o : readings) {
        orientation.current = o;
        // A frame of 0.125 s is longer than the 0.1 s interval, so a check falls due for each
        // reading and none is skipped.
        world.Step(1, 0.125);  // one check per frame (every 0.1 s)
    }
    EXPECT_EQ(reported, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft, DeviceOrientation::Portrait,
                                                        DeviceOrientation::LandscapeRight}));
    EXPECT_EQ(detector->LastKnownOrientation(), DeviceOrientation::LandscapeRight);
}

// No autorotation is set here, so the test relies on the default counting as not rotatable. With a
// watch running, Portrait would be the starting point and LandscapeLeft a reported turn, so a
// count of zero shows there is no watch.
TEST_F(ApplicationStatusDetectorTest, NoWatchWhenTheScreenCannotRotate) {
    auto* detector = ApplicationStatusDetector::Instance();
    int reported = 0;
    detector->OnChangeOrientation.Add([&](DeviceOrientation) { ++reported; });
    for (auto o : {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft}) {
        orientation.current = o;
        world.Step(1, 0.125);
    }
    EXPECT_EQ(reported, 0);
}

TEST_F(ApplicationStatusDetectorTest, SurvivesSceneLoads) {
    world.engine().RegisterScene("Next", [] {});
    // The next scene builds nothing, so an equal pointer after the load means Instance still hands
    // out the detector made before it.
    auto* detector = ApplicationStatusDetector::Instance();
    world.engine().LoadScene("Next");
    world.Step(2);
    EXPECT_EQ(ApplicationStatusDetector::Instance(), detector);
}

TEST_F(ApplicationStatusDetectorTest, NetworkConnectionFollowsThePlatformAnswer) {
    // Going from true to false and back shows that the answer is asked for anew on each call and
    // not remembered.
    for (bool reachable : {true, false, true}) {
        fakes.reachability().SetReachable(reachable);
        EXPECT_EQ(ApplicationStatusDetector::HasNetworkConnection(), reachable);
    }
}

}  // namespace
