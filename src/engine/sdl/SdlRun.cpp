#include "engine/sdl/SdlRun.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/sdl/Display.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSession.h"

namespace engine {

namespace {
bool Save(const Image& img, const std::string& path) {
    std::string error;
    if (!img.empty() && Png::Save(path, img, &error)) return true;
    Log::Error("screenshot " + path + " not written: " + error);
    return false;
}
}  // namespace

int RunWindowed(const SdlRunDef& def) {
    try {
        // Without a display SDL still "starts" on its offscreen driver and the loop would spin
        // unseen; the caller says so to the person who started the game.
        std::optional<SdlSession> session;
        try {
            session.emplace(SdlSession::Mode::Windowed);
        } catch (const std::exception& e) {
            Log::Debug(std::string("no display: ") + e.what());
            return NoDisplayExitStatus;
        }
        if (!VideoDriverShowsWindows()) {
            Log::Debug(std::string("no display: SDL video driver ") + SDL_GetCurrentVideoDriver());
            return NoDisplayExitStatus;
        }
        Window window(def.window);
        SdlRenderer renderer(window.renderer());
        renderer.SetPresentAfterRender(true);
        SdlEventPump pump(&window);
        RealClock clock;
        const Letterbox& f = window.frame();
        Engine engine({&clock, &pump, &renderer, f.width, f.height});
        auto fit = [&] {
            const Letterbox& b = window.frame();
            engine.SetScreenSize(b.width, b.height);
            renderer.SetViewport(b.x, b.y, b.width, b.height);
        };
        fit();
        bool quit = false;
        pump.onQuit = [&] { quit = true; };
        pump.onResize = fit;
        pump.onPause = def.onPause;
        pump.onResume = def.onResume;
        if (def.buildScene) def.buildScene(engine);
        // A present that waits for vsync paces the loop already (the pacer then finds no time
        // left to sleep); without it idle frames would be drawn as fast as the CPU allows.
        FramePacer pacer(clock, [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
        int keyShots = def.firstKeyShotNumber - 1;
        for (int frame = 0; !quit && !Application::isQuitRequested() && (def.frames <= 0 || frame < def.frames);
             ++frame) {
            // The back buffer is undefined after a present, so the screenshot frame is read first.
            bool last = def.frames > 0 && frame == def.frames - 1;
            if (last && !def.screenshot.empty()) renderer.SetPresentAfterRender(false);
            // The key was pressed in the frame before: this frame is drawn unpresented and read.
            const bool keyShot = !def.screenshotKeyDir.empty() && engine.input().KeyDown(KeyCode::F12);
            if (keyShot) renderer.SetPresentAfterRender(false);
            engine.RunFrame();
            if (keyShot) {
                char name[32];
                std::snprintf(name, sizeof name, "/shot-%03d.png", ++keyShots);
                if (Save(ReadRendererPixels(window.renderer()), def.screenshotKeyDir + name))
                    Log::Info(std::string("screenshot ") + def.screenshotKeyDir + name);
                SDL_RenderPresent(window.renderer());
                renderer.SetPresentAfterRender(true);
            }
            pacer.EndFrame(engine.time().targetFrameRate);
        }
        // While the scene still exists, so what is told of the quit can still save.
        if (def.onQuit) def.onQuit();
        bool saved = def.screenshot.empty() || Save(ReadRendererPixels(window.renderer()), def.screenshot);
        SDL_RenderPresent(window.renderer());
        return saved ? 0 : 1;
    } catch (const std::exception& e) {
        Log::Error(std::string("windowed run failed: ") + e.what());
        return 1;
    }
}

int RunHeadless(const SdlRunDef& def) {
    try {
        SdlSession session(SdlSession::Mode::Headless);
        HeadlessSurface surface(def.headlessWidth, def.headlessHeight);
        SdlRenderer renderer(surface.renderer());
        ManualClock clock;
        Engine engine({&clock, nullptr, &renderer, def.headlessWidth, def.headlessHeight});
        if (def.buildScene) def.buildScene(engine);
        int frames = def.frames > 0 ? def.frames : 1;
        for (int frame = 0; frame < frames && !Application::isQuitRequested(); ++frame) {
            clock.Advance(1.0 / 60.0);
            engine.RunFrame();
        }
        if (!def.screenshot.empty() && !surface.SaveScreenshot(def.screenshot)) return 1;
        return 0;
    } catch (const std::exception& e) {
        Log::Error(std::string("headless run failed: ") + e.what());
        return 1;
    }
}

}  // namespace engine
