#include "app/window.h"

#include <SDL.h>

#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "app/audio.h"
#include "app/frame_pacer.h"
#include "app/replay.h"
#include "app/screen.h"
#include "app/sdl_handles.h"
#include "app/session.h"

namespace app {

namespace {

// Milliseconds since it was made, from the high-resolution counter.
class WallClock {
public:
    double ms() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

private:
    Uint64 start_ = SDL_GetPerformanceCounter();
};

// Twice the stage's size when the display has room for it (a 320 × 480 window is small on
// today's screens), else the stage's own size.
int initialZoom(int stageWidth, int stageHeight) {
    constexpr int kTitleBarAllowance = 48;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return usable.w >= 2 * stageWidth && usable.h >= 2 * stageHeight + kTitleBarAllowance ? 2 : 1;
}

// The window's event loop around one session.
class WindowPlay {
public:
    WindowPlay(Session& session, SDL_Window* window, const WallClock& clock)
        : session_(session), window_(window), screen_(window), clock_(clock) {}

    // The game plays on while the window is hidden or minimised (its clock counts whatever the
    // player does), but nothing is drawn until it shows again, whole.
    void run() {
        FramePacer pacer(1000.0 / session_.movie().frameRate, clock_.ms());
        bool ticked = false;
        while (running_) {
            SDL_Event event;
            int wait = static_cast<int>(std::ceil(pacer.msUntilNext(clock_.ms())));
            if (SDL_WaitEventTimeout(&event, wait)) {
                handle(event);
                while (SDL_PollEvent(&event)) handle(event);
            }
            if (pacer.frameDue(clock_.ms())) {
                session_.player().runIntervals();
                session_.frame();
                ticked = true;
            }
            bool hidden = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
            if ((ticked || wholeRedraw_) && !hidden) {
                screen_.present(session_.renderer(), session_.player().stage(), wholeRedraw_);
                ticked = wholeRedraw_ = false;
            }
        }
    }

private:
    using Pointer = PointerEvent::Kind;

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // The window's picture is lost or stale: all of it is drawn again.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        wholeRedraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        session_.player().pointerLeave();
                        break;
                    default:
                        break;
                }
                break;
            // SDL also reports a touch as mouse events from SDL_TOUCH_MOUSEID; the finger events
            // below already carry it.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                pointer(event.type == SDL_MOUSEBUTTONDOWN ? Pointer::Down : Pointer::Up,
                        screen_.toStage({double(event.button.x), double(event.button.y)}, stage()));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer(Pointer::Move,
                        screen_.toStage({double(event.motion.x), double(event.motion.y)}, stage()));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(event.tfinger, event.type);
                break;
            default:
                break;
        }
    }

    // One finger at a time is the pointer; others are ignored until it lifts.
    void finger(const SDL_TouchFingerEvent& touch, Uint32 type) {
        if (type == SDL_FINGERDOWN && !finger_) finger_ = touch.fingerId;
        if (finger_ != touch.fingerId) return;
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);  // touch positions are fractions of the window
        player::Point at = screen_.toStage({touch.x * width, touch.y * height}, stage());
        if (type == SDL_FINGERDOWN) pointer(Pointer::Down, at);
        if (type == SDL_FINGERMOTION) pointer(Pointer::Move, at);
        if (type == SDL_FINGERUP) {
            pointer(Pointer::Up, at);
            session_.player().pointerLeave();  // no finger hovers: the button shows its up state
            finger_.reset();
        }
    }

    void pointer(Pointer kind, player::Point at) {
        player::Player& player = session_.player();
        player.runIntervals();  // those due before this moment run before it
        switch (kind) {
            case Pointer::Down:
                pressedLink_ = session_.renderer().linkAt(stage(), at);
                player.pointerDown(at);
                break;
            case Pointer::Move:
                player.pointerMove(at);
                break;
            case Pointer::Up:
                player.pointerUp(at);
                openLinkClickedAt(at);
                break;
        }
    }

    // A press and a release on the same hyperlink open it.
    void openLinkClickedAt(player::Point at) {
        auto pressed = std::move(pressedLink_);
        pressedLink_.reset();
        if (!pressed) return;
        auto released = session_.renderer().linkAt(stage(), at);
        if (released && released->url == pressed->url) SDL_OpenURL(pressed->url.c_str());
    }

    player::Stage& stage() { return session_.player().stage(); }

    Session& session_;
    SDL_Window* window_;
    Screen screen_;
    const WallClock& clock_;
    bool running_ = true;
    bool wholeRedraw_ = true;
    std::optional<SDL_FingerID> finger_;
    std::optional<render::Link> pressedLink_;
};

// Without a display SDL falls back to a driver whose windows nobody sees; that is no display,
// unless SDL_VIDEODRIVER asked for it.
bool onlyInvisibleVideo() {
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver == "offscreen" || driver == "dummy";
    return invisible && !(requested && driver == requested);
}

// SDL is shut down however the window's play ends.
struct SdlLibrary {
    ~SdlLibrary() { SDL_Quit(); }
};

}  // namespace

int runWindow(std::ostream& err) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        err << "pordalvenque: no display available (" << SDL_GetError() << "); try --headless\n";
        return 1;
    }
    SdlLibrary sdl;
    if (onlyInvisibleVideo()) {
        err << "pordalvenque: no display available (SDL found only its " << SDL_GetCurrentVideoDriver()
            << " video driver); try --headless\n";
        return 1;
    }

    // The stage is 320 × 480; the movie that says so is read only after the window is up, so
    // that a missing display is reported before anything else.
    constexpr int kStageWidth = 320, kStageHeight = 480;
    int zoom = initialZoom(kStageWidth, kStageHeight);
    WindowHandle window(SDL_CreateWindow("PORDALVENQUE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         kStageWidth * zoom, kStageHeight * zoom,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        err << "pordalvenque: no display available (" << SDL_GetError() << "); try --headless\n";
        return 1;
    }
    std::unique_ptr<Audio> audio = Audio::open(err);
    WallClock clock;
    try {
        // Each window run plays differently; the headless runner is the one to repeat a run.
        Session::Hooks hooks;
        hooks.clock = [&clock] { return clock.ms(); };
        hooks.seed = std::random_device{}();
        if (audio) {
            hooks.playSound = [&audio](const std::string& asset) { audio->play(asset); };
            hooks.decodeSound = [&audio](const Asset& sound) { audio->decode(sound.path, sound.data); };
        }
        Session session(std::move(hooks));
        WindowPlay(session, window.get(), clock).run();
    } catch (const std::exception& e) {
        err << "pordalvenque: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
