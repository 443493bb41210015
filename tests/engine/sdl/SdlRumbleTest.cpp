/*
 * Attaches a virtual SDL joystick whose rumble callback appends both motor strengths to a Motors
 * record, then compares that record with the calls made on SdlRumble. One SdlRumble lives through
 * the whole sequence of no pad, pad attached and pad detached, so it has to notice each change by
 * itself.
 */
#include <cstdint>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/SdlRumble.h"

namespace {

struct Motors {
    std::vector<std::uint16_t> low;
    std::vector<std::uint16_t> high;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* motors = static_cast<Motors*>(userdata);
    motors->low.push_back(low);
    motors->high.push_back(high);
    return 0;
}

// SDL's own virtual game controller, with motors that record what they are told: the rumble finds
// it, drives both motors at the strength asked, and notices when it is unplugged.
TEST(SdlRumble, DrivesAnAttachedControllerAndNoticesWhenItGoes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    // A real pad could make the first "not available" expectation fail, so the test undoes its
    // init and skips.
    if (SDL_NumJoysticks() > 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        GTEST_SKIP() << "a real controller is attached to this machine";
    }
    {
        // The inner scope destroys the rumble object before the joystick subsystem is shut down.
        engine::SdlRumble rumble;
        EXPECT_FALSE(rumble.Available());
        EXPECT_FALSE(rumble.Start(0x2D2D, 30));

        Motors motors;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = &motors;
        desc.Rumble = RecordRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();

        ASSERT_TRUE(rumble.Available());
        EXPECT_TRUE(rumble.Start(11565, 30));
        rumble.Stop();
        // Start sends 11565 (0x2D2D) and Stop sends the 0, in that order.
        EXPECT_EQ(motors.low, (std::vector<std::uint16_t>{11565, 0}));
        EXPECT_EQ(motors.high, motors.low);

        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
        EXPECT_FALSE(rumble.Available());
        EXPECT_FALSE(rumble.Start(11565, 30));
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
